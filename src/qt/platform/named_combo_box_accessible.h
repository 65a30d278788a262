#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace tessalin::qt {

// Qt names a drop-down list on Linux by its current entry and leaves its purpose to a label beside it. A
// list without such a label (the tag list under its picture heading) is named by its accessible name
// instead, so that screen readers and desktop automation find it by what it is for; its value stays the
// entry shown. Installed once for the whole program; lists without an accessible name keep Qt's own.
void nameDropDownListsByTheirAccessibleName();

}  // namespace tessalin::qt
