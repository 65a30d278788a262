/*
 * Tests reading and writing QSettings-style INI text. Single values are escaped and unescaped,
 * values that only other writers produce are read, and whole files are used to look up or set one
 * key in the general section while the rest of the text is kept. Keys match without regard to
 * case, names before any header count as general, and a missing key reads as an empty string.
 */
#include <gtest/gtest.h>

#include "document/ini_settings_text.h"

namespace tessalin::document {
namespace {

// Values as QSettings writes them into its INI files, and the strings they stand for.
struct ValueCase {
    const char* name;
    std::string stored;
    std::string value;
};

class IniValueTest : public ::testing::TestWithParam<ValueCase> {};

// Both directions are checked, so stored must be the exact form escapeValue writes, not merely
// some form that reads back to value.
TEST_P(IniValueTest, ReadsAndWritesValuesAsQSettingsDoes) {
    EXPECT_EQ(IniSettingsText::unescapeValue(GetParam().stored), GetParam().value);
    EXPECT_EQ(IniSettingsText::escapeValue(GetParam().value), GetParam().stored);
}

// In the files, backslashes are doubled and quotes take a backslash, so C:\old\"x".htm is stored
// as C:\\old\\\"x\".htm. After \x1, the 'f' is itself written \x66 so that it is not read as
// another hex digit of the escape.
INSTANTIATE_TEST_SUITE_P(
    Values, IniValueTest,
    ::testing::Values(ValueCase{"Plain", "/home/user/site/index.htm", "/home/user/site/index.htm"},
                      ValueCase{"Empty", "", ""},
                      ValueCase{"CommaIsQuoted", "\"/home/user/a, b & c.htm\"", "/home/user/a, b & c.htm"},
                      ValueCase{"SemicolonAndEquals", "\"a;b=c\"", "a;b=c"},
                      ValueCase{"EdgeSpacesAreQuoted", "\" padded \"", " padded "},
                      ValueCase{"BackslashesAndQuotes", "C:\\\\old\\\\\\\"x\\\".htm", "C:\\old\\\"x\".htm"},
                      ValueCase{"ControlCharacters", "a\\tb\\nc\\x1\\x66", std::string("a\tb\nc\x01") + "f"},
                      ValueCase{"LeadingAt", "@@home", "@home"},
                      ValueCase{"Utf8", "/home/user/caf\xC3\xA9.htm", "/home/user/caf\xC3\xA9.htm"},
                      ValueCase{"Latin1BytesStayBytes", "/home/user/caf\xE9.htm", "/home/user/caf\xE9.htm"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniSettingsText, ReadsWhatOnlyOtherWritersProduce) {
    // A \x escape gives a UTF-16 unit, here U+20AC, returned as its UTF-8 bytes; \101 is octal for
    // 'A'; "@Invalid()" reads as empty.
    const std::pair<std::string, std::string> cases[] = {
        {"a, b", "a,b"},        // a list typed by hand is still the one string
        {"x ; comment", "x "},  // what follows an unquoted semicolon is a comment
        {"\\x20ac", "\xE2\x82\xAC"},
        {"\\101", "A"},
        {"@Invalid()", ""},
    };
    for (const auto& [stored, value] : cases) {
        EXPECT_EQ(IniSettingsText::unescapeValue(stored), value) << stored;
    }
}

// setValue rewrites only the matching line, keeping its stored name "Author" although "AUTHOR" was
// asked for, and adds a new key after the last line of [General], before its blank line. The
// Latin-1 byte and the [Other] section stay as they were, but \r\n line ends come back as \n.
TEST(IniSettingsText, ChangesOnlyTheLineOfTheValueWritten) {
    const std::string file =
        "[General]\r\n%28Default%29=The default key value\r\nLastfile1=/home/user/caf\xE9.htm\r\n"
        "Author=Page Author\r\n\r\n[Other]\r\nAuthor=not this one\r\n";
    IniSettingsText text(file);
    EXPECT_EQ(text.value("(default)"), "The default key value");
    EXPECT_EQ(text.value("LASTFILE1"), "/home/user/caf\xE9.htm");
    EXPECT_EQ(text.value("author"), "Page Author");
    EXPECT_EQ(text.value("Company"), "");

    text.setValue("AUTHOR", "Someone, Else");
    text.setValue("Stamp", "yes");
    EXPECT_EQ(text.bytes(),
              "[General]\n%28Default%29=The default key value\nLastfile1=/home/user/caf\xE9.htm\n"
              "Author=\"Someone, Else\"\nStamp=yes\n\n[Other]\nAuthor=not this one\n");
    EXPECT_EQ(IniSettingsText(text.bytes()).value("author"), "Someone, Else");
}

TEST(IniSettingsText, NewFileAndFilesWithoutAGeneralSection) {
    IniSettingsText empty;
    empty.setValue("(Default)", "The default key value");
    empty.setValue("Lastfile", "/a.htm");
    EXPECT_EQ(empty.bytes(), "[General]\n%28Default%29=The default key value\nLastfile=/a.htm\n");

    // Without a [General] header, one is placed first, with a blank line before the existing
    // section.
    IniSettingsText other("[Other]\nx=1\n");
    other.setValue("Stamp", "no");
    EXPECT_EQ(other.bytes(), "[General]\nStamp=no\n\n[Other]\nx=1\n");
    // The x under [Other] is not visible through value, which reads only the general section.
    EXPECT_EQ(IniSettingsText(other.bytes()).value("x"), "");

    // Names before any section header belong to the general section.
    IniSettingsText bare("Stamp=yes\n");
    EXPECT_EQ(bare.value("stamp"), "yes");
    bare.setValue("Author", "A");
    EXPECT_EQ(bare.bytes(), "Stamp=yes\nAuthor=A\n");
}

}  // namespace
}  // namespace tessalin::document
