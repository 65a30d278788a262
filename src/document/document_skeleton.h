#pragma once

#include <string>
#include <string_view>

#include "document/clock.h"

namespace tessalin::document {

// The start-up document breaks its header comment over two lines and its stamp after the author's
// name; New HTML keeps both on one line.
enum class SkeletonVariant { StartUp, NewHtml };

// The built-in HTML skeleton and the author stamp that may head it.
class DocumentSkeleton {
public:
    static std::string skeleton(SkeletonVariant variant);
    static std::string stamp(SkeletonVariant variant, std::string_view author, std::string_view company,
                             CalendarDate date);
    // The full English month name, the day as two digits and the four-digit year: "March 07 2001".
    static std::string formatDate(CalendarDate date);
    // The stamp (only when stampSetting is exactly "yes") followed by the skeleton.
    static std::string build(SkeletonVariant variant, std::string_view author, std::string_view company,
                             std::string_view stampSetting, CalendarDate date);
};

}  // namespace tessalin::document
