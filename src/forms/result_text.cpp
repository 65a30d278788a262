/*
 * Builds a wizard's optional attribute text: nothing for an empty value, else the name, the quoted
 * value and the trailing text.
 */
#include "forms/result_text.h"

namespace tessalin::forms {

std::string attributeOrNothing(std::string_view name, std::string_view value, std::string_view after) {
    if (value.empty()) {
        return {};
    }
    std::string text;
    text.append(name).append("=\"").append(value).append("\"").append(after);
    return text;
}

}  // namespace tessalin::forms
