#include "qt/platform/svg_icon_engine.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QSaveFile>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QSysInfo>

#include <atomic>
#include <cstring>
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

// Pictures kept between runs: drawing the main window's forty-odd pictures costs more than a millisecond
// of the start, reading them back a fraction of that. One file holds the pictures of one set of files at one
// size, raw, as the drawing left them:
//   "TSLNPIC1"; a digest of everything the pictures depend on (the files' contents, the size, the Qt that
//   drew them); the number of pictures (32 bits); then for each its width and height (32 bits each) and its
//   premultiplied ARGB pixels, row after row.
// The file is named after the set's file names and size, so that a changed file or a new Qt replaces it.
constexpr char keptMagic[] = "TSLNPIC1";
constexpr qsizetype keptMagicLength = sizeof(keptMagic) - 1;
constexpr quint32 largestKeptSide = 4096;

struct KeptPictures {
    QString path;
    QByteArray digest;
};

KeptPictures keptPictures(const QString& folder, const QStringList& fileNames, const QSize& size) {
    const QByteArray sizeText = QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height());
    QCryptographicHash name(QCryptographicHash::Sha1);
    QCryptographicHash digest(QCryptographicHash::Sha1);
    name.addData(sizeText);
    digest.addData(sizeText);
    digest.addData(QByteArray(qVersion()));
    digest.addData(QSysInfo::buildAbi().toUtf8());
    for (const QString& fileName : fileNames) {
        name.addData(fileName.toUtf8() + '\n');
        QFile file(fileName);
        const QByteArray contents = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        digest.addData(QByteArray::number(contents.size()) + ':');
        digest.addData(contents);
    }
    return {folder + QLatin1Char('/') + QString::fromLatin1(name.result().toHex()) + QStringLiteral(".pictures"),
            digest.result()};
}

std::optional<std::vector<QImage>> readKeptPictures(const KeptPictures& kept, qsizetype count) {
    QFile file(kept.path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray data = file.readAll();
    const QByteArray header = QByteArray(keptMagic, keptMagicLength) + kept.digest;
    if (!data.startsWith(header)) {
        return std::nullopt;
    }
    qsizetype at = header.size();
    auto readNumber = [&data, &at](quint32& number) {
        if (data.size() - at < qsizetype(sizeof number)) {
            return false;
        }
        std::memcpy(&number, data.constData() + at, sizeof number);
        at += qsizetype(sizeof number);
        return true;
    };
    quint32 pictureCount = 0;
    if (!readNumber(pictureCount) || pictureCount != quint32(count)) {
        return std::nullopt;
    }
    std::vector<QImage> pictures;
    for (quint32 i = 0; i < pictureCount; ++i) {
        quint32 width = 0;
        quint32 height = 0;
        if (!readNumber(width) || !readNumber(height) || width > largestKeptSide || height > largestKeptSide) {
            return std::nullopt;
        }
        const qsizetype rowBytes = qsizetype(width) * 4;
        if (data.size() - at < rowBytes * qsizetype(height)) {
            return std::nullopt;
        }
        QImage picture;
        if (width > 0 && height > 0) {
            picture = QImage(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
            if (picture.isNull()) {
                return std::nullopt;
            }
            for (int row = 0; row < int(height); ++row) {
                std::memcpy(picture.scanLine(row), data.constData() + at + row * rowBytes, std::size_t(rowBytes));
            }
        }
        at += rowBytes * qsizetype(height);
        pictures.push_back(std::move(picture));
    }
    if (at != data.size()) {
        return std::nullopt;
    }
    return pictures;
}

// Keeping is only a saving for the next start: a folder that cannot be written keeps nothing.
void keepPictures(const KeptPictures& kept, const std::vector<QImage>& pictures) {
    QDir().mkpath(QFileInfo(kept.path).absolutePath());
    QSaveFile file(kept.path);
    if (!file.open(QIODevice::WriteOnly)) {
        return;
    }
    auto writeNumber = [&file](quint32 number) { file.write(reinterpret_cast<const char*>(&number), sizeof number); };
    file.write(keptMagic, keptMagicLength);
    file.write(kept.digest);
    writeNumber(quint32(pictures.size()));
    for (const QImage& picture : pictures) {
        const QImage pixels =
            picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        writeNumber(quint32(pixels.width()));
        writeNumber(quint32(pixels.height()));
        for (int row = 0; row < pixels.height(); ++row) {
            file.write(reinterpret_cast<const char*>(pixels.constScanLine(row)), qsizetype(pixels.width()) * 4);
        }
    }
    file.commit();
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

SvgPicturesAhead drawSvgFilesAhead(const QStringList& fileNames, const QSize& size, const QString& keptIn) {
    return std::async(std::launch::async,
                      [fileNames, size, keptIn] {
                          const std::optional<KeptPictures> kept =
                              keptIn.isEmpty() ? std::nullopt : std::optional(keptPictures(keptIn, fileNames, size));
                          if (kept) {
                              if (auto pictures = readKeptPictures(*kept, fileNames.size())) {
                                  return *pictures;
                              }
                          }
                          std::vector<QImage> pictures;
                          for (const QString& fileName : fileNames) {
                              pictures.push_back(drawSvgFile(fileName, size));
                          }
                          if (kept) {
                              keepPictures(*kept, pictures);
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
