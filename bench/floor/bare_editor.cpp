// The floor for the start-up and memory figures: a bare Qt 6 window with a plain-text editor. With a file
// argument it also reads the file with QFile and puts it into the editor, the floor for opening files.
// TESSALIN_QUIT_AFTER_SHOW=1 makes it quit as soon as the window has been shown; TESSALIN_QUIT_AFTER_PAINT=file
// once the editor has painted for the first time, with the time of that (nanoseconds since the epoch) and the
// window's size then in file ("<time> <width>x<height>"), as the program measured against it does.
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>

#include <chrono>

namespace {

class QuitAfterFirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            const QSize size = static_cast<QWidget*>(watched)->window()->size();
            QTimer::singleShot(0, this, [size] {
                const auto now = std::chrono::system_clock::now().time_since_epoch();
                QFile stamp(qEnvironmentVariable("TESSALIN_QUIT_AFTER_PAINT"));
                if (stamp.open(QIODevice::WriteOnly)) {
                    stamp.write(QByteArray::number(
                        static_cast<qlonglong>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count())));
                    stamp.write(" " + QByteArray::number(size.width()) + "x" + QByteArray::number(size.height()));
                }
                QApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool painted = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    auto* editor = new QPlainTextEdit(&window);
    window.setCentralWidget(editor);
    if (argc > 1) {
        QFile file(QString::fromLocal8Bit(argv[1]));
        if (file.open(QIODevice::ReadOnly)) {
            editor->setPlainText(QString::fromUtf8(file.readAll()));
        }
    }
    QuitAfterFirstPaint quitAfterPaint;
    if (qEnvironmentVariableIsSet("TESSALIN_QUIT_AFTER_PAINT")) {
        editor->viewport()->installEventFilter(&quitAfterPaint);
    }
    window.showMaximized();
    if (qEnvironmentVariableIsSet("TESSALIN_QUIT_AFTER_SHOW")) {
        QTimer::singleShot(0, &app, &QApplication::quit);
    }
    return QApplication::exec();
}
