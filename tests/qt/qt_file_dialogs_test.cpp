/*
 * Tests drive QtFileDialogs through real QFileDialog windows. Each test registers an onModal
 * callback before making the blocking open() or save() call. The callback then runs inside the
 * dialog's own event loop, finds child widgets by object name, reads what is shown and closes the
 * dialog so the call can return. listed reads folder entries through the dialog's proxy model, so
 * it sees only the rows the current filter lets through. startFolder is also checked directly
 * against a table of paths.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include "qt/platform/qt_file_dialogs.h"

namespace tessalin::qt {
namespace {

// Runs action on the next modal window of type T once it is shown (a modal already up of another type is
// passed over).
template <typename T>
void onModal(std::function<void(T*)> action) {
    // Heap-allocated and parentless so it outlives this call; it deletes itself through
    // deleteLater once a matching modal is found, and polls every 10 ms for as long as none
    // appears.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        // qobject_cast gives null when the active modal is of another type, such as a plain
        // QDialog, so that tick is skipped and polling goes on.
        auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
        if (modal != nullptr && modal->isVisible()) {
            // Stopped before action runs, because action may block in a nested modal; a
            // still-running timer would fire inside that loop and call action a second time.
            timer->stop();
            timer->deleteLater();
            action(modal);
        }
    });
    timer->start();
}

void writeFile(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions) {
    QFile file(path);
    // ASSERT_TRUE only returns from this helper, not from the calling test, though the failure is
    // still recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    ASSERT_TRUE(QFile::setPermissions(path, permissions));
}

// The names the dialog lists in folder, once its model has loaded them.
QStringList listed(QFileDialog* dialog, const QString& folder) {
    // Without a proxy there is no source model to reach, so a marker name is returned that fails
    // any comparison.
    auto* proxy = dialog->proxyModel();
    auto* files = qobject_cast<QFileSystemModel*>(proxy != nullptr ? proxy->sourceModel() : nullptr);
    if (files == nullptr) {
        return {QStringLiteral("<no file model>")};
    }
    // The folder's source index is mapped through the proxy, so rows the active name filter hides
    // are not counted.
    const QModelIndex root = proxy->mapFromSource(files->index(folder));
    QStringList names;
    // rowCount stays 0 until the file system model has loaded the folder, which is why callers
    // poll with qWaitFor.
    for (int row = 0; row < proxy->rowCount(root); ++row) {
        names << proxy->index(row, 0, root).data().toString();
    }
    // Sorted so results don't depend on model order, e.g. {"paint", "bin"} becomes {"bin",
    // "paint"}.
    names.sort();
    return names;
}

// Typing "page1" with defaultSuffix "htm" must raise the overwrite question for page1.htm, which
// is the name actually written.
TEST(QtFileDialogs, SaveAsksAboutTheNameWithTheSuffixThatWillBeWritten) {
    QTemporaryDir folder;
    const QString existing = folder.filePath("page1.htm");
    writeFile(existing, "old\n", QFile::ReadOwner | QFile::WriteOwner);

    forms::FileDialogRequest request;
    request.title = "Save As";
    request.initialPath = folder.path().toStdString();
    request.filters = {{"HTM Files (*.htm)", "*.htm"}};
    request.defaultSuffix = "htm";

    // The first round declines the overwrite and then escapes the dialog; the second accepts, so
    // save() returns the existing path.
    for (const auto button : {QMessageBox::No, QMessageBox::Yes}) {
        QString asked;
        onModal<QFileDialog>([&asked, button](QFileDialog* dialog) {
            // Registered before Return is pressed, so the polling is already under way when the
            // overwrite question opens inside the dialog.
            onModal<QMessageBox>([&asked, button, dialog](QMessageBox* box) {
                asked = box->text();
                box->button(button)->click();
                if (button == QMessageBox::No) {
                    // Still in the dialog after No: give up there.
                    QTimer::singleShot(0, dialog, [dialog] { QTest::keyClick(dialog, Qt::Key_Escape); });
                }
            });
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->clear();
            QTest::keyClicks(name, "page1");
            QTest::keyClick(name, Qt::Key_Return);
        });
        const auto answer = QtFileDialogs().save(request);
        EXPECT_EQ(asked, "page1.htm already exists.\nDo you want to replace it?");
        // After No the dialog is left with Escape, so confirmed is false; only Yes confirms.
        EXPECT_EQ(answer.confirmed, button == QMessageBox::Yes);
        if (button == QMessageBox::Yes) {
            EXPECT_EQ(answer.path, existing.toStdString());
        }
    }
}

// Under the Programs filter, notes.txt, which lacks the execute bit, is hidden, while the folder
// bin and the executable paint stay listed.
TEST(QtFileDialogs, ProgramChooserListsExecutablesFirstAndEverythingUnderItsSecondFilter) {
    QTemporaryDir folder;
    writeFile(folder.filePath("paint"), "#!/bin/sh\n", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    writeFile(folder.filePath("notes.txt"), "text\n", QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(QDir(folder.path()).mkdir("bin"));

    forms::FileDialogRequest request;
    request.title = "Set up an Image Editor";
    request.confirmLabel = "Select";
    request.initialPath = folder.path().toStdString();
    request.programs = true;

    QStringList programs;
    QStringList all;
    QStringList filters;
    onModal<QFileDialog>([&](QFileDialog* dialog) {
        filters = dialog->nameFilters();
        const QString path = folder.path();
        // Waits up to 5000 ms for the model to list two entries, bin and paint.
        EXPECT_TRUE(QTest::qWaitFor([&] { return listed(dialog, path).size() == 2; }, 5000));
        programs = listed(dialog, path);
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        // Key_Down on the type combo moves to the second filter, "All files (*)", after which
        // notes.txt must appear as a third entry.
        QTest::keyClick(types, Qt::Key_Down);
        EXPECT_TRUE(QTest::qWaitFor([&] { return listed(dialog, path).size() == 3; }, 5000));
        all = listed(dialog, path);
        // Rejecting the dialog lets open() return so the expectations below can run.
        dialog->reject();
    });
    QtFileDialogs().open(request);
    // Both filters carry the pattern "*", so hiding notes.txt under the first cannot come from the
    // name pattern alone.
    EXPECT_EQ(filters, (QStringList{"Programs (*)", "All files (*)"}));
    EXPECT_EQ(programs, (QStringList{"bin", "paint"}));
    EXPECT_EQ(all, (QStringList{"bin", "notes.txt", "paint"}));
}

TEST(QtFileDialogs, OwnedByTheMainWindowEvenWhenAWizardAsks) {
    QWidget mainWindow;
    // The wizard is modal while the request is made, yet the file dialog must take mainWindow as
    // its parent.
    QDialog wizard(&mainWindow);
    QtFileDialogs dialogs(&mainWindow);
    QWidget* owner = nullptr;
    // Queued on the wizard so it runs inside wizard.exec(); onModal then passes over the wizard,
    // which is not a QFileDialog.
    QTimer::singleShot(0, &wizard, [&] {
        onModal<QFileDialog>([&](QFileDialog* dialog) {
            owner = dialog->parentWidget();
            dialog->reject();
        });
        forms::FileDialogRequest request;
        request.title = "Image selection";
        dialogs.open(request);
        // Ends wizard.exec() so the test can check the owner.
        wizard.reject();
    });
    wizard.exec();
    EXPECT_EQ(owner, &mainWindow);
}

TEST(QtFileDialogs, StartsInTheNearestFolderThatStillExists) {
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath("site/pages"));
    const QString home = QDir::homePath();
    const QString site = folder.filePath("site");
    // Each pair maps an initial path to the expected folder: empty gives home, an existing folder
    // gives itself, and a file gives its folder. A missing chain climbs to the nearest existing
    // ancestor, e.g. site/gone/deeper/index.htm gives site, with "/" as the last resort.
    const std::pair<QString, QString> cases[] = {
        {"", home},
        {site + "/pages", site + "/pages"},
        {site + "/pages/index.htm", site + "/pages"},
        {site + "/gone/deeper/index.htm", site},
        {folder.filePath("gone.htm"), folder.path()},
        {"/no-such-folder-anywhere/x/index.htm", "/"},
    };
    for (const auto& [initial, expected] : cases) {
        EXPECT_EQ(QtFileDialogs::startFolder(initial, home), expected) << initial.toStdString();
    }

    // The dialog itself opens there.
    QString shown;
    onModal<QFileDialog>([&](QFileDialog* dialog) {
        shown = dialog->directory().absolutePath();
        dialog->reject();
    });
    forms::FileDialogRequest request;
    request.title = "Open";
    // site/gone does not exist, so the dialog must open in site.
    request.initialPath = (site + "/gone/index.htm").toStdString();
    QtFileDialogs().open(request);
    EXPECT_EQ(shown, site);
}

}  // namespace
}  // namespace tessalin::qt
