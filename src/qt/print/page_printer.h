#pragma once

#include <QPointer>
#include <QPrintDialog>

#include <memory>

#include "qt/late/print_panel.h"

class QPrinter;
class QTextDocument;
class QWidget;

namespace tessalin::qt {

// Prints `document` from offset `first` to offset `last` (-1: to the end) on `printer`, keeping its
// character formats. The printable area is cut down to whole inches and the text goes half an inch
// inside that on every side, page after page, each with as many whole lines as fit, until the range is
// printed or a page takes nothing. Printer errors are the print job's to report. Returns the pages printed.
int PrintText(const QTextDocument& document, QPrinter& printer, int first = 0, int last = -1);

// The print dialog, then the whole document with its formats or the selection as plain text. The dialog
// is made on first use and kept, a child of `owner`. Printing to a PDF file is always offered.
class PagePrinter : public PrintPanel {
public:
    explicit PagePrinter(QWidget* owner);
    ~PagePrinter() override;
    PagePrinter(const PagePrinter&) = delete;
    PagePrinter& operator=(const PagePrinter&) = delete;

    QStringList printerNames() const override;
    void print(const QTextDocument& document, const QString& selection, const QFont& selectionFont,
               const std::function<int(QDialog& dialog)>& runDialog) override;

private:
    QPrintDialog& dialog();

    QWidget* owner;
    std::unique_ptr<QPrinter> printer;
    QPointer<QPrintDialog> printDialog;  // a child of `owner`
};

}  // namespace tessalin::qt
