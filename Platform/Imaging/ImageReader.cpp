#include "Platform/Imaging/ImageReader.h"

#include <QImage>
#include <QImageReader>
#include <cstring>

#include "Platform/Imaging/RegularFile.h"

namespace platform {
namespace {

RGBAImage copyOut(QImage image) {
    image.convertTo(QImage::Format_RGBA8888_Premultiplied);
    RGBAImage out(image.width(), image.height());
    const auto rowBytes = static_cast<std::size_t>(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y) std::memcpy(out.pixel(0, y), image.constScanLine(y), rowBytes);
    return out;
}

}  // namespace

std::optional<RGBAImage> ImageReader::decodeScaled(const std::string& path, int width, int height) {
    if (width < 1 || height < 1) return std::nullopt;
    QFile file;
    if (!imaging::openRegularFile(path, true, file)) return std::nullopt;

    QImageReader reader(&file);
    reader.setAutoTransform(true);
    reader.setQuality(100);
    // The reader scales before it applies the orientation, so a quarter turn swaps the sides.
    const bool quarterTurn = reader.transformation() & QImageIOHandler::TransformationRotate90;
    const QSize target(width, height);
    reader.setScaledSize(quarterTurn ? target.transposed() : target);
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    if (image.size() != target)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                    .scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return copyOut(std::move(image));
}

std::optional<RGBAImage> ImageReader::decode(const std::string& path) {
    QFile file;
    if (!imaging::openRegularFile(path, true, file)) return std::nullopt;
    QImageReader reader(&file);
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    return copyOut(std::move(image));
}

}  // namespace platform
