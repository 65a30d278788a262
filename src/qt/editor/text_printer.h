#pragma once

#include <QPointer>
#include <QPrintDialog>

#include <functional>
#include <memory>

class QPrinter;
class QTextDocument;
class QWidget;

namespace tessalin::qt {

class RichEdit;

// Prints `document` from offset `first` to offset `last` (-1: to the end) on `printer`, keeping its
// character formats. The printable area is cut down to whole inches and the text goes half an inch
// inside that on every side, page after page, each with as many whole lines as fit, until the range is
// printed or a page takes nothing. Printer errors are the print job's to report. Returns the pages printed.
int PrintText(const QTextDocument& document, QPrinter& printer, int first = 0, int last = -1);

// File > "&Print": the print dialog, then the whole document with its formats or the selection as plain
// text in the editor's font. Owned by the main window; the dialog is made on first use and kept.
class TextPrinter {
public:
    explicit TextPrinter(QWidget* owner);
    ~TextPrinter();
    TextPrinter(const TextPrinter&) = delete;
    TextPrinter& operator=(const TextPrinter&) = delete;

    void print(const RichEdit& editor);

    // Runs the configured dialog and returns its result; tests answer it in place of a person.
    using DialogRunner = std::function<int(QPrintDialog& dialog)>;
    void setDialogRunner(DialogRunner runner) { runDialog = std::move(runner); }

private:
    QPrintDialog& dialog();

    QWidget* owner;
    std::unique_ptr<QPrinter> printer;
    QPointer<QPrintDialog> printDialog;  // a child of `owner`
    DialogRunner runDialog;
};

}  // namespace tessalin::qt
