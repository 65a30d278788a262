// Keys typed while the editor still works after a step, timed as a user feels them, beside a bare Qt window
// with a plain-text editor in the same run: a 10 MiB page and about 5 MiB of rich text.
//
// Each step (open, Undo of select all + Delete, a 1 MiB paste, and a key typed, after which the recovery copy
// is taken in the 2 s pause) is followed by keys typed at fixed moments after the step's first paint. A key's
// clock starts at the moment it was meant to be typed: it is sent when the main thread is free to take it, as
// a key from the window system is. The clock stops when the editor's paint that shows the key has ended.
// Beside it: the main thread's longest busy stretch (the longest time it spent on one event taken from the
// event loop, the probe keys themselves left out) from the end of the step's paint to 3 s after the step.
//
// Arguments: rounds (3), "page" or "rich" for one document only.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QThread>
#include <QTimer>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/recovery_keeper.h"
#include "bench_support.h"
#include "document/rtf/rtf_reader.h"
#include "document/rtf/rtf_writer.h"
#include "qt/editor/rich_edit.h"
#include "qt/editor/rich_text_bridge.h"

namespace {

using Nanoseconds = qint64;
constexpr Nanoseconds millisecond = 1000 * 1000;
constexpr Nanoseconds observed = 3000 * millisecond;

const char* eventName(QEvent::Type type) {
    switch (type) {
        case QEvent::Timer: return "timer";
        case QEvent::MetaCall: return "queued call";
        case QEvent::UpdateRequest: return "update request";
        case QEvent::Paint: return "paint";
        case QEvent::KeyPress: return "key press";
        case QEvent::LayoutRequest: return "layout request";
        case QEvent::Resize: return "resize";
        default: return "other event";
    }
}

// Watches every event the main thread takes from its event loop, and the paints of one viewport.
class Recorder {
public:
    Recorder() { clock.start(); }
    Nanoseconds now() const { return clock.nsecsElapsed(); }

    void watch(QWidget* viewport) {
        watched = viewport;
        stretches.clear();
        paintEnds.clear();
    }

    // The processor time the main thread has had, which a busy machine does not stretch.
    static Nanoseconds cpuNow() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<Nanoseconds>(now.tv_sec) * 1000 * millisecond + now.tv_nsec;
    }

    // Called around every event delivery; `depth` 0 is an event taken from the loop.
    void delivered(int depth, QObject* receiver, QEvent::Type type, Nanoseconds start, Nanoseconds end,
                   Nanoseconds cpu) {
        if (receiver == watched && type == QEvent::Paint) {
            paintEnds.push_back(end);
            if (onPaint) {
                auto call = std::move(onPaint);
                onPaint = nullptr;
                call(end);
            }
        }
        if (explain && depth > 0 && type == QEvent::Paint && end - start > 1000 * 1000) {
            std::printf("    paint %.1f ms: %s\n", static_cast<double>(end - start) / 1e6,
                        receiverAlive ? receiver->metaObject()->className() : "?");
        }
        if (depth == 0 && !probing) {
            stretches.push_back({start, end, cpu});
            if (explain && end - start > 4 * 1000 * 1000) {
                std::printf("  %.1f ms at %.0f ms: %s to a %s\n", static_cast<double>(end - start) / 1e6,
                            static_cast<double>(start) / 1e6, eventName(type),
                            receiverAlive ? receiver->metaObject()->className() : "?");
            }
        }
    }

    // The longest event delivery that started within [from, to), by the clock and in processor time.
    std::pair<double, double> longestMs(Nanoseconds from, Nanoseconds to) const {
        Nanoseconds longest = 0;
        Nanoseconds longestCpu = 0;
        for (const Stretch& each : stretches) {
            if (each.start >= from && each.start < to) {
                longest = std::max(longest, each.end - each.start);
                longestCpu = std::max(longestCpu, each.cpu);
            }
        }
        return {static_cast<double>(longest) / millisecond, static_cast<double>(longestCpu) / millisecond};
    }

