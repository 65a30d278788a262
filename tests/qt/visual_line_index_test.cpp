#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <vector>

#include "qt/editor/visual_line_index.h"

namespace tessalin::qt {
namespace {

// What may skip the layout: only text whose every character the font draws by itself, short enough.
TEST(LineCounter, OnlyPlainlyDrawnShortTextSkipsTheLayout) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    const double width = 400;
    LineCounter counter({font, QTextOption(), width});
    ASSERT_FALSE(QFontMetricsF(font).inFont(QChar(0x0F40))) << "the test needs a character the font lacks";
    struct Case {
        QString text;
        bool skips;
    };
    const Case cases[] = {
        {QStringLiteral("<td class=\"cell\">plain words</td>"), true},
        {QStringLiteral("caf\u00e9 \u00fcber na\u00efve \u0393\u03b5\u03b9\u03ac \u0416"), true},
        {QStringLiteral("e\u0301t\u00e9"), false},                  // a combining mark
        {QStringLiteral("a\tb"), false},                            // a tab
        {QStringLiteral("ka \u0F40"), false},                       // drawn from a fallback font
        {QStringLiteral("x \U0001F600"), false},                    // a surrogate pair
        {QStringLiteral("a\u200Db"), false},                        // an invisible joiner
        {QStringLiteral("\u0645\u0631\u062D\u0628\u0627"), false},  // a joining script
        {QString(200, QLatin1Char('W')), false},                    // wider than the line
    };
    for (const Case& c : cases) {
        EXPECT_EQ(counter.surelyOneLine(c.text), c.skips) << c.text.toStdString();
        // Whichever way it goes, the count is the layout's.
        QTextLayout layout(c.text, font);
        layout.beginLayout();
        int lines = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(width);
            ++lines;
        }
        layout.endLayout();
        EXPECT_EQ(counter.count(c.text, {}), std::max(1, lines)) << c.text.toStdString();
    }
}

}  // namespace
}  // namespace tessalin::qt
