#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>

#include <thread>
#include <utility>
#include <vector>

#include "qt/platform/svg_icon_engine.h"

namespace tessalin::qt {
namespace {

QString iconFile(const char* name) {
    return QStringLiteral(":/resources/icons/%1.svg").arg(QString::fromLatin1(name));
}

QImage picture(const QIcon& icon, QSize size, QIcon::Mode mode) {
    return icon.pixmap(size, 1.0, mode).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The icons of the main window must look exactly as they did when Qt's own SVG icons drew them: same pixels
// for every look and size, including sizes of another shape than the picture.
TEST(SvgIconEngine, DrawsWhatQtsOwnSvgIconsDraw) {
    struct Case {
        const char* name;
        QSize size;
        QIcon::Mode mode;
    };
    const Case cases[] = {
        {"pictbttn_print", {16, 16}, QIcon::Normal}, {"pictbttn_print", {16, 16}, QIcon::Disabled},
        {"edit-paste", {16, 16}, QIcon::Disabled},   {"edit-paste", {24, 24}, QIcon::Active},
        {"mailto", {48, 48}, QIcon::Selected},       {"html_tags", {158, 25}, QIcon::Normal},
        {"html_tags", {100, 100}, QIcon::Normal},    {"tessalin", {256, 256}, QIcon::Normal},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.name) + " " + std::to_string(test.size.width()) + "x" +
                     std::to_string(test.size.height()) + " mode " + std::to_string(test.mode));
        const QIcon ours = svgIcon(iconFile(test.name));
        const QIcon qts(iconFile(test.name));
        ASSERT_FALSE(qts.isNull());
        EXPECT_EQ(ours.actualSize(test.size, test.mode), qts.actualSize(test.size, test.mode));
        const QImage drawn = picture(ours, test.size, test.mode);
        ASSERT_FALSE(drawn.isNull());
        EXPECT_EQ(drawn, picture(qts, test.size, test.mode));
    }
}

TEST(SvgIconEngine, PaintsIntoARectangleAsQtsOwnDoes) {
    QImage ours(40, 30, QImage::Format_ARGB32_Premultiplied);
    QImage qts(ours.size(), ours.format());
    for (QImage* image : {&ours, &qts}) {
        image->fill(Qt::white);
    }
    QPainter oursPainter(&ours);
    svgIcon(iconFile("frames")).paint(&oursPainter, QRect(3, 2, 24, 24), Qt::AlignCenter, QIcon::Disabled);
    oursPainter.end();
    QPainter qtsPainter(&qts);
    QIcon(iconFile("frames")).paint(&qtsPainter, QRect(3, 2, 24, 24), Qt::AlignCenter, QIcon::Disabled);
    qtsPainter.end();
    EXPECT_EQ(ours, qts);
}

// Making an icon, copying it and asking whether it is null read nothing; the first drawing parses the file,
// and copies made before then share what it parsed.
TEST(SvgIconEngine, ParsesOnlyWhenFirstDrawnAndSharesTheParse) {
    auto* engine = new SvgIconEngine(iconFile("buttons"));
    const QIcon icon(engine);
    const QIcon copy = icon;
    EXPECT_FALSE(icon.isNull());
    EXPECT_FALSE(engine->parsed());
    std::unique_ptr<QIconEngine> clone(engine->clone());
    EXPECT_FALSE(icon.pixmap(QSize(18, 18)).isNull());
    EXPECT_TRUE(engine->parsed());
    EXPECT_TRUE(static_cast<SvgIconEngine*>(clone.get())->parsed());
    EXPECT_EQ(picture(copy, {18, 18}, QIcon::Normal), picture(QIcon(iconFile("buttons")), {18, 18}, QIcon::Normal));
}

// The main window has its "HTML Tags" lettering drawn on a thread of its own while it makes its controls; the
// picture must be the one the icon draws on the GUI thread.
TEST(SvgIconEngine, DrawingOnAnotherThreadGivesTheIconsPicture) {
    QImage drawn;
    std::thread([&drawn] { drawn = drawSvgFile(iconFile("html_tags"), QSize(158, 25)); }).join();
    ASSERT_EQ(drawn.size(), QSize(158, 25));
    EXPECT_EQ(drawn, picture(svgIcon(iconFile("html_tags")), {158, 25}, QIcon::Normal));
    EXPECT_EQ(drawn, picture(QIcon(iconFile("html_tags")), {158, 25}, QIcon::Normal));
    EXPECT_TRUE(drawSvgFile(QStringLiteral(":/resources/icons/no_such_picture.svg"), QSize(16, 16)).isNull());
}

// Pictures drawn ahead on another thread stand in for drawing at their size, in every look; other sizes are
// drawn as usual.
TEST(SvgIconEngine, TakesThePictureDrawnAheadForItsSize) {
    const QStringList files = {iconFile("pictbttn_print"), iconFile("frames")};
    const SvgPicturesAhead pictures = drawSvgFilesAhead(files, QSize(20, 20));
    auto* engine = new SvgIconEngine(files[1], SvgDrawnAhead{pictures, 1, QSize(20, 20)});
    const QIcon icon(engine);
    const QIcon qts(files[1]);
    EXPECT_EQ(icon.actualSize(QSize(20, 20)), QSize(20, 20));
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        EXPECT_EQ(picture(icon, {20, 20}, mode), picture(qts, {20, 20}, mode));
    }
    EXPECT_FALSE(engine->parsed()) << "the GUI thread parsed the file after all";
    EXPECT_EQ(picture(icon, {12, 12}, QIcon::Normal), picture(qts, {12, 12}, QIcon::Normal));
    EXPECT_TRUE(engine->parsed());
    EXPECT_EQ(pictures.get().size(), 2U);
}

