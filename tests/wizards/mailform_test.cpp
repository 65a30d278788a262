/*
 * Drives the mail-form wizard through a fake form view and checks the markup that OK returns. A
 * field-count combo of 1 to 8 enables that many name and size boxes, a method combo chooses Post
 * or Get, and two option buttons choose whether to validate. OK writes hidden recipient,
 * returnurl, subject and content inputs, one text input per counted field, and a submit and reset
 * pair. With validation it also puts a checkform script before the body and an onSubmit on the
 * form. The helpers fill and runCases run each table case on a fresh form.
 */
#include "wizards/script/mailform.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <string>

#include "support/fake_form_view.h"
#include "support/ways_out.h"

namespace tessalin::wizards {
namespace {

using testing::FakeFormView;

// Index i holds the box for field i + 1, matching the names and sizes arrays of Entries.
constexpr std::array<const char*, 8> nameBoxes = {"textb_1", "textb_2", "textb_3", "textb_4",
                                                  "textb_5", "textb_6", "textb_7", "textb_8"};
constexpr std::array<const char*, 8> sizeBoxes = {"size1", "size2", "size3", "size4",
                                                  "size5", "size6", "size7", "size8"};

// One filled-in dialog: fields is the count from 1 to 8, get picks Get over Post, and validate
// turns checking on. Only the first fields entries of names and sizes are typed.
struct Entries {
    int fields;
    bool validate;
    bool get;
    const char* email;
    const char* cgi;
    const char* returnurl;
    std::array<const char*, 8> names;
    std::array<const char*, 8> sizes;
};

// Fills the dialog as a user would: the count first, so that the boxes it uses are enabled.
void fill(FakeFormView& view, const Entries& e) {
    // The combo index is the count less one, so 3 fields select index 2; a count of 1 is the
    // default and needs no change.
    if (e.fields != 1) {
        view.select("combo_num", e.fields - 1);
    }
    // Index 1 is Get; Post at index 0 is the default.
    if (e.get) {
        view.select("combo_method", 1);
    }
    // optb_1 turns validation on; optb_2, checked at opening, is the no-validation choice.
    if (e.validate) {
        view.click("optb_1");
    }
    view.type("textb_email", e.email);
    view.type("textb_cgi", e.cgi);
    view.type("returnurl", e.returnurl);
    // Boxes past the count are disabled, so only the first fields pairs are typed.
    for (int i = 0; i < e.fields; ++i) {
        view.type(nameBoxes[i], e.names[i]);
        view.type(sizeBoxes[i], e.sizes[i]);
    }
}

struct Case {
    const char* label;
    Entries entries;
    const char* expected;
};

// Each case gets its own form and view, so one case's count and choices cannot carry into the
// next.
void runCases(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->label);
        Mailform form;
        FakeFormView view(form);
        view.open();
        fill(view, c->entries);
        view.click("cb_1");
        EXPECT_EQ(form.result(), c->expected);
        EXPECT_EQ(view.endResult(), forms::EndCode::Ok);
    }
}

