/*
 * Tests the meta information wizard through a fake form view. On OK, the text typed into its three
 * boxes is joined into two meta elements. Cancel, Escape or the close box instead end the dialog
 * with Cancel and an empty result. Every case builds a new form and view and opens the view before
 * typing.
 */
#include "wizards/content/metainfo.h"

#include <gtest/gtest.h>

#include "support/fake_form_view.h"

namespace tessalin::wizards {
namespace {

using testing::FakeFormView;

// The table shows a fixed template with each box's text inserted unchanged. The http box fills the
// first http-equiv, the keywords box fills the first content, and the reply box fills the second
// element's value. The second http-equiv is "reply to" in every case, even when all three boxes
// are empty.
TEST(metainfo, OkWritesBothMetaElementsFromTheThreeBoxes) {
    struct Case {
        const char* http;
        const char* keywords;
        const char* reply;
        const char* expected;
    };
    const Case cases[] = {
        {"", "", "",
         "<meta http-equiv=\"\" name=\"Keywords\" content=\"\">\n<meta http-equiv=\"reply to\" name=\"Author\" "
         "contents=\"\">\n"},
        {"refresh", "html, editor", "webmaster",
         "<meta http-equiv=\"refresh\" name=\"Keywords\" content=\"html, editor\">\n<meta http-equiv=\"reply to\" "
         "name=\"Author\" contents=\"webmaster\">\n"},
        // Line breaks typed into the keywords stay; quotes and blanks are not touched.
        {" a\"b ", "one\ntwo\n", "<x>",
         "<meta http-equiv=\" a\"b \" name=\"Keywords\" content=\"one\ntwo\n\">\n<meta http-equiv=\"reply to\" "
         "name=\"Author\" contents=\"<x>\">\n"},
        {"", "", "me",
         "<meta http-equiv=\"\" name=\"Keywords\" content=\"\">\n<meta http-equiv=\"reply to\" name=\"Author\" "
         "contents=\"me\">\n"},
    };
    for (const auto& c : cases) {
        // Tracing by the expected string shows which row failed, since the rows have no labels.
        SCOPED_TRACE(c.expected);
        metainfo form;
        FakeFormView view(form);
        view.open();
        view.type("textb_http", c.http);
        view.type("textb_content", c.keywords);
        view.type("textb_reply", c.reply);
        // cb_1 is the OK button: one click builds the result and also closes the dialog with
        // EndCode::Ok.
        view.click("cb_1");
        EXPECT_EQ(form.result(), c.expected);
        EXPECT_EQ(view.endResult(), forms::EndCode::Ok);
    }
}

// A first OK gives a non-empty result. Reopening the same form must then show three empty boxes,
// and leaving by any of the three ways must empty that earlier result, even after new text was
// typed.
TEST(metainfo, CancelEscapeAndCloseBoxEmptyAnEarlierResultAndBoxesStartEmpty) {
    enum class Way { Cancel, Escape, CloseBox };
    for (const Way way : {Way::Cancel, Way::Escape, Way::CloseBox}) {
        SCOPED_TRACE(static_cast<int>(way));
        metainfo form;
        FakeFormView view(form);
        view.open();
        view.type("textb_http", "refresh");
        view.click("cb_1");
        ASSERT_FALSE(form.result().empty());

        // Reopening the same form object checks that text from the earlier OK is not carried into
        // the boxes.
        view.open();
        EXPECT_EQ(view.text("textb_http"), "");
        EXPECT_EQ(view.text("textb_content"), "");
        EXPECT_EQ(view.text("textb_reply"), "");
        view.type("textb_reply", "someone");
        switch (way) {
            case Way::Cancel: view.click("cb_2"); break;
            case Way::Escape: view.pressEscape(); break;
            case Way::CloseBox: view.closeBox(); break;
        }
        EXPECT_EQ(form.result(), "");
        EXPECT_EQ(view.endResult(), forms::EndCode::Cancel);
    }
}

}  // namespace
}  // namespace tessalin::wizards
