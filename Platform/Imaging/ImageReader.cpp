#include "Platform/Imaging/ImageReader.h"

#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstring>

#include "Platform/Imaging/RegularFile.h"

namespace platform {

namespace {

// Longest side of the decoded picture before the final smoothing, far above any hash size.
constexpr int decodeSide = 512;

}  // namespace

std::optional<RGBAImage> ImageReader::decodeScaled(const std::string& path, int width, int height) {
    if (width < 1 || height < 1) return std::nullopt;
    QFile file;
    if (!imaging::openRegularFile(path, true, file)) return std::nullopt;

    QImageReader reader(&file);
    reader.setAutoTransform(true);
    reader.setQuality(100);
    // Shrinking inside the decoder (a JPEG's block scaling) blurs a tiny result so much that two
    // encodings of one picture drift apart: the decoder only brings a large picture down to a
    // moderate size, and a smoothing filter does the rest. The orientation applies afterwards, so
    // keeping the stored aspect ratio needs no swap of the sides.
    const QSize stored = reader.size();
    if (stored.isValid() && std::max(stored.width(), stored.height()) > decodeSide)
        reader.setScaledSize(stored.scaled(decodeSide, decodeSide, Qt::KeepAspectRatio));
    const QSize target(width, height);
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    if (image.size() != target)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                    .scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.convertTo(QImage::Format_RGBA8888_Premultiplied);

    RGBAImage out(width, height);
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) std::memcpy(out.pixel(0, y), image.constScanLine(y), rowBytes);
    return out;
}

}  // namespace platform
