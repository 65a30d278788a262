/*
 * Builds the changing image show dialog from the control table and binds Browse, Image Editor and
 * OK to members; Cancel and closing stay with the base form. Browse goes through imageChooser,
 * whose setup names textb_imgfile and textb_ext as its name and extension boxes. Image Editor
 * hands the last browsed path to editorLaunch. OK checks the image count first and only then reads
 * the other boxes and passes one script-and-image text to accept. A rejected count leaves the
 * dialog open with focus on the count box.
 */
#include "wizards/script/img_change.h"

#include <string>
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

// All edit boxes take tab stops and a sunken edge. fixedBox adds NoHScroll and is used only for
// textb_nameonly and textb_alt.
constexpr unsigned scrollingBox = Style::TabStop | Style::SunkenEdge;
constexpr unsigned fixedBox = scrollingBox | Style::NoHScroll;

// clang-format off
constexpr ControlTemplate controls[] = {
    {.id = 101, .kind = ControlKind::Label, .name = "label_1",
     .text = "Select the images you want to use (they all must be named in numeric order) example : img1.gif  "
             "img2.gif etc. You only need the first file name.",
     .x = 20, .y = 5, .width = 231, .height = 20, .style = Style::Centred},
    {.id = 102, .kind = ControlKind::Edit, .name = "textb_imgfile", .x = 11, .y = 25, .width = 74, .height = 13,
     .style = scrollingBox},
    {.id = 103, .kind = ControlKind::Edit, .name = "textb_ext", .x = 90, .y = 25, .width = 30, .height = 13,
     .style = scrollingBox},
    {.id = 104, .kind = ControlKind::Edit, .name = "textb_nameonly", .x = 91, .y = 70, .width = 76, .height = 13,
     .style = fixedBox},
    {.id = 105, .kind = ControlKind::PushButton, .name = "cb_browse", .text = "Browse", .x = 125, .y = 25,
     .width = 60, .height = 13, .style = Style::TabStop},
    {.id = 106, .kind = ControlKind::PushButton, .name = "cb_Edit", .text = "Image Editor", .x = 190, .y = 25,
     .width = 60, .height = 13, .style = Style::TabStop},
    {.id = 107, .kind = ControlKind::Edit, .name = "textb_delay", .x = 91, .y = 105, .width = 76, .height = 12,
     .style = scrollingBox},
    {.id = 108, .kind = ControlKind::Label, .name = "label_2", .text = "Delay between images ( 1000 = 1 second )",
     .x = 47, .y = 95, .width = 160, .height = 10, .style = Style::Centred},
    {.id = 109, .kind = ControlKind::Edit, .name = "textb_num", .x = 91, .y = 140, .width = 76, .height = 13,
     .style = scrollingBox},
    {.id = 110, .kind = ControlKind::Label, .name = "label_3", .text = "Number of Images 1-10", .x = 61, .y = 129,
     .width = 136, .height = 10, .style = Style::Centred},
    {.id = 111, .kind = ControlKind::Edit, .name = "textb_name", .x = 91, .y = 174, .width = 76, .height = 14,
     .style = scrollingBox},
    {.id = 112, .kind = ControlKind::Label, .name = "label_4", .text = "Name for the image show, example: \"Logo\"",
     .x = 37, .y = 164, .width = 180, .height = 10, .style = Style::Centred},
    {.id = 113, .kind = ControlKind::BlackFrame, .name = "frame_1", .x = 5, .y = 5, .width = 250, .height = 35},
    {.id = 114, .kind = ControlKind::BlackFrame, .name = "frame_2", .x = 37, .y = 90, .width = 184, .height = 30},
    {.id = 115, .kind = ControlKind::BlackFrame, .name = "frame_3", .x = 37, .y = 124, .width = 184, .height = 30},
    {.id = 116, .kind = ControlKind::BlackFrame, .name = "frame_4", .x = 37, .y = 160, .width = 184, .height = 30},
    {.id = 117, .kind = ControlKind::PushButton, .name = "cb_1", .text = "OK", .x = 37, .y = 229, .width = 86,
     .height = 15, .style = Style::TabStop | Style::DefaultButton},
    {.id = 118, .kind = ControlKind::PushButton, .name = "cb_2", .text = "Cancel", .x = 137, .y = 229, .width = 86,
     .height = 15, .style = Style::TabStop},
    {.id = 121, .kind = ControlKind::Label, .name = "label_5", .text = "Alternative text for image", .x = 45,
     .y = 199, .width = 166, .height = 10, .style = Style::Centred},
    {.id = 122, .kind = ControlKind::Edit, .name = "textb_alt", .x = 41, .y = 210, .width = 174, .height = 13,
     .style = fixedBox},
    {.id = 123, .kind = ControlKind::BlackFrame, .name = "frame_5", .x = 35, .y = 194, .width = 186, .height = 31},
    {.id = 124, .kind = ControlKind::Label, .name = "label_6",
     .text = "Type in the file name above (name only) remove the number and extension. Example : img1.gif = img",
     .x = 41, .y = 50, .width = 176, .height = 20, .style = Style::Centred},
    {.id = 125, .kind = ControlKind::BlackFrame, .name = "frame_6", .x = 35, .y = 45, .width = 186, .height = 40},
};

// The dialog's size, caption, icon picture and form name, tied to the control table above.
// ResultForm gets this together with the event table.
constexpr forms::DialogTemplate dialog{
    .resourceName = "ID_ImgChange",
    .caption = "Set up a changing Image show",
    .width = 260,
    .height = 247,
    .icon = forms::iconPicture(109),
    .formName = "ImgChange",
    .controls = controls,
};
// clang-format on

