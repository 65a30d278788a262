/*
 * Tests that the mail-link dialog joins its user, server and link-text boxes into a mailto anchor
 * on OK, and leaves an empty result with a Cancel end code on Cancel or the close box. Each run
 * builds a fresh form and fake view, opens it, types by control name, clicks, then reads the
 * form's result and the view's end code.
 */
#include "wizards/page/mailtoform.h"

#include <gtest/gtest.h>

#include "support/fake_form_view.h"

namespace tessalin::wizards {
namespace {

using testing::FakeFormView;

TEST(Mailtoform, OkBuildsTheMailtoAnchorFromTheThreeBoxes) {
    struct Case {
        const char* user;
        const char* server;
        const char* text;
        const char* expected;
    };
    // The cases show that nothing is trimmed, checked or escaped: empty boxes still give
    // "mailto:@", a leading @ on the server is doubled, and quotes, blanks and angle brackets go
    // in as typed.
    const Case cases[] = {
        {"", "", "", "<a href=\"mailto:@\"></a>\n"},
        {"ann", "example.org", "Contact me", "<a href=\"mailto:ann@example.org\">Contact me</a>\n"},
        {"ann", "@example.org", "Mail", "<a href=\"mailto:ann@@example.org\">Mail</a>\n"},
        {" a\"b", "<x> ", " Write ", "<a href=\"mailto: a\"b@<x> \"> Write </a>\n"},
    };
    for (const auto& c : cases) {
        // Labelling each failure with its expected anchor tells the cases apart, since they share
        // one loop.
        SCOPED_TRACE(c.expected);
        Mailtoform form;
        FakeFormView view(form);
        view.open();
        view.type("textb_1", c.user);
        view.type("textb_2", c.server);
        view.type("textb_3", c.text);
        view.click("cb_1");
        EXPECT_EQ(form.result(), c.expected);
        EXPECT_EQ(view.endResult(), forms::EndCode::Ok);
    }
}

TEST(Mailtoform, CancelAndCloseBoxEmptyAnEarlierResult) {
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "cancel");
        Mailtoform form;
        FakeFormView view(form);
        view.open();
        view.type("textb_1", "ann");
        view.click("cb_1");
        // The first OK must leave a non-empty result, or the later check could not show that
        // Cancel or the close box empties it.
        ASSERT_EQ(form.result(), "<a href=\"mailto:ann@\"></a>\n");

        view.open();
        // Opening again starts with empty boxes even after an OK, so the earlier text is not
        // carried into the second try.
        EXPECT_EQ(view.text("textb_1"), "");
        view.type("textb_1", "bob");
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
