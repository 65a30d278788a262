/*
 * Builds the message dialog wizard: a list of eight message types, three activator option buttons
 * (image, text, button) and five field boxes, from which OK writes an HTML and script block. Each
 * pick in the list or click on an option button runs onEnabling. It takes the type's row of
 * enabledFields and the checked activator's column, then enables only the boxes of that fieldSets
 * row. OK asks messageBlock for the block of the same type and activator; when that pair has none,
 * activatorAdvice tells the user which activators the type takes and the dialog stays open.
 */
#include "wizards/script/messages.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "document/product_texts.h"
#include "forms/palette.h"

namespace tessalin::wizards {

namespace {

using forms::ControlKind;
using forms::ControlTemplate;
using forms::FormView;
namespace Style = forms::Style;

// Two blanks before each opening parenthesis except in type 4: the list shows them as written.
constexpr std::string_view typeNames[] = {
    "Simple Alert message  (button, image or text)",
    "Onload Alert message  (no activation required)",
    "onUnload Alert message  (no activation required)",
    "Alert before link message  (button, image or text)",
    "MouseOver Alert (image or text)",
    "Confirm before link  (button, image or text)",
    "Prompt for information  (button, image or text)",
    "Prompt for information  (onload)",
};
// Eight. It sizes enabledFields, whose rows must follow typeNames in the same order, so list index
// 3 (Alert before link) reads row 3.
constexpr int typeCount = static_cast<int>(std::size(typeNames));

// All five field boxes take this style, so a flag added here reaches every one of them.
constexpr unsigned box = Style::TabStop;
// Every label of this dialog uses this style, the coloured activator labels included.
constexpr unsigned label = Style::Centred;

// clang-format off
constexpr ControlTemplate controls[] = {
    {.id = 101, .kind = ControlKind::Label, .name = "label_1",
     .text = "Choose a type of message dialog, then set the properties of that message.", .x = 11, .y = 5,
     .width = 370, .height = 10, .style = label},
    {.id = 102, .kind = ControlKind::DropDown, .name = "combo_mess", .x = 5, .y = 25, .width = 246, .height = 77,
     .style = Style::TabStop | Style::Group, .items = typeNames, .selected = 0, .dropHeight = 125},
    {.id = 103, .kind = ControlKind::Label, .name = "label_2",
     .text = "Select the type of message you want. Then select whether you want it to be a button, text or image "
             "that activates it. (no selection for onLoad or onUnload)",
     .x = 131, .y = 40, .width = 124, .height = 35, .style = label},
    {.id = 104, .kind = ControlKind::OptionButton, .name = "optb_but", .x = 101, .y = 55, .width = 10, .height = 10,
     .style = Style::TabStop | Style::Group},
    {.id = 105, .kind = ControlKind::OptionButton, .name = "optb_text", .x = 61, .y = 55, .width = 10,
     .height = 10, .style = Style::TabStop},
    {.id = 106, .kind = ControlKind::OptionButton, .name = "optb_img", .x = 21, .y = 55, .width = 10, .height = 10,
     .style = Style::TabStop},
    {.id = 107, .kind = ControlKind::Label, .name = "label_3", .text = "Button", .x = 85, .y = 45, .width = 40,
     .height = 10, .style = label, .textColour = forms::colours::labelText},
    {.id = 108, .kind = ControlKind::Label, .name = "label_4", .text = "Text", .x = 45, .y = 45, .width = 40,
     .height = 10, .style = label, .textColour = forms::colours::labelText},
    {.id = 109, .kind = ControlKind::Label, .name = "label_5", .text = "Image", .x = 7, .y = 45, .width = 40,
     .height = 10, .style = label, .textColour = forms::colours::labelText},
    {.id = 110, .kind = ControlKind::GroupBox, .name = "groupb_1", .x = 5, .y = 40, .width = 120, .height = 25},
    {.id = 111, .kind = ControlKind::BlackFrame, .name = "frame_1", .x = 1, .y = 20, .width = 260, .height = 55},
    {.id = 112, .kind = ControlKind::Edit, .name = "textb_mess", .x = 5, .y = 105, .width = 250, .height = 13,
     .style = box},
    {.id = 113, .kind = ControlKind::Label, .name = "label_6",
     .text = "Type in the text you want to appear in the message dialog. Use the characters (\\n) to break the "
             "lines of the message.",
     .x = 31, .y = 85, .width = 200, .height = 20, .style = label},
    {.id = 114, .kind = ControlKind::Edit, .name = "textb_http", .x = 5, .y = 145, .width = 116, .height = 12,
     .style = box | Style::Disabled},
    {.id = 115, .kind = ControlKind::BlackFrame, .name = "frame_2", .x = 1, .y = 80, .width = 260, .height = 40},
    {.id = 116, .kind = ControlKind::Label, .name = "label_7",
     .text = "The text you want on the buttons face. Applies to buttons only.", .x = 271, .y = 130, .width = 114,
     .height = 20, .style = label},
    {.id = 117, .kind = ControlKind::Edit, .name = "textb_img", .x = 271, .y = 46, .width = 115, .height = 11,
     .style = box | Style::Disabled},
    {.id = 118, .kind = ControlKind::Edit, .name = "textb_txt", .x = 271, .y = 105, .width = 115, .height = 11,
     .style = box | Style::Disabled},
    {.id = 119, .kind = ControlKind::Edit, .name = "textb_but", .x = 271, .y = 150, .width = 114, .height = 12,
     .style = box | Style::NoHScroll},
    {.id = 120, .kind = ControlKind::Label, .name = "label_8",
     .text = "Enter the text for the link. Applies to text links only.", .x = 281, .y = 85, .width = 94,
     .height = 20, .style = label},
    {.id = 121, .kind = ControlKind::PushButton, .name = "cb_browse", .text = "Browse", .x = 271, .y = 60,
     .width = 55, .height = 12, .style = Style::TabStop},
    {.id = 122, .kind = ControlKind::PushButton, .name = "cb_imgedit", .text = "Image Editor", .x = 331, .y = 60,
     .width = 56, .height = 12, .style = Style::TabStop},
    {.id = 123, .kind = ControlKind::Label, .name = "label_9",
     .text = "Choose an image to use. Applies to image activated message only.", .x = 271, .y = 25, .width = 110,
     .height = 20, .style = label},
    {.id = 124, .kind = ControlKind::Label, .name = "label_10",
     .text = "Type in the URL address of the page to link to. Applies to links only. Leave blank for simple "
             "message.",
     .x = 125, .y = 130, .width = 130, .height = 24, .style = label},
    {.id = 125, .kind = ControlKind::BlackFrame, .name = "frame_3", .x = 1, .y = 125, .width = 260, .height = 40},
    {.id = 126, .kind = ControlKind::BlackFrame, .name = "frame_4", .x = 265, .y = 20, .width = 126, .height = 55},
    {.id = 127, .kind = ControlKind::BlackFrame, .name = "frame_5", .x = 265, .y = 80, .width = 126, .height = 40},
    {.id = 128, .kind = ControlKind::Label, .name = "label_11", .text = "http://www. Address", .x = 11, .y = 130,
     .width = 106, .height = 10, .style = label, .textColour = forms::colours::labelText},
    {.id = 129, .kind = ControlKind::BlackFrame, .name = "frame_6", .x = 265, .y = 125, .width = 126, .height = 40},
    {.id = 130, .kind = ControlKind::PushButton, .name = "cb_1", .text = "OK", .x = 91, .y = 170, .width = 90,
     .height = 16, .style = Style::TabStop},
    {.id = 131, .kind = ControlKind::PushButton, .name = "cb_2", .text = "Cancel", .x = 201, .y = 170, .width = 90,
     .height = 16, .style = Style::TabStop | Style::DefaultButton},
};

// Binds the control table to the dialog's resource name and form name; the constructor hands it to
// the ResultForm base.
constexpr forms::DialogTemplate dialog{
    .resourceName = "ID_Messages",
    .caption = " Set up a message dialog",
    .width = 392,
    .height = 189,
    .icon = forms::iconPicture(100),  // it names none of its own, so it shows the program's
    .formName = "Messages",
    .controls = controls,
};

// clang-format on

constexpr prefs::ImageChooserSetup imageSetup{
    .title = "Select an Image file",
    .confirmLabel = "Select",
    .nameBox = "textb_img",
};

// Title handed to editorLaunch.
constexpr std::string_view editorTitle = "Set up Image Editor";

// What sets the message off; the order in which OK tests the option buttons.
enum Activator { Image, Text, Button, NoActivator };

// The field boxes, and the sets of them a type and activator enable; every other field box is disabled.
constexpr std::array<std::string_view, 5> fieldBoxes = {"textb_mess", "textb_http", "textb_img", "textb_txt",
                                                        "textb_but"};
// The enumerators index the rows of fieldSets, so both must keep the same order: LinkWithText is
// 5, the row that enables message, address and link text.
enum FieldSet { MessageOnly, WithImage, WithLinkText, WithButtonText, LinkWithImage, LinkWithText, LinkWithButton };
// The message box is on in every row, so applying any set leaves it enabled. Rows differ only in
// the address box and in which one, if any, of the image, link text and button text boxes is on.
constexpr std::array<std::array<bool, 5>, 7> fieldSets = {{
    // message, address, image, link text, button text
    {true, false, false, false, false},
    {true, false, true, false, false},
    {true, false, false, true, false},
    {true, false, false, false, true},
    {true, true, true, false, false},
    {true, true, false, true, false},
    {true, true, false, false, true},
}};
// It fills the none column for the types that need an activator, so until an option button is
// checked the boxes keep whatever state they had.
constexpr int unchanged = -1;  // outside fieldSets, so no box changes

// The set each type (row) and activator (column) enable.
constexpr std::array<std::array<int, 4>, typeCount> enabledFields = {{
    // image, text, button, none
    {WithImage, WithLinkText, WithButtonText, unchanged},
    {MessageOnly, MessageOnly, MessageOnly, MessageOnly},
    {MessageOnly, MessageOnly, MessageOnly, MessageOnly},
    {LinkWithImage, LinkWithText, LinkWithButton, unchanged},
    {WithImage, WithLinkText, MessageOnly, unchanged},
    {LinkWithImage, LinkWithText, LinkWithButton, unchanged},
    {WithImage, WithLinkText, WithButtonText, unchanged},
    {MessageOnly, MessageOnly, MessageOnly, MessageOnly},
}};

// Tests image, text, then button and returns the first one checked. The enum values double as
// enabledFields columns (image 0, text 1, button 2, none 3), so reordering Activator shifts the
// columns. No option button starts checked, so a freshly opened dialog gives NoActivator.
Activator checkedActivator(const FormView& view) {
    if (view.isChecked("optb_img")) {
        return Image;
    }
    if (view.isChecked("optb_text")) {
        return Text;
    }
    if (view.isChecked("optb_but")) {
        return Button;
    }
    return NoActivator;
}

// The block of one type and activator, or nothing when that pair has none.
std::optional<std::string> messageBlock(int type, Activator activator, const FormView& view) {
    // Reads each box's current text at the moment the block is built; the texts go into the block
    // as typed.
    const auto field = [&view](std::string_view box) { return view.text(box); };
    // Switches on the activator first, then on the type, and any pair without a case gives
    // nothing. Types 1, 2 and 7 appear only under NoActivator, type 4 only under Image and Text,
    // and types 0, 3, 5 and 6 under each of the three activators.
    switch (activator) {
        case Image:
            switch (type) {
                case 0:
                    return "<head>\n<script>\n\nfunction imgMessage(){\n   showme = alert(\"" + field("textb_mess") +
                           "\")\n     if (showme !=\"0\"){\n     parent.location" +
                           "\n   }\n}\n</script>\n</head>\n\n" +
                           "<body>\n<a href=\"\" onClick=\"imgMessage();return false;\"><IMG SRC=\"" +
                           field("textb_img") + "\" border=\"0\"></a>\n</body>";
                // A plain link to the address whose onClick shows the alert, with the image as the
                // link's content; no script block is needed.
                case 3:
                    return "<a href=\"" + field("textb_http") + "\" onClick=\"alert('" + field("textb_mess") +
                           "')\"><IMG SRC=\"" + field("textb_img") + "\" border=\"0\"></a>";
                // Same as type 0, except that onMouseover calls the function, so the alert is
                // raised by moving the pointer over the image.
                case 4:
                    return "<head>\n<script>\n\nfunction imgMessage(){\n   showme = alert(\"" + field("textb_mess") +
                           "\")\n     if (showme !=\"0\"){\n     parent.location" +
                           "\n   }\n}\n</script>\n</head>\n\n" +
                           "<body>\n<a href=\"\" onMouseover=\"imgMessage();return false;\"><IMG SRC=\"" +
                           field("textb_img") + "\" border=\"0\"></a>\n</body>";
                // The address goes into the script, which sets parent.location inside the test on
                // the confirm result.
                case 5:
                    return "<head>\n<script>\n\nfunction imgconfirm(){\n   inquire = confirm(\"" + field("textb_mess") +
                           "\")\n     if (inquire !=\"0\"){\n     parent.location = \"" + field("textb_http") +
                           "\"\n   }\n}\n</script>\n</head>\n\n" +
                           "<body>\n<a href=\"\" onClick=\"imgconfirm();return false;\"><IMG SRC=\"" +
                           field("textb_img") + "\" border=\"0\"></a>\n</body>";
                // The function returns the prompt's answer, but the onClick returns false after
                // calling it.
                case 6:
                    return "<head>\n<script>\n\nfunction imgPrompt(){\n   promptme = prompt('" + field("textb_mess") +
                           "','');\n   return promptme;\n" + "}\n</script>\n</head>\n\n" +
                           "<body>\n<a href=\"\" onClick=\"imgPrompt();return false;\"><IMG SRC=\"" +
                           field("textb_img") + "\" border=\"0\"></a>\n</body>";
                default: return std::nullopt;
            }
        case Text:
            switch (type) {
                // The Text cases follow the Image cases, with textb_txt as the link's content in
                // place of the IMG tag and function names that begin with txt.
                case 0:
                    return "<head>\n<script>\n\nfunction txtMessage(){\n   showme = alert(\"" + field("textb_mess") +
                           "\")\n     if (showme !=\"0\"){\n     parent.location" +
                           "\n   }\n}\n</script>\n</head>\n\n" +
                           "<body>\n<a href=\"\" onClick=\"txtMessage();return false;\">" + field("textb_txt") +
                           "</a>\n</body>";
                case 3:
                    return "<a href=\"" + field("textb_http") + "\" onClick=\"alert('" + field("textb_mess") + "')\">" +
                           field("textb_txt") + "</a>";
                case 4:
                    return "<head>\n<script>\n\nfunction txtMessage(){\n   showme = alert(\"" + field("textb_mess") +
                           "\")\n     if (showme !=\"0\"){\n     parent.location" +
                           "\n   }\n}\n</script>\n</head>\n\n" +
                           "<body>\n<a href=\"\" onMouseover=\"txtMessage();return false;\">" + field("textb_txt") +
                           "</a>\n</body>";
                case 5:
                    return "<head>\n<script>\n\nfunction txtconfirm(){\n   inquire = confirm(\"" + field("textb_mess") +
                           "\")\n     if (inquire !=\"0\"){\n     parent.location = \"" + field("textb_http") +
                           "\"\n   }\n}\n</script>\n</head>\n\n" +
                           "<body>\n<a href=\"\" onClick=\"txtconfirm();return false;\">" + field("textb_txt") +
                           "</a>\n</body>";
                case 6:
                    return "<head>\n<script>\n\nfunction txtPrompt(){\n   promptme = prompt('" + field("textb_mess") +
                           "','');\n   return promptme;\n" + "}\n</script>\n</head>\n\n" +
                           "<body>\n<a href=\"\" onClick=\"txtPrompt();return false;\">" + field("textb_txt") +
                           "</a>\n</body>";
                default: return std::nullopt;
            }
        case Button:
            switch (type) {
                // A button alert needs no script block: the alert runs inline in the button's
                // onClick, inside the form that holds the input.
                case 0:
                    return "<body>\n<form>\n<input type=\"button\" value=\"" + field("textb_but") +
                           "\" onClick=\"alert('" + field("textb_mess") + "')\">\n</form>\n</body>";
                // A button has no href, so the address goes into a script function that sets
                // parent.location after the alert.
                case 3:
                    return "<head>\n<script>\n\nfunction butMessage(){\n   showme = alert(\"" + field("textb_mess") +
                           "\")\n     if (showme !=\"0\"){\n     parent.location=\"" + field("textb_http") +
                           "\"\n   }\n}\n</script>\n</head>\n\n" + "<body>\n<form>\n<input type=\"button\" value=\"" +
                           field("textb_but") + "\" onClick=\"butMessage()\">\n</form>\n</body>";
                case 5:
                    return "<head>\n<script>\n\nfunction butconfirm(){\n   inquire = confirm(\"" + field("textb_mess") +
                           "\")\n     if (inquire !=\"0\"){\n     parent.location=\"" + field("textb_http") +
                           "\"\n   }\n}\n</script>\n</head>\n\n" + "<body>\n<form>\n<input type=\"button\" value=\"" +
                           field("textb_but") + "\" onClick=\"butconfirm()\">\n</form>\n</body>";
                case 6:
                    return "<head>\n<script>\n\nfunction butPrompt(){\n   promptme = prompt('" + field("textb_mess") +
                           "','');\n   return promptme;\n" + "}\n</script>\n</head>\n\n" +
                           "<body>\n<form>\n<input type=\"button\" value=\"" + field("textb_but") +
                           "\" onClick=\"butPrompt()\">\n</form>\n</body>";
                default: return std::nullopt;
            }
        case NoActivator:
            switch (type) {
                // The load and unload types put the alert on the body tag itself and use only the
                // message box.
                case 1: return "<body onLoad=\"alert('" + field("textb_mess") + "')\"></body>\n";
                case 2: return "<body onUnload=\"alert('" + field("textb_mess") + "')\"></body>\n";
                case 7:
                    return "<head>\n<script>\n\nfunction loadPrompt(){\n   promptme = prompt('" + field("textb_mess") +
                           "','');\n   return promptme;\n" + "}\n</script>\n</head>\n\n" +
                           "<body onLoad=\"loadPrompt()\"></body>\n";
                default: return std::nullopt;
            }
    }
    // Every case in the switch returns, so this line is reached only with a value outside the
    // Activator enum.
    return std::nullopt;
}

// What to tell the user when the type and activator have no block: which activators the type takes.
std::string_view activatorAdvice(int type) {
    // Types 1, 2 and 7 have blocks only under NoActivator, and type 4 only under Image and Text.
    // The default covers 0, 3, 5 and 6, which need one of the three activators, and also any index
    // outside 0 to 7.
    switch (type) {
        case 1:
        case 2:
        case 7:
            // The option buttons offer no way to clear a check, so once any is checked NoActivator
            // cannot come back while the dialog is open.
            return "This type of message takes no activator. A chosen activator cannot be cleared: choose Cancel "
                   "and open the dialog again to set up this message.";
        case 4: return "This type of message is set off by an image or a text: choose Image or Text.";
        default:
            return "This type of message is set off by an image, a text or a button: choose Image, Text or Button.";
    }
}

}  // namespace

// Cancel (cb_2) and the close box are the base's.
constexpr forms::EventBinding Messages::eventTable[] = {
    {"combo_mess", forms::FormEvent::SelectionChanged, forms::bindMember<&Messages::onEnabling>()},
    {"optb_but", forms::FormEvent::Click, forms::bindMember<&Messages::onEnabling>()},
    {"optb_text", forms::FormEvent::Click, forms::bindMember<&Messages::onEnabling>()},
    {"optb_img", forms::FormEvent::Click, forms::bindMember<&Messages::onEnabling>()},
    {"cb_browse", forms::FormEvent::Click, forms::bindMember<&Messages::onBrowse>()},
    {"cb_imgedit", forms::FormEvent::Click, forms::bindMember<&Messages::onImageEditor>()},
    {"cb_1", forms::FormEvent::Click, forms::bindMember<&Messages::onOk>()},
};

// homeFolder is copied into imageChooser and then moved into editorLaunch. This relies on
// imageChooser being declared before editorLaunch, because members are built in declaration order;
// swapping them would give the chooser a moved-from string.
Messages::Messages(forms::SettingsStore& settings, forms::FileChooser& chooser, forms::Launcher& launcher,
                   forms::MessageBox& messages, std::string homeFolder)
    : ResultForm(dialog, eventTable),
      imageChooser(imageSetup, settings, chooser, homeFolder),
      editorLaunch(editorTitle, settings, chooser, launcher, std::move(homeFolder)),
      messages(messages) {}

// Example: type 3 with Text checked reads enabledFields[3][1], LinkWithText, which enables
// message, address and link text and disables the image and button text boxes. With no activator
// checked, types 1, 2 and 7 get MessageOnly and the rest leave the boxes as they are. A selection
// outside 0 to 7 changes nothing.
void Messages::onEnabling(FormView& view) {
    const int selected = view.selectedIndex("combo_mess");
    if (selected >= 0 && selected < typeCount) {
        const auto& row = enabledFields[static_cast<std::size_t>(selected)];
        forms::enableBoxesOfChoice(view, fieldBoxes, fieldSets, row[static_cast<std::size_t>(checkedActivator(view))]);
    }
}

// imageSetup names textb_img, so the chosen file goes into that box, and the full path is kept for
// lastBrowsedImage and the editor.
void Messages::onBrowse(FormView& view) {
    imageChooser.choose(view);
}

void Messages::onImageEditor(FormView&) {
    // The editor gets the browsed full path, whatever has been typed into the image box since.
    editorLaunch.launch(imageChooser.lastBrowsedImage());
}

// type is stored before the block is built, so messageType() reports the type even of an OK that
// is then refused. Example: type 4 with Button checked has no Button case, so messageBlock returns
// nothing and the advice asks for Image or Text.
void Messages::onOk(FormView& view) {
    type = view.selectedIndex("combo_mess");
    if (std::optional<std::string> block = messageBlock(type, checkedActivator(view), view)) {
        accept(view, std::move(*block));
        return;
    }
    // Closing without a block would have the main window insert what an earlier OK left, so the dialog stays
    // open and says what the type needs.
    messages.show(document::applicationTitle, activatorAdvice(type), forms::MessageIcon::Information,
                  forms::MessageButtons::Ok);
}

}  // namespace tessalin::wizards