constexpr prefs::ImageChooserSetup imageSetup{
    .title = "Select an Image",
    .confirmLabel = "Select",
    .nameBox = "textb_imgfile",
    .extensionBox = "textb_ext",
};

// Same title text as the rollover wizard's editor launcher.
constexpr std::string_view editorTitle = "Set up an Image Editor";

// The bound checked by loopBoundFor. label_3 and countMessage spell out the same 1 to 10 range in
// words, so change them together with this value.
constexpr int mostImages = 10;
constexpr std::string_view countMessage = "The number of images must be a whole number from 1 to 10.";

// The script's loading loop runs while its counter is below this bound: the count plus one, for a count written
// exactly as "1" to "10"; empty for any other text.
std::string loopBoundFor(const std::string& count) {
    // The comparison is on exact text. "3" matches at images = 3 and gives "4". " 3", "03", "3.0"
    // and "11" match no value and fall through.
    for (int images = 1; images <= mostImages; ++images) {
        if (count == std::to_string(images)) {
            return std::to_string(images + 1);
        }
    }
    // The empty string is how onOk learns that the count was refused.
    return {};
}

}  // namespace

// Cancel (cb_2) and the close box are the base's.
constexpr forms::EventBinding ImgChange::eventTable[] = {
    {"cb_browse", forms::FormEvent::Click, forms::bindMember<&ImgChange::onBrowse>()},
    {"cb_Edit", forms::FormEvent::Click, forms::bindMember<&ImgChange::onImageEditor>()},
    {"cb_1", forms::FormEvent::Click, forms::bindMember<&ImgChange::onOk>()},
};

// homeFolder is copied into imageChooser and then moved into editorLaunch. This relies on
// imageChooser being declared before editorLaunch. Swapping the two members would hand
// imageChooser a moved-from string.
ImgChange::ImgChange(forms::SettingsStore& settings, forms::FileChooser& chooser, forms::Launcher& launcher,
                     forms::MessageBox& messages, std::string homeFolder)
    : ResultForm(dialog, eventTable),
      imageChooser(imageSetup, settings, chooser, homeFolder),
      editorLaunch(editorTitle, settings, chooser, launcher, std::move(homeFolder)),
      messages(messages) {}

// Any text the chooser writes goes into the boxes named in imageSetup. This handler keeps nothing
// itself.
void ImgChange::onBrowse(FormView& view) {
    imageChooser.choose(view);
}

// Uses the path stored by the last Browse, not what is typed in textb_imgfile. Before any Browse
// that path is empty.
void ImgChange::onImageEditor(FormView&) {
    editorLaunch.launch(imageChooser.lastBrowsedImage());
}

// Only the count is checked. Every other box goes into the result as typed, with no escaping.
void ImgChange::onOk(FormView& view) {
    const std::string count = view.text("textb_num");
    const std::string loopBound = loopBoundFor(count);
    // An empty bound would leave "for(i = 1; i < ; i++)" in the script, which no browser runs: the count is
    // asked for again instead.
    if (loopBound.empty()) {
        // The message uses the application title. No accept call is made, so the dialog stays open
        // for another try.
        messages.show(document::applicationTitle, countMessage, forms::MessageIcon::Warning, forms::MessageButtons::Ok);
        view.setFocus("textb_num");
        return;
    }
    // The delay is written raw as the script variable that setTimeout reads. The same text also
    // appears in the comment next to it.
    const std::string delay = view.text("textb_delay");
    const std::string nameOnly = view.text("textb_nameonly");
    const std::string extension = view.text("textb_ext");
    const std::string showName = view.text("textb_name");
    // The image tag's source is firstFile + extension, while preloading uses nameOnly + i +
    // extension. For example, "img1", "img", ".gif" and count "3" give SRC "img1.gif", a loop
    // bound of "4", preloads img1.gif to img3.gif, and the counter wraps after 3.
    const std::string firstFile = view.text("textb_imgfile");
    const std::string alternative = view.text("textb_alt");
    // clang-format off
    accept(view, std::string(
        "<head>\n"
        "<script>\n"
        "   delay = ") + delay +
        "  //1000 is 1 second\n"
        "   imgCount = 1 //begin with first image\n"
        "     Gifs = new Array()                   //load the images first\n"
        "     for(i = 1; i < " + loopBound +
        "; i++) {               // second number is always 1 more than the count of images\n"
        "     Gifs[i] = new Image()\n"
        "     Gifs[i].src = \"" + nameOnly +
        "\" + i + \"" + extension +
        "\"  //name of image file and the extension  Name the files  file1-file2-etc\n"
        "}\n"
        "\n"
        "function startcount() {\n"
        "   document." + showName +
        ".src = Gifs[imgCount].src     //replace logo with img name\n"
        "    imgCount++\n"
        "    if(imgCount > " + count +
        ") {                                     //number of images\n"
        "    imgCount = 1\n"
        "   }\n"
        "}\n"
        "</script>\n"
        "<body><IMG NAME=\"" + showName +
        "\" SRC=\"" + firstFile + extension +
        "\" ALT=\"" + alternative +
        "\"\n"
        "   onLoad=\"setTimeout('startcount()', delay)\">\n"
        "</body>");
    // clang-format on
}

}  // namespace tessalin::wizards