std::vector<QImage> drawnHere(const QStringList& files, QSize size) {
    std::vector<QImage> pictures;
    for (const QString& file : files) {
        pictures.push_back(drawSvgFile(file, size));
    }
    return pictures;
}

QStringList keptFiles(const QString& folder) {
    return QDir(folder).entryList(QDir::Files);
}

// The window's pictures are kept between runs: the next start reads them back instead of drawing them, and a
// kept file that does not hold exactly what it should is drawn again and replaced.
TEST(SvgIconEngine, PicturesKeptBetweenRunsAreReadBackOrDrawnAgain) {
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("cache/pictures"));
    const QStringList files = {iconFile("pictbttn_print"), QStringLiteral(":/resources/icons/no_such_picture.svg"),
                               iconFile("html_tags")};
    const QSize size(20, 20);
    const std::vector<QImage> expected = drawnHere(files, size);
    ASSERT_TRUE(expected[1].isNull());
    EXPECT_EQ(expected[2].size(), QSize(20, 3)) << "the lettering keeps its proportions";

    EXPECT_EQ(drawSvgFilesAhead(files, size, folder).get(), expected);
    const QStringList kept = keptFiles(folder);
    ASSERT_EQ(kept.size(), 1);
    QFile keptFile(folder + QLatin1Char('/') + kept.front());
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    const QByteArray good = keptFile.readAll();
    keptFile.close();

    // What the file holds is what the next run shows: one pixel changed in the file shows.
    QByteArray marked = good;
    // The magic word, the digest, the count, the first picture's width and height.
    const qsizetype firstPixel = 8 + 20 + 4 + 8;
    marked[firstPixel] = static_cast<char>(~marked[firstPixel]);
    auto write = [&keptFile](const QByteArray& bytes) {
        ASSERT_TRUE(keptFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
        keptFile.write(bytes);
        keptFile.close();
    };
    write(marked);
    const std::vector<QImage> read = drawSvgFilesAhead(files, size, folder).get();
    ASSERT_EQ(read.size(), 3U);
    EXPECT_NE(read[0], expected[0]);
    EXPECT_EQ(qAlpha(read[0].pixel(0, 0)) ^ qAlpha(expected[0].pixel(0, 0)), 0) << "only the blue byte differs";
    EXPECT_TRUE(read[1].isNull());
    EXPECT_EQ(read[2], expected[2]);

    QByteArray otherDigest = good;
    otherDigest[8] = static_cast<char>(~otherDigest[8]);
    QByteArray otherCount = good;
    otherCount[8 + 20] = 2;
    QByteArray hugeWidth = good;
    hugeWidth[8 + 20 + 4 + 3] = 1;
    const std::pair<const char*, QByteArray> broken[] = {
        {"cut short", good.left(good.size() - 1)},
        {"one byte more", good + 'x'},
        {"another kind of file", QByteArray("GIF89a") + good.mid(6)},
        {"drawn from other files or by another Qt", otherDigest},
        {"another number of pictures", otherCount},
        {"a width beyond reason", hugeWidth},
        {"empty", QByteArray()},
    };
    for (const auto& [what, bytes] : broken) {
        SCOPED_TRACE(what);
        write(bytes);
        EXPECT_EQ(drawSvgFilesAhead(files, size, folder).get(), expected);
        ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
        EXPECT_EQ(keptFile.readAll(), good) << "drawn again and kept again";
        keptFile.close();
    }

    // Another size or set of files is kept beside it; a folder that cannot be made keeps nothing and still
    // draws.
    EXPECT_EQ(drawSvgFilesAhead(files, QSize(24, 24), folder).get(), drawnHere(files, QSize(24, 24)));
    EXPECT_EQ(drawSvgFilesAhead(files.mid(1), size, folder).get(), drawnHere(files.mid(1), size));
    EXPECT_EQ(keptFiles(folder).size(), 3);
    const QString notAFolder = home.filePath(QStringLiteral("file"));
    QFile(notAFolder).open(QIODevice::WriteOnly);
    EXPECT_EQ(drawSvgFilesAhead(files, size, notAFolder + QStringLiteral("/pictures")).get(), expected);
}

TEST(SvgIconEngine, AMissingFileIsANullIconThatDrawsNothing) {
    const QIcon icon = svgIcon(QStringLiteral(":/resources/icons/no_such_picture.svg"));
    EXPECT_TRUE(icon.isNull());
    EXPECT_TRUE(icon.pixmap(QSize(16, 16)).isNull());
    EXPECT_EQ(icon.actualSize(QSize(16, 16)), QSize());
}

}  // namespace
}  // namespace tessalin::qt
