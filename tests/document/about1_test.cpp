/*
 * Checks the about box form: the fields of its dialog template, the texts its controls show once
 * it is opened in a FakeFormView, and that every way out ends the form with the Ok code.
 */
#include "document/about1.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/fake_form_view.h"

namespace tessalin::document {
namespace {

TEST(About1, ShowsTheProductAndTheMaker) {
    about1 box;
    const auto& dialog = box.dialogTemplate();
    EXPECT_EQ(dialog.caption, "About Tessalin 1.0 ");
    EXPECT_EQ(dialog.resourceName, "ID_ABOUT1");
    EXPECT_EQ(dialog.formName, "about1");
    EXPECT_EQ(dialog.width, 187);
    EXPECT_EQ(dialog.height, 87);
    EXPECT_FALSE(dialog.sizingBorder);
    EXPECT_TRUE(dialog.closeBox);

    testing::FakeFormView view(box);
    view.open();
    EXPECT_EQ(view.text("label_ProductName"), "Tessalin Version 1.0 ");
    EXPECT_EQ(view.text("label_Copyright"), "Copyright (c) 1998 Velloran. All rights reserved.");
    EXPECT_EQ(view.text("label_Version"), "http://www.velloran.com/");
    EXPECT_EQ(view.text("label_1"), "E-Mail : support@velloran.com");
    EXPECT_EQ(view.text("cb_OK"), "OK");
    EXPECT_TRUE(view.isOpen());
}

TEST(About1, EveryWayOutEndsItWithOne) {
    const struct {
        const char* way;
        std::function<void(testing::FakeFormView&)> act;
    } ways[] = {
        {"OK", [](auto& view) { view.click("cb_OK"); }},
        {"Enter", [](auto& view) { view.pressEnter(); }},
        {"Escape", [](auto& view) { view.pressEscape(); }},
        {"close box", [](auto& view) { view.closeBox(); }},
    };
    // One form serves all four ways, each in a fresh view, so ending the form must leave it able
    // to open again.
    about1 box;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        testing::FakeFormView view(box);
        view.open();
        way.act(view);
        // Escape and the close box must end it with Ok too, not with a cancel code.
        EXPECT_EQ(view.endResult(), forms::EndCode::Ok);
    }
}

}  // namespace
}  // namespace tessalin::document
