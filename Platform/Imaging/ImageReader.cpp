#include "Platform/Imaging/ImageReader.h"

#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstring>

#include "Platform/Imaging/DecodingMemory.h"
#include "Platform/Imaging/DrawnPicture.h"
#include "Platform/Imaging/FilePreview.h"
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

// A picture the renderer drew, as an image of this process.
QImage toQImage(const RGBAImage& picture) {
    return QImage(picture.pixels.data(), picture.width, picture.height, picture.width * 4,
                  QImage::Format_RGBA8888_Premultiplied)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The size a reader that decodes at 1/2, 1/4 or 1/8 should stop at: the smallest of them that keeps
// both sides at `least` or more. A decoder's own reduction to the final size filters too coarsely
// (an 8 x 8 block average, then a second rescale), so a small copy would not match its original.
QSize reducedRead(QSize full, int least) {
    for (const int factor : {8, 4, 2})
        if (full.width() / factor >= least && full.height() / factor >= least)
            return {(full.width() + factor - 1) / factor, (full.height() + factor - 1) / factor};
    return full;
}

// `image` at each of `sizes`.
std::vector<RGBAImage> scaledCopies(const QImage& image, std::span<const ImageReader::Size> sizes) {
    std::vector<RGBAImage> images;
    images.reserve(sizes.size());
    for (const auto& size : sizes) images.push_back(toRGBA(image, QSize(size.width, size.height)));
    return images;
}

// A reader of `file`, its header's first bytes kept for the decode's cost, and a bound on what the
// reader allocates at once that backs the cost told from them.
struct BoundedReader {
    QByteArray head;
    QImageReader reader;
    explicit BoundedReader(QFile& file) : head(file.peek(imaging::costHeadBytes)), reader(&file) {
        reader.setAllocationLimit(int(ImageReader::decodingBound >> 20));
    }
    // The picture's size from its header; empty when it tells none.
    QSize full() {
        const QSize size = reader.size();
        return size.isValid() && !size.isEmpty() ? size : QSize();
    }
};

}  // namespace

std::optional<RGBAImage> ImageReader::decodeScaled(const std::string& path, int width, int height,
                                                   FilePreview::RendererShare* share) {
    const Size size{width, height};
    auto images = decodeScaled(path, std::span(&size, 1), share);
    if (!images) return std::nullopt;
    return std::move(images->front());
}

std::optional<std::vector<RGBAImage>> ImageReader::decodeScaled(const std::string& path, std::span<const Size> sizes,
                                                                FilePreview::RendererShare* share) {
    const imaging::ReadInProgress reading;
    if (!reading) return std::nullopt;
    if (sizes.empty()) return std::nullopt;
    int largest = 0;
    for (const auto& size : sizes) {
        if (size.width < 1 || size.height < 1) return std::nullopt;
        largest = std::max({largest, size.width, size.height});
    }
    QFile file;
    if (!imaging::openRegularFile(path, true, file)) return std::nullopt;

    BoundedReader bounded(file);
    QImageReader& reader = bounded.reader;
    if (imaging::drawsUnbounded(reader)) {
        const auto drawn = FilePreview::drawnPicture(path, 8 * largest, 8 * largest, FilePreview::Fit::shrunk, share);
        if (!drawn) return std::nullopt;
        return scaledCopies(toQImage(*drawn), sizes);
    }
    reader.setAutoTransform(true);
    reader.setQuality(100);
    const QSize full = bounded.full();
    if (full.isEmpty()) return std::nullopt;
    // Square, so that the orientation (applied after the reduced read) cannot make a side too short.
    const QSize read = reader.supportsOption(QImageIOHandler::ScaledSize) ? reducedRead(full, 8 * largest) : full;
    const imaging::DecodingMemory memory(imaging::decodeCost(reader, bounded.head, full, read, {largest, largest}));
    if (!memory) return std::nullopt;
    if (read != full) reader.setScaledSize(read);
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return scaledCopies(std::move(image), sizes);
}

std::optional<RGBAImage> ImageReader::decodeThumbnail(const std::string& path, int maxWidth, int maxHeight) {
    const imaging::ReadInProgress reading;
    if (!reading) return std::nullopt;
    if (maxWidth < 1 || maxHeight < 1) return std::nullopt;
    QFile file;
    if (!imaging::openRegularFile(path, true, file)) return std::nullopt;
    BoundedReader bounded(file);
    QImageReader& reader = bounded.reader;
    if (imaging::drawsUnbounded(reader)) return FilePreview::drawnPicture(path, maxWidth, maxHeight);
    reader.setAutoTransform(true);
    const QSize full = bounded.full();
    if (full.isEmpty()) return std::nullopt;
    // Even where rows are read one at a time, a thumbnail is no reason to decode more pixels than the
    // bound would hold whole.
    if (static_cast<double>(full.width()) * full.height() * 4 > decodingBound) return std::nullopt;
    const bool quarterTurn = reader.transformation() & QImageIOHandler::TransformationRotate90;
    const QSize shown = quarterTurn ? full.transposed() : full;
    const QSize fitted = shown.width() <= maxWidth && shown.height() <= maxHeight
                             ? shown
                             : shown.scaled(maxWidth, maxHeight, Qt::KeepAspectRatio).expandedTo({1, 1});
    const QSize read = quarterTurn ? fitted.transposed() : fitted;
    const imaging::DecodingMemory memory(imaging::decodeCost(reader, bounded.head, full, read, fitted));
    if (!memory) return std::nullopt;
    reader.setScaledSize(read);
    const QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    return toRGBA(image, fitted);
}

std::optional<RGBAImage> ImageReader::decode(const std::string& path) {
    const imaging::ReadInProgress reading;
    if (!reading) return std::nullopt;
    QFile file;
    if (!imaging::openRegularFile(path, true, file)) return std::nullopt;
    BoundedReader bounded(file);
    QImageReader& reader = bounded.reader;
    if (imaging::drawsUnbounded(reader))
        return FilePreview::drawnPicture(path, FilePreview::maxDrawnSide, FilePreview::maxDrawnSide);
    reader.setAutoTransform(false);
    const QSize full = bounded.full();
    if (full.isEmpty()) return std::nullopt;
    const imaging::DecodingMemory memory(imaging::decodeCost(reader, bounded.head, full, full, full));
    if (!memory) return std::nullopt;
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    const QSize size = image.size();
    return toRGBA(std::move(image), size);
}

}  // namespace platform
