/*
 * Builds an HTML table from a preview grid plus size, alignment and caption settings. The four
 * arrow buttons resize grid_1 one step at a time within 1 to 10 and echo the new count into the
 * columns or rows box. OK reads the counts back from the grid and uses the boxes only to check
 * whether they hold any text. It then assembles the TABLE attributes, an optional CAPTION and rows
 * of identical cells, and hands the text to the base.
 */
#include "wizards/page/tables.h"

#include <string_view>

#include "forms/palette.h"
#include "forms/result_text.h"

namespace tessalin::wizards {

namespace {

using forms::ControlKind;
using forms::ControlTemplate;
namespace Style = forms::Style;
namespace colours = forms::colours;

// Items of combo_capalign, which starts at "top"; the chosen text becomes the CAPTION ALIGN value.
constexpr std::string_view captionAlignments[] = {"top", "bottom", "left", "right"};
// Shared by combo_talign and combo_halign, both starting at "center".
constexpr std::string_view horizontalAlignments[] = {"left", "center", "right"};
// Items of combo_valign, which starts at "middle".
constexpr std::string_view verticalAlignments[] = {"top", "middle", "bottom"};
// Style shared by the four numeric boxes: width, spacing, padding and border.
constexpr unsigned sizeBox = Style::TabStop | Style::NoHScroll;

// Bounds that stepCount keeps on both grid counts.
constexpr int minimumCount = 1;
constexpr int maximumCount = 10;

// clang-format off
constexpr ControlTemplate controls[] = {
    {.id = 101, .kind = ControlKind::Grid, .name = "grid_1", .x = 5, .y = 5, .width = 135, .height = 125,
     .textColour = colours::gridText, .background = colours::gridBackground},
    {.id = 102, .kind = ControlKind::Edit, .name = "columns", .x = 166, .y = 15, .width = 15, .height = 11,
     .style = Style::Centred | Style::NoHScroll},
    {.id = 103, .kind = ControlKind::Edit, .name = "rows", .x = 167, .y = 45, .width = 15, .height = 11,
     .style = Style::Centred | Style::NoHScroll},
    {.id = 104, .kind = ControlKind::Label, .name = "label_1", .text = "Columns", .x = 157, .y = 5, .width = 35,
     .height = 10, .style = Style::Centred, .textColour = colours::blue},
    {.id = 105, .kind = ControlKind::Label, .name = "label_2", .text = "Rows", .x = 162, .y = 35, .width = 25,
     .height = 10, .style = Style::Centred, .textColour = colours::blue},
    {.id = 106, .kind = ControlKind::PictureButton, .name = "columnup", .x = 151, .y = 15, .width = 12, .height = 15,
     .icon = "arrow_up"},
    {.id = 107, .kind = ControlKind::PictureButton, .name = "columndown", .x = 186, .y = 15, .width = 11, .height = 15,
     .icon = "arrow_down"},
    {.id = 108, .kind = ControlKind::PictureButton, .name = "rowup", .x = 151, .y = 45, .width = 12, .height = 15,
     .icon = "arrow_up"},
    {.id = 109, .kind = ControlKind::PictureButton, .name = "rowdown", .x = 186, .y = 45, .width = 11, .height = 15,
     .icon = "arrow_down"},
    {.id = 110, .kind = ControlKind::Label, .name = "label_3", .text = "Caption", .x = 215, .y = 5, .width = 56,
     .height = 11, .style = Style::Centred, .font = "12.MS Sans Serif.Bold", .textColour = colours::labelText},
    {.id = 111, .kind = ControlKind::Label, .name = "label_4", .text = "Caption alignment", .x = 211, .y = 35,
     .width = 64, .height = 11, .style = Style::Centred},
    {.id = 112, .kind = ControlKind::DropDown, .name = "combo_capalign", .x = 213, .y = 45, .width = 64, .height = 53,
     .items = captionAlignments, .selected = 0, .dropHeight = 86},
    {.id = 113, .kind = ControlKind::Edit, .name = "widthbox", .x = 147, .y = 75, .width = 56, .height = 11,
     .style = sizeBox},
    {.id = 114, .kind = ControlKind::Label, .name = "label_5", .text = "Width", .x = 151, .y = 65, .width = 45,
     .height = 10, .style = Style::Centred},
    {.id = 115, .kind = ControlKind::Edit, .name = "spacebox", .x = 187, .y = 90, .width = 16, .height = 11,
     .style = sizeBox},
    {.id = 116, .kind = ControlKind::Edit, .name = "paddingbox", .x = 187, .y = 105, .width = 16, .height = 11,
     .style = sizeBox},
    {.id = 117, .kind = ControlKind::Label, .name = "label_6", .text = "Cell Spacing", .x = 141, .y = 90, .width = 44,
     .height = 10, .style = Style::Centred},
    {.id = 118, .kind = ControlKind::Label, .name = "label_7", .text = "Cell padding", .x = 141, .y = 105, .width = 44,
     .height = 11, .style = Style::Centred},
    {.id = 119, .kind = ControlKind::Edit, .name = "borderbox", .x = 187, .y = 121, .width = 16, .height = 11,
     .style = sizeBox},
    {.id = 120, .kind = ControlKind::Edit, .name = "textb_1", .x = 211, .y = 20, .width = 64, .height = 10,
     .style = Style::TabStop},
    {.id = 121, .kind = ControlKind::Label, .name = "label_8", .text = "Border", .x = 142, .y = 122, .width = 40,
     .height = 10, .style = Style::Centred},
    {.id = 122, .kind = ControlKind::DropDown, .name = "combo_talign", .x = 213, .y = 70, .width = 64, .height = 45,
     .items = horizontalAlignments, .selected = 1, .dropHeight = 73},
    {.id = 123, .kind = ControlKind::Label, .name = "label_9", .text = "Table alignment", .x = 215, .y = 60,
     .width = 60, .height = 10, .style = Style::Centred},
    {.id = 124, .kind = ControlKind::PushButton, .name = "cb_1", .text = "OK", .x = 55, .y = 140, .width = 76,
     .height = 15, .style = Style::TabStop | Style::DefaultButton},
    {.id = 125, .kind = ControlKind::PushButton, .name = "cb_2", .text = "Cancel", .x = 155, .y = 140, .width = 76,
     .height = 15},
    {.id = 126, .kind = ControlKind::Label, .name = "label_10", .text = "Vertical alignment", .x = 215, .y = 85,
     .width = 60, .height = 10, .style = Style::Centred},
    {.id = 127, .kind = ControlKind::DropDown, .name = "combo_valign", .x = 213, .y = 95, .width = 64, .height = 45,
     .items = verticalAlignments, .selected = 1, .dropHeight = 73},
    {.id = 128, .kind = ControlKind::Label, .name = "label_11", .text = "Horizontal alignment", .x = 211, .y = 110,
     .width = 64, .height = 10, .style = Style::Centred},
    {.id = 129, .kind = ControlKind::DropDown, .name = "combo_halign", .x = 213, .y = 120, .width = 64, .height = 45,
     .items = horizontalAlignments, .selected = 1, .dropHeight = 73},
};

// A 281 by 159 dialog with no sizing border.
constexpr forms::DialogTemplate dialog{
    .resourceName = "ID_TABLES",
    .caption = "Set up Table properties ",
    .width = 281,
    .height = 159,
    .icon = forms::iconPicture(117),
    .formName = "tables",
    .controls = controls,
};
// clang-format on

}  // namespace

// Cancel (cb_2) and the close box are the base's.
constexpr forms::EventBinding tables::eventTable[] = {
    {"columnup", forms::FormEvent::Click, forms::bindMember<&tables::onColumnUp>()},
    {"columndown", forms::FormEvent::Click, forms::bindMember<&tables::onColumnDown>()},
    {"rowup", forms::FormEvent::Click, forms::bindMember<&tables::onRowUp>()},
    {"rowdown", forms::FormEvent::Click, forms::bindMember<&tables::onRowDown>()},
    {"cb_1", forms::FormEvent::Click, forms::bindMember<&tables::onOk>()},
};

// Passes the template and the event table to ResultForm.
tables::tables() : ResultForm(dialog, eventTable) {}

// Each arrow handler only fixes the direction, the step and the echo box for stepCount.
void tables::onColumnUp(forms::FormView& view) {
    stepCount(view, true, +1, "columns");
}

void tables::onColumnDown(forms::FormView& view) {
    stepCount(view, true, -1, "columns");
}

void tables::onRowUp(forms::FormView& view) {
    stepCount(view, false, +1, "rows");
}

void tables::onRowDown(forms::FormView& view) {
    stepCount(view, false, -1, "rows");
}

// Reads both counts from the grid each time, because setGridSize needs the unchanged one as well.
// With 3 columns and 4 rows, a column up step calls setGridSize with 4 columns and 4 rows.
void tables::stepCount(forms::FormView& view, bool columnCount, int step, std::string_view box) {
    const int columns = view.gridColumns("grid_1");
    const int rowCount = view.gridRows("grid_1");
    const int count = columnCount ? columns : rowCount;
    const int next = count + step;
    // A count outside 1 to 10 (or a step past either end) leaves the grid and the box as they are.
    if (count < minimumCount || count > maximumCount || next < minimumCount || next > maximumCount) {
        // At 10 columns an up step would give 11, so the handler returns here and the box keeps
        // its text.
        return;
    }
    view.setGridSize("grid_1", columnCount ? next : columns, columnCount ? rowCount : next);
    // countText holds the last echoed count, such as "4", which the box then shows.
    countText = std::to_string(next);
    view.setText(box, countText);
}

// Each size and alignment value passes through attributeOrNothing with its attribute name. The
// parts are written later in the order width, border, align, spacing, padding.
void tables::onOk(forms::FormView& view) {
    const std::string widthPart = forms::attributeOrNothing("WIDTH", view.text("widthbox"));
    const std::string borderPart = forms::attributeOrNothing("BORDER", view.text("borderbox"));
    const std::string spacingPart = forms::attributeOrNothing("CELLSPACING", view.text("spacebox"));
    const std::string paddingPart = forms::attributeOrNothing("CELLPADDING", view.text("paddingbox"));
    const std::string alignPart = forms::attributeOrNothing("ALIGN", forms::selectedText(view, "combo_talign"));

    std::string captionPart;
    const std::string caption = view.text("textb_1");
    // A caption is written only when textb_1 has text; its alignment comes from combo_capalign.
    if (!caption.empty()) {
        captionPart.append("<CAPTION ALIGN=\"")
            .append(forms::selectedText(view, "combo_capalign"))
            .append("\">")
            .append(caption)
            .append("</CAPTION>\n");
    }

    // One cell template is repeated for every cell. It carries the vertical and horizontal
    // alignment parts, with a single space as content.
    std::string cell = "<TD ";
    cell.append(forms::attributeOrNothing("VALIGN", forms::selectedText(view, "combo_valign")))
        .append(forms::attributeOrNothing("ALIGN", forms::selectedText(view, "combo_halign")))
        .append("> </TD>\n");

    // The count boxes only say whether an arrow was used; the counts themselves live in the grid.
    std::string rowCells;
    // An empty columns box gives one bare TD pair per row. Any text there, even typed, switches to
    // one cell per grid column, so a grid of 3 columns gives three cells.
    if (view.text("columns").empty()) {
        rowCells = "<TD></TD>";
    } else {
        // The count comes from the grid, not the box, so a "5" typed into columns still yields the
        // grid's count.
        for (int column = 0; column < view.gridColumns("grid_1"); ++column) {
            rowCells.append(cell);
        }
    }

    std::string body;
    // Likewise, an empty rows box gives a single TR pair with no cells, even when columns were
    // set.
    if (view.text("rows").empty()) {
        body = "<TR></TR>";
    } else {
        // With 4 grid rows, rowCells is repeated in four TR lines.
        for (int row = 0; row < view.gridRows("grid_1"); ++row) {
            body.append("<TR>").append(rowCells).append("</TR>\n");
        }
    }

    // The attribute parts follow "TABLE " directly, then come the caption, the body and the end
    // tag.
    std::string text = "<TABLE ";
    text.append(widthPart)
        .append(borderPart)
        .append(alignPart)
        .append(spacingPart)
        .append(paddingPart)
        .append(">\n")
        .append(captionPart)
        .append(body)
        .append("</TABLE>\n");
    // Hands the finished table text to the base's accept.
    accept(view, std::move(text));
}

}  // namespace tessalin::wizards
