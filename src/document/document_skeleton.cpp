/*
 * Builds the text that new documents start with: an optional author stamp followed by a fixed HTML
 * skeleton. build joins the two, and SkeletonVariant decides where line breaks fall in both the
 * header comment and the stamp.
 */
#include "document/document_skeleton.h"

#include <array>
#include <cstdio>

#include "document/product_texts.h"

namespace tessalin::document {

namespace {

constexpr std::string_view headerStart = "<!-- This document was generated with Tessalin Version 1.0 ";
constexpr std::string_view headerEnd = " -->\n";
constexpr std::string_view commonBody =
    "<HTML>\n<head>\n<title> Your document title goes here </title>\n\n"
    "<!-- Your Meta information goes here -->\n\n"
    "<!-- Remember that JavaScript has to be between the head tags-->\n\n"
    "<body>\n\n<!-- the body of your document goes here between the body tags -->\n\n\n\n\n\n"
    "</body>\n</head>\n</HTML>\n\n<!-- End of document-->\n";

constexpr std::array<std::string_view, 12> monthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December",
};

}  // namespace

std::string DocumentSkeleton::skeleton(SkeletonVariant variant) {
    std::string text(headerStart);
    if (variant == SkeletonVariant::StartUp) {
        text += '\n';
    }
    text += copyrightNotice;
    text += headerEnd;
    text += commonBody;
    return text;
}

std::string DocumentSkeleton::formatDate(CalendarDate date) {
    // A month outside 1 to 12 gives an empty name, so the result then starts with a space.
    const std::string_view month = date.month >= 1 && date.month <= 12 ? monthNames[date.month - 1] : "";
    std::array<char, 32> digits{};
    // Zero-padded day and year, e.g. day 7 of 2001 gives " 07 2001". The 32-byte buffer holds any
    // two int values in this format.
    std::snprintf(digits.data(), digits.size(), " %02d %04d", date.day, date.year);
    return std::string(month) + digits.data();
}

std::string DocumentSkeleton::stamp(SkeletonVariant variant, std::string_view author, std::string_view company,
                                    CalendarDate date) {
    std::string text = "<!--This document was created by ";
    text += author;
    if (!company.empty()) {
        // The company part, with its line break for StartUp, appears only when a company is set;
        // without one the text goes straight from the author to " on ".
        text += variant == SkeletonVariant::StartUp ? ".\n Company : " : ". Company : ";
        text += company;
    }
    text += " on ";
    text += formatDate(date);
    text += " -->\n";
    return text;
}

std::string DocumentSkeleton::build(SkeletonVariant variant, std::string_view author, std::string_view company,
                                    std::string_view stampSetting, CalendarDate date) {
    // Any other setting value, including "Yes" or an empty one, gives no stamp.
    std::string text = stampSetting == "yes" ? stamp(variant, author, company, date) : std::string();
    return text + skeleton(variant);
}

}  // namespace tessalin::document
