/*
 * Builds the status bar wizard: a dialog whose effect drop-down picks one of six HTML and
 * JavaScript snippets and switches on the field boxes that snippet reads. Changing the selection
 * runs the choice table through enableBoxesOfChoice. OK asks effectBlock for the selected index,
 * which splices the current box texts into fixed script text, and hands the result to the base
 * form's accept. Browse goes through the image chooser, whose name box is textb_img. Image Editor
 * launches the editor on the chooser's last browsed path. The event table binds these handlers by
 * control name, so the names here must match the control template.
 */
#include "wizards/script/status_bar.h"

#include <array>
#include <string_view>
#include <utility>

#include "forms/palette.h"

namespace tessalin::wizards {

namespace {

using forms::ControlKind;
using forms::ControlTemplate;
using forms::FormView;
namespace Style = forms::Style;

// The position of each name is the effect index used everywhere else: row i of fieldsUsed and case
// i of effectBlock. A new effect needs both, or it gets all boxes disabled and an empty result.
constexpr std::string_view effectNames[] = {
    "Scrolling Text",
    "Write to the status bar",
    "Clear Status bar",
    "Status bar Clock",
    "Mouse over message link (for text)",
    "Mouse over message link (for image)",
};
// Sizes fieldsUsed, so the choice table has exactly one row per effect name.
constexpr int effectCount = static_cast<int>(std::size(effectNames));

// Style shared by the five edit boxes; the link text, image and address boxes add Disabled on top
// of it.
constexpr unsigned box = Style::TabStop | Style::SunkenEdge;
// Style shared by every label.
constexpr unsigned label = Style::Centred;

// clang-format off
constexpr ControlTemplate controls[] = {
    {.id = 101, .kind = ControlKind::Label, .name = "label_1",
     .text = "These scripts will create different effects in the status bar. Choose the effect you want and fill in "
             "the message.",
     .x = 5, .y = 5, .width = 186, .height = 20, .style = label},
    {.id = 102, .kind = ControlKind::DropDown, .name = "combo_stat", .x = 30, .y = 40, .width = 140, .height = 69,
     .style = Style::TabStop | Style::Group, .items = effectNames, .selected = 0, .dropHeight = 112},
    {.id = 103, .kind = ControlKind::Label, .name = "label_2", .text = "Effects", .x = 56, .y = 30, .width = 90,
     .height = 10, .style = label},
    {.id = 104, .kind = ControlKind::Edit, .name = "textb_mess1", .x = 15, .y = 75, .width = 176, .height = 13,
     .style = box},
    {.id = 105, .kind = ControlKind::Edit, .name = "textb_mess2", .x = 15, .y = 110, .width = 176, .height = 13,
     .style = box},
    {.id = 106, .kind = ControlKind::Label, .name = "label_3", .text = "Message you want to appear in the status bar.",
     .x = 15, .y = 60, .width = 176, .height = 11, .style = label},
    {.id = 107, .kind = ControlKind::Label, .name = "label_4",
     .text = "Second message. Only applies to the status bar scroller.", .x = 10, .y = 95, .width = 185,
     .height = 10, .style = label},
    {.id = 108, .kind = ControlKind::Edit, .name = "textb_text", .x = 15, .y = 135, .width = 76, .height = 13,
     .style = box | Style::Disabled},
    {.id = 109, .kind = ControlKind::Label, .name = "label_5", .text = "Text on the page for the mouse over message.",
     .x = 101, .y = 135, .width = 90, .height = 20, .style = label},
    {.id = 110, .kind = ControlKind::Edit, .name = "textb_img", .x = 10, .y = 180, .width = 75, .height = 13,
     .style = box | Style::Disabled},
    {.id = 111, .kind = ControlKind::Edit, .name = "textb_url", .x = 30, .y = 215, .width = 145, .height = 13,
     .style = box | Style::Disabled},
    {.id = 112, .kind = ControlKind::PushButton, .name = "cb_brw", .text = "Browse", .x = 90, .y = 180, .width = 40,
     .height = 13, .style = Style::TabStop},
    {.id = 113, .kind = ControlKind::PushButton, .name = "cb_imgedit", .text = "Image Editor", .x = 135, .y = 180,
     .width = 60, .height = 13, .style = Style::TabStop},
    {.id = 114, .kind = ControlKind::Label, .name = "label_6", .text = "Image for the mouse over message.", .x = 15,
     .y = 165, .width = 176, .height = 10, .style = label},
    {.id = 115, .kind = ControlKind::BlackFrame, .name = "frame_1", .x = 5, .y = 25, .width = 195, .height = 30},
    {.id = 116, .kind = ControlKind::BlackFrame, .name = "frame_2", .x = 5, .y = 60, .width = 196, .height = 30},
    {.id = 117, .kind = ControlKind::BlackFrame, .name = "frame_3", .x = 5, .y = 95, .width = 196, .height = 30},
    {.id = 118, .kind = ControlKind::BlackFrame, .name = "frame_4", .x = 5, .y = 130, .width = 196, .height = 25},
    {.id = 119, .kind = ControlKind::BlackFrame, .name = "frame_5", .x = 5, .y = 160, .width = 196, .height = 35},
    {.id = 120, .kind = ControlKind::PushButton, .name = "cb_1", .text = "OK", .x = 15, .y = 235, .width = 80,
     .height = 15, .style = Style::TabStop | Style::DefaultButton},
    {.id = 121, .kind = ControlKind::PushButton, .name = "cb_2", .text = "Cancel", .x = 110, .y = 235, .width = 80,
     .height = 15, .style = Style::TabStop},
    {.id = 124, .kind = ControlKind::Label, .name = "label_7", .text = "URL for text or image to link to.", .x = 30,
     .y = 205, .width = 145, .height = 10, .style = label},
    {.id = 125, .kind = ControlKind::BlackFrame, .name = "frame_6", .x = 5, .y = 200, .width = 196, .height = 30},
};

// Ties the controls above to the form. The event table and fieldBoxes find controls by the name
// field, not the numeric id.
constexpr forms::DialogTemplate dialog{
    .resourceName = "ID_StatusBar",
    .caption = "Create different effects in the status bar",
    .width = 206,
    .height = 255,
    .icon = forms::iconPicture(124),
    .formName = "StatusBar",
    .controls = controls,
};

// clang-format on

constexpr prefs::ImageChooserSetup imageSetup{
    .title = "Select an Image",
    .confirmLabel = "Select",
    .nameBox = "textb_img",
};

// Handed to the image editor launch, next to the settings, chooser and launcher it uses.
constexpr std::string_view editorTitle = "Select an Image Editor";

// The field boxes: message, second message, link text, image, address.
constexpr std::array<std::string_view, 5> fieldBoxes = {"textb_mess1", "textb_mess2", "textb_text", "textb_img",
                                                        "textb_url"};

// Per effect, the fields it uses; a box is enabled exactly when the selected effect uses it.
constexpr std::array<std::array<bool, 5>, effectCount> fieldsUsed = {{
    {true, true, false, false, false},
    {true, false, false, false, false},
    {false, false, false, false, false},
    {false, false, false, false, false},
    {true, false, true, false, true},
    {true, false, false, true, true},
}};

// Middle of the scroll(seed) function written for effect 0. Above 150 it only counts seed down.
// From 150 to 1 it pads the status text with seed more spaces before the message and re-arms
// itself every 25 ms. So the first call, scroll(100), shows 101 spaces and then the message, and
// each step moves it one place left.
constexpr std::string_view scrollerBody =
    " if (150 < seed) {\n"
    "            seed--;\n"
    "            var command=\"scroll(\" + seed + \")\";\n"
    "            timerTwo = window.setTimeout(command, 25);\n"
    "    }\n"
    "    else if (seed <= 150 && 0 < seed) {\n"
    "            for (c=0 ; c < seed ; c++) {\n"
    "                    out+=\" \";\n"
    "            }\n"
    "            out+=message;\n"
    "            seed--;\n"
    "            var command=\"scroll(\" + seed + \")\";\n"
    "            window.status=out;\n"
    "            timerTwo=window.setTimeout(command,25);\n"
    "    }\n";

// Once seed reaches 0 or below, the first -seed characters are cut off, so the text slides out at
// the left. For a message "Hello" at seed -2, the status shows " llo". When all of it is gone, the
// status is blanked and the cycle restarts at scroll(150). This part also closes the script and
// body that effect 0 opened.
constexpr std::string_view scrollerEnd =
    "else if (seed <= 0) {\n"
    "            if (-seed < message.length) {\n"
    "                    out+=message.substring(-seed,message.length);\n"
    "                    seed--;\n"
    "            var command=\"scroll(\" + seed + \")\";\n"
    "                    window.status=out;\n"
    "                    timerTwo=window.setTimeout(command,25);\n"
    "            }\n"
    "            else {\n"
    "                      window.status=\" \";\n"
    "                      timerTwo=window.setTimeout(\"scroll(150)\",25);\n"
    "            }\n"
    "    }\n"
    "}\n"
    "// -->\n"
    "</script>\n"
    "</body>\n";

// Opening of the clock effect. The page's onLoad starts the clock, and stopclock cancels the
// pending timeout only while timerRunning says one is set.
constexpr std::string_view clockStart =
    "<head>\n"
    "<body onLoad=\"startclock(); timerONE=window.setTimeout\" >\n"
    "<script language=\"JavaScript\">\n"
    "<!-- Hide\n"
    "var timerID = null;\n"
    "var timerRunning = false;\n"
    "function stopclock (){\n"
    "        if(timerRunning)\n"
    "                clearTimeout(timerID);\n"
    "        timerRunning = false;\n"
    "}\n";

// showtime reads the current hour, minute and second; clockFormat continues the same function.
constexpr std::string_view clockTime =
    "function showtime () {\n"
    "        var now = new Date();\n"
    "        var hours = now.getHours();\n"
    "        var minutes = now.getMinutes();\n"
    "        var seconds = now.getSeconds();\n";

// Turns the time into a 12-hour clock: hours 13, minutes 5, seconds 9 give "1:05:09 P.M.". It then
// re-arms showtime every 1000 ms and marks the timer as running.
constexpr std::string_view clockFormat =
    "var timeValue = \"\" + ((hours >12) ? hours -12 :hours)\n"
    "        timeValue += ((minutes < 10) ? \":0\" : \":\") + minutes\n"
    "        timeValue += ((seconds < 10) ? \":0\" : \":\") + seconds\n"
    "        timeValue += (hours >= 12) ? \" P.M.\" : \" A.M.\"\n"
    "        window.status = timeValue;\n"
    "        timerID = setTimeout(\"showtime()\",1000);\n"
    "        timerRunning = true;\n"
    "}\n";

// startclock stops any timer already set before the first showtime, so only one chain of timeouts
// keeps updating the status.
constexpr std::string_view clockEnd =
    "function startclock () {\n"
    "        stopclock();\n"
    "        showtime();\n"
    "}\n"
    " //-->\n"
    "</script>\n"
    "</head>\n"
    "</body>\n";

// Head shared by both link effects (4 and 5); it defines load(url).
constexpr std::string_view linkHead =
    "<head>\n"
    "<script language = \"JavaScript\">\n"
    "<!-- hide\n"
    "function load(url) {\n"
    "  location.href= url;\n"
    "}\n"
    "// -->\n"
    "</script>\n"
    "</head>\n";

// Returns the HTML for effect index effect, built from the boxes that row of fieldsUsed enables.
// Any index outside 0 to 5 gives an empty string.
std::string effectBlock(int effect, const FormView& view) {
    // Reads a box's current text by control name, at the time OK is pressed.
    const auto field = [&view](std::string_view box) { return view.text(box); };
    switch (effect) {
        case 0:
            // Scroller. The first message is followed by five spaces and then joined with the
            // second. onLoad starts scroll(100) after 50 ms. It uses exactly the two message boxes
            // enabled for row 0.
            return "<head>\n<body onLoad=\"timerONE=window.setTimeout('scroll(100)',50);\">\n"
                   "<script language=\"JavaScript\">\n<!-- hide \n\nfunction scroll (seed){\n   var message1 = \"" +
                   field("textb_mess1") + "     " + "\";\n   var message2 = \"" + field("textb_mess2") +
                   "\";\n   var message = message1 + message2\n   var out = \" \";\n   var c = 1;\n\n" +
                   std::string(scrollerBody) + std::string(scrollerEnd);
        case 1:
            // A "Click Me" button that writes the first message to the status bar through
            // writestatus.
            return "<head>\n<script language = \"JavaScript\">\n<!-- hide\n function writestatus(txt) {\n"
                   "   window.status = txt;\n}\n// -->\n</script>\n</head>\n<body>\n<form>\n"
                   "   <input type=\"button\" name=\"look\" value=\"Click Me\"     onClick=\"writestatus('" +
                   field("textb_mess1") + "');\">\n</form>\n</body>\n";
        case 2:
            // The same button labelled "Clear", passing an empty string. No box is read, so the
            // first literal is wrapped in std::string to let + join two literals.
            return std::string(
                       "<head>\n<script language = \"JavaScript\">\n<!-- hide\n function writestatus(txt) {\n"
                       "   window.status = txt;\n}\n// -->\n</script>\n</head>\n<body>\n<form>\n"
                       "   <input type=\"button\" name=\"look\" value=\"Clear\"     onClick=\"writestatus('") +
                   "');\">\n</form>\n</body>\n";
        case 3:
            // Clock: no box is read, matching the all-false row 3.
            return std::string(clockStart) + std::string(clockTime) + std::string(clockFormat) + std::string(clockEnd);
        case 4:
            // A text link to textb_url. It shows the first message while the mouse is over it and
            // blanks the status on leaving. The visible link text comes from textb_text.
            return std::string(linkHead) + "<body>\n<A HREF=\"" + field("textb_url") +
                   "\" onClick \"load(); return false;\" onMouseOver=\"self.status='" + field("textb_mess1") +
                   "';return true;\"onMouseOut=\"self.status='' ;return true;\">" + field("textb_text") +
                   "</A>\n</body>\n";
        case 5:
            // Like effect 4, but the link shows an image whose source is textb_img, the box that
            // Browse fills.
            return std::string(linkHead) + "<body>\n<A HREF=\"" + field("textb_url") +
                   "\"  onClick \"load(); return false;\" onMouseOver=\"self.status='" + field("textb_mess1") +
                   "';return true;\"onMouseOut=\"self.status='' ;return true;\">\n<IMG SRC=\"" + field("textb_img") +
                   "\"border=\"0\"></A>\n</body>\n";
        // Also reached for a selection outside the table; accept then gets an empty text.
        default: return {};
    }
}

}  // namespace

// Cancel (cb_2) and the close box are the base's.
constexpr forms::EventBinding StatusBar::eventTable[] = {
    {"combo_stat", forms::FormEvent::SelectionChanged, forms::bindMember<&StatusBar::onEffectChanged>()},
    {"cb_brw", forms::FormEvent::Click, forms::bindMember<&StatusBar::onBrowse>()},
    {"cb_imgedit", forms::FormEvent::Click, forms::bindMember<&StatusBar::onImageEditor>()},
    {"cb_1", forms::FormEvent::Click, forms::bindMember<&StatusBar::onOk>()},
};

// imageChooser is declared first, so it is built first and copies homeFolder before editorLaunch
// takes it by move. Swapping the two members would hand the chooser an emptied string.
StatusBar::StatusBar(forms::SettingsStore& settings, forms::FileChooser& chooser, forms::Launcher& launcher,
                     std::string homeFolder)
    : ResultForm(dialog, eventTable),
      imageChooser(imageSetup, settings, chooser, homeFolder),
      editorLaunch(editorTitle, settings, chooser, launcher, std::move(homeFolder)) {}

// Applies row i of fieldsUsed to fieldBoxes. The template starts with selection 0, whose row
// enables only the two message boxes, which matches the Disabled flags set on the other three
// boxes.
void StatusBar::onEffectChanged(FormView& view) {
    forms::enableBoxesOfChoice(view, fieldBoxes, fieldsUsed, view.selectedIndex("combo_stat"));
}

// The chooser was set up with textb_img as its name box, so a picked image lands in that box.
void StatusBar::onBrowse(FormView& view) {
    imageChooser.choose(view);
}

// Before any Browse this passes the empty path.
void StatusBar::onImageEditor(FormView&) {
    // The editor gets the browsed full path, whatever has been typed into the image box since.
    editorLaunch.launch(imageChooser.lastBrowsedImage());
}

// The block is built from the selection and box texts at the moment of OK and handed to the base's
// accept.
void StatusBar::onOk(FormView& view) {
    accept(view, effectBlock(view.selectedIndex("combo_stat"), view));
}

}  // namespace tessalin::wizards
