#include <gtest/gtest.h>

#include "document/recovery_record.h"

namespace tessalin::document {
namespace {

using namespace std::string_literals;

TEST(RecoveryRecord, WritesEveryFieldWithItsLength) {
    RecoveryRecord record;
    record.path = "/home/ann/page.htm";
    record.untitled = false;
    record.format = {TextEncoding::Windows1252, false, LineBreak::CrLf, {LineBreak::CrLf, LineBreak::Lf}};
    record.content = "caf\xC3\xA9\nok\n";
    EXPECT_EQ(writeRecoveryRecord(record),
              "Tessalin recovery 1\n"
              "path 18\n/home/ann/page.htm\n"
              "untitled 1\n0\n"
              "kind 4\ntext\n"
              "encoding 12\nwindows-1252\n"
              "bom 1\n0\n"
              "break 1\nw\n"
              "breaks 2\nwu\n"
              "content 9\ncaf\xC3\xA9\nok\n\n");
}

RecoveryRecord make(std::string path, bool untitled, bool rich, TextFileFormat format, std::string content) {
    return RecoveryRecord{std::move(path), untitled, rich, std::move(format), std::move(content)};
}

// Whatever a document holds comes back field for field: names and texts with line feeds, digits and
// bytes that are not UTF-8, every line-break form, rich text.
TEST(RecoveryRecord, ReadsBackWhatItWrote) {
    const RecoveryRecord cases[] = {
        make("Untitled", true, false, {}, ""),
        make("/a/new\nline 12\n.htm", false, false, {TextEncoding::Utf8, true, LineBreak::Lf, {}}, "x\n\n"),
        make("/a/\xE9t\xE9.txt", false, false,
             {TextEncoding::Windows1252, false, LineBreak::Cr, {LineBreak::Cr, LineBreak::CrLf, LineBreak::Lf}},
             "a\nb\nc\nd"),
        make("/a/b.rtf", false, true, {}, "{\\rtf1 content 9\n}"),
        make("/a/nul.htm", false, false, {}, "before\0after"s),
        make("/a/wide-le.htm", false, false, {TextEncoding::Utf16Le, true, LineBreak::CrLf, {}}, "w\n"),
        make("/a/wide-be.htm", false, false, {TextEncoding::Utf16Be, true, LineBreak::Lf, {}}, "w\n"),
    };
    for (const auto& record : cases) {
        SCOPED_TRACE(record.path);
        const auto read = readRecoveryRecord(writeRecoveryRecord(record));
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, record);
    }
}

TEST(RecoveryRecord, RefusesAnythingButAWholeFile) {
    const std::string good = writeRecoveryRecord(make("/p.htm", false, false, {}, "text\n"));
    ASSERT_TRUE(readRecoveryRecord(good).has_value());
    const std::string cases[] = {
        "",
        good.substr(0, good.size() - 1),            // cut short
        good.substr(0, good.size() - 3),            // cut inside the content
        good + "x",                                 // something after the content
        "Tessalin recovery 2\n" + good.substr(20),  // another version
        "Tessalin recovery 1\npath 99\n/p.htm\n",   // a length past the end
        "Tessalin recovery 1\npath x\n/p.htm\n",    // no length
        "Tessalin recovery 1\n" + good.substr(34),  // the path missing
    };
    for (const auto& bytes : cases) {
        SCOPED_TRACE(bytes);
        EXPECT_FALSE(readRecoveryRecord(bytes).has_value());
    }
    // Values that no writer produces.
    for (const auto& [from, to] : {std::pair{"kind 4\ntext\n", "kind 4\nhtml\n"},
                                   {"break 1\nu\n", "break 1\nx\n"},
                                   {"bom 1\n0\n", "bom 1\n2\n"},
                                   {"breaks 0\n\n", "breaks 1\nq\n"},
                                   {"encoding 12\nwindows-1252\n", "encoding 12\nwindows-1250\n"}}) {
        std::string bad = good;
        const auto at = bad.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        bad.replace(at, std::string_view(from).size(), to);
        EXPECT_FALSE(readRecoveryRecord(bad).has_value()) << to;
    }
}

}  // namespace
}  // namespace tessalin::document
