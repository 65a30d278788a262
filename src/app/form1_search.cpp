#include "app/form1.h"
#include "qt/editor/editor_search.h"
#include "qt/editor/text_printer.h"

namespace tessalin::app {

// The find/replace dialog and the print dialog belong to the main window and live as long as it does;
// the search's messages are the window's own.
void Form1::buildSearchAndPrinting() {
    search = std::make_unique<qt::EditorSearch>(*rtbEdit, this, services.messages);
    printing = std::make_unique<qt::TextPrinter>(this, services.messages);
}

}  // namespace tessalin::app
