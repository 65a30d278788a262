/*
 * Turns a recovery record into bytes and back. writeRecoveryRecord writes the magic line, then
 * nine length-prefixed fields in a fixed order, the last a CRC-32 of all bytes before it;
 * readRecoveryRecord asks Reader for the same fields in the same order. A record comes back only
 * when every field parses, the checksum matches, and the flags, kind, encoding and line-break
 * codes are all known.
 */
#include "document/recovery_record.h"

#include <charconv>
#include <cstdio>
#include <utility>

#include "document/crc32.h"

namespace tessalin::document {

namespace {

// The version is part of the first line, so a record of another version fails the starts_with test
// before any field is read.
constexpr std::string_view magic = "Tessalin recovery 2\n";
// The last field: the CRC-32 of every byte before it, in eight hex digits.
constexpr std::string_view checkName = "check";

// Lf, and any value not named here, writes as 'u'; breakOf turns 'u', 'w' and 'm' back and refuses
// every other byte.
char breakCode(LineBreak lineBreak) {
    switch (lineBreak) {
        case LineBreak::CrLf: return 'w';
        case LineBreak::Cr: return 'm';
        default: return 'u';
    }
}

std::optional<LineBreak> breakOf(char code) {
    switch (code) {
        case 'u': return LineBreak::Lf;
        case 'w': return LineBreak::CrLf;
        case 'm': return LineBreak::Cr;
        default: return std::nullopt;
    }
}

// "name length\n" followed by the bytes and a line feed.
void putField(std::string& out, std::string_view name, std::string_view value) {
    // For example, name path and value a.txt give "path 5\na.txt\n"; the length lets the value
    // hold newlines and any other byte.
    out += name;
    out += ' ';
    out += std::to_string(value.size());
    out += '\n';
    out += value;
    out += '\n';
}

// Consumes fields from the front of the bytes in the order asked for; the record is refused when
// any one of them fails.
class Reader {
public:
    explicit Reader(std::string_view bytes) : rest(bytes) {}

    std::optional<std::string_view> field(std::string_view name) {
        // The name must be followed by a space: asking for "break" at "breaks 3\n..." fails on the
        // 's' instead of matching a prefix.
        if (!rest.starts_with(name) || rest.size() <= name.size() || rest[name.size()] != ' ') {
            return std::nullopt;
        }
        rest.remove_prefix(name.size() + 1);
        const auto end = rest.find('\n');
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        std::size_t length = 0;
        // Everything up to the newline must be digits; from_chars takes no sign into an unsigned
        // value, so "5x" or "-1" fails.
        const auto [stop, error] = std::from_chars(rest.data(), rest.data() + end, length);
        if (error != std::errc() || stop != rest.data() + end) {
            return std::nullopt;
        }
        rest.remove_prefix(end + 1);
        if (rest.size() < length + 1 || rest[length] != '\n') {
            return std::nullopt;
        }
        const std::string_view value = rest.substr(0, length);
        rest.remove_prefix(length + 1);
        return value;
    }

    bool atEnd() const { return rest.empty(); }
    std::size_t left() const { return rest.size(); }

private:
    std::string_view rest;
};

}  // namespace

namespace {

// Names each encoding by its label in the record; encodingName falls back to utf-8 for a value not
// listed, while encodingNamed refuses an unknown label.
constexpr std::pair<TextEncoding, std::string_view> encodingNames[] = {
    {TextEncoding::Utf8, "utf-8"},
    {TextEncoding::Windows1252, "windows-1252"},
    {TextEncoding::Utf16Le, "utf-16le"},
    {TextEncoding::Utf16Be, "utf-16be"},
};

std::string_view encodingName(TextEncoding encoding) {
    for (const auto& [value, name] : encodingNames) {
        if (value == encoding) {
            return name;
        }
    }
    return "utf-8";
}

std::optional<TextEncoding> encodingNamed(std::string_view name) {
    for (const auto& [value, known] : encodingNames) {
        if (known == name) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string writeRecoveryRecord(const RecoveryRecord& record) {
    std::string out(magic);
    std::string breaks;
    breaks.reserve(record.format.breaks.size());
    for (LineBreak lineBreak : record.format.breaks) {
        breaks += breakCode(lineBreak);
    }
    putField(out, "path", record.path);
    putField(out, "untitled", record.untitled ? "1" : "0");
    putField(out, "kind", record.richText ? "rtf" : "text");
    putField(out, "encoding", encodingName(record.format.encoding));
    putField(out, "bom", record.format.byteOrderMark ? "1" : "0");
    putField(out, "break", std::string(1, breakCode(record.format.lineBreak)));
    putField(out, "breaks", breaks);
    out.reserve(out.size() + record.content.size() + 32);
    putField(out, "content", record.content);
    char check[9];
    // Covers the magic line and every field so far, as eight lowercase hex digits; nine bytes
    // leave room for the terminating zero.
    std::snprintf(check, sizeof check, "%08x", static_cast<unsigned>(crc32(out)));
    putField(out, checkName, std::string_view(check, 8));
    return out;
}

std::optional<RecoveryRecord> readRecoveryRecord(std::string_view bytes) {
    if (!bytes.starts_with(magic)) {
        return std::nullopt;
    }
    Reader reader(bytes.substr(magic.size()));
    const auto path = reader.field("path");
    const auto untitled = reader.field("untitled");
    const auto kind = reader.field("kind");
    const auto encoding = reader.field("encoding");
    const auto bom = reader.field("bom");
    const auto lineBreak = reader.field("break");
    const auto breaks = reader.field("breaks");
    const auto content = reader.field("content");
    // Taken before the check field is read: the number of bytes the checksum covers, magic line
    // included.
    const std::size_t checked = bytes.size() - reader.left();
    const auto check = reader.field(checkName);
    if (!path || !untitled || !kind || !encoding || !bom || !lineBreak || !breaks || !content || !check ||
        !reader.atEnd()) {
        return std::nullopt;
    }
    std::uint32_t sum = 0;
    // The check must be exactly eight hex digits and match the CRC-32 recomputed over those bytes;
    // this comes before any field value is interpreted.
    const auto [stop, error] = std::from_chars(check->data(), check->data() + check->size(), sum, 16);
    if (check->size() != 8 || error != std::errc() || stop != check->data() + check->size() ||
        sum != crc32(bytes.substr(0, checked))) {
        return std::nullopt;
    }
    auto isFlag = [](std::string_view value) { return value == "0" || value == "1"; };
    if (!isFlag(*untitled) || !isFlag(*bom) || (*kind != "rtf" && *kind != "text") || !encodingNamed(*encoding) ||
        lineBreak->size() != 1) {
        return std::nullopt;
    }
    RecoveryRecord record;
    record.path = std::string(*path);
    record.untitled = *untitled == "1";
    record.richText = *kind == "rtf";
    record.format.encoding = *encodingNamed(*encoding);
    record.format.byteOrderMark = *bom == "1";
    const auto defaultBreak = breakOf((*lineBreak)[0]);
    if (!defaultBreak) {
        return std::nullopt;
    }
    record.format.lineBreak = *defaultBreak;
    record.format.breaks.reserve(breaks->size());
    for (char code : *breaks) {
        const auto each = breakOf(code);
        if (!each) {
            return std::nullopt;
        }
        record.format.breaks.push_back(*each);
    }
    record.content = std::string(*content);
    return record;
}

}  // namespace tessalin::document
