#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "document/command_table.h"
#include "forms/services.h"

namespace tessalin::document {

class DocumentSession;

// The fixed pages the Help menu opens in the browser.
inline constexpr std::string_view supportPageAddress = "http://www.velloran.com/";
inline constexpr std::string_view javaScriptGuideAddress =
    "https://developer.mozilla.org/en-US/docs/Web/JavaScript/Guide";

// The companion cut-and-paste editor, found on the search path.
inline constexpr std::string_view cutAndPasteEditor = "clipmason";

// The main window's commands that start the user's programs: the browser on the document or a fixed page, the
// image editor, the FTP software and the cut-and-paste editor. Each reads its program afresh, asks for it when
// none is stored, and starts it detached. Owned by the main window.
class ExternalPrograms {
public:
    struct Services {
        forms::SettingsStore& settings;
        forms::Launcher& launcher;
        forms::MessageBox& messages;  // owned by the main window
        DocumentSession& session;
        // Runs the set-up dialog a Preferences command opens, modally; returns when it has closed.
        std::function<void(Command)> runSetUp;
    };

    explicit ExternalPrograms(Services services);

    // Whether the command is one of the launches below.
    static bool carries(Command command);
    // Runs one of the launch commands; returns false for any other command.
    bool run(Command command);

    void previewWithBrowser();
    void contactVelloran();
    void javaScriptGuide();
    void startImageEditor();
    void startFtpSoftware();
    void startCutAndPasteEditor();

    // The warning shown when a program could not be started; empty when it was.
    static std::string failureText(const std::string& program, forms::LaunchResult result);

private:
    // The program stored as valueName, asking for it with the set-up dialog once when none is stored; empty when
    // there is still none.
    std::string toolPath(std::string_view valueName, Command setUp);
    void openInBrowser(std::string_view address);
    void start(const std::string& program, const std::vector<std::string>& arguments);

    Services services;
};

}  // namespace tessalin::document
