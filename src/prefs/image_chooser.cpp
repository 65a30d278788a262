/*
 * Runs the image file dialog for a wizard and keeps where it stood. browse picks the start path
 * (the stored LastImage, else this chooser's own last path, else the home folder), runs the
 * chooser and records the result. choose and chooseInto then split that path into the wizard's
 * text boxes.
 */
#include "prefs/image_chooser.h"

#include <filesystem>
#include <utility>

#include "prefs/settings_write.h"

namespace tessalin::prefs {

namespace {
constexpr std::string_view lastImageName = "LastImage";
}  // namespace

ImageChooser::ImageChooser(const ImageChooserSetup& setup, forms::SettingsStore& settings, forms::FileChooser& chooser,
                           std::string homeFolder)
    : setup(setup), settings(settings), chooser(chooser), homeFolder(std::move(homeFolder)) {}

forms::FileDialogRequest ImageChooser::request(const std::string& startPath) const {
    forms::FileDialogRequest request;
    request.title = std::string(setup.title);
    request.confirmLabel = std::string(setup.confirmLabel);
    // An empty start path opens on the home folder without storing that folder anywhere.
    request.initialPath = startPath.empty() ? homeFolder : startPath;
    request.filters = {{"GIF Files (*.gif)", "*.gif"}, {"JPG Files (*.jpg)", "*.jpg"}};
    if (setup.offersFlash) {
        request.filters.push_back({"ShockWave Files (*.swf)", "*.swf"});
    }
    return request;
}

std::string ImageChooser::browse() {
    if (setup.remembersLastImage) {
        // Read afresh at each browse, so any value written to LastImage since is picked up.
        dialogPath = settings.value(lastImageName);
    }
    const auto answer = chooser.chooseFileToOpen(request(dialogPath));
    // After Cancel the dialog stands on the path it was opened with. The home folder is only where it shows its
    // files, never a pick, so it must not leak into the box or the settings.
    if (answer.confirmed) {
        dialogPath = answer.path;
    }
    lastBrowsed = dialogPath;
    if (setup.remembersLastImage) {
        writeWithDefaultValue(settings, lastImageName, lastBrowsed);
    }
    return lastBrowsed;
}

void ImageChooser::choose(forms::FormView& view) {
    const std::filesystem::path picked(browse());
    // With an extension box, "C:/pics/logo.gif" gives "logo" and ".gif"; without one, the name box
    // gets "logo.gif".
    if (setup.extensionBox.empty()) {
        view.setText(setup.nameBox, picked.filename().string());
        return;
    }
    view.setText(setup.nameBox, picked.stem().string());
    view.setText(setup.extensionBox, picked.extension().string());
}

std::string ImageChooser::chooseInto(forms::FormView& view, std::string_view nameBox) {
    std::string picked = browse();
    // Only the file name goes into the box; the caller gets the full path.
    view.setText(nameBox, std::filesystem::path(picked).filename().string());
    return picked;
}

}  // namespace tessalin::prefs
