/*
 * Builds the information form dialog: a method drop-down, a Validate / Do not validate pair, a
 * field count drop-down and up to eight name and size box pairs. fieldCount carries the chosen
 * count from the drop-down handler to OK. onCreated sets it to 1 to match the template, which
 * opens with index 0 selected and only field 1 enabled. Changing the count enables the boxes of
 * fields 1 to N. OK optionally writes a checkform script that tests each used field for empty
 * text. It then writes the form with hidden recipient, return URL, subject and content inputs, one
 * text input per used field, and submit and reset buttons.
 */
#include "wizards/script/mailform.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "forms/palette.h"

namespace tessalin::wizards {

namespace {

using forms::ControlKind;
using forms::ControlTemplate;
using forms::FormView;
namespace Style = forms::Style;

// Index 1 is Get, and onOk tests only for index 1. Index 0 or no selection gives "post".
constexpr std::string_view methods[] = {"Post", "Get"};
// Entry i stands for i + 1 fields. This list, mostFields and the eight box pairs must stay the
// same length.
constexpr std::string_view fieldCounts[] = {"1", "2", "3", "4", "5", "6", "7", "8"};
// Sizes the box name arrays, the interleaved box list and the rows of boxesUsed.
constexpr int mostFields = 8;

// nameBoxes[i] and sizeBoxes[i] belong to field i + 1. onOk reads only indexes below fieldCount.
constexpr std::array<std::string_view, mostFields> nameBoxes = {"textb_1", "textb_2", "textb_3", "textb_4",
                                                                "textb_5", "textb_6", "textb_7", "textb_8"};
constexpr std::array<std::string_view, mostFields> sizeBoxes = {"size1", "size2", "size3", "size4",
                                                                "size5", "size6", "size7", "size8"};

// The name and size boxes of every field, field by field, and which of them each number of fields uses: a
// count of N uses the boxes of fields 1 to N.
constexpr std::array<std::string_view, 2 * mostFields> fieldBoxes = [] {
    // The boxes are interleaved as name then size: [0] textb_1, [1] size1, [2] textb_2, [3] size2,
    // and so on up to [15] size8.
    std::array<std::string_view, 2 * mostFields> boxes{};
    for (std::size_t field = 0; field < mostFields; ++field) {
        boxes[2 * field] = nameBoxes[field];
        boxes[2 * field + 1] = sizeBoxes[field];
    }
    return boxes;
}();
// Row index is the zero-based drop-down choice. Box b is on when its field b / 2 is at most that
// choice. For example, choice 2 (three fields) turns on boxes 0 to 5 (textb_1 to size3) and turns
// off 6 to 15.
constexpr auto boxesUsed = [] {
    std::array<std::array<bool, 2 * mostFields>, mostFields> used{};
    for (std::size_t count = 0; count < mostFields; ++count) {
        for (std::size_t box = 0; box < 2 * mostFields; ++box) {
            used[count][box] = box / 2 <= count;
        }
    }
    return used;
}();

// laterBox adds Disabled for fields 2 to 8, so a fresh dialog has only field 1 editable. That
// matches fieldCount 1 and the drop-down's initial "1".
constexpr unsigned box = Style::TabStop | Style::SunkenEdge;
constexpr unsigned laterBox = box | Style::Disabled;

// clang-format off
constexpr ControlTemplate controls[] = {
    {.id = 101, .kind = ControlKind::DropDown, .name = "combo_method", .x = 125, .y = 35, .width = 60, .height = 37,
     .style = Style::TabStop, .items = methods, .selected = 0, .dropHeight = 60},
    {.id = 102, .kind = ControlKind::Label, .name = "label_1",
     .text = "Set up a form for information input. Choose whether or not to have a simple field input validation. "
             "The recipient would be where you want the contents of the form to be sent. The URL for CGI can be "
             "obtained from your internet provider.",
     .x = 15, .y = 5, .width = 370, .height = 20, .style = Style::Centred},
    {.id = 103, .kind = ControlKind::Edit, .name = "textb_email", .x = 151, .y = 55, .width = 110, .height = 13,
     .style = box},
    {.id = 104, .kind = ControlKind::Edit, .name = "textb_cgi", .x = 271, .y = 55, .width = 110, .height = 13,
     .style = box},
    {.id = 105, .kind = ControlKind::OptionButton, .name = "optb_1", .x = 71, .y = 35, .width = 14, .height = 10,
     .style = Style::TabStop | Style::Group},
    {.id = 106, .kind = ControlKind::OptionButton, .name = "optb_2", .x = 71, .y = 55, .width = 14, .height = 11,
     .style = Style::Checked},
    {.id = 107, .kind = ControlKind::Label, .name = "label_2", .text = "Validate", .x = 21, .y = 35, .width = 50,
     .height = 10, .style = Style::Centred},
    {.id = 108, .kind = ControlKind::Label, .name = "label_3", .text = "Do not validate", .x = 21, .y = 55,
     .width = 50, .height = 10, .style = Style::Centred},
    {.id = 109, .kind = ControlKind::DropDown, .name = "combo_num", .x = 235, .y = 35, .width = 26, .height = 77,
     .style = Style::TabStop, .items = fieldCounts, .selected = 0, .dropHeight = 125},
    {.id = 110, .kind = ControlKind::Label, .name = "label_4", .text = "Method", .x = 85, .y = 35, .width = 40,
     .height = 10, .style = Style::Centred},
    {.id = 111, .kind = ControlKind::Label, .name = "label_5", .text = "Number of fields", .x = 191, .y = 35,
     .width = 40, .height = 15, .style = Style::Centred},
    {.id = 112, .kind = ControlKind::Label, .name = "label_6", .text = "Recipients e-mail", .x = 91, .y = 55,
     .width = 60, .height = 10, .style = Style::Centred},
    {.id = 113, .kind = ControlKind::Label, .name = "label_7", .text = "The URL of the CGI bin on your internet provider",
     .x = 275, .y = 35, .width = 100, .height = 18, .style = Style::Centred},
    {.id = 114, .kind = ControlKind::BlackFrame, .name = "frame_1", .x = 15, .y = 30, .width = 370, .height = 40},
    {.id = 115, .kind = ControlKind::Label, .name = "label_8", .text = "Text field names", .x = 41, .y = 75,
     .width = 86, .height = 11, .style = Style::Centred},
    {.id = 116, .kind = ControlKind::Edit, .name = "textb_1", .x = 37, .y = 90, .width = 94, .height = 12,
     .style = box},
    {.id = 117, .kind = ControlKind::Edit, .name = "size1", .x = 153, .y = 90, .width = 96, .height = 12,
     .style = box},
    {.id = 118, .kind = ControlKind::Edit, .name = "textb_2", .x = 37, .y = 105, .width = 96, .height = 12,
     .style = laterBox},
    {.id = 119, .kind = ControlKind::Edit, .name = "size2", .x = 153, .y = 105, .width = 96, .height = 12,
     .style = laterBox},
    {.id = 120, .kind = ControlKind::Edit, .name = "textb_3", .x = 37, .y = 120, .width = 96, .height = 12,
     .style = laterBox},
    {.id = 121, .kind = ControlKind::Edit, .name = "size3", .x = 153, .y = 120, .width = 96, .height = 12,
     .style = laterBox},
    {.id = 122, .kind = ControlKind::Edit, .name = "textb_4", .x = 37, .y = 135, .width = 96, .height = 13,
     .style = laterBox},
    {.id = 123, .kind = ControlKind::Edit, .name = "size4", .x = 153, .y = 135, .width = 96, .height = 13,
     .style = laterBox},
    {.id = 124, .kind = ControlKind::Edit, .name = "textb_5", .x = 37, .y = 150, .width = 96, .height = 12,
     .style = laterBox},
    {.id = 125, .kind = ControlKind::Edit, .name = "size5", .x = 153, .y = 150, .width = 96, .height = 12,
     .style = laterBox},
    {.id = 126, .kind = ControlKind::Edit, .name = "textb_6", .x = 37, .y = 165, .width = 96, .height = 12,
     .style = laterBox},
    {.id = 127, .kind = ControlKind::Edit, .name = "size6", .x = 153, .y = 165, .width = 96, .height = 12,
     .style = laterBox},
    {.id = 128, .kind = ControlKind::Edit, .name = "textb_7", .x = 37, .y = 180, .width = 96, .height = 13,
     .style = laterBox},
    {.id = 129, .kind = ControlKind::Edit, .name = "size7", .x = 153, .y = 180, .width = 96, .height = 13,
     .style = laterBox},
    {.id = 130, .kind = ControlKind::Edit, .name = "textb_8", .x = 37, .y = 195, .width = 96, .height = 12,
     .style = laterBox},
    {.id = 131, .kind = ControlKind::Edit, .name = "size8", .x = 153, .y = 195, .width = 96, .height = 12,
     .style = laterBox},
    {.id = 132, .kind = ControlKind::Edit, .name = "returnurl", .x = 261, .y = 100, .width = 130, .height = 14,
     .style = box},
    {.id = 133, .kind = ControlKind::Label, .name = "label_9", .text = "Field 1", .x = 1, .y = 90, .width = 30,
     .height = 11, .style = Style::Centred},
    {.id = 134, .kind = ControlKind::Label, .name = "label_10", .text = "Field 2", .x = 1, .y = 106, .width = 30,
     .height = 10, .style = Style::Centred},
    {.id = 135, .kind = ControlKind::Label, .name = "label_11", .text = "Field 3", .x = 1, .y = 121, .width = 30,
     .height = 9, .style = Style::Centred},
    {.id = 136, .kind = ControlKind::Label, .name = "label_12", .text = "Field 4", .x = 1, .y = 136, .width = 30,
     .height = 10, .style = Style::Centred},
    {.id = 137, .kind = ControlKind::Label, .name = "label_13", .text = "Field 5", .x = 1, .y = 151, .width = 30,
     .height = 10, .style = Style::Centred},
    {.id = 138, .kind = ControlKind::Label, .name = "label_14", .text = "Field 6", .x = 1, .y = 166, .width = 30,
     .height = 11, .style = Style::Centred},
    {.id = 139, .kind = ControlKind::Label, .name = "label_15", .text = "Field 7", .x = 1, .y = 181, .width = 30,
     .height = 10, .style = Style::Centred},
    {.id = 140, .kind = ControlKind::Label, .name = "label_16", .text = "Field 8", .x = 1, .y = 196, .width = 30,
     .height = 10, .style = Style::Centred},
    {.id = 141, .kind = ControlKind::Label, .name = "label_17", .text = "Field sizes", .x = 161, .y = 75,
     .width = 76, .height = 10, .style = Style::Centred},
    {.id = 142, .kind = ControlKind::PushButton, .name = "cb_1", .text = "OK", .x = 255, .y = 190, .width = 66,
     .height = 15, .style = Style::TabStop | Style::DefaultButton},
    {.id = 143, .kind = ControlKind::PushButton, .name = "cb_2", .text = "Cancel", .x = 331, .y = 190, .width = 66,
     .height = 14, .style = Style::TabStop},
    {.id = 144, .kind = ControlKind::Label, .name = "label_18",
     .text = "Once you choose the number of fields to use, fill in the names and sizes of those fields. Each field "
             "must have a unique name and at least one field must be called e-mail. There is a possible of 8 fields "
             "available, if you need more than that you can copy and paste using the same format as in the "
             "document.",
     .x = 255, .y = 120, .width = 140, .height = 65, .style = Style::Centred},
    {.id = 145, .kind = ControlKind::Label, .name = "label_19",
     .text = "Type in the URL of the page you want the user to link to when they hit the submit button.", .x = 261,
     .y = 75, .width = 130, .height = 25, .style = Style::Centred},
};

constexpr forms::DialogTemplate dialog{
    .resourceName = "ID_Mailform",
    .caption = "Set up an information form",
    .width = 401,
    .height = 210,
    .icon = forms::iconPicture(110),
    .formName = "Mailform",
    .controls = controls,
};
// clang-format on

bool isScriptIdentifier(std::string_view name) {
    // Empty text and a leading digit can never be a property name after a dot.
    if (name.empty() || (name.front() >= '0' && name.front() <= '9')) {
        return false;
    }
    // Only ASCII letters, digits, '_' and '$' pass. "email" passes; "e-mail" fails at '-' and "my
    // field" fails at the blank.
    for (const char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9') && c != '_' && c != '$') {
            return false;
        }
    }
    return true;
}

// The name as a script string inside the page: "</" would end the script element.
std::string quotedForScript(std::string_view name) {
    // Backslash and double quote get a backslash, and "</" becomes "<\/". For example, a"b gives
    // "a\"b" and x</y gives "x<\/y". The '/' is copied unchanged on the next pass.
    std::string quoted = "\"";
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '\\' || c == '"') {
            quoted += '\\';
            quoted += c;
        } else if (c == '<' && i + 1 < name.size() && name[i + 1] == '/') {
            quoted += "<\\";
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// How the validation script reads the field of that name: as a property when the name is a script identifier,
// else by its name in brackets. As a property, "e-mail" (the name the dialog asks for) would be a subtraction and
// the check would never run.
std::string fieldReference(std::string_view name) {
    // "email" gives document.form.email; "e-mail" gives document.form["e-mail"].
    if (isScriptIdentifier(name)) {
        return "document.form." + std::string(name);
    }
    return "document.form[" + quotedForScript(name) + "]";
}

}  // namespace

// Cancel (cb_2) and the close box are the base's.
constexpr forms::EventBinding Mailform::eventTable[] = {
    {"", forms::FormEvent::Created, forms::bindMember<&Mailform::onCreated>()},
    {"combo_num", forms::FormEvent::SelectionChanged, forms::bindMember<&Mailform::onFieldCountChanged>()},
    {"cb_1", forms::FormEvent::Click, forms::bindMember<&Mailform::onOk>()},
};

Mailform::Mailform() : ResultForm(dialog, eventTable) {}

// Keeps fieldCount in step with a newly created dialog, whose drop-down again shows "1" and whose
// later boxes start disabled.
void Mailform::onCreated(FormView&) {
    fieldCount = 1;
}

void Mailform::onFieldCountChanged(FormView& view) {
    // A negative index means nothing is selected. In that case the count and the enabled boxes
    // stay as they were.
    const int chosen = view.selectedIndex("combo_num");
    if (chosen < 0) {
        return;
    }
    // Drop-down index 0 to 7 maps to 1 to 8 fields, the count onOk loops over.
    fieldCount = chosen + 1;
    // Boxes past the count keep their text; OK does not read them.
    forms::enableBoxesOfChoice(view, fieldBoxes, boxesUsed, chosen);
}

void Mailform::onOk(FormView& view) {
    // optb_2 (Do not validate) starts checked, so the script is left out unless the user picks
    // Validate.
    const bool validating = view.isChecked("optb_1");
    std::string text;
    if (validating) {
        text +=
            "<head>\n"
            "<script>\n"
            "<!-- Hide\n"
            "function checkform() {\n"
            "    valid=true;\n";
        // There is one test per used field, each with its own alert. Two empty fields give two
        // alerts. checkform returns false to onSubmit, which stops the submission.
        for (int field = 0; field < fieldCount; ++field) {
            text += "    if (" + fieldReference(view.text(nameBoxes[field])) +
                    ".value == \"\")\n"
                    "    { valid= false; alert(\"Please fill in all the text fields on the form\"); }\n"
                    "\n";
        }
        text +=
            "   return valid;\n"
            "}\n"
            "//-->\n"
            "</script>\n";
    }
    text +=
        "<body>\n"
        "<form name=\"form\" method=\"";
    // Lower-case method text chosen by index: 1 gives get, and anything else gives post.
    text += view.selectedIndex("combo_method") == 1 ? "get" : "post";
    text += "\" action=\"" + view.text("textb_cgi");
    // Only the validating form tag carries onSubmit. Both branches end by opening the recipient
    // input's VALUE, so the e-mail text that follows lands inside it.
    text += validating ? "\" onSubmit=\"return checkform();\">\n"
                         "<input type = \"hidden\" NAME = \"recipient\" VALUE = \""
                       : "\">\n"
                         "<input type = \"hidden\" NAME = \"recipient\" VALUE = \"";
    // The e-mail, CGI URL and return URL go in as typed. Only field names read by the script are
    // escaped.
    text += view.text("textb_email") +
            "\">\n"
            "<input type = \"hidden\" name = \"returnurl\" value =\"" +
            view.text("returnurl") +
            "\">\n"
            "<input type = \"hidden\" NAME = \"subject\"   VALUE = \"type your comments here\">\n"
            "<input type = \"hidden\" NAME = \"content\"   VALUE = \" \">";
    // The size goes into an unquoted attribute, and the name is written as typed. It is the same
    // text fieldReference turns into the script's reference for that field.
    for (int field = 0; field < fieldCount; ++field) {
        text += "<br><input type=\"text\" size=" + view.text(sizeBoxes[field]) + " name=\"" +
                view.text(nameBoxes[field]) + "\"><br>\n";
    }
    text +=
        "<input type=\"submit\" name=\"submit\" value=\"Submit\" width=\"100\"><input type=\"reset\" "
        "value=\"Reset\" width=\"100\">\n"
        "</form>\n"
        "</body>";
    // Hands the finished page text to the base form.
    accept(view, std::move(text));
}

}  // namespace tessalin::wizards
