#pragma once

#include <QStringList>

#include <functional>
#include <memory>

#include "forms/services.h"
#include "qt/late/late_module.h"

class QDialog;
class QWidget;

namespace tessalin::qt {

class PrintPanel;
class RichEdit;

// File > "&Print": the print dialog, then the whole document with its formats or the selection as plain
// text in the editor's font. Owned by the main window. The printing itself is the print module's, loaded
// on the first print; where it cannot be loaded, the user is told which file and why. Where no printer is
// set up, the user is told so once.
class TextPrinter {
public:
    TextPrinter(QWidget* owner, forms::MessageBox& messages);
    ~TextPrinter();
    TextPrinter(const TextPrinter&) = delete;
    TextPrinter& operator=(const TextPrinter&) = delete;

    void print(const RichEdit& editor);

    // Runs the configured print dialog (a QPrintDialog) and returns its result; tests answer it in place of
    // a person.
    using DialogRunner = std::function<int(QDialog& dialog)>;
    void setDialogRunner(DialogRunner runner) { runDialog = std::move(runner); }
    // The names of the printers set up; the print system's list unless a test gives one.
    using PrinterList = std::function<QStringList()>;
    void setPrinterList(PrinterList list) { printerNames = std::move(list); }

    // Whether the print module has been loaded by this printer.
    bool loaded() const { return panel != nullptr; }

private:
    QWidget* owner;
    forms::MessageBox& messages;
    LateModule module;
    std::unique_ptr<PrintPanel> panel;
    DialogRunner runDialog;
    PrinterList printerNames;
    bool toldNoPrinter = false;
};

}  // namespace tessalin::qt
