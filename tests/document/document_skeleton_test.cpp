/*
 * Checks that the text a document session produces at start-up and for a New HTML document begins
 * with a creation stamp only when the settings turn it on, and that the stamp's date reads as full
 * month, two-digit day and four-digit year. Each parameter fills an in-memory settings store,
 * builds a session from fakes, runs startUp and then NewHtmlDocument, and compares both the host's
 * editor text and the session's new-document text with the expected skeleton.
 */
#include <gtest/gtest.h>

#include "document/document_session.h"
#include "document/document_skeleton.h"
#include "document/memory_settings_store.h"
#include "document_fakes.h"
#include "support/fake_services.h"

namespace tessalin::document {
namespace {

using testing::FakeDocumentHost;

const std::string body =
    "<HTML>\n<head>\n<title> Your document title goes here </title>\n\n<!-- Your Meta information goes here -->\n\n"
    "<!-- Remember that JavaScript has to be between the head tags-->\n\n<body>\n\n"
    "<!-- the body of your document goes here between the body tags -->\n\n\n\n\n\n</body>\n</head>\n</HTML>\n\n"
    "<!-- End of document-->\n";
const std::string startUpSkeleton =
    "<!-- This document was generated with Tessalin Version 1.0 \nCopyright (c) 1998 Velloran. All rights reserved. "
    "-->\n" +
    body;
const std::string newHtmlSkeleton =
    "<!-- This document was generated with Tessalin Version 1.0 Copyright (c) 1998 Velloran. All rights reserved. "
    "-->\n" +
    body;

// A null stamp means no key is stored at all; otherwise author, company and stamp go in as given,
// and the two strings are the texts expected after start-up and after New HTML.
struct StampCase {
    const char* stamp;
    const char* author;
    const char* company;
    std::string startUpText;
    std::string newHtmlText;
};

class StampTest : public ::testing::TestWithParam<StampCase> {};

// Runs the real start-up and New HTML paths on a store holding the case's values.
TEST_P(StampTest, StartUpAndNewHtmlDocumentsBeginWithTheStampWhenItIsOn) {
    const StampCase& param = GetParam();
    FakeDocumentHost host;
    tessalin::testing::FakeMessageBox messages;
    tessalin::testing::FakeFileSystem files;
    tessalin::testing::FixedClock clock;
    tessalin::testing::FakeRtfCodec rtf;
    MemorySettingsStore settings;
    if (param.stamp) {
        settings.setValue("Author", param.author);
        settings.setValue("Company", param.company);
        settings.setValue("Stamp", param.stamp);
    }
    DocumentSession session({host, messages, files, settings, clock, rtf});
    host.session = &session;

    session.startUp();
    EXPECT_EQ(host.text, param.startUpText);
    EXPECT_EQ(session.newDocumentText(), param.startUpText);

    // Queues No as the answer to any message box the New HTML path shows, so the fake never runs
    // out of answers.
    messages.answers = {forms::MessageAnswer::No};
    session.NewHtmlDocument();
    EXPECT_EQ(host.text, param.newHtmlText);
    EXPECT_EQ(session.newDocumentText(), param.newHtmlText);
    // The two paths together are expected to focus the host twice.
    EXPECT_EQ(host.focusCount, 2);
}

// A missing, "no", empty or capitalised "Yes" stamp leaves the skeleton bare, so only lowercase
// "yes" adds the stamp. An empty company drops the Company part, while a company of two blanks
// counts as present and is kept untrimmed. An empty author still gives "created by .".
INSTANTIATE_TEST_SUITE_P(
    Settings, StampTest,
    ::testing::Values(
        StampCase{nullptr, "", "", startUpSkeleton, newHtmlSkeleton},
        StampCase{"no", "Page Author", "Sample Company", startUpSkeleton, newHtmlSkeleton},
        StampCase{"", "Page Author", "Sample Company", startUpSkeleton, newHtmlSkeleton},
        StampCase{"Yes", "Page Author", "Sample Company", startUpSkeleton, newHtmlSkeleton},
        StampCase{"yes", "Page Author", "",
                  "<!--This document was created by Page Author on March 07 2001 -->\n" + startUpSkeleton,
                  "<!--This document was created by Page Author on March 07 2001 -->\n" + newHtmlSkeleton},
        StampCase{"yes", "Page Author", "Sample Company",
                  "<!--This document was created by Page Author.\n Company : Sample Company on March 07 2001 -->\n" +
                      startUpSkeleton,
                  "<!--This document was created by Page Author. Company : Sample Company on March 07 2001 -->\n" +
                      newHtmlSkeleton},
        StampCase{"yes", "", "  ",
                  "<!--This document was created by .\n Company :    on March 07 2001 -->\n" + startUpSkeleton,
                  "<!--This document was created by . Company :    on March 07 2001 -->\n" + newHtmlSkeleton}));

TEST(StampDate, FullEnglishMonthTwoDigitDayFourDigitYear) {
    const std::pair<CalendarDate, std::string> cases[] = {
        {{2024, 1, 1}, "January 01 2024"},    {{1998, 2, 28}, "February 28 1998"},  {{2000, 5, 9}, "May 09 2000"},
        {{2001, 9, 10}, "September 10 2001"}, {{1999, 12, 31}, "December 31 1999"}, {{987, 6, 15}, "June 15 0987"},
    };
    // Single-digit days gain a leading zero (9 gives "09") and a three-digit year is padded to
    // four digits (987 gives "0987").
    for (const auto& [date, expected] : cases) {
        EXPECT_EQ(DocumentSkeleton::formatDate(date), expected);
    }
}

}  // namespace
}  // namespace tessalin::document
