#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <thread>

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

TEST(SvgIconEngine, AMissingFileIsANullIconThatDrawsNothing) {
    const QIcon icon = svgIcon(QStringLiteral(":/resources/icons/no_such_picture.svg"));
    EXPECT_TRUE(icon.isNull());
    EXPECT_TRUE(icon.pixmap(QSize(16, 16)).isNull());
    EXPECT_EQ(icon.actualSize(QSize(16, 16)), QSize());
}

}  // namespace
}  // namespace tessalin::qt
