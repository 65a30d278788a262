#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessalin::document {

// The text of the settings file, in the INI dialect QSettings reads and writes ([General] section,
// %-escaped names, quoted and backslash-escaped values), so that files written by earlier versions
// keep working. Values are bytes: whatever the file holds, UTF-8 or not, comes back unchanged, and a
// write changes only the line of its own value; every other line stays as it was.
class IniSettingsText {
public:
    IniSettingsText() = default;
    explicit IniSettingsText(std::string_view bytes);

    // The value of a name in the [General] section, names matched without regard to case; "" when missing.
    std::string value(std::string_view name) const;
    // Replaces the value, keeping the spelling the name already has in the file, or adds the name.
    void setValue(std::string_view name, std::string_view value);

    std::string bytes() const;

    static std::string escapeValue(std::string_view value);
    static std::string unescapeValue(std::string_view stored);

private:
    struct Line {
        std::string text;
        bool general = false;  // a name=value line of the [General] section
        std::string name;      // unescaped
    };
    const Line* find(std::string_view name) const;

    std::vector<Line> lines;
};

}  // namespace tessalin::document
