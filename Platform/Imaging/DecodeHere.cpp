#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstring>

#include "Platform/Imaging/DecodeCost.h"
#include "Platform/Imaging/DecodeRequest.h"
#include "Platform/Imaging/DrawnPicture.h"

namespace platform::imaging {
namespace {

using Images = std::optional<std::vector<RGBAImage>>;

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

Images one(RGBAImage image) {
    std::vector<RGBAImage> images;
    images.push_back(std::move(image));
    return images;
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

// A reader of `file`, its header's first bytes kept for the decode's cost, and a bound on what the
// reader allocates at once.
struct BoundedReader {
    QByteArray head;
    QImageReader reader;
    const std::function<void(QSize)>& sized;
    BoundedReader(QFile& file, const QByteArray& format, const std::function<void(QSize)>& sized)
        : head(file.peek(costHeadBytes)), reader(&file, format), sized(sized) {
        reader.setAllocationLimit(int(ImageReader::decodingBound >> 20));
    }
    // The picture's size from its header; empty when it tells none.
    QSize full() {
        const QSize size = reader.size();
        if (!size.isValid() || size.isEmpty()) return QSize();
        if (sized) sized(size);
        return size;
    }
    // Whether the decode, told from the header, would pass the bound alone: refused without decoding.
    bool tooCostly(QSize full, QSize read, QSize shown) {
        return decodeCost(reader, head, full, read, shown) > ImageReader::decodingBound;
    }
};

Images scaled(BoundedReader& bounded, const std::vector<ImageReader::Size>& sizes) {
    QImageReader& reader = bounded.reader;
    int largest = 0;
    for (const auto& size : sizes) largest = std::max({largest, size.width, size.height});
    reader.setAutoTransform(true);
    reader.setQuality(100);
    const QSize full = bounded.full();
    if (full.isEmpty()) return std::nullopt;
    // Square, so that the orientation (applied after the reduced read) cannot make a side too short.
    const QSize read = reader.supportsOption(QImageIOHandler::ScaledSize) ? reducedRead(full, 8 * largest) : full;
    if (bounded.tooCostly(full, read, {largest, largest})) return std::nullopt;
    if (read != full) reader.setScaledSize(read);
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return scaledCopies(image, sizes);
}

Images thumbnail(BoundedReader& bounded, ImageReader::Size box) {
    QImageReader& reader = bounded.reader;
    reader.setAutoTransform(true);
    const QSize full = bounded.full();
    if (full.isEmpty()) return std::nullopt;
    // Even where rows are read one at a time, a thumbnail is no reason to decode more pixels than the
    // bound would hold whole.
    if (static_cast<double>(full.width()) * full.height() * 4 > ImageReader::decodingBound) return std::nullopt;
    const bool quarterTurn = reader.transformation() & QImageIOHandler::TransformationRotate90;
    const QSize shown = quarterTurn ? full.transposed() : full;
    const QSize fitted = shown.width() <= box.width && shown.height() <= box.height
                             ? shown
                             : shown.scaled(box.width, box.height, Qt::KeepAspectRatio).expandedTo({1, 1});
    const QSize read = quarterTurn ? fitted.transposed() : fitted;
    if (bounded.tooCostly(full, read, fitted)) return std::nullopt;
    reader.setScaledSize(read);
    const QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    return one(toRGBA(image, fitted));
}

Images icon(BoundedReader& bounded, int size) {
    QImageReader& reader = bounded.reader;
    QImage image = reader.read();
    // The ICNS reader tells no sizes before reading: each image is read (the file is small).
    for (int index = 1; index < reader.imageCount() && reader.jumpToImage(index); ++index) {
        const QImage other = reader.read();
        if (other.isNull()) continue;
        const bool better =
            image.isNull() || (image.width() < size ? other.width() > image.width()
                                                    : other.width() >= size && other.width() < image.width());
        if (better) image = other;
    }
    if (image.isNull()) return std::nullopt;
    return one(fittedIn(image, size));
}

Images whole(BoundedReader& bounded) {
    QImageReader& reader = bounded.reader;
    reader.setAutoTransform(false);
    const QSize full = bounded.full();
    if (full.isEmpty() || bounded.tooCostly(full, full, full)) return std::nullopt;
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    const QSize size = image.size();
    return one(toRGBA(std::move(image), size));
}

}  // namespace

RGBAImage fittedIn(QImage image, int size) {
    if (image.width() > size || image.height() > size)
        image = image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return toRGBA(std::move(image), image.size());
}

std::vector<RGBAImage> scaledCopies(const QImage& image, std::span<const ImageReader::Size> sizes) {
    std::vector<RGBAImage> images;
    images.reserve(sizes.size());
    for (const auto& size : sizes) images.push_back(toRGBA(image, QSize(size.width, size.height)));
    return images;
}

Images decodeHere(QFile& file, const DecodeRequest& request, const std::function<void(QSize)>& sized) {
    BoundedReader bounded(file, request.format, sized);
    if (drawsUnbounded(bounded.reader)) return std::nullopt;
    switch (request.road) {
        case DecodeRequest::Road::scaled:
            return request.sizes.empty() ? std::nullopt : scaled(bounded, request.sizes);
        case DecodeRequest::Road::thumbnail:
            return request.sizes.size() == 1 ? thumbnail(bounded, request.sizes.front()) : std::nullopt;
        case DecodeRequest::Road::whole:
            return whole(bounded);
        case DecodeRequest::Road::icon:
            return request.sizes.size() == 1 ? icon(bounded, request.sizes.front().width) : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace platform::imaging
