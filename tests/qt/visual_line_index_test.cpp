#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QTextLayout>

#include <numeric>
#include <random>
#include <vector>

#include "qt/editor/visual_line_index.h"

namespace tessalin::qt {
namespace {

// The chunked counts against a plain vector, through random inserts, removals and settings that cross
// chunk boundaries, empty chunks and split chunks.
TEST(BlockLineCounts, FollowAPlainVectorThroughEdits) {
    std::mt19937 random(7);
    BlockLineCounts counts;
    std::vector<int> model(5000, 0);
    counts.reset(5000);
    auto pick = [&](int below) { return below <= 0 ? 0 : static_cast<int>(random() % static_cast<unsigned>(below)); };
    for (int step = 0; step < 3000; ++step) {
        const int size = static_cast<int>(model.size());
        switch (pick(4)) {
            case 0: {  // count some blocks
                for (int i = 0; i < 50 && size > 0; ++i) {
                    const int block = pick(size);
                    const int lines = 1 + pick(5);
                    if (i % 2 == 0) {
                        counts.set(block, lines);
                        model[static_cast<std::size_t>(block)] = lines;
                    } else {
                        counts.fill(block, lines);
                        auto& slot = model[static_cast<std::size_t>(block)];
                        slot = slot == 0 ? lines : slot;
                    }
                }
                break;
            }
            default: {  // replace a range, sometimes thousands of blocks long
                const int first = pick(size + 1);
                const int removed = pick(step % 50 == 0 ? 3000 : 20);
                const int added = pick(step % 70 == 0 ? 3000 : 20);
                counts.replace(first, removed, added);
                const int really = std::min(removed, size - first);
                model.erase(model.begin() + first, model.begin() + first + really);
                model.insert(model.begin() + first, static_cast<std::size_t>(added), 0);
                break;
            }
        }
        ASSERT_EQ(counts.size(), static_cast<int>(model.size())) << "step " << step;
        const int probe = pick(static_cast<int>(model.size()) + 1);
        const long lines = std::accumulate(model.begin(), model.begin() + probe, 0L);
        const int unknown = static_cast<int>(std::count(model.begin(), model.begin() + probe, 0));
        ASSERT_EQ(counts.before(probe), std::make_pair(lines, unknown)) << "step " << step;
        if (probe < static_cast<int>(model.size())) {
            ASSERT_EQ(counts.at(probe), model[static_cast<std::size_t>(probe)]);
        }
    }
    EXPECT_EQ(counts.unknown(), static_cast<int>(std::count(model.begin(), model.end(), 0)));
    std::vector<std::pair<int, int>> runs;
    for (int i = 0; i < static_cast<int>(model.size()); ++i) {
        if (model[static_cast<std::size_t>(i)] != 0) {
            continue;
        }
        if (!runs.empty() && runs.back().second == i) {
            ++runs.back().second;
        } else {
            runs.emplace_back(i, i + 1);
        }
    }
    EXPECT_EQ(counts.unknownRuns(), runs);
}

TEST(BlockLineCounts, UnknownRunsKeepToTheirBoundsAndLimit) {
    BlockLineCounts counts;
    counts.reset(3000);
    for (int block = 0; block < 3000; ++block) {
        if (block % 1000 >= 10) {
            counts.set(block, 2);
        }
    }
    using Runs = std::vector<std::pair<int, int>>;
    EXPECT_EQ(counts.unknownRuns(), (Runs{{0, 10}, {1000, 1010}, {2000, 2010}}));
    EXPECT_EQ(counts.unknownRuns(5, 8), (Runs{{5, 10}, {1000, 1003}}));
    EXPECT_EQ(counts.unknownRuns(0, 100, 1004), (Runs{{0, 10}, {1000, 1004}}));
    EXPECT_EQ(counts.unknownRuns(2010), Runs{});
    EXPECT_EQ(counts.before(3000), std::make_pair(2L * 2970, 30));
}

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
