/*
 * Starts outside programs for the window's commands: a browser for preview and web pages, an image
 * editor, FTP software and a fixed editor. carries tells the caller which commands belong here and
 * run dispatches them. Each configured tool's path comes from the settings, and an empty path runs
 * the matching set-up command once. Commands that hand over the saved document first ask the
 * session to save. Launch failures are shown as warnings.
 */
#include "document/external_programs.h"

#include <utility>

#include "document/document_session.h"
#include "document/product_texts.h"

namespace tessalin::document {

namespace {
constexpr std::string_view browserValue = "browserrun";
constexpr std::string_view imageEditorValue = "imagerun";
constexpr std::string_view ftpValue = "FTPrun";
}  // namespace

ExternalPrograms::ExternalPrograms(Services services) : services(std::move(services)) {}

// The same six commands that run handles; any other command belongs elsewhere.
bool ExternalPrograms::carries(Command command) {
    switch (command) {
        case Command::PreviewWithBrowser:
        case Command::ContactVelloran:
        case Command::JavaScriptGuide:
        case Command::ImageEditor:
        case Command::FtpSoftware:
        case Command::CutAndPasteEditor: return true;
        default: return false;
    }
}

// Returns false, having done nothing, for commands that carries rejects.
bool ExternalPrograms::run(Command command) {
    switch (command) {
        case Command::PreviewWithBrowser: previewWithBrowser(); return true;
        case Command::ContactVelloran: contactVelloran(); return true;
        case Command::JavaScriptGuide: javaScriptGuide(); return true;
        case Command::ImageEditor: startImageEditor(); return true;
        case Command::FtpSoftware: startFtpSoftware(); return true;
        case Command::CutAndPasteEditor: startCutAndPasteEditor(); return true;
        default: return false;
    }
}

// An empty setting runs the set-up command once and reads the value again. If set-up is cancelled
// or leaves the value empty, the empty path is returned, and callers then start nothing.
std::string ExternalPrograms::toolPath(std::string_view valueName, Command setUp) {
    std::string program = services.settings.value(valueName);
    if (program.empty()) {
        services.runSetUp(setUp);
        program = services.settings.value(valueName);
    }
    return program;
}

// A cancelled set-up dialog leaves nothing to start, so the save prompt that would hand the program the saved
// document is not shown either.
void ExternalPrograms::previewWithBrowser() {
    const std::string browser = toolPath(browserValue, Command::SetUpBrowser);
    // The tool path is checked first, and a refused save prompt stops the preview.
    if (browser.empty() || !services.session.askSaveBeforeLaunch()) {
        return;
    }
    // Read after the prompt: a document saved under a new name there is previewed under that name.
    start(browser, {services.session.documentPath()});
}

void ExternalPrograms::contactVelloran() {
    openInBrowser(supportPageAddress);
}

void ExternalPrograms::javaScriptGuide() {
    openInBrowser(javaScriptGuideAddress);
}

// Web pages are opened without a save prompt, since the document is not handed over.
void ExternalPrograms::openInBrowser(std::string_view address) {
    const std::string browser = toolPath(browserValue, Command::SetUpBrowser);
    if (!browser.empty()) {
        start(browser, {std::string(address)});
    }
}

void ExternalPrograms::startImageEditor() {
    const std::string editor = toolPath(imageEditorValue, Command::SetUpImageEditor);
    if (!editor.empty()) {
        start(editor, {});
    }
}

void ExternalPrograms::startFtpSoftware() {
    const std::string ftp = toolPath(ftpValue, Command::SetUpFtp);
    // As in previewWithBrowser: no prompt without a tool, and a refused prompt starts nothing, but
    // the document's path is not passed.
    if (!ftp.empty() && services.session.askSaveBeforeLaunch()) {
        start(ftp, {});
    }
}

// Not taken from the settings, so no set-up runs; a missing program is reported by start.
void ExternalPrograms::startCutAndPasteEditor() {
    start(std::string(cutAndPasteEditor), {});
}

// An empty failure text means the program started; any other result is shown as a warning under
// the application title.
void ExternalPrograms::start(const std::string& program, const std::vector<std::string>& arguments) {
    const std::string failure = failureText(program, services.launcher.start(program, arguments));
    if (!failure.empty()) {
        services.messages.show(applicationTitle, failure, forms::MessageIcon::Warning, forms::MessageButtons::Ok);
    }
}

std::string ExternalPrograms::failureText(const std::string& program, forms::LaunchResult result) {
    const std::string named = "Could not start \"" + program + "\": ";
    switch (result) {
        case forms::LaunchResult::Started: return {};
        case forms::LaunchResult::NotFound: return named + "there is no such program.";
        case forms::LaunchResult::NotExecutable: return named + "the file is not a program that may be run.";
        // FailedToStart, and any value the switch does not name, fall through to the generic
        // reason below.
        case forms::LaunchResult::FailedToStart: break;
    }
    return named + "the system could not start it.";
}

}  // namespace tessalin::document
