/*
 * Checks the link wizard, where a kind combo picks one of three elements and enables the boxes
 * that kind uses. The wizard takes no services, so each test builds the form and its fake view
 * directly and opens it.
 */
#include "wizards/content/links.h"

#include <gtest/gtest.h>

#include "support/fake_form_view.h"

namespace tessalin::wizards {
namespace {

using testing::FakeFormView;

// The double blank in the third item is part of the expected text.
TEST(links, OpensOnLinkToAnotherPageWithTheAnchorNameBoxDisabled) {
    links form;
    FakeFormView view(form);
    view.open();
    EXPECT_EQ(view.items("combo_type"),
              (std::vector<std::string>{"Link to another page", "Anchor to Jump to", "Link to an  Anchor"}));
    EXPECT_EQ(view.selectedIndex("combo_type"), 0);
    EXPECT_FALSE(view.isEnabled("textb_1"));
    EXPECT_TRUE(view.isEnabled("textb_2"));
    EXPECT_TRUE(view.isEnabled("textb_3"));
}

// Kinds 1 and 2 use the name box and kind 0 uses the address box; the text box stays enabled. The
// order 1, 2, 0 ends on the starting kind, and the address typed first survives both times its box
// is disabled.
TEST(links, ChoosingAKindEnablesTheBoxesItUsesAndKeepsWhatWasTyped) {
    struct Case {
        int kind;
        bool name;
        bool address;
    };
    const Case cases[] = {{1, true, false}, {2, true, false}, {0, false, true}};
    links form;
    FakeFormView view(form);
    view.open();
    view.type("textb_2", "page2.htm");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        view.select("combo_type", c.kind);
        EXPECT_EQ(view.isEnabled("textb_1"), c.name);
        EXPECT_EQ(view.isEnabled("textb_2"), c.address);
        EXPECT_TRUE(view.isEnabled("textb_3"));
        EXPECT_EQ(view.text("textb_2"), "page2.htm");
    }
}

// Kind 0 writes an href from the address, kind 1 a named anchor, and kind 2 an href of # plus the
// name, so an empty name gives #.
TEST(links, OkBuildsTheElementOfTheSelectedKindFromTheBoxesItUses) {
    struct Case {
        int kind;
        const char* name;
        const char* address;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {0, "", "", "", "<a href=\"\"></a>"},
        {0, "", "page2.htm", "Next page", "<a href=\"page2.htm\">Next page</a>"},
        {1, "top", "", "", "<a name=\"top\"></a>"},
        {2, "top", "", "Back to top", "<a href=\"#top\">Back to top</a>"},
        // Boxes the kind does not use are ignored even when they hold text.
        {2, "top", "page2.htm", "Up", "<a href=\"#top\">Up</a>"},
        {0, "top", "page2.htm", "Go", "<a href=\"page2.htm\">Go</a>"},
        {1, "", "", "", "<a name=\"\"></a>"},
        {2, "", "", "", "<a href=\"#\"></a>"},
        // Taken as typed: no trimming, no escaping.
        {0, "", " a\"b ", " <i>x</i> ", "<a href=\" a\"b \"> <i>x</i> </a>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        links form;
        FakeFormView view(form);
        view.open();
        // Each box is typed into while a kind that uses it is selected, then the case's kind is chosen.
        view.select("combo_type", 1);
        view.type("textb_1", c.name);
        view.select("combo_type", 0);
        view.type("textb_2", c.address);
        view.type("textb_3", c.text);
        view.select("combo_type", c.kind);
        view.click("cb_1");
        EXPECT_EQ(form.result(), c.expected);
        EXPECT_EQ(view.endResult(), forms::EndCode::Ok);
    }
}

// After an OK the next opening is back on kind 0 with the name box empty and disabled. Cancel and
// the close box must then both clear the earlier result.
TEST(links, CancelAndCloseBoxAfterAnEarlierOkGiveTheEmptyResultAndTheNextOpeningStartsAfresh) {
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "cancel");
        links form;
        FakeFormView view(form);
        view.open();
        view.select("combo_type", 1);
        view.type("textb_1", "top");
        view.click("cb_1");
        ASSERT_EQ(form.result(), "<a name=\"top\"></a>");

        view.open();
        EXPECT_EQ(view.selectedIndex("combo_type"), 0);
        EXPECT_EQ(view.text("textb_1"), "");
        EXPECT_FALSE(view.isEnabled("textb_1"));
        if (closeBox) {
            view.closeBox();
        } else {
            view.click("cb_2");
        }
        EXPECT_EQ(form.result(), "");
        EXPECT_EQ(view.endResult(), forms::EndCode::Cancel);
    }
}

}  // namespace
}  // namespace tessalin::wizards
