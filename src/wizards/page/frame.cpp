/*
 * Builds an HTML frame set from a dialog with two scroll bars, name and source boxes, and a
 * scrolling choice. Dragging either bar turns its position into a "p%,(100-p)%" split, moves a
 * preview split bar and writes the split into horzbox or vertbox. OK reads those boxes back rather
 * than the stored fields, so a split typed over a box wins. The option button picks the direction
 * of the outer FRAMESET, and a non-empty third name adds a nested set in the other direction that
 * holds the second and third frames.
 */
#include "wizards/page/frame.h"

#include <string_view>

#include "forms/palette.h"

namespace tessalin::wizards {

namespace {

using forms::ControlKind;
using forms::ControlTemplate;
namespace Style = forms::Style;
namespace colours = forms::colours;

// Items of combo_1; .selected = 1 makes "auto" the starting choice, and the chosen text becomes
// the SCROLLING value of every frame that OK writes.
constexpr std::string_view scrollingModes[] = {"no", "auto", "yes"};

// clang-format off
constexpr ControlTemplate controls[] = {
    {.id = 101, .kind = ControlKind::VScrollBar, .name = "vscroll_1", .x = 175, .y = 7, .width = 10, .height = 153,
     .tooltip = "Set the vertical frame percentage"},
    {.id = 102, .kind = ControlKind::HScrollBar, .name = "hscroll_1", .x = 7, .y = 5, .width = 165, .height = 10,
     .tooltip = "Set the Horizontal frame percentage"},
    {.id = 103, .kind = ControlKind::VSplitBar, .name = "vsplit_1", .x = 19, .y = 25, .width = 7, .height = 117},
    {.id = 104, .kind = ControlKind::HSplitBar, .name = "hsplit_1", .x = 27, .y = 18, .width = 126, .height = 7},
    {.id = 105, .kind = ControlKind::Label, .name = "label_1", .text = "Width", .x = 215, .y = 129, .width = 38,
     .height = 9, .style = Style::Centred, .textColour = colours::navy},
    {.id = 106, .kind = ControlKind::Label, .name = "label_2", .text = "Height", .x = 315, .y = 130, .width = 43,
     .height = 10, .style = Style::Centred, .textColour = colours::navy},
    {.id = 107, .kind = ControlKind::GroupBox, .name = "groupb_1", .x = 26, .y = 21, .width = 127, .height = 121},
    {.id = 108, .kind = ControlKind::OptionButton, .name = "optb_wide", .x = 275, .y = 142, .width = 12, .height = 11,
     .style = Style::Group | Style::Checked},
    {.id = 109, .kind = ControlKind::OptionButton, .name = "optb_long", .x = 377, .y = 142, .width = 12, .height = 11},
    {.id = 110, .kind = ControlKind::Edit, .name = "textb_1", .x = 201, .y = 70, .width = 64, .height = 11,
     .style = Style::TabStop},
    {.id = 111, .kind = ControlKind::Edit, .name = "textb_2", .x = 202, .y = 92, .width = 63, .height = 10,
     .style = Style::TabStop},
    {.id = 112, .kind = ControlKind::Edit, .name = "textb_3", .x = 202, .y = 113, .width = 63, .height = 11,
     .style = Style::TabStop},
    {.id = 113, .kind = ControlKind::Label, .name = "label_5", .text = "Frame names", .x = 197, .y = 49, .width = 73,
     .height = 11, .style = Style::Centred, .font = "10.MS Sans Serif.Bold", .textColour = colours::blue},
    {.id = 114, .kind = ControlKind::Label, .name = "label_6", .text = "Primary", .x = 203, .y = 60, .width = 61,
     .height = 8, .style = Style::Centred, .textColour = colours::blue},
    {.id = 115, .kind = ControlKind::Label, .name = "label_7", .text = "Secondary", .x = 209, .y = 81, .width = 49,
     .height = 8, .style = Style::Centred, .textColour = colours::blue},
    {.id = 116, .kind = ControlKind::Label, .name = "label_8", .text = "Third (optional)", .x = 202, .y = 103,
     .width = 64, .height = 10, .style = Style::Centred, .textColour = colours::blue},
    {.id = 117, .kind = ControlKind::Label, .name = "label_9", .text = "Source files", .x = 305, .y = 50, .width = 62,
     .height = 12, .style = Style::Centred, .font = "10.MS Sans Serif.Bold", .textColour = colours::purple},
    {.id = 118, .kind = ControlKind::Edit, .name = "src1", .x = 296, .y = 71, .width = 81, .height = 11,
     .style = Style::TabStop},
    {.id = 119, .kind = ControlKind::Edit, .name = "src2", .x = 296, .y = 92, .width = 81, .height = 11,
     .style = Style::TabStop},
    {.id = 120, .kind = ControlKind::Edit, .name = "src3", .x = 296, .y = 114, .width = 81, .height = 11,
     .style = Style::TabStop},
    {.id = 121, .kind = ControlKind::Edit, .name = "horzbox", .x = 193, .y = 142, .width = 82, .height = 9,
     .style = Style::TabStop},
    {.id = 122, .kind = ControlKind::Edit, .name = "vertbox", .x = 295, .y = 142, .width = 82, .height = 10,
     .style = Style::TabStop},
    {.id = 123, .kind = ControlKind::PushButton, .name = "cb_1", .text = "OK", .x = 199, .y = 160, .width = 74,
     .height = 15, .style = Style::TabStop | Style::DefaultButton},
    {.id = 124, .kind = ControlKind::PushButton, .name = "cb_2", .text = "Cancel", .x = 302, .y = 160, .width = 73,
     .height = 15},
    {.id = 125, .kind = ControlKind::Label, .name = "label_10", .text = "Primary", .x = 305, .y = 61, .width = 62,
     .height = 8, .style = Style::Centred, .textColour = colours::purple},
    {.id = 126, .kind = ControlKind::Label, .name = "label_11", .text = "Secondary", .x = 305, .y = 82, .width = 62,
     .height = 9, .style = Style::Centred, .textColour = colours::purple},
    {.id = 127, .kind = ControlKind::Label, .name = "label_12", .text = "Third (optional)", .x = 307, .y = 104,
     .width = 60, .height = 9, .style = Style::Centred, .textColour = colours::purple},
    {.id = 128, .kind = ControlKind::DropDown, .name = "combo_1", .x = 58, .y = 161, .width = 65, .height = 77,
     .items = scrollingModes, .selected = 1, .dropHeight = 125},
    {.id = 129, .kind = ControlKind::Label, .name = "label_4", .text = "Scrolling", .x = 45, .y = 146, .width = 90,
     .height = 13, .style = Style::Centred, .font = "12.MS Sans Serif.Bold", .textColour = colours::navy},
    {.id = 130, .kind = ControlKind::Label, .name = "label_3",
     .text = "Set the option button to what you want for a full length frame. Width or height, this will be your "
             "primary frame. Using the scroll bars set the percentages of the frames. Then name the frames, give the "
             "source file names and then set the scroll bar parameter.",
     .x = 201, .y = 5, .width = 184, .height = 41, .style = Style::Centred},
};

// A 391 by 179 dialog with a sizing border; its controls array supplies every control that the
// event table names.
constexpr forms::DialogTemplate dialog{
    .resourceName = "ID_FRAME",
    .caption = "Set frame properties",
    .width = 391,
    .height = 179,
    .icon = forms::iconPicture(104),
    .formName = "Frame",
    .sizingBorder = true,
    .controls = controls,
};
// clang-format on

constexpr std::string_view columnSetStart = "<FRAMESET Cols=\"";
// The row and column openings differ only in the attribute name; onOk picks between them by the
// option button.
constexpr std::string_view rowSetStart = "<FRAMESET Rows=\"";
// Ends both FRAMESET and FRAME openings: the quote closes the last attribute value, and a newline
// follows each tag.
constexpr std::string_view tagEnd = "\">\n";
constexpr std::string_view frameStart = "<FRAME NAME=\"";
constexpr std::string_view source = "\" SRC=\"";
constexpr std::string_view scrolling = "\" SCROLLING=\"";
// onOk writes this twice, once on each side of noFrames.
constexpr std::string_view setEnd = "</FRAMESET>\n";
constexpr std::string_view noFrames =
    "<NOFRAME>If you can see this, your browser doesn't support frames!\n</NOFRAME>\n";

// Fills one FRAME tag: name "top", file "a.htm" and mode "auto" give a FRAME tag with NAME="top"
// SRC="a.htm" SCROLLING="auto", followed by a newline. The three texts go in as they are.
std::string frameText(std::string_view name, std::string_view file, std::string_view mode) {
    std::string text;
    text.append(frameStart).append(name).append(source).append(file).append(scrolling).append(mode).append(tagEnd);
    return text;
}

}  // namespace

// Cancel (cb_2) and the close box are the base's.
constexpr forms::EventBinding Frame::eventTable[] = {
    {"vsplit_1", forms::FormEvent::Created, forms::bindMember<&Frame::onSplitCreated>()},
    {"vscroll_1", forms::FormEvent::Scrolled, forms::bindMember<&Frame::onRowScrolled>()},
    {"hscroll_1", forms::FormEvent::Scrolled, forms::bindMember<&Frame::onColumnScrolled>()},
    {"cb_1", forms::FormEvent::Click, forms::bindMember<&Frame::onOk>()},
};

// Hands the dialog template and the event table to ResultForm; only cb_1's click is bound here.
Frame::Frame() : ResultForm(dialog, eventTable) {}

// Positions 0 and 100, and anything beyond them, mean no split and give "". Position 30 gives
// "30%,70%", and the two parts sum to 100.
std::string Frame::percentageText(int position) {
    if (position <= 0 || position >= 100) {
        return {};
    }
    return std::to_string(position) + "%," + std::to_string(100 - position) + "%";
}

// The column preview bar would otherwise hide behind the group box drawn over the preview.
void Frame::onSplitCreated(forms::FormView& view) {
    view.raiseControl("vsplit_1");
}

// Runs on each scroll of vscroll_1. The line step is set to 1 every time, so each arrow click
// moves the position by one.
void Frame::onRowScrolled(forms::FormView& view) {
    view.setLineStep("vscroll_1", 1);
    const int position = view.scrollPosition("vscroll_1");
    rowPercent = percentageText(position);
    // The preview bar moves two units per step: position 30 puts hsplit_1 at y = 90, with x held
    // at 40.
    view.moveControl("hsplit_1", 40, 30 + 2 * position);
    // Overwrites anything typed in vertbox, which onOk reads as the row split.
    view.setText("vertbox", rowPercent);
}

// Works like onRowScrolled but for the horizontal bar, feeding the column split into horzbox.
void Frame::onColumnScrolled(forms::FormView& view) {
    view.setLineStep("hscroll_1", 1);
    const int position = view.scrollPosition("hscroll_1");
    columnPercent = percentageText(position);
    // Position 30 puts vsplit_1 at x = 90, with y held at 40.
    view.moveControl("vsplit_1", 30 + 2 * position, 40);
    view.setText("horzbox", columnPercent);
}

// Reads every box at the moment of OK, so splits typed into horzbox or vertbox replace the ones
// the bars computed.
void Frame::onOk(forms::FormView& view) {
    // optb_wide starts checked, so a column split is the default outer set.
    const bool primaryIsColumn = view.isChecked("optb_wide");
    const std::string mode = forms::selectedText(view, "combo_1");
    const std::string first = frameText(view.text("textb_1"), view.text("src1"), mode);
    const std::string second = frameText(view.text("textb_2"), view.text("src2"), mode);
    // Only the third name decides whether a nested set is written; an empty name drops src3 as
    // well.
    const std::string thirdName = view.text("textb_3");
    const std::string widths = view.text("horzbox");
    const std::string heights = view.text("vertbox");

    // The outer set splits along the primary direction; a third frame nests a set in the other direction.
    const std::string_view outerStart = primaryIsColumn ? columnSetStart : rowSetStart;
    // Example: with optb_wide checked, widths "30%,70%" and heights "40%,60%", the outer set gets
    // Cols="30%,70%" and the nested one Rows="40%,60%". With optb_long checked, the two swap.
    const std::string_view innerStart = primaryIsColumn ? rowSetStart : columnSetStart;
    const std::string& outerSplit = primaryIsColumn ? widths : heights;
    const std::string& innerSplit = primaryIsColumn ? heights : widths;

    std::string text;
    // The first frame always sits alone in the outer set. A bar left at either end gives an empty
    // split value here.
    text.append(outerStart).append(outerSplit).append(tagEnd).append(first);
    if (!thirdName.empty()) {
        // The nested set opens after the first frame, so it holds the second and third frames.
        text.append(innerStart).append(innerSplit).append(tagEnd);
    }
    text.append(second);
    if (!thirdName.empty()) {
        text.append(frameText(thirdName, view.text("src3"), mode));
    }
    // Two end tags are written whether or not the nested set was opened, with the no-frames notice
    // between them.
    text.append(setEnd).append(noFrames).append(setEnd);
    // Passes the text to the base, which keeps it as result() for the main window to insert.
    accept(view, std::move(text));
}

}  // namespace tessalin::wizards
