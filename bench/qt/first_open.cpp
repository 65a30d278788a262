// What the user waits for the first time a run opens the help or the print dialog: from the click on
// Help > "Help topics" to the end of the help window's first paint (and, beside it, to the first page of
// its contents shown), and from the click on File > "Print" to the end of the print dialog's first paint.
// The first time is the one that loads what a run needs only then, so each figure comes from a fresh
// process: the program runs itself once per round and prints the median and the worst of the rounds.
// Usage: bench_first_open [rounds]   (on the offscreen platform unless QT_QPA_PLATFORM says otherwise)

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTest>
#include <QTextBrowser>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "bench_support.h"
#include "qt/editor/text_printer.h"
#include "qt/late/late_module.h"

namespace {

// Calls `painted` at the end of every paint of a widget of one window.
class PaintWatch : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        const bool handled = QApplication::notify(receiver, event);
        if (event->type() == QEvent::Paint && receiver->isWidgetType() && painted) {
            const QWidget* window = static_cast<QWidget*>(receiver)->window();
            if (window == watched || (watched == nullptr && window->objectName() == watchedName)) {
                painted();
            }
        }
        return handled;
    }

    QElapsedTimer clock;
    QWidget* watched = nullptr;
    QString watchedName;  // a window not made yet
    std::function<void()> painted;
};

PaintWatch* app() {
    return static_cast<PaintWatch*>(QApplication::instance());
}

// Events until `done` holds, for at most ten seconds from the click.
void waitFor(const std::function<bool()>& done) {
    while (!done() && app()->clock.elapsed() < 10000) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
}

// Opens the menu with a click and returns the item; the caller clicks it.
QAction* openMenu(tessalin::app::Form1& window, const QString& title, const QString& item, QMenu** menu) {
    QMenuBar* bar = window.menuBar();
    for (QAction* top : bar->actions()) {
        if (top->text() == title) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
            QApplication::processEvents();
            *menu = top->menu();
            for (QAction* action : (*menu)->actions()) {
                if (action->text() == item) {
                    return action;
                }
            }
        }
    }
    std::fprintf(stderr, "no menu item %s\n", qPrintable(item));
    std::exit(2);
}

// One round in this process: prints "help-window first-page print-dialog" in milliseconds.
int child() {
    tessalin::bench::QuietWindow quiet;
    tessalin::app::Form1& window = *quiet.window;
    window.setHelpFiles(QStringLiteral(TESSALIN_HELP_COLLECTION), QString());
    quiet.show();
    QTest::qWait(300);  // settled: the start-up's late work is done

    QMenu* menu = nullptr;
    QAction* item = openMenu(window, QStringLiteral("&Help"), QStringLiteral("&Help topics"), &menu);
    double helpShown = -1;
    double pageShown = -1;
    app()->painted = [&] {
        const double now = tessalin::bench::msSince(app()->clock);
        helpShown = helpShown < 0 ? now : helpShown;
        auto* page = window.helpWindow()->findChild<QTextBrowser*>(QStringLiteral("helpPage"));
        if (pageShown < 0 && page != nullptr && !page->source().isEmpty()) {
            pageShown = now;
        }
    };
    app()->watchedName = QStringLiteral("helpWindow");
    app()->clock.start();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    if (window.helpWindow() == nullptr) {
        std::fprintf(stderr, "Help topics showed no help window\n");
        return 1;
    }
    waitFor([&] { return pageShown >= 0; });
    window.helpWindow()->hide();
    window.activateWindow();
    QTest::qWait(100);

    double printShown = -1;
    app()->painted = [&printShown] {
        printShown = printShown < 0 ? tessalin::bench::msSince(app()->clock) : printShown;
    };
    window.textPrinter().setDialogRunner([&printShown](auto& dialog) {
        app()->watched = &dialog;
        dialog.show();
        waitFor([&printShown] { return printShown >= 0; });
        dialog.hide();
        return int(QDialog::Rejected);
    });
    item = openMenu(window, QStringLiteral("&File"), QStringLiteral("&Print"), &menu);
    app()->watched = nullptr;
    app()->clock.start();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    std::printf("%.1f %.1f %.1f\n", helpShown, pageShown, printShown);
    return helpShown < 0 || printShown < 0 ? 1 : 0;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const bool isChild = argc > 1 && QByteArray(argv[1]) == "--round";
    PaintWatch application(argc, argv);
    tessalin::qt::LateModule::setFolder(QStringLiteral(TESSALIN_MODULE_FOLDER));
    if (isChild) {
        return child();
    }
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    std::vector<double> help, page, print;
    for (int round = 0; round < rounds; ++round) {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--round")});
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            std::fprintf(stderr, "round %d failed\n", round + 1);
            return 1;
        }
        const QStringList figures = QString::fromUtf8(process.readAllStandardOutput()).split(' ');
        help.push_back(figures.value(0).toDouble());
        page.push_back(figures.value(1).toDouble());
        print.push_back(figures.value(2).toDouble());
    }
    std::printf("First open in a fresh process, ms from the click on the menu item (median / worst of %d):\n", rounds);
    std::printf("  Help > Help topics to the help window painted: %7.1f / %7.1f\n", median(help),
                *std::max_element(help.begin(), help.end()));
    std::printf("  ... to the first page of its contents shown:   %7.1f / %7.1f\n", median(page),
                *std::max_element(page.begin(), page.end()));
    std::printf("  File > Print to the print dialog painted:      %7.1f / %7.1f\n", median(print),
                *std::max_element(print.begin(), print.end()));
    return 0;
}
