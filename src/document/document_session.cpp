/*
 * Carries the main window's one document through new, open, load, save and recovery. The new and
 * open commands first settle unsaved edits through AskSaveChanges, then consult the settings store
 * and the recent list, then drive the editor through DocumentHost. Loading and saving split on
 * isRichTextPath: names ending in ".rtf" go through the RTF codec, and all others through
 * TextFileCodec with the remembered TextFileFormat. After the document changes, the caption and
 * status are refreshed and the listeners are told as each case calls for: changesSettled for saved
 * or discarded edits, and fileAgrees for the file now on disk.
 */
#include "document/document_session.h"

#include <filesystem>
#include <system_error>

#include "document/document_skeleton.h"
#include "document/formatted_text.h"
#include "document/product_texts.h"
#include "document/recent_file_list.h"
#include "document/rich_text.h"
#include "document/rtf/rtf_codec.h"

namespace tessalin::document {

namespace {

// The path given to every new document, so its caption reads "Untitled - " followed by the title
// until Save As names it.
constexpr std::string_view untitledName = "Untitled";

// Shared by the Open dialog and Save As; Save As also defaults to the "htm" suffix.
std::vector<forms::FileFilter> documentFilters() {
    return {{"HTM Files (*.htm)", "*.htm"}, {"HTML Files (*.html)", "*.html"}, {"Text Files (*.txt)", "*.txt"}};
}

std::vector<forms::FileFilter> templateFilters() {
    return {{"Templates (*.tmpl)", "*.tmpl"}};
}

// Only the exact lower-case extension is rich text; "x.RTF" is edited as plain text like any other name.
bool isRichTextPath(std::string_view path) {
    return path.ends_with(".rtf");
}

// Only the last path component, used in the caption and the save prompts; "Untitled" comes back
// unchanged.
std::string nameWithExtension(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// An empty or already absolute path is returned as it is, and so is the given path if
// std::filesystem::absolute fails, so the result is never empty for a non-empty input.
std::string fullPathOf(const std::string& path) {
    std::filesystem::path given(path);
    if (path.empty() || given.is_absolute()) {
        return path;
    }
    std::error_code error;
    auto absolute = std::filesystem::absolute(given, error);
    return error ? path : absolute.string();
}

std::string quoted(std::string_view before, const std::string& path, std::string_view after) {
    return std::string(before) + "\"" + path + "\"" + std::string(after);
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& items) {
    // No items give an empty string and one item gives just that item; the separator goes before
    // each item after the first, and it is " and " only before the last.
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        out += i == 0 ? "" : (i + 1 == items.size() ? " and " : ", ");
        out += items[i];
    }
    return out;
}

// 67108864 as "67,108,864".
std::string withThousands(std::uint64_t number) {
    std::string digits = std::to_string(number);
    // Commas go in from the right every three digits: "67108864" becomes "67108,864" at position
    // 5, then "67,108,864" at position 2, and the loop stops once three or fewer digits remain in
    // front.
    for (std::size_t at = digits.size(); at > 3; at -= 3) {
        digits.insert(at - 3, ",");
    }
    return digits;
}

// Why a file whose text the editor would change is not opened.
std::string unkeptText(DecodeProblem problem) {
    // None never reaches here because LoadDocument checks for it first; it shares the NulByte text
    // below only so that the switch covers every value.
    constexpr std::string_view unchanged = " The file was not opened, so that saving cannot change it.";
    switch (problem) {
        case DecodeProblem::Utf16WithoutMark:
            return "It is UTF-16 text without a byte order mark, which this editor cannot keep (it keeps UTF-16 "
                   "files that begin with one)." +
                   std::string(unchanged);
        case DecodeProblem::Utf32: return "It is UTF-32 text, which this editor cannot keep." + std::string(unchanged);
        case DecodeProblem::EditorUnsafe:
            return "It holds Unicode line or paragraph separators (or U+FDD0, U+FDD1), which this editor cannot "
                   "keep." +
                   std::string(unchanged);
        case DecodeProblem::NulByte:
        case DecodeProblem::None: break;
    }
    return "It holds binary data (NUL bytes), which this editor cannot keep." + std::string(unchanged);
}

}  // namespace

// The title starts as applicationTitle, and startUp sets it again.
DocumentSession::DocumentSession(Services services) : services(services), title(applicationTitle) {}

void DocumentSession::startUp() {
    // The batch lives until startUp returns, so it covers every settings read below, including
    // those made by loadRecentFileMenu.
    forms::SettingsBatch batch(services.settings);
    if (!services.settings.keyExists()) {
        services.settings.createKey();
    }
    title = std::string(applicationTitle);
    // Nothing is modified yet, so this shows no prompt. It resets the path, the format and the
    // listeners before the skeleton replaces the empty text.
    NewBlankDocument();
    loadRecentFileMenu();
    auto& settings = services.settings;
    skeletonText = DocumentSkeleton::build(SkeletonVariant::StartUp, settings.value("Author"),
                                           settings.value("Company"), settings.value("Stamp"), services.clock.today());
    // setEditorText raises no textChanged, so the start-up skeleton leaves the document unmodified
    // and closing shows no prompt.
    services.host.setEditorText(skeletonText);
    services.host.focusEditor();
}

// No discards the edits and reports them settled. Yes proceeds only if the save succeeds, so a
// cancelled Save As or a failed write also stops. Cancel or any other answer stops.
bool DocumentSession::AskSaveChanges() {
    const auto answer = services.messages.show(title, quoted("Save changes to ", nameWithExtension(path), "?"),
                                               forms::MessageIcon::Warning, forms::MessageButtons::YesNoCancel);
    switch (answer) {
        case forms::MessageAnswer::No: changesSettled(); return true;
        case forms::MessageAnswer::Yes: return SaveDocument();
        default: return false;
    }
}

// Unlike AskSaveChanges, No here does not call changesSettled: the edits stay in the editor and
// the program is handed the file as last saved.
bool DocumentSession::askSaveBeforeLaunch() {
    if (!isModified) {
        return true;
    }
    const auto answer = services.messages.show(
        title,
        quoted("You have made changes to ", nameWithExtension(path), ".\nWould you like to save the changes now?"),
        forms::MessageIcon::Warning, forms::MessageButtons::YesNoCancel);
    switch (answer) {
        case forms::MessageAnswer::No: return true;
        case forms::MessageAnswer::Yes: return SaveDocument();
        default: return false;
    }
}

// Returns false only when the save prompt stops it, and then nothing has changed. The format reset
// makes the next save use the default TextFileFormat, and fileAgrees("") tells the listener that
// the document has no file.
bool DocumentSession::startNewBlank() {
    if (isModified && !AskSaveChanges()) {
        return false;
    }
    services.host.setEditorText("");
    isModified = false;
    path = std::string(untitledName);
    isUntitled = true;
    format = TextFileFormat{};
    refreshCaption();
    services.host.updateStatus();
    changesSettled();
    fileAgrees("");
    return true;
}

void DocumentSession::NewBlankDocument() {
    startNewBlank();
}

// A refused save prompt leaves the current document in place. Otherwise the blank document gets
// the HTML skeleton, still unmodified because setEditorText raises no textChanged.
void DocumentSession::NewHtmlDocument() {
    if (!startNewBlank()) {
        return;
    }
    auto& settings = services.settings;
    forms::SettingsBatch batch(settings);
    skeletonText = DocumentSkeleton::build(SkeletonVariant::NewHtml, settings.value("Author"),
                                           settings.value("Company"), settings.value("Stamp"), services.clock.today());
    services.host.setEditorText(skeletonText);
    services.host.focusEditor();
}

void DocumentSession::OpenDocument() {
    openWithDialog("Lastfile", false);
}

void DocumentSession::OpenTemplate() {
    openWithDialog("LastTemplate", true);
}

// lastValueName picks the setting that holds the path first offered in the dialog and later stores
// the chosen file: "Lastfile" for documents and "LastTemplate" for templates. The recent list is
// read again so that recordFile merges with what is stored now.
void DocumentSession::openWithDialog(std::string_view lastValueName, bool templates) {
    if (isModified && !AskSaveChanges()) {
        return;
    }
    {
        auto& settings = services.settings;
        forms::SettingsBatch batch(settings);
        if (!settings.keyExists()) {
            settings.createKey();
        }
        lastFileValue = settings.value(lastValueName);
        recent = RecentFileList::read(settings);
    }

    offeredPath = lastFileValue;
    forms::FileDialogRequest request;
    request.title = templates ? "Open Template" : "Open";
    request.initialPath = offeredPath;
    request.filters = templates ? templateFilters() : documentFilters();
    const auto answer = services.host.chooseFileToOpen(request);
    if (!answer.confirmed) {
        return;
    }
    // The choice is recorded as recent before it is loaded, so a file that then fails to load
    // still appears in the recent list and is offered by the next dialog.
    offeredPath = answer.path;
    lastFileValue = fullPathOf(answer.path);
    recordFile(lastFileValue, lastValueName);
    LoadDocument(answer.path);
}

// On any refusal or failure it shows an error and returns false, leaving the current document, its
// path and its modified state untouched. On success the document is unmodified and named filePath.
bool DocumentSession::LoadDocument(const std::string& filePath) {
    const auto size = services.files.fileSize(filePath);
    // textLimit is 67,108,864 bytes. A size that cannot be read (nullopt) does not refuse the
    // file; readAll is then left to succeed or fail.
    if (size && *size > textLimit) {
        showError("This file is too big to be opened by " + title, "It holds " + withThousands(*size) +
                                                                       " bytes; the editor opens files of up to " +
                                                                       withThousands(textLimit) + " bytes (64 MiB).");
        return false;
    }
    auto bytes = services.files.readAll(filePath);
    if (!bytes) {
        showError(quoted("Error loading ", filePath, ""), services.files.failureReason());
        return false;
    }
    if (isRichTextPath(filePath)) {
        const auto rich = services.rtf.read(*bytes);
        if (!rich) {
            showError(quoted("Error loading ", filePath, ""),
                      "Its name ends in \".rtf\", but it is not rich text that this editor can read.");
            return false;
        }
        services.host.setEditorRichText(*rich);
        // A rich text document has no text file format; the default is kept so that a later switch
        // to a plain-text name starts fresh.
        format = TextFileFormat{};
        // unkept names what the reader dropped, joined by listed() into one notice. The load still
        // goes ahead.
        if (!rich->unkept.empty()) {
            services.messages.show(title,
                                   quoted("", filePath,
                                          " holds " + listed(rich->unkept) +
                                              " that this editor cannot show or keep. Saving the file will remove "
                                              "them; use Save As to keep the original."),
                                   forms::MessageIcon::Information, forms::MessageButtons::Ok);
        }
    } else {
        auto decoded = TextFileCodec::decode(*bytes);
        bytes.reset();  // the file's bytes are not needed once decoded: keep the peak of a big load down
        if (decoded.problem != DecodeProblem::None) {
            // Opening would already change the text (the editor cannot hold these characters), and a
            // later save would write the changed text over the file.
            showError(quoted("Error loading ", filePath, ""), unkeptText(decoded.problem));
            return false;
        }
        services.host.setEditorText(decoded.text);
        format = std::move(decoded.format);
    }
    // The common end of both branches: the new document is unmodified, under its own name, and its
    // file is reported as agreeing with the editor.
    isModified = false;
    path = filePath;
    isUntitled = false;
    refreshCaption();
    services.host.updateStatus();
    changesSettled();
    fileAgrees(filePath);
    return true;
}

// Writes the editor's content only. It leaves isModified, the path and the caption to the caller,
// and on failure it leaves the reason in whyNotSaved for the caller's error box.
bool DocumentSession::writeDocument(const std::string& target) {
    whyNotSaved.clear();
    if (isRichTextPath(target)) {
        const auto rich = services.host.editorFormattedText();
        if (!rich) {
            whyNotSaved = "The editor's text could not be turned into rich text.";
            return false;
        }
        // writeAtomic's result alone decides success; on failure the file system's reason is kept.
        if (!services.files.writeAtomic(target, services.rtf.write(*rich))) {
            whyNotSaved = services.files.failureReason();
            return false;
        }
        fileAgrees(target);
        return true;
    }
    // Encoded straight from the editor's own text: the bytes written are the only copy a save makes.
    auto encoded = TextFileCodec::encode([this](const Utf16Piece& piece) { services.host.editorTextPieces(piece); },
                                         services.host.editorTextUnits(), format);
    if (!services.files.writeAtomic(target, encoded.bytes)) {
        whyNotSaved = services.files.failureReason();
        return false;
    }
    // Before anything else can run (the message below waits for the user): the file is ours as written.
    fileAgrees(target);
    // The codec's resulting format, which may have switched to UTF-8, becomes the document's
    // format, so later saves keep the encoding that was just written.
    format = std::move(encoded.format);
    if (encoded.switchedToUtf8) {
        services.messages.show(title,
                               quoted("", target,
                                      " holds characters that windows-1252 cannot store, so it was saved as "
                                      "UTF-8 and nothing was lost"),
                               forms::MessageIcon::Information, forms::MessageButtons::Ok);
    }
    return true;
}

// Untitled documents go through Save As, including its dialog.
bool DocumentSession::SaveDocument() {
    if (isUntitled) {
        return SaveDocumentAs();
    }
    // The check runs only when one is set; a refusal fails the save without an error box.
    if (overwriteCheck && !overwriteCheck(path)) {
        return false;
    }
    if (!writeDocument(path)) {
        showError(quoted("Error saving ", path, ""), whyNotSaved);
        return false;
    }
    // The "Lastfile" setting is updated, but the recent list is not, since the document's path was
    // recorded when it was opened or first saved.
    isModified = false;
    lastFileValue = fullPathOf(path);
    auto& settings = services.settings;
    forms::SettingsBatch batch(settings);
    settings.setDefaultValue(RecentFileList::defaultKeyValue);
    settings.setValue("Lastfile", lastFileValue);
    settings.save();
    services.host.updateStatus();
    changesSettled();
    return true;
}

bool DocumentSession::SaveDocumentAs() {
    forms::FileDialogRequest request;
    request.title = "Save As";
    request.defaultSuffix = "htm";
    // offeredPath is the path last opened, chosen or named on the command line, or empty before
    // any of these, which starts the dialog in the home folder.
    request.initialPath = offeredPath;
    request.filters = documentFilters();
    const auto answer = services.host.chooseFileToSave(request);
    if (!answer.confirmed) {
        return false;
    }
    std::string chosen = answer.path;
    // A name without an extension gets ".htm", so "notes" is saved as "notes.htm". "notes.txt" and
    // "notes.rtf" keep theirs, and the latter is written as rich text.
    if (!std::filesystem::path(chosen).has_extension()) {
        chosen += ".htm";
    }
    if (!writeDocument(chosen)) {
        showError(quoted("Error saving ", chosen, ""), whyNotSaved);
        return false;
    }
    // Only a successful write renames the document; a failed one leaves the old name, the dialog
    // path and the modified state as they were.
    isModified = false;
    path = chosen;
    isUntitled = false;
    refreshCaption();
    offeredPath = chosen;
    lastFileValue = fullPathOf(chosen);
    recordFile(lastFileValue, "Lastfile");
    services.host.updateStatus();
    changesSettled();
    return true;
}

void DocumentSession::reopenRecentFile(int n) {
    // The range check comes before the prompt, so an n outside 1 to 6 shows nothing and changes
    // nothing.
    if (n < 1 || n > 6 || (isModified && !AskSaveChanges())) {
        return;
    }
    {
        auto& settings = services.settings;
        forms::SettingsBatch batch(settings);
        if (!settings.keyExists()) {
            settings.createKey();
        }
        // Only the chosen slot is read again, from the setting "LastFile" followed by n (e.g.
        // "LastFile3"). The reopened file is loaded without being recorded again.
        recent[n - 1] = settings.value("LastFile" + std::to_string(n));
    }
    // The slot's path is offered by the next dialog even if it fails to load.
    offeredPath = recent[n - 1];
    LoadDocument(recent[n - 1]);
}

// Follows openWithDialog without the dialog: prompt, read the recent list, record the file under
// "Lastfile", then load it.
void DocumentSession::openFile(const std::string& filePath) {
    if (isModified && !AskSaveChanges()) {
        return;
    }
    auto& settings = services.settings;
    if (!settings.keyExists()) {
        settings.createKey();
    }
    recent = RecentFileList::read(settings);
    offeredPath = filePath;
    lastFileValue = fullPathOf(filePath);
    recordFile(lastFileValue, "Lastfile");
    LoadDocument(filePath);
}

// A missing file becomes an unmodified empty document that is not untitled, so the first Save
// writes straight to filePath without a dialog. fileAgrees names that path even though no file
// exists there yet.
void DocumentSession::startWithFile(const std::string& filePath) {
    if (services.files.exists(filePath)) {
        openFile(filePath);
        return;
    }
    if (!startNewBlank()) {
        return;
    }
    // These overwrite what startNewBlank set, after it has already reported the document as having
    // no file.
    path = filePath;
    isUntitled = false;
    offeredPath = filePath;
    refreshCaption();
    fileAgrees(filePath);
}

// The format is stored only for plain text, matching LoadDocument, which never uses one for rich
// text.
RecoveryRecord DocumentSession::recoveryRecordWithoutContent() const {
    RecoveryRecord record;
    record.path = path;
    record.untitled = isUntitled;
    record.richText = isRichTextPath(path);
    if (!record.richText) {
        record.format = format;
    }
    return record;
}

// Rich text is stored as the RTF bytes a save would write. If the editor's formatted text cannot
// be had, the content stays empty.
RecoveryRecord DocumentSession::recoveryRecord() const {
    RecoveryRecord record = recoveryRecordWithoutContent();
    if (record.richText) {
        if (const auto rich = services.host.editorFormattedText()) {
            record.content = services.rtf.write(*rich);
        }
    } else {
        record.content = services.host.editorText();
    }
    return record;
}

// An RTF record that does not parse returns false before anything changes. Otherwise the document
// comes back modified under its old name, and changesSettled is not called, since the recovered
// edits are still unsaved.
bool DocumentSession::restoreRecovered(const RecoveryRecord& record) {
    if (record.richText) {
        const auto rich = services.rtf.read(record.content);
        if (!rich) {
            return false;
        }
        services.host.setEditorRichText(*rich);
        format = TextFileFormat{};
    } else {
        services.host.setEditorText(record.content);
        format = record.format;
    }
    path = record.path;
    isUntitled = record.untitled;
    isModified = true;
    refreshCaption();
    // An untitled record reports no file, just as a new document does.
    fileAgrees(isUntitled ? std::string() : path);
    services.host.updateStatus();
    return true;
}

// An unmodified document closes at once; otherwise the save prompt's answer decides.
bool DocumentSession::requestClose() {
    return !isModified || AskSaveChanges();
}

// Called only for the user's edits, since setEditorText and setEditorRichText raise no change.
void DocumentSession::textChanged() {
    isModified = true;
    services.host.updateStatus();
}

// For "/docs/a.htm" this gives "a.htm - " followed by the title.
std::string DocumentSession::caption() const {
    return nameWithExtension(path) + " - " + title;
}

// RecentFileList::record writes the new list into the settings inside the batch; the menu is
// relabelled after the batch ends.
void DocumentSession::recordFile(const std::string& fullPath, std::string_view lastValueName) {
    {
        forms::SettingsBatch batch(services.settings);
        recent = RecentFileList::record(services.settings, fullPath, lastValueName, recent);
    }
    services.host.setRecentFileLabels(RecentFileList::menuLabels(recent));
}

void DocumentSession::loadRecentFileMenu() {
    recent = RecentFileList::read(services.settings);
    services.host.setRecentFileLabels(RecentFileList::menuLabels(recent));
}

bool DocumentSession::richText() const {
    return isRichTextPath(path);
}

void DocumentSession::refreshCaption() {
    services.host.setCaption(caption());
}

// Both notifiers do nothing while no listener is set.
void DocumentSession::changesSettled() {
    if (settledListener) {
        settledListener();
    }
}

void DocumentSession::fileAgrees(const std::string& filePath) {
    if (fileListener) {
        fileListener(filePath);
    }
}

// Every error uses the application title and a single OK button, with details shown under the
// message.
void DocumentSession::showError(std::string_view text, std::string_view details) {
    services.messages.showWithDetails(title, text, details, forms::MessageIcon::Error, forms::MessageButtons::Ok);
}

}  // namespace tessalin::document
