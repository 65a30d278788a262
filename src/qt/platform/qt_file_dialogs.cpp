#include "qt/platform/qt_file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace tessalin::qt {

forms::FileDialogAnswer QtFileDialogs::open(const forms::FileDialogRequest& request) {
    return run(request, false);
}

forms::FileDialogAnswer QtFileDialogs::save(const forms::FileDialogRequest& request) {
    return run(request, true);
}

forms::FileDialogAnswer QtFileDialogs::run(const forms::FileDialogRequest& request, bool saving) {
    QFileDialog dialog(owner);
    dialog.setWindowTitle(QString::fromStdString(request.title));
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !saving);
    if (!request.confirmLabel.empty()) {
        dialog.setLabelText(QFileDialog::Accept, QString::fromStdString(request.confirmLabel));
    }
    QStringList filters;
    if (request.programs) {
        dialog.setFilter(QDir::AllDirs | QDir::Files | QDir::Executable | QDir::NoDotAndDotDot);
        filters << QFileDialog::tr("Programs (*)");
    }
    for (const auto& filter : request.filters) {
        filters << QStringLiteral("%1 (%2)").arg(
            QString::fromStdString(filter.description).section(QLatin1Char('('), 0, 0).trimmed(),
            QString::fromStdString(filter.pattern).replace(QLatin1Char(';'), QLatin1Char(' ')));
    }
    if (request.programs) {
        filters << QFileDialog::tr("All files (*)");
    }
    dialog.setNameFilters(filters);

    QString initial = QString::fromStdString(request.initialPath);
    if (initial.isEmpty()) {
        initial = QDir::homePath();
    }
    const QFileInfo info(initial);
    if (info.isDir()) {
        dialog.setDirectory(initial);
    } else {
        dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }

    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        return {true, dialog.selectedFiles().constFirst().toStdString()};
    }
    // A cancelled dialog answers the path it stood on.
    const QString stoodOn =
        dialog.selectedFiles().isEmpty() ? dialog.directory().absolutePath() : dialog.selectedFiles().constFirst();
    return {false, stoodOn.toStdString()};
}

}  // namespace tessalin::qt
