#include "wizards/form_registry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "support/all_forms.h"

namespace tessalin::wizards {
namespace {

using document::Command;

// The dialog a command of the command table opens, by form name. A form name here must be registered for that
// command; "not yet" marks a dialog that is not built yet and must not be registered (move it to its form name
// when it is); "" is a command that opens no form of ours.
constexpr std::string_view notYet = "not yet";

const std::map<Command, std::string_view> commandForms = {
    {Command::NewHtml, ""},
    {Command::BlankPage, ""},
    {Command::OpenHypertext, ""},
    {Command::OpenTemplate, ""},
    {Command::Close, ""},
    {Command::Save, ""},
    {Command::SaveAs, ""},
    {Command::Print, ""},
    {Command::Recent1, ""},
    {Command::Recent2, ""},
    {Command::Recent3, ""},
    {Command::Recent4, ""},
    {Command::Recent5, ""},
    {Command::Recent6, ""},
    {Command::Exit, ""},
    {Command::Undo, ""},
    {Command::Cut, ""},
    {Command::Copy, ""},
    {Command::Paste, ""},
    {Command::Delete, ""},
    {Command::SelectAll, ""},
    {Command::Font, ""},  // the desktop's font dialog
    {Command::Bold, ""},
    {Command::Italic, ""},
    {Command::Underline, ""},
    {Command::Find, ""},     // the find/replace dialog is not a form
    {Command::Replace, ""},  //
    {Command::SetUpImageEditor, "SetImageEdit"},
    {Command::SetUpBrowser, "browsersetup"},
    {Command::AuthorInformation, "Author"},
    {Command::SetUpFtp, "FTPserver"},
    {Command::CutAndPasteEditor, ""},
    {Command::PreviewWithBrowser, ""},
    {Command::ImageEditor, ""},
    {Command::FtpSoftware, ""},
    {Command::DocumentProperties, "proppage"},
    {Command::MailtoLink, "Mailtoform"},
    {Command::CreateButton, "buttonform"},
    {Command::SetUpFrames, "Frame"},
    {Command::SetUpTable, "tables"},
    {Command::MailForm, "Mailform"},
    {Command::InsertImage, "imageinfo"},
    {Command::CreateLink, "links"},
    {Command::JavaScriptButtons, "buttonform"},
    {Command::JavaScriptDialogs, "Messages"},
    {Command::JavaScriptNewWindows, "Newwindow"},
    {Command::JavaScriptStatusBar, "StatusBar"},
    {Command::HelpTopics, ""},
    {Command::AboutTessalin, "about1"},
    {Command::ContactVelloran, ""},
    {Command::JavaScriptGuide, ""},
    {Command::InsertMetaTag, "metainfo"},
    {Command::ColourSource, ""},
    {Command::CheckPage, ""},  // a panel of the main window
};

// Forms no command opens: the snippet tree reaches them. Listed "not yet" until they are built.
const std::map<std::string_view, std::string_view> treeForms = {
    {"colorsform", "colorsform"},
    {"textsize", "textsize"},
    {"ImgChange", "ImgChange"},
    {"javaimage", "javaimage"},
};

TEST(FormRegistry, EveryDialogCommandOpensItsFormAndNoOtherCommandOpensOne) {
    testing::FakeServices services;
    const auto all = testing::makeAllForms(services);
    const FormRegistry& registry = all.registry();
    // The table above covers the whole command list, so a new command must be classified here.
    EXPECT_EQ(commandForms.size(), static_cast<std::size_t>(Command::CheckPage));
    for (const auto& [command, formName] : commandForms) {
        SCOPED_TRACE("command " + std::to_string(static_cast<int>(command)) + ", " + std::string(formName));
        const forms::Form* form = registry.formFor(command);
        if (formName.empty() || formName == notYet) {
            EXPECT_EQ(form, nullptr);
        } else {
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->dialogTemplate().formName, formName);
        }
    }
    EXPECT_EQ(registry.formFor(Command::None), nullptr);
}

TEST(FormRegistry, HoldsEveryBuiltFormOnceAndNothingElse) {
    testing::FakeServices services;
    const auto all = testing::makeAllForms(services);
    std::set<std::string_view> expected;
    for (const auto& [command, formName] : commandForms) {
        if (!formName.empty() && formName != notYet) {
            expected.insert(formName);
        }
    }
    for (const auto& [formName, state] : treeForms) {
        if (state != notYet) {
            expected.insert(formName);
        }
    }
    std::multiset<std::string_view> registered;
    for (const forms::Form* form : all) {
        registered.insert(form->dialogTemplate().formName);
        EXPECT_EQ(all.registry().formNamed(form->dialogTemplate().formName), form);
    }
    EXPECT_EQ(registered, std::multiset<std::string_view>(expected.begin(), expected.end()));
    for (const auto& [formName, state] : treeForms) {
        EXPECT_EQ(all.registry().formNamed(formName) == nullptr, state == notYet) << formName;
    }
}

TEST(FormRegistry, KeepsOneObjectPerFormBetweenLookUps) {
    testing::FakeServices services;
    const auto all = testing::makeAllForms(services);
    EXPECT_EQ(all.registry().formFor(Command::CreateButton), all.registry().formFor(Command::JavaScriptButtons));
    EXPECT_EQ(all.registry().formFor(Command::SetUpTable), all.registry().formNamed("tables"));
}

}  // namespace
}  // namespace tessalin::wizards
