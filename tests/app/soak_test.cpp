// A seeded random run of the real main window: keystrokes, selections, clipboard, undo and redo, tag
// picks, clicks and drags, checking after every step that the status line agrees with the text, that undo
// and redo keep it consistent and that the window goes idle. On a failure it shrinks the run to the shortest sequence
// that still fails and prints it.
//
// The suite runs a fixed seed and a fixed number of steps. A longer run:
//   TESSALIN_SOAK_SEED=7 TESSALIN_SOAK_STEPS=50000 build/tests/test_app --gtest_filter='SoakTest.*'

#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDrag>
#include <QLabel>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "document/document_session.h"
#include "insert/tag_list.h"
#include "qt/editor/rich_edit.h"

namespace tessalin::testing {
namespace {

// One kind per action. perform() carries out every kind except UndoRedo, which run() handles
// itself.
enum class Kind { Type, Key, SetClipboard, UndoRedo, Tag, Click, Drag, MenuDelete, MenuBold, NewPage };

// Fields are shared between kinds. key holds a Qt key for Key steps and a list index for Tag
// steps. text is used by Type and SetClipboard. The coordinates are fractions of the viewport's
// size, which at() turns into pixels, and only Drag uses x2 and y2.
struct Step {
    Kind kind = Kind::Key;
    int key = 0;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QString text = {};
    double x = 0, y = 0, x2 = 0, y2 = 0;
};

// Gives one line per step for the printed replay. A key and its modifiers go through QKeySequence,
// so Key_Z with Control and Shift prints as "Ctrl+Shift+Z".
std::string describe(const Step& step) {
    std::ostringstream out;
    switch (step.kind) {
        case Kind::Type: out << "type \"" << step.text.toStdString() << '"'; break;
        case Kind::Key:
            out << "key " << QKeySequence(step.key | static_cast<int>(step.modifiers)).toString().toStdString();
            break;
        case Kind::SetClipboard: out << "clipboard \"" << step.text.toStdString() << '"'; break;
        case Kind::UndoRedo: out << "undo then redo"; break;
        case Kind::Tag: out << "pick tag " << step.key; break;
        case Kind::Click: out << "click at " << step.x << "," << step.y; break;
        case Kind::Drag: out << "drag " << step.x << "," << step.y << " to " << step.x2 << "," << step.y2; break;
        case Kind::MenuDelete: out << "Edit > Delete"; break;
        case Kind::MenuBold: out << "Format > Bold"; break;
        case Kind::NewPage: out << "File > New > Blank page"; break;
    }
    return out.str();
}

// std::mt19937 is fully specified by the standard, so a seed and a count always produce the same
// steps. Both the shrinking and the printed replay depend on that.
std::vector<Step> generate(unsigned seed, int count) {
    std::mt19937 random(seed);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // Gives multiples of 0.001 from 0 to 0.999.
    auto unit = [&] { return static_cast<double>(random() % 1000) / 1000.0; };
    const QString typed[] = {"a", "b", " ", "<", ">", "/", "\"", "\u00e9", "\t", "xyz", "\u4e2d"};
    const QString clipboardTexts[] = {"", "one", "two\nlines", "\n", "<p>\n</p>\n", "long line " + QString(300, 'w')};
    const int moves[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,     Qt::Key_Down,
                         Qt::Key_Home, Qt::Key_End,   Qt::Key_PageUp, Qt::Key_PageDown};
    std::vector<Step> steps;
    for (int i = 0; i < count; ++i) {
        Step step;
        // Splits 100 rolls as follows: 30 typing, 10 edit keys, 20 moves, 15 Control shortcuts, 4
        // clipboard, 5 undo-redo, 3 tag, 6 click, 3 drag, 2 Delete, 1 Bold and 1 new page.
        const int roll = pick(100);
        if (roll < 30) {
            // The designated initializer resets every other field to its default value.
            step = Step{.kind = Kind::Type};
            // The bound 11 is the number of entries in typed. The same holds for pick(6) with
            // clipboardTexts and pick(8) with moves, so growing an array means changing its bound.
            step.text = typed[pick(11)];
        } else if (roll < 40) {
            const int keys[] = {Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Delete};
            step.key = keys[pick(3)];
            // One Return in four is Shift+Return.
            if (step.key == Qt::Key_Return && pick(4) == 0) {
                step.modifiers = Qt::ShiftModifier;
            }
        } else if (roll < 60) {
            step.key = moves[pick(8)];
            // Shift and Control are drawn independently, on half and a quarter of the moves, so
            // some moves have both.
            if (pick(2) == 0) {
                step.modifiers |= Qt::ShiftModifier;
            }
            if (pick(4) == 0) {
                step.modifiers |= Qt::ControlModifier;
            }
        } else if (roll < 75) {
            const int keys[] = {Qt::Key_A, Qt::Key_X, Qt::Key_C, Qt::Key_V, Qt::Key_Z};
            step.key = keys[pick(5)];
            step.modifiers = Qt::ControlModifier;
            // One Ctrl+Z in three becomes Ctrl+Shift+Z.
            if (step.key == Qt::Key_Z && pick(3) == 0) {
                step.modifiers |= Qt::ShiftModifier;  // redo
            }
        } else if (roll < 79) {
            step = Step{.kind = Kind::SetClipboard};
            step.text = clipboardTexts[pick(6)];
        } else if (roll < 84) {
            step = Step{.kind = Kind::UndoRedo};
        } else if (roll < 87) {
            step = Step{.kind = Kind::Tag};
            // Tag indexes run from 1 to 8, so index 0 is never picked.
            step.key = 1 + pick(8);
        } else if (roll < 93) {
            step = Step{.kind = Kind::Click};
            step.x = unit();
            step.y = unit();
        } else if (roll < 96) {
            step = Step{.kind = Kind::Drag};
            step.x = unit();
            step.y = unit();
            // A third of the drags end outside the view, where the editor scrolls towards the pointer.
            step.x2 = unit() * 1.5 - 0.25;
            // Like x2, this ranges from -0.25 to just under 1.25.
            step.y2 = unit() * 1.5 - 0.25;
        } else if (roll < 98) {
            step = Step{.kind = Kind::MenuDelete};
        } else if (roll < 99) {
            step = Step{.kind = Kind::MenuBold};
        } else {
            step = Step{.kind = Kind::NewPage};
        }
        steps.push_back(step);
    }
    return steps;
}

// The steps run so far, for the crash handler: a crash cannot be shrunk, but its seed and step can be
// replayed.
unsigned currentSeed = 0;
// A volatile sig_atomic_t so that the signal handler reads a value the test loop has actually
// stored. It is -1 before the first step.
volatile std::sig_atomic_t currentStep = -1;

// Formats into a stack buffer and writes straight to standard error. It then restores the default
// action and raises the signal again, so the process still ends with the same signal.
void reportCrash(int signal) {
    char line[160];
    const int length = std::snprintf(line, sizeof line, "\nsoak: signal %d at step %d of seed %u\n", signal,
                                     static_cast<int>(currentStep), currentSeed);
    // A negative length means the formatting failed, and then nothing is written.
    if (length > 0) {
        [[maybe_unused]] const auto written = ::write(STDERR_FILENO, line, static_cast<std::size_t>(length));
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

class SoakTest : public AppTest {
protected:
    qt::RichEdit* edit() const { return window->editor(); }
    QString text() const { return QString::fromStdString(edit()->utf8Text()); }

    // Destroys the old window before building the new one. It then resets the settings and the
    // message answers and clears the clipboard, which is shared across runs, so every run,
    // including each retry during shrinking, starts in the same state.
    void recreateWindow() {
        window.reset();
        settings = document::MemorySettingsStore{};
        messages.answers.clear();
        messages.shown.clear();
        window =
            std::make_unique<app::Form1>(app::AppServices{settings, messages, dialogs, launcher, files, clock, rtf});
        // The fixed size makes the fractional coordinates of a step land on the same pixels in
        // every run.
        window->resize(700, 500);
        window->startUp();
        window->show();
        QApplication::processEvents();
        QApplication::clipboard()->clear();
    }

    // Fraction 0 maps to pixel 0 and fraction 1 to the last pixel. On a viewport 601 pixels wide,
    // x = 0.5 gives 300. Drag targets below 0 or above 1 fall outside the viewport.
    QPoint at(double x, double y) const {
        const QWidget* port = edit()->viewport();
        return {static_cast<int>(x * (port->width() - 1)), static_cast<int>(y * (port->height() - 1))};
    }

    void perform(const Step& step) {
        // Menu and clipboard steps can move the focus, so it is put back on the editor before
        // every step.
        edit()->setFocus();
        switch (step.kind) {
            case Kind::Type:
                for (const QChar c : step.text) {
                    if (c.unicode() < 0x80) {
                        QTest::keyClick(edit(), c.toLatin1());
                    } else {
                        // Characters beyond ASCII arrive as text, as an input method delivers them.
                        QTest::sendKeyEvent(QTest::Click, edit(), Qt::Key_unknown, QString(c), Qt::NoModifier);
                    }
                }
                break;
            case Kind::Key: QTest::keyClick(edit(), static_cast<Qt::Key>(step.key), step.modifiers); break;
            case Kind::SetClipboard: QApplication::clipboard()->setText(step.text); break;
            case Kind::UndoRedo: break;  // checked in run()
            case Kind::Tag: pickFromList(window->findChild<QComboBox*>("doctagbox"), step.key); break;
            case Kind::Click: QTest::mouseClick(edit()->viewport(), Qt::LeftButton, {}, at(step.x, step.y)); break;
            case Kind::Drag: {
                QTest::mousePress(edit()->viewport(), Qt::LeftButton, {}, at(step.x, step.y));
                // Counts the QDrag children before the move, so that a new one afterwards shows
                // that the move started a drag.
                const auto dragsBefore = edit()->findChildren<QDrag*>().size();
                QMouseEvent move(QEvent::MouseMove, at(step.x2, step.y2),
                                 edit()->viewport()->mapToGlobal(at(step.x2, step.y2)), Qt::NoButton, Qt::LeftButton,
                                 Qt::NoModifier);
                QApplication::sendEvent(edit()->viewport(), &move);
                // A press on the selection and a move away drag the text: the drag and drop, which runs inside
                // the move, takes the release, and the editor never hears it.
                if (edit()->findChildren<QDrag*>().size() == dragsBefore) {
                    QTest::mouseRelease(edit()->viewport(), Qt::LeftButton, {}, at(step.x2, step.y2));
                }
                break;
            }
            case Kind::MenuDelete: window->action(document::Command::Delete)->trigger(); break;
            case Kind::MenuBold: window->action(document::Command::Bold)->trigger(); break;
            case Kind::NewPage:
                // Queues a No for any question the command asks. Unused answers are cleared by
                // recreateWindow.
                messages.answers.push_back(forms::MessageAnswer::No);
                window->action(document::Command::BlankPage)->trigger();
                break;
        }
        // Lets deferred updates, such as the status line's, run before run() checks them.
        QApplication::processEvents();
    }

    // The position text worked out from the editor's own layout, line by line.
    QString expectedPosition() const {
        QTextDocument* document = edit()->document();
        auto lineOf = [document](int offset, int& column) {
            long before = 0;
            for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
                // Asking for the bounding rectangle makes the document lay the block out, so the
                // layout's lines are there to read.
                document->documentLayout()->blockBoundingRect(block);
                const QTextLayout* layout = block.layout();
                // block.length() includes the block's separator, so an offset at the end of a
                // block belongs to that block.
                if (offset < block.position() + block.length()) {
                    const QTextLine line = layout->lineForTextPosition(offset - block.position());
                    const int lineStart = block.position() + (line.isValid() ? line.textStart() : 0);
                    column = offset - lineStart + 1;
                    return before + (line.isValid() ? line.lineNumber() : 0);
                }
                before += std::max(1, layout->lineCount());
            }
            // An offset past every block is put at column 1 of the line after the last.
            column = 1;
            return before;
        };
        const QTextCursor cursor = edit()->textCursor();
        int startColumn = 0;
        int endColumn = 0;
        const long startLine = lineOf(cursor.selectionStart(), startColumn);
        if (!cursor.hasSelection()) {
            return QStringLiteral("Ln %1 Col %2").arg(startLine + 1).arg(startColumn);
        }
        const long endLine = lineOf(cursor.selectionEnd(), endColumn);
        return QStringLiteral("Ln %1 Col %2 - Ln %3 Col %4")
            .arg(startLine + 1)
            .arg(startColumn)
            .arg(endLine + 1)
            .arg(endColumn);
    }

    // Runs the steps on a fresh window; the first disagreement, if any.
    std::optional<std::string> run(const std::vector<Step>& steps) {
        recreateWindow();
        for (std::size_t i = 0; i < steps.size(); ++i) {
            currentStep = static_cast<int>(i);
            const Step& step = steps[i];
            // Undo and redo are tried only when undo is possible, and the text must come back
            // exactly. No status checks follow this kind of step.
            if (step.kind == Kind::UndoRedo) {
                const QString before = text();
                if (edit()->document()->isUndoAvailable()) {
                    QTest::keyClick(edit(), Qt::Key_Z, Qt::ControlModifier);
                    QApplication::processEvents();
                    QTest::keyClick(edit(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
                    QApplication::processEvents();
                    if (text() != before) {
                        return "undo then redo changed the text at step " + std::to_string(i);
                    }
                }
                continue;
            }
            perform(step);
            if (!window->isVisible()) {
                return "the window went away at step " + std::to_string(i);
            }
            const QString shown = statusPane(0);
            const QString expected = expectedPosition();
            if (shown != expected) {
                return "status \"" + shown.toStdString() + "\" where the text gives \"" + expected.toStdString() +
                       "\" at step " + std::to_string(i);
            }
            // Pane 1 must read "Modified" exactly when the session is modified and be empty
            // otherwise.
            const QString modified = window->session().modified() ? QStringLiteral("Modified") : QString();
            if (statusPane(1) != modified) {
                return "pane 1 disagrees with the document state at step " + std::to_string(i);
            }
            // characterCount counts the document's final paragraph separator, hence the minus one.
            if (edit()->textLength() != edit()->document()->characterCount() - 1) {
                return "text length disagrees at step " + std::to_string(i);
            }
            if (const std::string busy = busyTimers(); !busy.empty()) {
                return "the window does not go idle after step " + std::to_string(i) + ": " + busy;
            }
        }
        return std::nullopt;
    }

    // Drops chunks of steps, then single steps, for as long as the run still fails.
    std::vector<Step> shrink(std::vector<Step> steps) {
        // Halves the chunk size from half the list down to one. Each removal that still fails, for
        // any reason, is kept, and the same position is tried again. Otherwise the position moves
        // on. With 8 steps, the chunks are 4, then 2, then 1. Every try is a full run on a fresh
        // window. A list of fewer than two steps starts with a chunk of 0 and is returned as it
        // is.
        for (std::size_t chunk = steps.size() / 2; chunk >= 1; chunk /= 2) {
            for (std::size_t from = 0; from + chunk <= steps.size();) {
                std::vector<Step> shorter(steps.begin(), steps.begin() + static_cast<long>(from));
                shorter.insert(shorter.end(), steps.begin() + static_cast<long>(from + chunk), steps.end());
                if (run(shorter)) {
                    steps = std::move(shorter);
                } else {
                    from += chunk;
                }
            }
        }
        return steps;
    }
};

// A value that is not a number gives 0 through atoi, and not the fallback.
int fromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::atoi(value) : fallback;
}

TEST_F(SoakTest, RandomInputKeepsTheWindowAliveAndTheStatusTrue) {
    currentSeed = static_cast<unsigned>(fromEnvironment("TESSALIN_SOAK_SEED", 20261215));
    const int count = fromEnvironment("TESSALIN_SOAK_STEPS", 5000);
    // The handlers are installed only for this test and are reset to the defaults at its end.
    std::signal(SIGSEGV, reportCrash);
    std::signal(SIGABRT, reportCrash);
    const std::vector<Step> steps = generate(currentSeed, count);
    const auto failure = run(steps);
    if (failure) {
        // The shortest sequence is run once more to print its own failure. "?" shows if that run
        // passes.
        const std::vector<Step> shortest = shrink(steps);
        std::string replay;
        for (const Step& step : shortest) {
            replay += "  " + describe(step) + "\n";
        }
        ADD_FAILURE() << *failure << " (seed " << currentSeed << ")\nshortest failing sequence (" << shortest.size()
                      << " steps):\n"
                      << replay << "which fails with: " << run(shortest).value_or("?");
    }
    std::signal(SIGSEGV, SIG_DFL);
    std::signal(SIGABRT, SIG_DFL);
}

}  // namespace
}  // namespace tessalin::testing
