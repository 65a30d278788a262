/*
 * Parses a QSettings-style INI text into its lines, keeping each line's raw text so that bytes()
 * gives the file back line for line and a set rewrites or inserts only the line of that value. The
 * constructor marks which lines are name=value lines of the [General] section (or of the lines
 * before any section) and stores their unescaped names. find() looks names up among those without
 * regard to case, value() unescapes what follows the first '=', and setValue() rewrites that line
 * or inserts a new one at the end of [General]. Names and values are escaped differently: %XX and
 * '\' for names, quotes and backslash escapes for values.
 */
#include "document/ini_settings_text.h"

#include "document/utf8.h"

namespace tessalin::document {

namespace {

constexpr std::string_view blanks = " \t";

// Strips spaces and tabs at both ends; a text of blanks only gives an empty view, e.g. "  a b \t"
// gives "a b".
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Only ASCII letters are matched without regard to case; every other byte, those of UTF-8
// sequences included, must be equal.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// The value of one hex digit in either case, or -1 for any other character.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Reads up to `most` hex digits at pos; -1 when there is none.
long readHex(std::string_view text, std::size_t& pos, std::size_t most) {
    // Starting at -1 tells "no digit read" apart from a read zero; pos is left after the last
    // digit taken, e.g. "4Fz" with most 4 gives 4*16+15 = 79 and stops at 'z'.
    long number = -1;
    for (std::size_t n = 0; n < most && pos < text.size() && hexDigit(text[pos]) >= 0; ++n, ++pos) {
        number = (number < 0 ? 0 : number * 16) + hexDigit(text[pos]);
    }
    return number;
}

// Keeps letters, digits, '_', '-' and '.', writes '/' as '\' and every other byte as '%' with two
// upper-case hex digits, e.g. "a b" becomes "a%20b" and "=" becomes "%3D".
std::string escapeName(std::string_view name) {
    constexpr std::string_view hex = "0123456789ABCDEF";
    std::string out;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/') {
            out += '\\';
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                   c == '.') {
            out += c;
        } else {
            out += '%';
            out += hex[byte / 16];
            out += hex[byte % 16];
        }
    }
    return out;
}

std::string unescapeName(std::string_view stored) {
    std::string out;
    // '\' becomes '/'; "%U" with up to four hex digits and '%' with up to two become that code
    // point in UTF-8; a '%' with no hex digit after it is kept as it stands and the scan goes on
    // at the next byte.
    for (std::size_t i = 0; i < stored.size();) {
        if (stored[i] == '\\') {
            out += '/';
            ++i;
        } else if (stored[i] == '%' && i + 1 < stored.size() && stored[i + 1] == 'U') {
            std::size_t pos = i + 2;
            const long code = readHex(stored, pos, 4);
            if (code < 0) {
                out += stored[i++];
                continue;
            }
            appendUtf8(out, static_cast<char32_t>(code));
            i = pos;
        } else if (stored[i] == '%') {
            std::size_t pos = i + 1;
            const long code = readHex(stored, pos, 2);
            if (code < 0) {
                out += stored[i++];
                continue;
            }
            appendUtf8(out, static_cast<char32_t>(code));
            i = pos;
        } else {
            out += stored[i++];
        }
    }
    return out;
}

// Blanks are trimmed first, so "  [General]  " is a header, while "[General] ;x" is not.
bool isSectionLine(std::string_view line) {
    const std::string_view text = trimmed(line);
    return text.starts_with('[') && text.ends_with(']');
}

}  // namespace

IniSettingsText::IniSettingsText(std::string_view bytes) {
    bool inGeneral = true;  // names before any section belong to [General]
    while (!bytes.empty()) {
        // Splits at '\n', the last line possibly without one; as bytes() ends every line with
        // '\n', a CRLF file whose '\r' is dropped below comes back with plain '\n' endings, and a
        // file with no final line break gains one.
        const auto end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        // Every line is kept, comments and blanks too; only name=value lines of [General] get
        // general set and an unescaped name.
        Line entry{std::string(line), false, {}};
        const std::string_view text = trimmed(line);
        if (isSectionLine(line)) {
            // Any other header ends [General]; a later "[general]" header, in whatever case, opens
            // it again.
            inGeneral = sameName(text, "[General]");
        } else if (inGeneral && !text.empty() && text.front() != ';' && text.front() != '#') {
            const auto equals = text.find('=');
            if (equals != std::string_view::npos) {
                entry.general = true;
                entry.name = unescapeName(trimmed(text.substr(0, equals)));
            }
        }
        lines.push_back(std::move(entry));
    }
}

// When a name stands on several lines the first wins, for reading and for writing.
const IniSettingsText::Line* IniSettingsText::find(std::string_view name) const {
    for (const Line& line : lines) {
        if (line.general && sameName(line.name, name)) {
            return &line;
        }
    }
    return nullptr;
}

std::string IniSettingsText::value(std::string_view name) const {
    const Line* line = find(name);
    if (line == nullptr) {
        return {};
    }
    const std::string_view text = line->text;
    // Everything after the first '=' is the stored value, which is why a name's own '=' must be
    // escaped.
    return unescapeValue(trimmed(text.substr(text.find('=') + 1)));
}

