// The floor for the start-up and memory figures: a bare Qt 6 window with a plain-text editor. With a file
// argument it also reads the file with QFile and puts it into the editor, the floor for opening files.
// TESSALIN_QUIT_AFTER_SHOW=1 makes it quit as soon as the window has been shown.
#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTimer>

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
    window.showMaximized();
    if (qEnvironmentVariableIsSet("TESSALIN_QUIT_AFTER_SHOW")) {
        QTimer::singleShot(0, &app, &QApplication::quit);
    }
    return QApplication::exec();
}
