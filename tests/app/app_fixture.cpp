/*
 * Test fixture for the running main window. FakeFileDialogs records every request and answers from
 * a queue. AppTest builds the window on these services, shows it and pumps events. Its helpers
 * wait for background line counting, check that short timers die down, drive a drop-down with
 * keys, and act on the next modal dialog through a polling timer.
 */
#include "app_fixture.h"

#include "qt/editor/rich_edit.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace tessalin::testing {

// Each request is logged first. An empty queue answers as cancelled, with the request's own
// initial path. Otherwise the front answer is returned and removed, so each queued answer is used
// once.
forms::FileDialogAnswer FakeFileDialogs::chooseFileToOpen(const forms::FileDialogRequest& request) {
    requests.push_back(request);
    if (answers.empty()) {
        return {false, request.initialPath};
    }
    std::string answer = answers.front();
    answers.pop_front();
    return {true, answer};
}

// Save shares the open queue and log, so a test queues answers in the order the dialogs appear,
// whatever their kind.
forms::FileDialogAnswer FakeFileDialogs::chooseFileToSave(const forms::FileDialogRequest& request) {
    return chooseFileToOpen(request);
}

void AppTest::SetUp() {
    ASSERT_TRUE(folder.isValid());
    window = std::make_unique<app::Form1>(app::AppServices{settings, messages, dialogs, launcher, files, clock, rtf});
    window->resize(1000, 700);
    // startUp runs before show, so the first shown state already includes it.
    window->startUp();
    window->show();
    QApplication::processEvents();
}

void AppTest::TearDown() {
    window.reset();
}

QString AppTest::statusPane(int index) const {
    QApplication::processEvents();
    // A big or fresh text has its lines counted in the background; the pane follows once that is done.
    for (int tries = 0; window->editor()->countingLines() && tries < 2000; ++tries) {
        QTest::qWait(5);
    }
    QApplication::processEvents();
    // Panes are found by object name, for example statusPane2 for index 2.
    return window->findChild<QLabel*>(QStringLiteral("statusPane%1").arg(index))->text();
}

std::string AppTest::busyTimers() const {
    // Lists each timer of the window or any child that fires more often than every 500 ms, with
    // its class, name and interval.
    auto shortTimers = [this] {
        std::string found;
        QList<QObject*> objects = window->findChildren<QObject*>();
        objects.append(window.get());
        for (QObject* object : objects) {
            for (const auto& timer : QAbstractEventDispatcher::instance()->registeredTimers(object)) {
                if (timer.interval < 500) {
                    found += std::string(object->metaObject()->className()) + " \"" +
                             object->objectName().toStdString() + "\" every " + std::to_string(timer.interval) +
                             " ms; ";
                }
            }
        }
        return found;
    };
    QElapsedTimer waited;
    waited.start();
    std::string found;
    // Each pass handles pending events twenty times and then looks again. If timers remain, it
    // sleeps 10 ms and retries until two seconds have passed, then reports what is still running.
    do {
        for (int round = 0; round < 20; ++round) {
            QApplication::processEvents();
        }
        found = shortTimers();
        if (found.empty()) {
            return found;
        }
        QTest::qWait(10);
    } while (waited.elapsed() < 2000);
    return found;
}

void AppTest::pickFromList(QComboBox* list, int index) {
    QTest::mouseClick(list, Qt::LeftButton);
    QApplication::processEvents();
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(view->isVisible()) << "the list did not open";
    // The open list ignores a click that comes sooner than a double click would; keys are taken at once.
    QTest::keyClick(view, Qt::Key_Home);
    for (int i = 0; i < index; ++i) {
        QTest::keyClick(view, Qt::Key_Down);
    }
    QTest::keyClick(view, Qt::Key_Return);
    QApplication::processEvents();
}

// Must be called before the code that opens the dialog, because that call blocks until the dialog
// closes. Polling every 10 ms catches it once shown. The timer stops and deletes itself before
// running action, so a dialog the action opens is not handled again.
void AppTest::onNextModal(std::function<void(QWidget*)> action) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(modal);
        }
    });
    timer->start();
}

}  // namespace tessalin::testing
