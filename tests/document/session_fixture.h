#pragma once

#include <gtest/gtest.h>

#include "document/document_session.h"
#include "document/memory_settings_store.h"
#include "document_fakes.h"
#include "support/fake_services.h"

namespace tessalin::testing {

// A session wired to fakes; the store already exists, as it does once start-up has run.
class SessionTest : public ::testing::Test {
protected:
    SessionTest() {
        host.session = &session;
        settings.createKey();
    }

    void openFile(const std::string& path) {
        host.openAnswers.push_back({true, path});
        session.OpenDocument();
    }
    void openTemplate(const std::string& path) {
        host.openAnswers.push_back({true, path});
        session.OpenTemplate();
    }
    bool saveAs(const std::string& path) {
        host.saveAnswers.push_back({true, path});
        return session.SaveDocumentAs();
    }
    // Loads a file as a clean, named document and forgets the messages and writes so far.
    void loadClean(const std::string& path, const std::string& bytes) {
        files.files[path] = bytes;
        ASSERT_TRUE(session.LoadDocument(path));
        messages.shown.clear();
    }
    void edit(const std::string& text) { host.setEditorText(text); }

    FakeDocumentHost host;
    FakeMessageBox messages;
    FakeFileSystem files;
    document::MemorySettingsStore settings;
    FixedClock clock;
    FakeRtfCodec rtf;
    document::DocumentSession session{{host, messages, files, settings, clock, rtf}};
};

}  // namespace tessalin::testing
