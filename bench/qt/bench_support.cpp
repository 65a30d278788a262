#include "bench_support.h"

#include <QApplication>

namespace tessalin::bench {

void QuietWindow::show() {
    window->resize(1000, 700);
    window->startUp();
    window->show();
    QApplication::processEvents();
}

std::string makeHtml(std::size_t bytes) {
    // Hand-written pages: mostly short lines of tags and text, and now and then a paragraph written as
    // one long line that wraps several times in a 1,000-pixel window.
    std::string html = "<HTML>\n<head>\n<title>Benchmark page</title>\n</head>\n<body>\n";
    const std::string words[] = {
        "lorem",       "ipsum",      "dolor", "sit", "amet", "<b>bold</b>", "<a href=\"x.htm\">link</a>",
        "consectetur", "adipiscing", "elit"};
    std::size_t n = 0;
    while (html.size() < bytes) {
        if (n % 8 == 7) {
            html += "<p>";
            for (std::size_t i = 0; i < 60 + n % 40; ++i) {
                html += words[(n + i) % 10];
                html += ' ';
            }
            html += "</p>\n";
        } else {
            html += n % 2 == 0 ? "<tr><td class=\"cell\">" : "  <li>";
            for (std::size_t i = 0; i < 3 + n % 9; ++i) {
                html += words[(n * 3 + i) % 10];
                html += ' ';
            }
            html += n % 2 == 0 ? "</td></tr>\n" : "</li>\n";
        }
        ++n;
    }
    html += "</body>\n</HTML>\n";
    return html;
}

}  // namespace tessalin::bench
