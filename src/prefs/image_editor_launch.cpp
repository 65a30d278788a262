#include "prefs/image_editor_launch.h"

#include <utility>
#include <vector>

#include "prefs/settings_write.h"

namespace tessalin::prefs {

namespace {
constexpr std::string_view editorName = "imagerun";
}  // namespace

ImageEditorLaunch::ImageEditorLaunch(std::string_view editorTitle, forms::SettingsStore& settings,
                                     forms::FileChooser& chooser, forms::Launcher& launcher, std::string homeFolder)
    : title(editorTitle), settings(settings), chooser(chooser), launcher(launcher), homeFolder(std::move(homeFolder)) {}

void ImageEditorLaunch::chooseEditor() {
    forms::FileDialogRequest request;
    request.title = title;
    request.confirmLabel = "Select";
    request.initialPath = homeFolder;
    request.programs = true;
    const auto answer = chooser.chooseFileToOpen(request);
    // The dialog opens without a preset file, so a cancelled one holds no program: store the empty text, which
    // makes the next launch ask again.
    editor = answer.confirmed ? answer.path : std::string();
    writeWithDefaultValue(settings, editorName, editor);
}

void ImageEditorLaunch::launch(const std::string& image) {
    editor = settings.value(editorName);
    if (editor.empty()) {
        chooseEditor();
    }
    if (editor.empty()) {
        return;  // nothing to start after a cancelled editor dialog
    }
    std::vector<std::string> arguments;
    if (!image.empty()) {
        arguments.push_back(image);
    }
    launcher.start(editor, arguments);
}

}  // namespace tessalin::prefs
