#pragma once

#include <QIconEngine>
#include <QImage>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <future>
#include <memory>
#include <optional>
#include <vector>

class QSvgRenderer;

namespace tessalin::qt {

// Pictures of SVG files being drawn on a thread of their own (drawSvgFilesAhead).
using SvgPicturesAhead = std::shared_future<std::vector<QImage>>;

// The picture of an icon's file drawn ahead: entry `index` of `pictures`, drawn at `size` device pixels.
// The icon takes it when first asked for that size instead of parsing and drawing the file itself.
struct SvgDrawnAhead {
    SvgPicturesAhead pictures;
    std::size_t index = 0;
    QSize size;
};

// Starts drawing the files at `size` device pixels on a thread of its own, each as drawSvgFile does. With a
// folder, the pictures drawn are kept there, and the next run takes them from there instead of drawing
// them again as long as the files, the size and the Qt they were drawn with are the same.
SvgPicturesAhead drawSvgFilesAhead(const QStringList& fileNames, const QSize& size, const QString& keptIn = {});

// An icon drawn from one SVG file that reads and parses the file only when the icon is first drawn, and
// then only once for every size and look. Qt's own SVG icons parse their file when they are made and again
// for every new size, and come from a plugin looked up on first use: the main window makes some twenty
// icons before it can show, and this keeps that work off the start-up path. Drawing is what Qt's SVG icons
// do (the picture scaled into the requested size keeping its proportions, on a transparent image; the
// disabled, active and selected looks made by the style from the normal one), so an icon looks the same
// either way. Copies share the parsed picture.
class SvgIconEngine : public QIconEngine {
public:
    explicit SvgIconEngine(const QString& fileName, std::optional<SvgDrawnAhead> ahead = {});

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    bool isNull() override;

    // Whether the file has been read and parsed yet (for tests).
    bool parsed() const;

private:
    struct Picture;
    std::shared_ptr<Picture> picture;
};

// The icon of an SVG file, made with SvgIconEngine.
QIcon svgIcon(const QString& fileName, std::optional<SvgDrawnAhead> ahead = {});

// The picture an icon of the file draws in its normal look at `size`; a null image when the file cannot be
// read. It touches nothing of the GUI thread's, so it may run on any thread.
QImage drawSvgFile(const QString& fileName, const QSize& size);

}  // namespace tessalin::qt
