#pragma once

#include <string_view>

namespace tessalin::document {

// The window's caption as created; the second half of every caption and the caption of message boxes.
inline constexpr std::string_view applicationTitle = "Tessalin 1.0 ";

// The maker's one-line copyright notice, shared by the document skeleton and the about box.
inline constexpr std::string_view copyrightNotice = "Copyright (c) 1998 Velloran. All rights reserved.";

}  // namespace tessalin::document
