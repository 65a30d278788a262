#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "document/clock.h"
#include "document/document_host.h"
#include "document/file_system.h"
#include "document/recovery_record.h"
#include "document/settings_key_store.h"
#include "document/text_file_codec.h"
#include "forms/services.h"

namespace tessalin::document {

class RtfCodec;

// The one document of the main window: its state, the save prompt, new, open, save, the caption, the
// recent-file list and close handling. Owned by the main window, which forwards its commands here and
// carries out what the session asks through DocumentHost.
class DocumentSession {
public:
    struct Services {
        DocumentHost& host;
        forms::MessageBox& messages;
        FileSystem& files;
        SettingsKeyStore& settings;
        Clock& clock;
        RtfCodec& rtf;
    };

    // Files larger than this many bytes are refused before they are read.
    static constexpr std::uint64_t textLimit = 64ull * 1024 * 1024;

    explicit DocumentSession(Services services);

    // The start-up sequence's document part: make sure the settings key exists, start an empty
    // document, load the recent-file menu, then put the start-up document into the editor.
    void startUp();

    // Proceed (true) or stop (false). Shows the save prompt; call only while modified.
    bool AskSaveChanges();
    // The save prompt before a program is handed the saved document: proceed (true) or stop (false). Asks only
    // while modified; No goes on with the document as last saved.
    bool askSaveBeforeLaunch();
    void NewBlankDocument();
    void NewHtmlDocument();
    void OpenDocument();
    void OpenTemplate();
    bool LoadDocument(const std::string& path);
    bool SaveDocument();
    bool SaveDocumentAs();
    // File > "Recent n", n from 1 to 6.
    void reopenRecentFile(int n);

    // Opens a file named outside the file dialog (a dropped file) as File > Open opens the chosen one:
    // the save prompt, then recorded as recent and loaded.
    void openFile(const std::string& filePath);
    // The file named on the command line: opened as openFile does; a file that does not exist yet
    // becomes an empty document under that name, which the first save creates.
    void startWithFile(const std::string& filePath);

    // The unsaved document as a recovery file keeps it, and putting it back: the recovered document is
    // modified, under its old name, and saves as the lost one would have.
    RecoveryRecord recoveryRecord() const;
    // The same without the content, for a keeper that copies the editor's text itself, a slice at a time,
    // and converts it as recoveryRecord() would off the editor's thread.
    RecoveryRecord recoveryRecordWithoutContent() const;
    bool restoreRecovered(const RecoveryRecord& record);
    // Told whenever the unsaved changes stop mattering: saved, discarded in the save prompt, or replaced
    // by a new or loaded document.
    void setChangesSettledListener(std::function<void()> listener) { settledListener = std::move(listener); }
    // Told the document's file whenever it is set, read or written, at once: from then on the file as it
    // is on disk is the one the document knows. An empty path: the document has no file (a new one).
    void setFileListener(std::function<void(const std::string& path)> listener) { fileListener = std::move(listener); }
    // Asked before Save writes over the document's own file; false stops the save, which then fails.
    void setOverwriteCheck(std::function<bool(const std::string& path)> check) { overwriteCheck = std::move(check); }

    // Close box, system menu or Exit: whether the window may close. A refusal changes nothing.
    bool requestClose();

    // The editor's text-changed notification.
    void textChanged();

    // "name.ext - appTitle".
    std::string caption() const;

    const std::string& documentPath() const { return path; }
    // Whether the document is rich text: its name ends in ".rtf", so its formats are part of it.
    bool richText() const;
    bool untitled() const { return isUntitled; }
    bool modified() const { return isModified; }
    const std::string& dialogPath() const { return offeredPath; }
    const std::string& lastFile() const { return lastFileValue; }
    const std::array<std::string, 6>& recentFiles() const { return recent; }
    const std::string& newDocumentText() const { return skeletonText; }
    const std::string& appTitle() const { return title; }
    const TextFileFormat& textFormat() const { return format; }

private:
    bool startNewBlank();
    void openWithDialog(std::string_view lastValueName, bool templates);
    bool writeDocument(const std::string& target);
    void recordFile(const std::string& fullPath, std::string_view lastValueName);
    void loadRecentFileMenu();
    void refreshCaption();
    // An error box: the message, and under it why.
    void showError(std::string_view text, std::string_view details = {});
    void changesSettled();
    void fileAgrees(const std::string& filePath);

    Services services;
    std::string path = "Untitled";
    bool isUntitled = true;
    bool isModified = false;
    std::string offeredPath;
    std::string lastFileValue;
    std::array<std::string, 6> recent;
    std::string skeletonText;
    std::string title;
    TextFileFormat format;
    std::string whyNotSaved;  // the reason the last writeDocument failed, for the user
    std::function<void()> settledListener;
    std::function<void(const std::string&)> fileListener;
    std::function<bool(const std::string&)> overwriteCheck;
};

}  // namespace tessalin::document
