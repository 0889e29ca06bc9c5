#pragma once
// Internal to the Imaging backend: included by its .cpp files only.
#include <QFile>
#include <QImage>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "Platform/Imaging/ImageReader.h"
#include "Platform/Imaging/RGBAImage.h"

namespace platform::imaging {

// One of ImageReader's decodes, as a decoding process is asked it.
struct DecodeRequest {
    enum class Road : std::int32_t { scaled, thumbnail, whole, icon };
    Road road = Road::whole;
    // scaled: each size made from the one decode; thumbnail: the box; whole: none; icon: the square
    // it is fitted in.
    std::vector<ImageReader::Size> sizes;
    // The format the file's first bytes tell, as the caller's reader found it: the decoder need not
    // ask every format's reader again.
    QByteArray format;
};

// The picture in `file` decoded in this process as `request` asks (ImageReader tells each road; an
// icon file's is the smallest of its images at least the square's side wide, else the largest,
// fitted in the square): one image per size for scaled, one for the others; nothing when it cannot
// be shown. A picture that draws unbounded (SVG) is never decoded here. `sized`, when given, is told
// the picture's size once its header tells it, before its pixels are decoded.
std::optional<std::vector<RGBAImage>> decodeHere(QFile& file, const DecodeRequest& request,
                                                 const std::function<void(QSize full)>& sized = {});

// `image` fitted in size x size pixels, its aspect kept, as premultiplied RGBA rows.
RGBAImage fittedIn(QImage image, int size);

// `image` at each of `sizes`, as premultiplied RGBA rows.
std::vector<RGBAImage> scaledCopies(const QImage& image, std::span<const ImageReader::Size> sizes);

}  // namespace platform::imaging