    QElapsedTimer clock;
    bool explain = qEnvironmentVariableIsSet("TESSALIN_BENCH_EXPLAIN");  // print every event over 4 ms
    bool receiverAlive = true;
    QWidget* watched = nullptr;
    struct Stretch {
        Nanoseconds start;
        Nanoseconds end;
        Nanoseconds cpu;
    };
    std::vector<Stretch> stretches;
    std::vector<Nanoseconds> paintEnds;
    std::function<void(Nanoseconds)> onPaint;  // once, at the end of the next paint of the viewport
    bool probing = false;
};

Recorder* recorder = nullptr;

class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        const Nanoseconds start = recorder->now();
        const Nanoseconds cpuStart = Recorder::cpuNow();
        const int at = depth++;
        QPointer<QObject> alive(receiver);
        const bool handled = QApplication::notify(receiver, event);
        recorder->receiverAlive = !alive.isNull();
        --depth;
        recorder->delivered(at, receiver, type, start, recorder->now(), Recorder::cpuNow() - cpuStart);
        return handled;
    }

private:
    int depth = 0;
};

void press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &up);
}

void runFor(Nanoseconds duration) {
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(duration / millisecond), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Document {
    std::string name;
    std::string path;                   // the file the main window opens
    QString plain;                      // the bare window's text, for a page
    tessalin::document::RichText rich;  // the bare window's text, for rich text
    bool isRich = false;
};

// One side of the comparison.
struct Side {
    virtual ~Side() = default;
    virtual QPlainTextEdit* editor() = 0;
    virtual void open(const Document& document) = 0;
    // Waits until the window has no work left of its own.
    virtual void settle() { runFor(100 * millisecond); }
};

struct Bare : Side {
    QMainWindow main;
    QPlainTextEdit* edit = new QPlainTextEdit(&main);
    Bare() {
        main.setCentralWidget(edit);
        main.resize(1000, 700);
        main.show();
        QApplication::processEvents();
    }
    QPlainTextEdit* editor() override { return edit; }
    void open(const Document& document) override {
        if (document.isRich) {
            edit->setPlainText({});
            tessalin::qt::loadRichText(*edit->document(), document.rich);
        } else {
            QFile file(QString::fromStdString(document.path));
            file.open(QIODevice::ReadOnly);
            edit->setPlainText(QString::fromUtf8(file.readAll()));
        }
    }
};

struct Ours : Side {
    tessalin::bench::QuietWindow quiet;
    QTemporaryDir state;
    std::unique_ptr<tessalin::app::RecoveryKeeper> keeper;
    Ours() {
        quiet.show();
        keeper = std::make_unique<tessalin::app::RecoveryKeeper>(*quiet.window, quiet.messages, state.path());
    }
    ~Ours() override { keeper.reset(); }
    QPlainTextEdit* editor() override { return quiet.window->editor(); }
    void open(const Document& document) override {
        quiet.dialogs.answers.push_back(document.path);
        quiet.window->runCommand(tessalin::document::Command::OpenHypertext);
    }
    void settle() override {
        auto* edit = quiet.window->editor();
        while (edit->countingLines() || keeper->copying()) {
            QThread::msleep(1);
            QApplication::processEvents();
        }
        keeper->waitForWrites();
        Side::settle();
    }
};

struct Trial {
    double stepMs = 0;  // from the step to the end of its first paint
    std::vector<double> keyMs;
    double busyMs = 0;
    double busyCpuMs = 0;
};

// Runs a step, then types a key `delays` after its first paint; each key's time and the longest busy stretch.
Trial run(Side& side, const std::function<void()>& step, const std::vector<Nanoseconds>& delays) {
    side.settle();
    QPlainTextEdit* edit = side.editor();
    edit->setFocus();
    recorder->watch(edit->viewport());
    Trial trial;
    trial.keyMs.assign(delays.size(), -1);
    Nanoseconds painted = -1;
    std::vector<std::pair<std::size_t, Nanoseconds>> waiting;  // keys typed and not yet shown, with when they were due
    std::function<void(Nanoseconds)> showKeys = [&](Nanoseconds shown) {
        for (const auto& [key, due] : waiting) {
            trial.keyMs[key] = static_cast<double>(shown - due) / millisecond;
        }
        waiting.clear();
    };
    QObject scope;  // the keys not yet typed when the trial ends are never typed
    const Nanoseconds start = recorder->now();
    recorder->onPaint = [&](Nanoseconds end) {
        painted = end;
        trial.stepMs = static_cast<double>(end - start) / millisecond;
        for (std::size_t i = 0; i < delays.size(); ++i) {
            const Nanoseconds due = end + delays[i];
            const int wait = static_cast<int>(std::max<Nanoseconds>(0, due - recorder->now()) / millisecond);
            QTimer::singleShot(wait, Qt::PreciseTimer, &scope, [&, i, due] {
                // Not before the moment the key is due: the timer's own rounding must not shorten the wait.
                while (recorder->now() < due) {
                }
                recorder->probing = true;
                press(edit, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
                recorder->probing = false;
                waiting.emplace_back(i, due);
                recorder->onPaint = showKeys;
            });
        }
    };
    step();
    while (painted < 0 && recorder->now() - start < 20000 * millisecond) {
        runFor(millisecond);
    }
    runFor(std::max<Nanoseconds>(millisecond, start + observed - recorder->now()));
    recorder->onPaint = nullptr;
    std::tie(trial.busyMs, trial.busyCpuMs) = recorder->longestMs(painted, start + observed);
    return trial;
}

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double worst(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// Every figure of one row, over the rounds: the main window's and the bare window's.
struct Row {
    std::string what;
    std::vector<double> step[2];
    std::vector<double> key[2];
    std::vector<double> busy[2];
    std::vector<double> busyCpu[2];
};

void print(const Row& row) {
    std::printf("%-30s %7.1f %7.1f | %6.1f %6.1f %6.1f | %6.1f | %6.1f %6.1f %6.1f | %6.1f %6.1f\n", row.what.c_str(),
                median(row.step[0]), median(row.step[1]), median(row.key[0]), worst(row.key[0]), median(row.key[1]),
                worst(row.key[0]) - worst(row.key[1]), worst(row.busy[0]), worst(row.busy[1]), worst(row.busyCpu[0]),
                worst(row.busyCpu[1]), worst(row.busyCpu[0]) - 8.0);
}

void measure(const Document& document, int rounds) {
    const QString pasted = [&] {
        QString text = document.isRich ? QString::fromStdString(document.rich.plainText()) : document.plain;
        return text.left(1 << 20);
    }();
    std::vector<Row> rows;
    auto row = [&](const std::string& what) -> Row& {
        for (Row& each : rows) {
            if (each.what == what) {
                return each;
            }
        }
        rows.push_back({what, {}, {}, {}, {}});
        return rows.back();
    };
    const std::vector<Nanoseconds> afterStep = {20 * millisecond, 100 * millisecond, 300 * millisecond};
    const std::vector<Nanoseconds> afterPause = {0, 5 * millisecond, 20 * millisecond, 100 * millisecond,
                                                 300 * millisecond};
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            // Which window goes first alternates.
            const int which = (turn + round) % 2;
            std::unique_ptr<Side> side;
            if (which == 0) {
                side = std::make_unique<Ours>();
            } else {
                side = std::make_unique<Bare>();
            }
            QPlainTextEdit* edit = side->editor();
            auto record = [&](const std::string& what, const Trial& trial, std::size_t firstKey, std::size_t keys) {
                Row& r = row(what);
                r.step[which].push_back(trial.stepMs);
                for (std::size_t k = firstKey; k < firstKey + keys; ++k) {
                    r.key[which].push_back(trial.keyMs[k]);
                }
                r.busy[which].push_back(trial.busyMs);
                r.busyCpu[which].push_back(trial.busyCpuMs);
            };
            auto keysAfter = [&](const std::string& what, const Trial& trial) {
                record(what + ", all keys", trial, 0, trial.keyMs.size());
                for (std::size_t k = 0; k < afterStep.size(); ++k) {
                    record(what + ", key +" + std::to_string(afterStep[k] / millisecond) + " ms", trial, k, 1);
                }
            };

            keysAfter("open", run(
                                  *side, [&] { side->open(document); }, afterStep));

            side->open(document);
            side->settle();
            press(edit, Qt::Key_A, Qt::ControlModifier);
            press(edit, Qt::Key_Delete);
            side->settle();
            keysAfter("undo", run(
                                  *side, [&] { press(edit, Qt::Key_Z, Qt::ControlModifier); }, afterStep));

            side->open(document);
            side->settle();
            QApplication::clipboard()->setText(pasted);
            press(edit, Qt::Key_End, Qt::ControlModifier);
            side->settle();
            keysAfter("paste 1 MiB", run(
                                         *side, [&] { press(edit, Qt::Key_V, Qt::ControlModifier); }, afterStep));

            for (const Nanoseconds delay : afterPause) {
                side->open(document);
                side->settle();
                const Trial trial = run(*side, [&] { press(edit, Qt::Key_Y, Qt::NoModifier, QStringLiteral("y")); },
                                        {2000 * millisecond + delay});
                record("typing, key 2 s +" + std::to_string(delay / millisecond) + " ms", trial, 0, 1);
                record("typing, all keys", trial, 0, 1);
            }
        }
    }
    std::printf("\n%s: median of %d rounds (worst where said); main window | bare window; ms\n", document.name.c_str(),
                rounds);
    std::printf("%-30s %15s | %20s | %6s | %13s | %20s\n", "", "step to paint", "key to its paint", "worst",
                "busy (clock)", "busy (processor)");
    std::printf("%-30s %7s %7s | %6s %6s %6s | %6s | %6s %6s | %6s %6s %6s\n", "", "main", "bare", "main", "worst",
                "bare", "+bare", "main", "bare", "main", "bare", "-8 ms");
    for (const Row& r : rows) {
        print(r);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    Recorder watching;
    recorder = &watching;
    TimedApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::string only = argc > 2 ? argv[2] : "";
    QTemporaryDir folder;

    std::printf(
        "Each key is timed from the moment it was typed to the end of the editor's paint that shows it.\n"
        "Busy stretch: the longest event the main thread took from its loop, from the end of the step's\n"
        "paint to 3 s after the step (the timed keys left out), by the clock and in the main thread's\n"
        "processor time, which a busy machine does not stretch; the worst of the rounds. \"+bare\" is the\n"
        "worst key of the main window less the worst of the bare window; \"-8 ms\" the main window's\n"
        "processor figure less 8 ms. TESSALIN_BENCH_EXPLAIN=1 prints every event over 4 ms.\n");

    if (only.empty() || only == "page") {
        Document page;
        page.name = "10 MiB page";
        page.path = folder.filePath(QStringLiteral("page.htm")).toStdString();
        const std::string bytes = tessalin::bench::makeHtml(10u << 20);
        std::ofstream(page.path, std::ios::binary) << bytes;
        page.plain = QString::fromStdString(bytes);
        measure(page, rounds);
    }
    if (only.empty() || only == "rich") {
        Document rich;
        rich.isRich = true;
        rich.rich = tessalin::bench::bigRichText();
        const std::string bytes = tessalin::document::writeRtf(rich.rich);
        rich.name = "rich text of " + std::to_string(bytes.size() >> 20) + " MiB";
        rich.path = folder.filePath(QStringLiteral("document.rtf")).toStdString();
        std::ofstream(rich.path, std::ios::binary) << bytes;
        measure(rich, rounds);
    }
    recorder = nullptr;
    return 0;
}
