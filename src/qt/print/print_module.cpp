#include "qt/print/page_printer.h"

// The one door into the print module; see qt/late/print_panel.h.
extern "C" Q_DECL_EXPORT tessalin::qt::PrintPanel* tessalin_make_print_panel_1(QWidget* owner) {
    return new tessalin::qt::PagePrinter(owner);
}
