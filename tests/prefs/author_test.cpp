/*
 * Tests the Author preferences dialog against an in-memory settings store that keeps a write log.
 * OK always writes Author and Company as typed. It writes Stamp only when an option was clicked:
 * yes for optb_1 and no for optb_no. Cancel and the close box write nothing. Each opening starts
 * with empty boxes and no option checked, whatever is stored.
 */
#include <gtest/gtest.h>

#include "document/memory_settings_store.h"
#include "prefs/author.h"
#include "support/fake_form_view.h"
#include "support/fake_services.h"

namespace tessalin::prefs {
namespace {

using tessalin::document::MemorySettingsStore;
using tessalin::testing::FakeFormView;

// One OK scenario. Its name also becomes the suffix of the instantiated test's name.
struct OkCase {
    const char* name;
    const char* option;  // control clicked before OK, or nullptr
    std::string author;
    std::string company;
    std::vector<std::string> writes;
};

class AuthorOkTest : public ::testing::TestWithParam<OkCase> {};

TEST_P(AuthorOkTest, WritesTheBoxesAlwaysAndTheStampOnlyWhenChosen) {
    const OkCase& param = GetParam();
    MemorySettingsStore settings;
    settings.setValue("Stamp", "yes");
    // The preset Stamp is cleared from the log, so only the dialog's own writes are compared. The
    // Untouched case then shows that OK leaves Stamp unwritten.
    settings.clearWriteLog();
    Author form(settings);
    FakeFormView view(form);
    view.open();
    if (param.option) {
        view.click(param.option);
    }
    // Text is stored exactly as typed, spaces included, as with " spaced ".
    view.type("textb_author", param.author);
    view.type("textb_1", param.company);
    view.click("cb_1");

    EXPECT_EQ(view.endResult(), forms::EndCode::Ok);
    // Never the key's unnamed value: the author dialog is the one writer that leaves it alone.
    EXPECT_EQ(settings.writeLog(), param.writes);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, AuthorOkTest,
    ::testing::Values(OkCase{"Yes",
                             "optb_1",
                             "Page Author",
                             "Sample Company",
                             {"Author=Page Author", "Company=Sample Company", "Stamp=yes"}},
                      OkCase{"No", "optb_no", " spaced ", "", {"Author= spaced ", "Company=", "Stamp=no"}},
                      OkCase{"NoWithEmptyBoxes", "optb_no", "", "", {"Author=", "Company=", "Stamp=no"}},
                      OkCase{"Untouched", nullptr, "", "", {"Author=", "Company="}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Author, LastChosenOptionWins) {
    MemorySettingsStore settings;
    Author form(settings);
    FakeFormView view(form);
    view.open();
    view.click("optb_no");
    // The option buttons exclude each other: clicking optb_1 unchecks optb_no, and the last click
    // decides Stamp.
    view.click("optb_1");
    EXPECT_FALSE(view.isChecked("optb_no"));
    view.click("cb_1");
    EXPECT_EQ(settings.value("Stamp"), "yes");
}

TEST(Author, CancelAndCloseBoxStoreNothingAndReopeningStartsEmpty) {
    MemorySettingsStore settings;
    settings.setValue("Author", "Stored Author");
    settings.setValue("Company", "Stored Company");
    settings.setValue("Stamp", "yes");
    settings.clearWriteLog();
    Author form(settings);
    // The same form is opened twice in fresh views, so state from the first cancel must not leak
    // into the second.
    for (bool useCloseBox : {false, true}) {
        FakeFormView view(form);
        view.open();
        // Stored values for Author, Company and Stamp are not loaded into the dialog.
        EXPECT_EQ(view.text("textb_author"), "");
        EXPECT_EQ(view.text("textb_1"), "");
        EXPECT_FALSE(view.isChecked("optb_1"));
        EXPECT_FALSE(view.isChecked("optb_no"));
        view.click("optb_no");
        view.type("textb_author", "Typed");
        if (useCloseBox) {
            view.closeBox();
        } else {
            view.click("cb_2");
        }
        EXPECT_EQ(view.endResult(), forms::EndCode::Cancel);
    }
    EXPECT_TRUE(settings.writeLog().empty());
}

}  // namespace
}  // namespace tessalin::prefs
