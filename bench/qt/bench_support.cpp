#include "bench_support.h"

namespace tessalin::bench {

std::string makeHtml(std::size_t bytes) {
    std::string html = "<HTML>\n<head>\n<title>Benchmark page</title>\n</head>\n<body>\n";
    const std::string words[] = {
        "lorem",       "ipsum",      "dolor", "sit", "amet", "<b>bold</b>", "<a href=\"x.htm\">link</a>",
        "consectetur", "adipiscing", "elit"};
    std::size_t n = 0;
    while (html.size() < bytes) {
        html += "<p>";
        const std::size_t length = 4 + (n * 7) % 60;  // some lines wrap at 1000 pixels, most do not
        for (std::size_t i = 0; i < length; ++i) {
            html += words[(n + i) % 10];
            html += ' ';
        }
        html += "</p>\n";
        ++n;
    }
    html += "</body>\n</HTML>\n";
    return html;
}

}  // namespace tessalin::bench
