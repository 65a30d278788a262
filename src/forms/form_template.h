#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessalin::forms {

// A colour as red, green, blue. Numbered library colours are resolved through palette.h.
struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

enum class ControlKind {
    Label,          // plain static text; add Style::Centred for a centred label
    Edit,           // single-line edit box unless Style::MultiLine
    PushButton,     // Style::DefaultButton / Style::CancelButton mark Enter and Escape
    PictureButton,  // a button showing an icon (ControlTemplate::icon)
    PictureBox,     // shows an image (ControlTemplate::icon), no interaction
    OptionButton,   // Style::Group starts a new group of mutually exclusive options
    GroupBox,       // a titled frame around other controls
    BlackFrame,     // a thin rectangle, decoration only
    DropDown,       // drop-down list; Style::Sorted sorts its items
    ColourWell,     // a grid of colour cells (wellColumns x wellRows), click to select a cell
    VScrollBar,     // range rangeMin..rangeMax
    HScrollBar,
    VSplitBar,  // passive preview bar, moved by its form in pixels
    HSplitBar,
    Grid,  // preview grid of empty cells, no headers
    CheckBox,
    ListBox,
};

// Style flags of a control; combine with |.
namespace Style {
inline constexpr unsigned None = 0;
inline constexpr unsigned TabStop = 1u << 0;
inline constexpr unsigned Group = 1u << 1;          // starts a control group (and an option group)
inline constexpr unsigned Centred = 1u << 2;        // centred label text
inline constexpr unsigned MultiLine = 1u << 3;      // multi-line edit box
inline constexpr unsigned NoHScroll = 1u << 4;      // transcribed, without effect: every box keeps all it is given
inline constexpr unsigned VScroll = 1u << 5;        // vertical scroll bar (multi-line edit, lists)
inline constexpr unsigned DefaultButton = 1u << 6;  // Enter presses it
inline constexpr unsigned CancelButton = 1u << 7;   // Escape presses it
inline constexpr unsigned Sorted = 1u << 8;         // drop-down items sorted without regard to case
inline constexpr unsigned ReadOnly = 1u << 9;
inline constexpr unsigned Disabled = 1u << 10;  // starts disabled
inline constexpr unsigned Checked = 1u << 11;   // option button or check box is checked when the dialog opens
inline constexpr unsigned NoWrap = 1u << 12;    // label does not wrap its text
inline constexpr unsigned Password = 1u << 13;
inline constexpr unsigned Hidden = 1u << 14;
inline constexpr unsigned SunkenEdge = 1u << 15;
}  // namespace Style

// One control of a dialog template, transcribed from its control table. Every member has a default, so a
// template written with designated initializers names only the columns its table fills in. The state a
// control has when the dialog opens is a column too (text, Style::Checked, Style::Disabled, selected,
// background): every view builds the control in that state before the opening's Created events.
// Positions and sizes are dialog units; fonts are written as "8.MS Sans Serif" or "12.MS Sans Serif.Bold".
struct ControlTemplate {
    int id = 0;
    ControlKind kind = ControlKind::Label;
    std::string_view name = {};
    std::string_view text = {};
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    unsigned style = Style::None;
    std::string_view tooltip = {};
    std::span<const std::string_view> items = {};  // drop-down list entries in table order
    int selected = -1;                             // lists: the entry selected at opening, in list order; -1: none
    std::string_view font = {};                    // empty: the dialog's font
    std::optional<Rgb> textColour = {};
    std::optional<Rgb> background = {};  // the control's background at opening; none: the desktop's
    std::string_view icon = {};          // resource name of a picture button or box image
    int dropHeight = 0;                  // drop-down height in pixels when the form sets one; 0: from height
    int rangeMin = 0;                    // scroll bars
    int rangeMax = 100;
    int wellColumns = 0;  // colour wells
    int wellRows = 0;
    std::span<const Rgb> wellColours = {};  // cell colours in reading order
    int gridColumns = 1;                    // preview grids
    int gridRows = 1;
    int maxLength = 0;  // single-line edit boxes: the most characters they take; 0: no limit
};

// A whole dialog: caption, size in dialog units, font, icon, form name and its controls.
struct DialogTemplate {
    std::string_view resourceName = {};  // e.g. "ID_ABOUT1"
    std::string_view caption = {};
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string_view font = "8.MS Sans Serif";
    std::string_view icon = {};      // resource name of the window icon (resources/icons/<icon>.svg)
    std::string_view formName = {};  // the form's name
    bool sizingBorder = false;       // resizable frame
    bool closeBox = true;            // system menu with its close box
    std::span<const ControlTemplate> controls = {};
};

// A font string of the windowing library, split into its parts.
struct FontSpec {
    int pointSize = 8;
    std::string face = "MS Sans Serif";
    bool bold = false;
    bool italic = false;
};

// Parses "8.MS Sans Serif" or "12.MS Sans Serif.Bold"; nullopt when the size is missing or not a number.
std::optional<FontSpec> parseFontSpec(std::string_view text);

// The entries of a list as the list shows them: in the order given, or sorted without regard to (ASCII)
// case, equal entries keeping their order, when the control is Style::Sorted.
std::vector<std::string> entriesInListOrder(const ControlTemplate& control, std::vector<std::string> entries);

// The control of a template with that name, or nullptr.
const ControlTemplate* findControl(const DialogTemplate& dialog, std::string_view name);

}  // namespace tessalin::forms