// Without validation the output starts at body, with no head, no script and no onSubmit. The first
// field's input shares the content input's line, and each later field gets its own line starting
// with <br>. Empty boxes give size= and name="" as in the first case.
TEST(Mailform, OkWritesTheFormAndWithValidationTheScriptBeforeIt) {
    // With eight validated fields every name gets one checkform test in field order, and Get makes
    // the method get. The last case shows sizes and names pasted as typed, so "big" and a quoted 5
    // go in unquoted, and the second field still gets its input although both of its boxes were
    // typed as empty.
    const Case cases[] = {
        {"OK right after opening",
         {1, false, false, "", "", "", {"", "", "", "", "", "", "", ""}, {"", "", "", "", "", "", "", ""}},
         "<body>\n"
         "<form name=\"form\" method=\"post\" action=\"\">\n"
         "<input type = \"hidden\" NAME = \"recipient\" VALUE = \"\">\n"
         "<input type = \"hidden\" name = \"returnurl\" value =\"\">\n"
         "<input type = \"hidden\" NAME = \"subject\"   VALUE = \"type your comments here\">\n"
         "<input type = \"hidden\" NAME = \"content\"   VALUE = \" \"><br><input type=\"text\" size= name=\"\"><br>\n"
         "<input type=\"submit\" name=\"submit\" value=\"Submit\" width=\"100\"><input type=\"reset\" value=\"Reset\" "
         "width=\"100\">\n"
         "</form>\n"
         "</body>"},
        {"eight fields, validated, in field order",
         {8,
          true,
          false,
          "webmaster@example.com",
          "http://example.com/cgi-bin/formmail.pl",
          "http://example.com/thanks.htm",
          {"name", "email", "phone", "city", "zip", "country", "age", "comments"},
          {"20", "30", "15", "20", "8", "20", "3", "40"}},
         "<head>\n"
         "<script>\n"
         "<!-- Hide\n"
         "function checkform() {\n"
         "    valid=true;\n"
         "    if (document.form.name.value == \"\")\n"
         "    { valid= false; alert(\"Please fill in all the text fields on the form\"); }\n"
         "\n"
         "    if (document.form.email.value == \"\")\n"
         "    { valid= false; alert(\"Please fill in all the text fields on the form\"); }\n"
         "\n"
         "    if (document.form.phone.value == \"\")\n"
         "    { valid= false; alert(\"Please fill in all the text fields on the form\"); }\n"
         "\n"
         "    if (document.form.city.value == \"\")\n"
         "    { valid= false; alert(\"Please fill in all the text fields on the form\"); }\n"
         "\n"
         "    if (document.form.zip.value == \"\")\n"
         "    { valid= false; alert(\"Please fill in all the text fields on the form\"); }\n"
         "\n"
         "    if (document.form.country.value == \"\")\n"
         "    { valid= false; alert(\"Please fill in all the text fields on the form\"); }\n"
         "\n"
         "    if (document.form.age.value == \"\")\n"
         "    { valid= false; alert(\"Please fill in all the text fields on the form\"); }\n"
         "\n"
         "    if (document.form.comments.value == \"\")\n"
         "    { valid= false; alert(\"Please fill in all the text fields on the form\"); }\n"
         "\n"
         "   return valid;\n"
         "}\n"
         "//-->\n"
         "</script>\n"
         "<body>\n"
         "<form name=\"form\" method=\"post\" action=\"http://example.com/cgi-bin/formmail.pl\" onSubmit=\"return "
         "checkform();\">\n"
         "<input type = \"hidden\" NAME = \"recipient\" VALUE = \"webmaster@example.com\">\n"
         "<input type = \"hidden\" name = \"returnurl\" value =\"http://example.com/thanks.htm\">\n"
         "<input type = \"hidden\" NAME = \"subject\"   VALUE = \"type your comments here\">\n"
         "<input type = \"hidden\" NAME = \"content\"   VALUE = \" \"><br><input type=\"text\" size=20 "
         "name=\"name\"><br>\n"
         "<br><input type=\"text\" size=30 name=\"email\"><br>\n"
         "<br><input type=\"text\" size=15 name=\"phone\"><br>\n"
         "<br><input type=\"text\" size=20 name=\"city\"><br>\n"
         "<br><input type=\"text\" size=8 name=\"zip\"><br>\n"
         "<br><input type=\"text\" size=20 name=\"country\"><br>\n"
         "<br><input type=\"text\" size=3 name=\"age\"><br>\n"
         "<br><input type=\"text\" size=40 name=\"comments\"><br>\n"
         "<input type=\"submit\" name=\"submit\" value=\"Submit\" width=\"100\"><input type=\"reset\" value=\"Reset\" "
         "width=\"100\">\n"
         "</form>\n"
         "</body>"},
        {"two fields a and b, validated, sent by Get",
         {2,
          true,
          true,
          "me@example.org",
          "/cgi-bin/mail",
          "index.htm",
          {"a", "b", "", "", "", "", "", ""},
          {"10", "12", "", "", "", "", "", ""}},
         "<head>\n"
         "<script>\n"
         "<!-- Hide\n"
         "function checkform() {\n"
         "    valid=true;\n"
         "    if (document.form.a.value == \"\")\n"
         "    { valid= false; alert(\"Please fill in all the text fields on the form\"); }\n"
         "\n"
         "    if (document.form.b.value == \"\")\n"
         "    { valid= false; alert(\"Please fill in all the text fields on the form\"); }\n"
         "\n"
         "   return valid;\n"
         "}\n"
         "//-->\n"
         "</script>\n"
         "<body>\n"
         "<form name=\"form\" method=\"get\" action=\"/cgi-bin/mail\" onSubmit=\"return checkform();\">\n"
         "<input type = \"hidden\" NAME = \"recipient\" VALUE = \"me@example.org\">\n"
         "<input type = \"hidden\" name = \"returnurl\" value =\"index.htm\">\n"
         "<input type = \"hidden\" NAME = \"subject\"   VALUE = \"type your comments here\">\n"
         "<input type = \"hidden\" NAME = \"content\"   VALUE = \" \"><br><input type=\"text\" size=10 "
         "name=\"a\"><br>\n"
         "<br><input type=\"text\" size=12 name=\"b\"><br>\n"
         "<input type=\"submit\" name=\"submit\" value=\"Submit\" width=\"100\"><input type=\"reset\" value=\"Reset\" "
         "width=\"100\">\n"
         "</form>\n"
         "</body>"},
        {"one field sent by Get without validation",
         {1,
          false,
          true,
          "me@example.org",
          "/cgi-bin/mail",
          "",
          {"e-mail", "", "", "", "", "", "", ""},
          {"25", "", "", "", "", "", "", ""}},
         "<body>\n"
         "<form name=\"form\" method=\"get\" action=\"/cgi-bin/mail\">\n"
         "<input type = \"hidden\" NAME = \"recipient\" VALUE = \"me@example.org\">\n"
         "<input type = \"hidden\" name = \"returnurl\" value =\"\">\n"
         "<input type = \"hidden\" NAME = \"subject\"   VALUE = \"type your comments here\">\n"
         "<input type = \"hidden\" NAME = \"content\"   VALUE = \" \"><br><input type=\"text\" size=25 "
         "name=\"e-mail\"><br>\n"
         "<input type=\"submit\" name=\"submit\" value=\"Submit\" width=\"100\"><input type=\"reset\" value=\"Reset\" "
         "width=\"100\">\n"
         "</form>\n"
         "</body>"},
        {"boxes go in as typed",
         {3,
          false,
          false,
          " a@b ",
          "x\"y",
          "<p>",
          {" n", "", "o'k", "", "", "", "", ""},
          {"big", "", "\"5\"", "", "", "", "", ""}},
         "<body>\n"
         "<form name=\"form\" method=\"post\" action=\"x\"y\">\n"
         "<input type = \"hidden\" NAME = \"recipient\" VALUE = \" a@b \">\n"
         "<input type = \"hidden\" name = \"returnurl\" value =\"<p>\">\n"
         "<input type = \"hidden\" NAME = \"subject\"   VALUE = \"type your comments here\">\n"
         "<input type = \"hidden\" NAME = \"content\"   VALUE = \" \"><br><input type=\"text\" size=big name=\" "
         "n\"><br>\n"
         "<br><input type=\"text\" size= name=\"\"><br>\n"
         "<br><input type=\"text\" size=\"5\" name=\"o'k\"><br>\n"
         "<input type=\"submit\" name=\"submit\" value=\"Submit\" width=\"100\"><input type=\"reset\" value=\"Reset\" "
         "width=\"100\">\n"
         "</form>\n"
         "</body>"},
    };
    runCases(std::begin(cases), std::end(cases));
}

