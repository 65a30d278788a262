/*
 * Prints through a panel made by the print module on the first call and kept for every later call.
 */
#include "qt/editor/text_printer.h"

#include "document/product_texts.h"
#include "qt/editor/rich_edit.h"
#include "qt/late/print_panel.h"
#include "qt/strings.h"

namespace tessalin::qt {

TextPrinter::TextPrinter(QWidget* owner, forms::MessageBox& messages)
    : owner(owner), messages(messages), module(printModuleName, QStringLiteral("Printing")) {}

TextPrinter::~TextPrinter() = default;

void TextPrinter::print(const RichEdit& editor) {
    if (panel == nullptr) {
        QString error;
        // When the lookup fails, the loader's error is shown and the panel stays null, so the next
        // print tries to load again.
        const auto make = reinterpret_cast<MakePrintPanel>(module.resolve(makePrintPanelSymbol, &error));
        if (make == nullptr) {
            messages.show(document::applicationTitle, toUtf8(error), forms::MessageIcon::Error,
                          forms::MessageButtons::Ok);
            return;
        }
        panel.reset(make(owner));
    }
    // The no-printer notice comes at most once per printer, from a test's list when one is set;
    // printing still proceeds afterwards.
    if (!toldNoPrinter && (printerNames ? printerNames() : panel->printerNames()).isEmpty()) {
        toldNoPrinter = true;
        messages.show(document::applicationTitle,
                      "No printer is set up on this computer. The document can be printed to a PDF file: choose "
                      "\"Print to File (PDF)\" in the print dialog.",
                      forms::MessageIcon::Information, forms::MessageButtons::Ok);
    }
    panel->print(*editor.document(), editor.selectedSourceText(), editor.font(), runDialog);
}

}  // namespace tessalin::qt
