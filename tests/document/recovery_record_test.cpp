#include <gtest/gtest.h>

#include "document/recovery_record.h"

#include <cctype>
#include <cstdio>

#include "document/crc32.h"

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
              "Tessalin recovery 2\n"
              "path 18\n/home/ann/page.htm\n"
              "untitled 1\n0\n"
              "kind 4\ntext\n"
              "encoding 12\nwindows-1252\n"
              "bom 1\n0\n"
              "break 1\nw\n"
              "breaks 2\nwu\n"
              "content 9\ncaf\xC3\xA9\nok\n\n"
              "check 8\nd916f830\n");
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

// The bytes before the checksum, sealed again with a checksum that fits them.
std::string resealed(std::string_view body) {
    char check[9];
    std::snprintf(check, sizeof check, "%08x", static_cast<unsigned>(crc32(body)));
    return std::string(body) + "check 8\n" + check + "\n";
}

std::string withoutCheck(const std::string& bytes) {
    return bytes.substr(0, bytes.rfind("check 8\n"));
}

TEST(RecoveryRecord, RefusesAnythingButAWholeFile) {
    const std::string good = writeRecoveryRecord(make("/p.htm", false, false, {}, "text\n"));
    ASSERT_TRUE(readRecoveryRecord(good).has_value());
    ASSERT_TRUE(readRecoveryRecord(resealed(withoutCheck(good))).has_value());
    const std::string body = withoutCheck(good);
    const std::string cases[] = {
        "",
        good.substr(0, good.size() - 1),                      // cut short
        good.substr(0, good.size() - 3),                      // cut inside the checksum
        body,                                                 // no checksum
        resealed(body.substr(0, body.size() - 3)),            // cut inside the content, sealed again
        good + "x",                                           // something after the checksum
        resealed("Tessalin recovery 1\n" + body.substr(20)),  // another version
        resealed("Tessalin recovery 2\npath 99\n/p.htm\n"),   // a length past the end
        resealed("Tessalin recovery 2\npath x\n/p.htm\n"),    // no length
        resealed("Tessalin recovery 2\n" + body.substr(34)),  // the path missing
        body + "check 8\nDEADBEEF\n",                         // a checksum that does not fit
        body + "check 7\n1234567\n",                          // too short to be one
        body + "check 8\n+1234567\n",                         // not a number
    };
    for (const auto& bytes : cases) {
        SCOPED_TRACE(bytes);
        EXPECT_FALSE(readRecoveryRecord(bytes).has_value());
    }
    // Values that no writer produces, sealed as if they had been.
    for (const auto& [from, to] : {std::pair{"kind 4\ntext\n", "kind 4\nhtml\n"},
                                   {"break 1\nu\n", "break 1\nx\n"},
                                   {"bom 1\n0\n", "bom 1\n2\n"},
                                   {"breaks 0\n\n", "breaks 1\nq\n"},
                                   {"encoding 12\nwindows-1252\n", "encoding 12\nwindows-1250\n"}}) {
        std::string bad = body;
        const auto at = bad.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        bad.replace(at, std::string_view(from).size(), to);
        EXPECT_FALSE(readRecoveryRecord(resealed(bad)).has_value()) << to;
    }
}

// A file changed after it was written is never offered as the work that was lost: any one byte changed,
// anywhere in it, fails the check.
TEST(RecoveryRecord, AnyChangedByteFailsTheCheck) {
    const std::string good = writeRecoveryRecord(
        make("/docs/page.htm", false, false, {TextEncoding::Utf8, false, LineBreak::Lf, {}}, "<p>caf\xC3\xA9</p>\n"));
    const std::size_t checkAt = good.rfind("check 8\n");
    for (std::size_t at = 0; at < good.size(); ++at) {
        for (const unsigned char flip : {0x01, 0x20, 0x80}) {
            std::string changed = good;
            changed[at] = static_cast<char>(static_cast<unsigned char>(changed[at]) ^ flip);
            // Letters in the checksum's own hex digits may change case and still name the same number.
            if (at >= checkAt + 8 && flip == 0x20 && std::isalpha(static_cast<unsigned char>(good[at]))) {
                continue;
            }
            EXPECT_FALSE(readRecoveryRecord(changed).has_value()) << "byte " << at << " ^ " << int{flip};
        }
    }
}

TEST(Crc32, GivesTheStandardValuesAndContinuesAcrossPieces) {
    EXPECT_EQ(crc32(""), 0u);
    EXPECT_EQ(crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
    const std::string text = "a text checked in pieces of every length, so the four-byte steps meet every end";
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        const std::string_view whole(text);
        EXPECT_EQ(crc32(whole.substr(cut), crc32(whole.substr(0, cut))), crc32(whole)) << cut;
    }
}

}  // namespace
}  // namespace tessalin::document