// A name that is not a script identifier (the dialog asks for one called "e-mail") is read by its name in brackets,
// written as a script string: as a property the check would be a subtraction and never run. The form's own
// markup keeps every name as typed.
TEST(Mailform, ValidationReadsAFieldWhoseNameIsNoIdentifierByItsNameInBrackets) {
    // Brackets are expected for e-mail and for a name with a quote and a backslash, each escaped
    // with a backslash. They are also expected for </script>, whose slash is escaped so the string
    // cannot end the script block, and for the empty name, 1st with its leading digit, first name
    // with its blank, and café. Only $ok_2 is read as a property. The sizes stay empty so that
    // only the names vary.
    const Case cases[] = {
        {"names that are no identifiers, and one that is",
         {8,
          true,
          false,
          "",
          "",
          "",
          {"e-mail", "a\"b\\c", "</script>", "", "1st", "first name", "café", "$ok_2"},
          {"", "", "", "", "", "", "", ""}},
         "<head>\n"
         "<script>\n"
         "<!-- Hide\n"
         "function checkform() {\n"
         "    valid=true;\n"
         "    if (document.form[\"e-mail\"].value == \"\")\n"
         "    { valid= false; alert(\"Please fill in all the text fields on the form\"); }\n"
         "\n"
         "    if (document.form[\"a\\\"b\\\\c\"].value == \"\")\n"
         "    { valid= false; alert(\"Please fill in all the text fields on the form\"); }\n"
         "\n"
         "    if (document.form[\"<\\/script>\"].value == \"\")\n"
         "    { valid= false; alert(\"Please fill in all the text fields on the form\"); }\n"
         "\n"
         "    if (document.form[\"\"].value == \"\")\n"
         "    { valid= false; alert(\"Please fill in all the text fields on the form\"); }\n"
         "\n"
         "    if (document.form[\"1st\"].value == \"\")\n"
         "    { valid= false; alert(\"Please fill in all the text fields on the form\"); }\n"
         "\n"
         "    if (document.form[\"first name\"].value == \"\")\n"
         "    { valid= false; alert(\"Please fill in all the text fields on the form\"); }\n"
         "\n"
         "    if (document.form[\"café\"].value == \"\")\n"
         "    { valid= false; alert(\"Please fill in all the text fields on the form\"); }\n"
         "\n"
         "    if (document.form.$ok_2.value == \"\")\n"
         "    { valid= false; alert(\"Please fill in all the text fields on the form\"); }\n"
         "\n"
         "   return valid;\n"
         "}\n"
         "//-->\n"
         "</script>\n"
         "<body>\n"
         "<form name=\"form\" method=\"post\" action=\"\" onSubmit=\"return checkform();\">\n"
         "<input type = \"hidden\" NAME = \"recipient\" VALUE = \"\">\n"
         "<input type = \"hidden\" name = \"returnurl\" value =\"\">\n"
         "<input type = \"hidden\" NAME = \"subject\"   VALUE = \"type your comments here\">\n"
         "<input type = \"hidden\" NAME = \"content\"   VALUE = \" \"><br><input type=\"text\" size= "
         "name=\"e-mail\"><br>\n"
         "<br><input type=\"text\" size= name=\"a\"b\\c\"><br>\n"
         "<br><input type=\"text\" size= name=\"</script>\"><br>\n"
         "<br><input type=\"text\" size= name=\"\"><br>\n"
         "<br><input type=\"text\" size= name=\"1st\"><br>\n"
         "<br><input type=\"text\" size= name=\"first name\"><br>\n"
         "<br><input type=\"text\" size= name=\"café\"><br>\n"
         "<br><input type=\"text\" size= name=\"$ok_2\"><br>\n"
         "<input type=\"submit\" name=\"submit\" value=\"Submit\" width=\"100\"><input type=\"reset\" value=\"Reset\" "
         "width=\"100\">\n"
         "</form>\n"
         "</body>"},
    };
    runCases(std::begin(cases), std::end(cases));
}

