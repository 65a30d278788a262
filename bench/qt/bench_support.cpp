#include "bench_support.h"

#include <QApplication>
#include <QFile>

#include <cstdint>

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

std::string pageWithAccents(std::size_t bytes) {
    const std::string html = makeHtml(bytes);
    const std::string plain = "ipsum";
    const std::string accented = "\xC3\xAFps\xC3\xBCm";  // "ïpsüm"
    std::string out;
    out.reserve(html.size() + html.size() / 20);
    std::size_t at = 0;
    for (std::size_t found = html.find(plain); found != std::string::npos; found = html.find(plain, at)) {
        out.append(html, at, found - at);
        out += accented;
        at = found + plain.size();
    }
    out.append(html, at, std::string::npos);
    return out;
}

std::string minifiedPage(std::size_t bytes) {
    const char* pieces[] = {"<div class=\"c\">",
                            "caf\xC3\xA9 ",
                            "lorem ipsum ",
                            "<b>dolor</b> ",
                            "<script>var a=1;if(a>0){a++}</script>",
                            "</div>",
                            "<a href=\"x.htm\">sit amet</a> "};
    std::string page = "<html><body>";
    for (std::size_t i = 0; page.size() < bytes; ++i) {
        page += pieces[(i * 5 + i / 7) % 7];
    }
    return page + "</body></html>";
}

document::RichText bigRichText() {
    const char* faces[] = {"Arial", "Courier New", "Times New Roman", "DejaVu Sans"};
    document::RichText text;
    std::size_t bytes = 0;
    for (int i = 0; bytes < 29 * 1024 * 1024 / 10; ++i) {
        document::CharFormat format;
        format.face = faces[i % 4];
        format.size = 20 + 2 * (i % 5);
        format.bold = i % 2;
        format.italic = i % 3 == 0;
        if (i % 4 == 1) {
            format.colour = forms::Rgb{static_cast<std::uint8_t>(i % 256), 0, 128};
        }
        std::string piece = i % 6 == 5 ? "<td>caf\u00e9 cell</td>\n" : "plain words and more words ";
        bytes += piece.size();
        text.runs.push_back({piece, format});
    }
    return text;
}

document::RichText manyRunParagraph(int formats) {
    document::RichText text;
    for (int i = 0; i < 100000; ++i) {
        document::CharFormat format;
        format.bold = i % 2 == 1;
        if (formats > 2) {
            const int n = i % formats;
            format.colour = forms::Rgb{static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                                       static_cast<std::uint8_t>(n >> 16)};
        }
        text.runs.push_back({"word ", format});
    }
    return text;
}

long statusKiB(std::string_view field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QByteArray name = QByteArray(field.data(), static_cast<qsizetype>(field.size())) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(name)) {
            return line.mid(name.size()).trimmed().split(' ').front().toLong();
        }
    }
    return 0;
}

long rssKiB() {
    return statusKiB("VmRSS");
}

double msSince(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

}  // namespace tessalin::bench
