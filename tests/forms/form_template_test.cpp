/*
 * Checks parseFontSpec against font strings of the form "size.face", with an optional ".Bold"
 * suffix. A string without a leading size, with an empty or non-numeric size, or with size 0
 * yields no value.
 */
#include <gtest/gtest.h>

#include "forms/form_template.h"

namespace tessalin::forms {
namespace {

struct FontCase {
    const char* text;
    bool valid;
    int size;
    const char* face;
    bool bold;
};

TEST(FontSpec, ParsesTheLibraryFontStrings) {
    const FontCase cases[] = {
        {"8.MS Sans Serif", true, 8, "MS Sans Serif", false},
        {"12.MS Sans Serif.Bold", true, 12, "MS Sans Serif", true},
        {"10.Courier New", true, 10, "Courier New", false},
        {"MS Sans Serif", false, 0, "", false},
        {".MS Sans Serif", false, 0, "", false},
        {"x8.Arial", false, 0, "", false},
        {"0.Arial", false, 0, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto described = parseFontSpec(c.text);
        // ASSERT, not EXPECT, so that a case wrongly yielding nothing stops before `described` is
        // dereferenced below.
        ASSERT_EQ(described.has_value(), c.valid);
        if (c.valid) {
            EXPECT_EQ(described->pointSize, c.size);
            EXPECT_EQ(described->face, c.face);
            EXPECT_EQ(described->bold, c.bold);
        }
    }
}

}  // namespace
}  // namespace tessalin::forms
