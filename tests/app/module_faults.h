#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qt/late/late_module.h"
#include "qt/strings.h"
#include "support/fake_services.h"

namespace tessalin::testing {

// A late-loaded module broken one way, with words of the loader's reason for it.
struct ModuleFault {
    enum Kind { Missing, NotALibrary, AnotherModule } kind;
    const char* what;
    const char* reason;
};

inline std::vector<ModuleFault> moduleFaults() {
    return {{ModuleFault::Missing, "missing", "There is no such file."},
            {ModuleFault::NotALibrary, "not a library", "invalid ELF header"},
            {ModuleFault::AnotherModule, "another module's file", "It has no function tessalin_"}};
}

// Puts the fault into `folder` as the module `name` and returns the module's file there; `other` is a
// module of the build that is not `name`.
inline QString makeModuleFault(const ModuleFault& fault, const QString& folder, const QString& name,
                               const QString& other) {
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(QStringLiteral("lib%1.so").arg(name));
    if (fault.kind == ModuleFault::NotALibrary) {
        QFile text(file);
        if (text.open(QIODevice::WriteOnly)) {
            text.write("This is no library, only text long enough to be taken for the start of one.\n");
        }
    } else if (fault.kind == ModuleFault::AnotherModule) {
        QFile::copy(QDir(QStringLiteral(TESSALIN_MODULE_FOLDER)).filePath(QStringLiteral("lib%1.so").arg(other)), file);
    }
    return file;
}

// The one message a module that cannot be loaded gives: `feature` is not available, naming the module's file,
// then the loader's reason for `fault`.
inline void expectModuleMessage(const FakeMessageBox& messages, const char* feature, const QString& file,
                                const ModuleFault& fault) {
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, forms::MessageIcon::Error);
    const std::string opening =
        std::string(feature) + " is not available: the program file \"" + qt::toUtf8(file) + "\" cannot be loaded.\n";
    EXPECT_EQ(messages.shown[0].text.substr(0, opening.size()), opening);
    EXPECT_NE(messages.shown[0].text.find(fault.reason, opening.size()), std::string::npos) << messages.shown[0].text;
}

// Loads the modules from another folder while it lives, then from the build again.
class ModuleFolder {
public:
    explicit ModuleFolder(const QString& folder) { qt::LateModule::setFolder(folder); }
    ~ModuleFolder() { qt::LateModule::setFolder(QStringLiteral(TESSALIN_MODULE_FOLDER)); }
    ModuleFolder(const ModuleFolder&) = delete;
    ModuleFolder& operator=(const ModuleFolder&) = delete;
};

}  // namespace tessalin::testing