void IniSettingsText::setValue(std::string_view name, std::string_view value) {
    if (const Line* found = find(name)) {
        // The line lies in this object's own vector, so the const from find() is cast away to
        // rewrite it in place.
        auto& line = const_cast<Line&>(*found);
        const std::string_view text = line.text;
        const auto equals = text.find('=');
        // Keeps the name as the file spells it and drops the blanks around '=': "Zoom = 10" set to
        // 12 becomes "Zoom=12".
        line.text = std::string(trimmed(text.substr(0, equals))) + "=" + escapeValue(value);
        return;
    }
    // The new line is marked general with its name at once, so a second setValue of the same name
    // finds and rewrites it.
    Line added{escapeName(name) + "=" + escapeValue(value), true, std::string(name)};
    // After the last line of the [General] section (or of the names before any section), before the blank
    // line that usually ends it.
    std::size_t at = 0;
    bool general = true;
    bool sawGeneral = false;
    // at ends one past the last non-blank line of [General] or of the lines before any section;
    // with a header but no such line it is the line after the header, so trailing blank lines stay
    // below the new entry.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (isSectionLine(lines[i].text)) {
            general = sameName(trimmed(lines[i].text), "[General]");
            if (general) {
                sawGeneral = true;
                at = i + 1;
            }
        } else if (general && !trimmed(lines[i].text).empty()) {
            at = i + 1;
        }
    }
    if (!sawGeneral && (lines.empty() || at == 0)) {
        // QSettings files keep their names under a [General] header; a new file gets one.
        const bool othersFollow = !lines.empty();
        lines.insert(lines.begin(), Line{"[General]", false, {}});
        lines.insert(lines.begin() + 1, std::move(added));
        if (othersFollow) {
            lines.insert(lines.begin() + 2, Line{"", false, {}});
        }
        return;
    }
    // Here at lies past the [General] header or past names that stand before any section, which
    // count as [General] too.
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(added));
}

std::string IniSettingsText::bytes() const {
    std::string out;
    for (const Line& line : lines) {
        out += line.text;
        out += '\n';
    }
    return out;
}

std::string IniSettingsText::escapeValue(std::string_view value) {
    std::string out;
    bool quote = false;
    // A value that starts with @ would read as a typed QVariant.
    if (value.starts_with('@')) {
        // This '@' and the loop's copy of the first character store "@x" as "@@x", which
        // unescapeValue reads back from its second character.
        out += '@';
    }
    bool hexBefore = false;  // a \x escape swallows following hex digits: escape those too
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == ';' || c == ',' || c == '=') {
            quote = true;
        }
        // unescapeValue reads up to four hex digits after \x, so a hex digit right after one would
        // join it: "\x01" then "a" is stored as "\x1\x61", and the chain goes on while hex digits
        // follow.
        if (hexBefore && hexDigit(c) >= 0) {
            out += "\\x";
            out += "0123456789abcdef"[byte / 16];
            out += "0123456789abcdef"[byte % 16];
            continue;
        }
        hexBefore = false;
        switch (c) {
            case '\a': out += "\\a"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\v': out += "\\v"; break;
            case '"':
            case '\\':
                out += '\\';
                out += c;
                break;
            default:
                // Other control bytes take \x with one or two digits, e.g. 0x1B gives "\x1b".
                if (byte <= 0x1F || byte == 0x7F) {
                    out += "\\x";
                    if (byte >= 16) {
                        out += "0123456789abcdef"[byte / 16];
                    }
                    out += "0123456789abcdef"[byte % 16];
                    hexBefore = true;
                } else {
                    out += c;  // bytes from 0x80 up stand for themselves, UTF-8 or not
                }
        }
    }
    // An unquoted ';' would start a comment for unescapeValue, an unquoted ',' would drop the
    // blanks after it, and value() trims blanks at either end; quoting the whole value keeps them
    // all.
    if (quote || (!out.empty() && (out.front() == ' ' || out.back() == ' '))) {
        out = "\"" + out + "\"";
    }
    return out;
}

std::string IniSettingsText::unescapeValue(std::string_view stored) {
    // QSettings' stored form of an invalid value reads as empty.
    if (stored == "@Invalid()") {
        return {};
    }
    std::string out;
    bool quoted = false;
    // A leading "@@" stands for one '@' (see escapeValue), so the first is skipped.
    std::size_t i = stored.starts_with("@@") ? 1 : 0;
    while (i < stored.size()) {
        const char c = stored[i];
        if (c == '"') {
            // Quotes toggle wherever they stand and are dropped, so "a"b reads as ab.
            quoted = !quoted;
            ++i;
        } else if (c == ';' && !quoted) {
            break;  // the rest of the line is a comment
        } else if (c == ',' && !quoted) {
            // A list in the file: still the one string that was typed.
            out += ',';
            ++i;
            // Blanks after an unquoted comma are dropped: a, b reads as "a,b".
            while (i < stored.size() && (stored[i] == ' ' || stored[i] == '\t')) {
                ++i;
            }
        } else if (c == '\\' && i + 1 < stored.size()) {
            const char next = stored[i + 1];
            i += 2;
            switch (next) {
                case 'a': out += '\a'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'v': out += '\v'; break;
                case 'x': {
                    // Up to four hex digits name a code point written as UTF-8; \x with no digit
                    // gives code point 0.
                    const long code = readHex(stored, i, 4);
                    appendUtf8(out, static_cast<char32_t>(code < 0 ? 0 : code));
                    break;
                }
                default:
                    // Octal takes this digit and up to two more, e.g. \101 gives 65.
                    if (next >= '0' && next <= '7') {
                        long code = next - '0';
                        for (int n = 0; n < 2 && i < stored.size() && stored[i] >= '0' && stored[i] <= '7'; ++n) {
                            code = code * 8 + (stored[i++] - '0');
                        }
                        appendUtf8(out, static_cast<char32_t>(code));
                    } else {
                        out += next;  // \" \\ \' \? and anything else: the character itself
                    }
            }
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

}  // namespace tessalin::document
