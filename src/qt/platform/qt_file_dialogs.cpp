#include "qt/platform/qt_file_dialogs.h"
#include "qt/strings.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QSortFilterProxyModel>
#include <QStringList>

#include <filesystem>

namespace tessalin::qt {

namespace {

// The "Programs" filter of a program chooser: folders and executable files only. Name patterns cannot say
// "executable", and the dialog's own QDir::Executable filter hides every file, so the dialog's model is
// filtered here; the second filter shows everything.
class ProgramFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setProgramsOnly(bool only) {
        if (programsOnly != only) {
            programsOnly = only;
            invalidateFilter();
        }
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        if (!programsOnly) {
            return true;
        }
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (files == nullptr) {
            return true;
        }
        const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        return info.isDir() || info.isExecutable();
    }

private:
    bool programsOnly = true;
};

QString dialogFilter(const forms::FileFilter& filter) {
    return QStringLiteral("%1 (%2)").arg(toQString(filter.description).section(QLatin1Char('('), 0, 0).trimmed(),
                                         toQString(filter.pattern).replace(QLatin1Char(';'), QLatin1Char(' ')));
}

}  // namespace

QString QtFileDialogs::startFolder(const QString& initialPath, const QString& home) {
    if (initialPath.isEmpty()) {
        return home;
    }
    const QFileInfo info(initialPath);
    if (info.isDir()) {
        return info.absoluteFilePath();
    }
    QString folder = info.absolutePath();
    for (;;) {
        if (QFileInfo(folder).isDir()) {
            return folder;
        }
        const QString above = QFileInfo(folder).absolutePath();
        if (above == folder) {
            return home;
        }
        folder = above;
    }
}

forms::FileDialogAnswer QtFileDialogs::open(const forms::FileDialogRequest& request) {
    return run(request, false);
}

forms::FileDialogAnswer QtFileDialogs::save(const forms::FileDialogRequest& request) {
    return run(request, true);
}

forms::FileDialogAnswer QtFileDialogs::run(const forms::FileDialogRequest& request, bool saving) {
    QFileDialog dialog(owner);
    dialog.setWindowTitle(toQString(request.title));
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !saving);
    // The dialog appends the suffix before it checks for an existing file, so the overwrite question is
    // asked about the name that will really be written.
    dialog.setDefaultSuffix(toQString(request.defaultSuffix));
    if (!request.confirmLabel.empty()) {
        dialog.setLabelText(QFileDialog::Accept, toQString(request.confirmLabel));
    }
    QStringList filters;
    ProgramFilter* programs = nullptr;
    if (request.programs) {
        // Our own model filter only works in Qt's own dialog.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        programs = new ProgramFilter(&dialog);
        dialog.setProxyModel(programs);
        filters << QFileDialog::tr("Programs (*)");
    }
    for (const auto& filter : request.filters) {
        filters << dialogFilter(filter);
    }
    if (request.programs) {
        filters << QFileDialog::tr("All files (*)");
    }
    dialog.setNameFilters(filters);
    if (programs != nullptr) {
        const QString programFilter = filters.constFirst();
        QObject::connect(
            &dialog, &QFileDialog::filterSelected, programs,
            [programs, programFilter](const QString& chosen) { programs->setProgramsOnly(chosen == programFilter); });
    }

    const QString initial = pathToQString(request.initialPath);
    const QString folder = startFolder(initial, QDir::homePath());
    dialog.setDirectory(folder);
    const QFileInfo info(initial);
    if (!initial.isEmpty() && !info.isDir() && info.absolutePath() == folder) {
        dialog.selectFile(info.fileName());
    }

    while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const std::string chosen = pathToBytes(dialog.selectedFiles().constFirst());
        if (!saving || request.defaultSuffix.empty() || std::filesystem::path(chosen).has_extension()) {
            return {true, chosen};
        }
        // A desktop's own dialog may answer the name as typed and leave the suffix to us; the file that
        // will be written is then another one, and the user must be asked about that one.
        const std::string written = chosen + "." + request.defaultSuffix;
        if (!std::filesystem::exists(std::filesystem::path(written))) {
            return {true, chosen};
        }
        const auto answer = QMessageBox::warning(
            &dialog, dialog.windowTitle(),
            QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(pathToQString(written)),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer == QMessageBox::Yes) {
            return {true, chosen};
        }
    }
    // A cancelled dialog answers the path it stood on.
    const QString stoodOn =
        dialog.selectedFiles().isEmpty() ? dialog.directory().absolutePath() : dialog.selectedFiles().constFirst();
    return {false, pathToBytes(stoodOn)};
}

}  // namespace tessalin::qt
