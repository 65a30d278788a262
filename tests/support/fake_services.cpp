/*
 * Test doubles for the file chooser, the program launcher and the message box. Each one records
 * every call in a public vector. It answers from a public queue the test fills, taking the front
 * answer and removing it. When the queue is empty it gives a fixed default.
 */
#include "support/fake_services.h"

namespace tessalin::testing {

forms::FileDialogAnswer FakeFileChooser::chooseFileToOpen(const forms::FileDialogRequest& request) {
    requests.push_back(request);
    // With nothing queued the dialog counts as cancelled, and the returned path is the one the
    // request started on.
    if (answers.empty()) {
        return {false, request.initialPath};
    }
    auto answer = answers.front();
    answers.pop_front();
    return answer;
}

forms::LaunchResult FakeLauncher::start(const std::string& program, const std::vector<std::string>& arguments) {
    starts.push_back({program, arguments});
    return result;
}

forms::MessageAnswer FakeMessageBox::show(std::string_view caption, std::string_view text, forms::MessageIcon icon,
                                          forms::MessageButtons buttons) {
    // Shown without details, so both entry points add to the one shown list.
    return showWithDetails(caption, text, {}, icon, buttons);
}

forms::MessageAnswer FakeMessageBox::showWithDetails(std::string_view caption, std::string_view text,
                                                     std::string_view details, forms::MessageIcon icon,
                                                     forms::MessageButtons buttons) {
    shown.push_back({std::string(caption), std::string(text), icon, buttons, std::string(details)});
    if (answers.empty()) {
        // With nothing queued, Ok and OkCancel boxes answer Ok and any other button set answers
        // Yes.
        return buttons == forms::MessageButtons::Ok || buttons == forms::MessageButtons::OkCancel
                   ? forms::MessageAnswer::Ok
                   : forms::MessageAnswer::Yes;
    }
    auto answer = answers.front();
    answers.pop_front();
    return answer;
}

}  // namespace tessalin::testing
