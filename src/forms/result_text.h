#pragma once

#include <string>
#include <string_view>

namespace tessalin::forms {

// An attribute a wizard writes only when its box is filled in: nothing for an empty value, else
// name="value" followed by `after` (such as the one space the image wizard puts after each).
std::string attributeOrNothing(std::string_view name, std::string_view value, std::string_view after = {});

}  // namespace tessalin::forms
