#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "forms/services.h"

namespace tessalin::testing {

// Answers file dialogs from a queue of prepared answers and records every request.
class FakeFileChooser : public forms::FileChooser {
public:
    forms::FileDialogAnswer chooseFileToOpen(const forms::FileDialogRequest& request) override;

    std::deque<forms::FileDialogAnswer> answers;  // empty: the dialog is cancelled on its initial path
    std::vector<forms::FileDialogRequest> requests;
};

// Records every start instead of starting anything.
class FakeLauncher : public forms::Launcher {
public:
    struct Start {
        std::string program;
        std::vector<std::string> arguments;
    };
    forms::LaunchResult start(const std::string& program, const std::vector<std::string>& arguments) override;

    std::vector<Start> starts;
    forms::LaunchResult result = forms::LaunchResult::Started;  // what every start answers
};

// Answers message boxes from a queue (default Ok / Yes when empty) and records each one shown.
class FakeMessageBox : public forms::MessageBox {
public:
    struct Shown {
        std::string caption;
        std::string text;
        forms::MessageIcon icon;
        forms::MessageButtons buttons;
        std::string details = {};
    };
    forms::MessageAnswer show(std::string_view caption, std::string_view text, forms::MessageIcon icon,
                              forms::MessageButtons buttons) override;
    forms::MessageAnswer showWithDetails(std::string_view caption, std::string_view text, std::string_view details,
                                         forms::MessageIcon icon, forms::MessageButtons buttons) override;

    std::deque<forms::MessageAnswer> answers;
    std::vector<Shown> shown;
};

}  // namespace tessalin::testing
