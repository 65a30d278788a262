#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessalin::forms {

// The settings store: string values under one key, names matched without regard to case.
// A missing value reads as "". Every write is kept (a missing key is created).
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::string value(std::string_view name) const = 0;
    virtual void setValue(std::string_view name, std::string_view value) = 0;
    // The key's unnamed value.
    virtual std::string defaultValue() const = 0;
    virtual void setDefaultValue(std::string_view value) = 0;

    // One operation's reads and writes: the outermost begin reads the store afresh, and what was written
    // in between reaches the store at once when the outermost end comes. Outside a batch every read is
    // fresh and every write is stored at once. Use SettingsBatch rather than calling these.
    virtual void beginBatch() = 0;
    virtual void endBatch() = 0;
};

// Holds a settings batch open for as long as it lives.
class SettingsBatch {
public:
    explicit SettingsBatch(SettingsStore& store) : store(store) { store.beginBatch(); }
    ~SettingsBatch() { store.endBatch(); }
    SettingsBatch(const SettingsBatch&) = delete;
    SettingsBatch& operator=(const SettingsBatch&) = delete;

private:
    SettingsStore& store;
};

// One entry of a file dialog's filter list, e.g. {"GIF Files (*.gif)", "*.gif"}.
struct FileFilter {
    std::string description;
    std::string pattern;
};

struct FileDialogRequest {
    std::string title;
    std::string confirmLabel;  // "" keeps the dialog's own label
    std::string initialPath;   // a folder, or a file whose folder is shown and whose name is preset
    std::vector<FileFilter> filters;
    bool programs = false;      // list executable files first (the desktop's stand-in for ".exe" filters)
    std::string defaultSuffix;  // save dialogs: added to a typed name without one ("htm"), before the overwrite check
};

// The answer of a file dialog: the chosen path on confirm, or the path it stood on when cancelled.
struct FileDialogAnswer {
    bool confirmed = false;
    std::string path;
};

class FileChooser {
public:
    virtual ~FileChooser() = default;
    virtual FileDialogAnswer chooseFileToOpen(const FileDialogRequest& request) = 0;
};

// How a start went: the process runs, or why it does not.
enum class LaunchResult {
    Started,
    NotFound,       // no such file, or no such program on the search path
    NotExecutable,  // the file exists but is a folder or may not be run
    FailedToStart,  // the system refused for another reason
};

// Starts a program as a separate process with an argument vector, no shell; never waits for it.
class Launcher {
public:
    virtual ~Launcher() = default;
    virtual LaunchResult start(const std::string& program, const std::vector<std::string>& arguments) = 0;
};

enum class MessageIcon { Information, Warning, Error, Question };
enum class MessageButtons { Ok, YesNo, YesNoCancel, OkCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual MessageAnswer show(std::string_view caption, std::string_view text, MessageIcon icon,
                               MessageButtons buttons) = 0;
    // The same box with `details` (why it happened, what to do) under the message in a smaller text. A box
    // that has no place for it shows it after the message.
    virtual MessageAnswer showWithDetails(std::string_view caption, std::string_view text, std::string_view details,
                                          MessageIcon icon, MessageButtons buttons) {
        return show(caption, details.empty() ? std::string(text) : std::string(text) + "\n\n" + std::string(details),
                    icon, buttons);
    }
};

}  // namespace tessalin::forms
