#include "Platform/Imaging/ImageReader.h"

#include <QImage>
#include <QImageReader>
#include <cstring>

#include "Platform/Imaging/ReadInProgress.h"
#include "Platform/Imaging/RegularFile.h"

namespace platform {
namespace {

// `image` at exactly `target`, as premultiplied RGBA rows.
RGBAImage toRGBA(QImage image, QSize target) {
    if (image.size() != target)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                    .scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.convertTo(QImage::Format_RGBA8888_Premultiplied);
    RGBAImage out(target.width(), target.height());
    const auto rowBytes = static_cast<std::size_t>(target.width()) * 4;
    for (int y = 0; y < target.height(); ++y) std::memcpy(out.pixel(0, y), image.constScanLine(y), rowBytes);
    return out;
}

}  // namespace

std::optional<RGBAImage> ImageReader::decodeScaled(const std::string& path, int width, int height) {
    const imaging::ReadInProgress reading;
    if (!reading) return std::nullopt;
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
    const QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    return toRGBA(image, target);
}

std::optional<RGBAImage> ImageReader::decodeThumbnail(const std::string& path, int maxWidth, int maxHeight,
                                                      int allocationLimitMB) {
    const imaging::ReadInProgress reading;
    if (!reading) return std::nullopt;
    if (maxWidth < 1 || maxHeight < 1) return std::nullopt;
    QFile file;
    if (!imaging::openRegularFile(path, true, file)) return std::nullopt;
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(allocationLimitMB);
    const QSize full = reader.size();  // from the header alone
    if (!full.isValid() || full.isEmpty()) return std::nullopt;
    if (static_cast<double>(full.width()) * full.height() * 4 > allocationLimitMB * 1048576.0) return std::nullopt;
    const bool quarterTurn = reader.transformation() & QImageIOHandler::TransformationRotate90;
    const QSize shown = quarterTurn ? full.transposed() : full;
    const QSize fitted = shown.width() <= maxWidth && shown.height() <= maxHeight
                             ? shown
                             : shown.scaled(maxWidth, maxHeight, Qt::KeepAspectRatio).expandedTo({1, 1});
    reader.setScaledSize(quarterTurn ? fitted.transposed() : fitted);
    const QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    return toRGBA(image, fitted);
}

std::optional<RGBAImage> ImageReader::decode(const std::string& path) {
    const imaging::ReadInProgress reading;
    if (!reading) return std::nullopt;
    QFile file;
    if (!imaging::openRegularFile(path, true, file)) return std::nullopt;
    QImageReader reader(&file);
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    const QSize size = image.size();
    return toRGBA(std::move(image), size);
}

}  // namespace platform
