#pragma once

#include <QStringList>

#include <functional>

class QDialog;
class QFont;
class QTextDocument;
class QWidget;

namespace tessalin::qt {

// The printer and its print dialog as the program knows them; the print module (src/qt/print) makes them.
class PrintPanel {
public:
    virtual ~PrintPanel() = default;

    // The names of the printers set up.
    virtual QStringList printerNames() const = 0;

    // Runs the print dialog through `runDialog` (which returns its result) and prints what it chose: all
    // of `document` with its formats, or, when `selection` is not empty and the dialog chose the
    // selection, that text alone in `selectionFont`.
    virtual void print(const QTextDocument& document, const QString& selection, const QFont& selectionFont,
                       const std::function<int(QDialog& dialog)>& runDialog) = 0;
};

// The print module's factory: a printer whose dialog, made on first use, belongs to `owner`. The caller
// owns the panel.
using MakePrintPanel = PrintPanel* (*)(QWidget* owner);
inline constexpr char makePrintPanelSymbol[] = "tessalin_make_print_panel_1";
inline constexpr char printModuleName[] = "tessalin_print";

}  // namespace tessalin::qt
