#pragma once

#include <QFont>
#include <string_view>

namespace tessalin::qt {

// The desktop font that stands in for a template font string such as "8.MS Sans Serif" or
// "12.MS Sans Serif.Bold": the desktop's general sans-serif family at the given point size, weight and
// slant. The face name of the string is not looked up, since the old faces are not on the desktop.
// A string that does not parse gives the 8-point default.
QFont desktopFont(std::string_view fontSpec);

}  // namespace tessalin::qt
