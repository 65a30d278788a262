#include "support/fake_services.h"

#include <algorithm>
#include <cctype>

namespace tessalin::testing {

namespace {
std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}
}  // namespace

std::string FakeSettings::value(std::string_view name) const {
    auto it = values.find(lower(name));
    return it == values.end() ? std::string() : it->second;
}

void FakeSettings::setValue(std::string_view name, std::string_view value) {
    values[lower(name)] = std::string(value);
    writes.push_back(std::string(name) + "=" + std::string(value));
}

void FakeSettings::setDefaultValue(std::string_view value) {
    unnamed = std::string(value);
    writes.push_back("=" + std::string(value));
}

forms::FileDialogAnswer FakeFileChooser::chooseFileToOpen(const forms::FileDialogRequest& request) {
    requests.push_back(request);
    if (answers.empty()) {
        return {false, request.initialPath};
    }
    auto answer = answers.front();
    answers.pop_front();
    return answer;
}

bool FakeLauncher::start(const std::string& program, const std::vector<std::string>& arguments) {
    starts.push_back({program, arguments});
    return succeed;
}

forms::MessageAnswer FakeMessageBox::show(std::string_view caption, std::string_view text, forms::MessageIcon icon,
                                          forms::MessageButtons buttons) {
    shown.push_back({std::string(caption), std::string(text), icon, buttons});
    if (answers.empty()) {
        return buttons == forms::MessageButtons::Ok || buttons == forms::MessageButtons::OkCancel
                   ? forms::MessageAnswer::Ok
                   : forms::MessageAnswer::Yes;
    }
    auto answer = answers.front();
    answers.pop_front();
    return answer;
}

}  // namespace tessalin::testing
