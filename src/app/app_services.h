#pragma once

#include "document/clock.h"
#include "document/file_system.h"
#include "document/rtf/rtf_codec.h"
#include "document/settings_key_store.h"
#include "forms/services.h"

namespace tessalin::app {

// The file dialogs of the main window: the shared open/save dialog and the choosers the wizards use.
class FileDialogs : public forms::FileChooser {
public:
    virtual forms::FileDialogAnswer chooseFileToSave(const forms::FileDialogRequest& request) = 0;
};

// Everything the main window reaches outside itself. The program passes the real ones; tests pass fakes
// for the parts that would wait for a person (message boxes, file dialogs) or touch the world.
struct AppServices {
    document::SettingsKeyStore& settings;
    forms::MessageBox& messages;
    FileDialogs& dialogs;
    forms::Launcher& launcher;
    document::FileSystem& files;
    document::Clock& clock;
    document::RtfCodec& rtf;
};

}  // namespace tessalin::app
