#pragma once

#include <QPointer>
#include <QPrintDialog>

#include <functional>
#include <memory>

#include "forms/services.h"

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
// text in the editor's font. Owned by the main window; the dialog is made on first use and kept. Printing
// to a PDF file is always offered; where no printer is set up, the user is told so once.
class TextPrinter {
public:
    TextPrinter(QWidget* owner, forms::MessageBox& messages);
    ~TextPrinter();
    TextPrinter(const TextPrinter&) = delete;
    TextPrinter& operator=(const TextPrinter&) = delete;

    void print(const RichEdit& editor);

    // Runs the configured dialog and returns its result; tests answer it in place of a person.
    using DialogRunner = std::function<int(QPrintDialog& dialog)>;
    void setDialogRunner(DialogRunner runner) { runDialog = std::move(runner); }
    // The names of the printers set up; the print system's list unless a test gives one.
    using PrinterList = std::function<QStringList()>;
    void setPrinterList(PrinterList list) { printerNames = std::move(list); }

private:
    QPrintDialog& dialog();

    QWidget* owner;
    std::unique_ptr<QPrinter> printer;
    QPointer<QPrintDialog> printDialog;  // a child of `owner`
    DialogRunner runDialog;
    forms::MessageBox& messages;
    PrinterList printerNames;
    bool toldNoPrinter = false;
};

}  // namespace tessalin::qt
