#include "qt/platform/svg_icon_engine.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <atomic>
#include <optional>

namespace tessalin::qt {

namespace {

QSize fittedSize(QSvgRenderer& svg, const QSize& size) {
    if (!svg.isValid()) {
        return {};
    }
    QSize fitted = svg.defaultSize();
    if (!fitted.isNull()) {
        fitted.scale(size, Qt::KeepAspectRatio);
    }
    return fitted.isEmpty() ? QSize() : fitted;
}

QImage draw(QSvgRenderer& svg, const QSize& size) {
    const QSize fitted = fittedSize(svg, size);
    if (fitted.isEmpty()) {
        return {};
    }
    QImage image(fitted, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    painter.end();
    return image;
}

}  // namespace

struct SvgIconEngine::Picture {
    Picture(const QString& fileName, std::optional<SvgDrawnAhead> ahead) : fileName(fileName), ahead(std::move(ahead)) {
        static std::atomic<int> lastSerial = 0;
        serial = ++lastSerial;
    }

    // Parsed on first use; a file that is missing or not SVG gives an invalid renderer and no pixmaps.
    QSvgRenderer& renderer() {
        if (!svg) {
            svg = std::make_unique<QSvgRenderer>(fileName);
        }
        return *svg;
    }

    // The picture drawn ahead at `size`, waiting for it if it is not drawn yet; nothing for other sizes.
    std::optional<QImage> drawnAhead(const QSize& size) const {
        if (!ahead || ahead->size != size) {
            return std::nullopt;
        }
        return ahead->pictures.get().at(ahead->index);
    }

    QString cacheKey(const QSize& size, QIcon::Mode mode) const {
        return QStringLiteral("tessalin_svg_%1_%2x%3_%4").arg(serial).arg(size.width()).arg(size.height()).arg(mode);
    }

    QString fileName;
    std::optional<SvgDrawnAhead> ahead;
    int serial = 0;
    std::optional<bool> exists;
    std::unique_ptr<QSvgRenderer> svg;
};

SvgIconEngine::SvgIconEngine(const QString& fileName, std::optional<SvgDrawnAhead> ahead)
    : picture(std::make_shared<Picture>(fileName, std::move(ahead))) {}

void SvgIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) {
    QSize size = rect.size();
    if (painter->device() != nullptr) {
        size *= painter->device()->devicePixelRatio();
    }
    painter->drawPixmap(rect, pixmap(size, mode, state));
}

QSize SvgIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
    if (const auto drawn = picture->drawnAhead(size)) {
        return drawn->size();
    }
    return fittedSize(picture->renderer(), size);
}

QPixmap SvgIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) {
    const QString key = picture->cacheKey(size, mode);
    QPixmap drawn;
    if (QPixmapCache::find(key, &drawn)) {
        return drawn;
    }
    const std::optional<QImage> ahead = picture->drawnAhead(size);
    const QImage image = ahead ? *ahead : draw(picture->renderer(), size);
    if (image.isNull()) {
        return {};
    }
    drawn = QPixmap::fromImage(image);
    // The file holds the normal look only; the style makes the others from it, as it does for every icon.
    if (mode != QIcon::Normal && qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        QStyleOption option(0);
        option.palette = QGuiApplication::palette();
        const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, drawn, &option);
        if (!generated.isNull()) {
            drawn = generated;
        }
    }
    QPixmapCache::insert(key, drawn);
    return drawn;
}

QIconEngine* SvgIconEngine::clone() const {
    return new SvgIconEngine(*this);
}

bool SvgIconEngine::isNull() {
    // Whether there is a file is known without parsing it.
    if (!picture->exists) {
        picture->exists = QFile::exists(picture->fileName);
    }
    return !*picture->exists;
}

bool SvgIconEngine::parsed() const {
    return picture->svg != nullptr;
}

QIcon svgIcon(const QString& fileName, std::optional<SvgDrawnAhead> ahead) {
    return QIcon(new SvgIconEngine(fileName, std::move(ahead)));
}

SvgPicturesAhead drawSvgFilesAhead(const QStringList& fileNames, const QSize& size) {
    return std::async(std::launch::async,
                      [fileNames, size] {
                          std::vector<QImage> pictures;
                          for (const QString& fileName : fileNames) {
                              pictures.push_back(drawSvgFile(fileName, size));
                          }
                          return pictures;
                      })
        .share();
}

QImage drawSvgFile(const QString& fileName, const QSize& size) {
    QSvgRenderer svg(fileName);
    return draw(svg, size);
}

}  // namespace tessalin::qt