// At opening the form shows Post, one field and no validation, and only the first name and size
// boxes are enabled.
TEST(Mailform, TheFieldCountEnablesItsBoxesAndFieldsPastItAreNotWritten) {
    Mailform form;
    FakeFormView view(form);
    view.open();
    EXPECT_EQ(forms::selectedText(view, "combo_method"), "Post");
    EXPECT_EQ(forms::selectedText(view, "combo_num"), "1");
    EXPECT_TRUE(view.isChecked("optb_2"));
    EXPECT_FALSE(view.isChecked("optb_1"));
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(view.isEnabled(nameBoxes[i]), i == 0) << nameBoxes[i];
        EXPECT_EQ(view.isEnabled(sizeBoxes[i]), i == 0) << sizeBoxes[i];
    }

    // Index 4 means five fields; their pairs get the names one to five and the sizes 1 to 5.
    view.select("combo_num", 4);
    for (int i = 0; i < 5; ++i) {
        view.type(nameBoxes[i], std::array{"one", "two", "three", "four", "five"}[i]);
        view.type(sizeBoxes[i], std::to_string(i + 1));
    }
    // Dropping to three fields disables boxes four to eight but keeps their text, as the checks on
    // textb_4 and size5 show. OK then writes only the first three fields.
    view.select("combo_num", 2);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(view.isEnabled(nameBoxes[i]), i < 3) << nameBoxes[i];
        EXPECT_EQ(view.isEnabled(sizeBoxes[i]), i < 3) << sizeBoxes[i];
    }
    EXPECT_EQ(view.text("textb_4"), "four");
    EXPECT_EQ(view.text("size5"), "5");
    view.click("cb_1");
    EXPECT_EQ(form.result(),
              "<body>\n"
              "<form name=\"form\" method=\"post\" action=\"\">\n"
              "<input type = \"hidden\" NAME = \"recipient\" VALUE = \"\">\n"
              "<input type = \"hidden\" name = \"returnurl\" value =\"\">\n"
              "<input type = \"hidden\" NAME = \"subject\"   VALUE = \"type your comments here\">\n"
              "<input type = \"hidden\" NAME = \"content\"   VALUE = \" \"><br><input type=\"text\" size=1 "
              "name=\"one\"><br>\n"
              "<br><input type=\"text\" size=2 name=\"two\"><br>\n"
              "<br><input type=\"text\" size=3 name=\"three\"><br>\n"
              "<input type=\"submit\" name=\"submit\" value=\"Submit\" width=\"100\"><input type=\"reset\" "
              "value=\"Reset\" width=\"100\">\n"
              "</form>\n"
              "</body>");

    // The next opening starts over: one field, Post, no validation, empty boxes.
    view.open();
    // Clicking optb_1 and then optb_2 shows the two are exclusive. The reopened dialog must then
    // give the same output as the first table case when Enter is pressed.
    view.click("optb_1");
    view.click("optb_2");
    EXPECT_FALSE(view.isChecked("optb_1"));
    EXPECT_EQ(view.text("textb_1"), "");
    EXPECT_FALSE(view.isEnabled("textb_2"));
    view.pressEnter();
    EXPECT_EQ(
        form.result(),
        "<body>\n"
        "<form name=\"form\" method=\"post\" action=\"\">\n"
        "<input type = \"hidden\" NAME = \"recipient\" VALUE = \"\">\n"
        "<input type = \"hidden\" name = \"returnurl\" value =\"\">\n"
        "<input type = \"hidden\" NAME = \"subject\"   VALUE = \"type your comments here\">\n"
        "<input type = \"hidden\" NAME = \"content\"   VALUE = \" \"><br><input type=\"text\" size= name=\"\"><br>\n"
        "<input type=\"submit\" name=\"submit\" value=\"Submit\" width=\"100\"><input type=\"reset\" value=\"Reset\" "
        "width=\"100\">\n"
        "</form>\n"
        "</body>");
}

TEST(Mailform, CancelEscapeAndTheCloseBoxAfterAnEarlierOkLeaveNoResult) {
    // A temporary Mailform only supplies the ways out; each way gets its own form.
    for (const auto way : testing::waysOut(Mailform())) {
        SCOPED_TRACE(testing::nameOf(way));
        Mailform form;
        FakeFormView view(form);
        view.open();
        view.type("textb_1", "name");
        view.click("cb_1");
        ASSERT_FALSE(form.result().empty());

        view.open();
        // Index 7 means eight fields, which enables textb_8 before it is typed into; these edits
        // must be lost on leaving.
        view.select("combo_num", 7);
        view.type("textb_8", "last");
        testing::leave(view, form, way);
        EXPECT_EQ(form.result(), "");
        EXPECT_EQ(view.endResult(), forms::EndCode::Cancel);
    }
}

}  // namespace
}  // namespace tessalin::wizards
