#include "Platform/Imaging/DecodeCost.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform::imaging {

namespace {

double pixels(QSize size) { return double(size.width()) * double(size.height()); }

// What a whole image held at the depth `format` decodes to costs a pixel, with the copies its
// conversion to 32 bits and its smooth scaling take (measured on the toolkit's readers, rounded up).
double bytesPerPixel(QImage::Format format) {
    if (format == QImage::Format_Invalid) return 8;  // told only by decoding (WebP): with alpha
    const QPixelFormat pixel = QImage::toPixelFormat(format);
    const int depth = pixel.bitsPerPixel();
    if (depth > 32) return 16;
    if (depth > 8 && depth < 24) return 12;  // 16-bit grey widens to 64 bits to be scaled
    if (depth <= 8) return 6;
    return pixel.alphaUsage() == QPixelFormat::UsesAlpha ? 8 : 5;
}

// Whether a PNG's rows are read one at a time, each folded into the scaled image: 8-bit grey with
// alpha, RGB or RGBA, not interlaced (its header: bit depth, colour type and interlace method).
bool pngStreams(const QByteArray& head) {
    if (head.size() < 29 || head.mid(12, 4) != "IHDR") return false;
    const int depth = std::uint8_t(head[24]), colour = std::uint8_t(head[25]), interlace = std::uint8_t(head[28]);
    return depth == 8 && (colour == 2 || colour == 4 || colour == 6) && interlace == 0;
}

// How many bytes a JPEG holds a pixel for its whole image apart from its pixels: a progressive or
// otherwise multi-pass frame keeps every coefficient (2 bytes each) of every component at the
// component's sampling, a sequential one none. A frame header not found in `head` counts as the
// costliest (four full components).
double jpegCoefficientBytesPerPixel(const QByteArray& head) {
    constexpr double unknown = 2.0 * 4;
    qsizetype at = 2;
    while (at + 4 <= head.size()) {
        if (std::uint8_t(head[at]) != 0xFF) return unknown;
        const int marker = std::uint8_t(head[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        const int length = (std::uint8_t(head[at + 2]) << 8) | std::uint8_t(head[at + 3]);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (marker == 0xC0 || marker == 0xC1 || marker == 0xC9) return 0;
            if (at + 10 > head.size()) return unknown;
            const int components = std::uint8_t(head[at + 9]);
            if (components < 1 || at + 10 + 3 * components > head.size()) return unknown;
            int widest = 1, tallest = 1;
            std::vector<int> samples;
            for (int c = 0; c < components; ++c) {
                const int sampling = std::uint8_t(head[at + 11 + 3 * c]);
                widest = std::max(widest, sampling >> 4);
                tallest = std::max(tallest, sampling & 15);
                samples.push_back(std::max(1, (sampling >> 4) * (sampling & 15)));
            }
            double bytes = 0;
            for (const int sample : samples) bytes += 2.0 * sample / (widest * tallest);
            return bytes;
        }
        if (marker == 0xDA || length < 2) return unknown;
        at += 2 + length;
    }
    return unknown;
}

// The size a JPEG decoder stops at for a read of `read`: its full size divided by the largest of 8,
// 4 and 2 that keeps both sides at least as large.
QSize jpegReduced(QSize full, QSize read) {
    for (const int factor : {8, 4, 2})
        if (full.width() / factor >= read.width() && full.height() / factor >= read.height())
            return {(full.width() + factor - 1) / factor, (full.height() + factor - 1) / factor};
    return full;
}

}  // namespace

long long decodeCost(QImageReader& reader, const QByteArray& head, QSize full, QSize read, QSize shown) {
    // What a decoder holds whatever the size (its state, the compressed stream's window and the
    // file's buffer), the scaled image, its copy turned upright, and what the caller converts it to.
    constexpr double decoderState = 4 << 20;
    double cost = decoderState + pixels(read) * 4 * 3 + pixels(shown) * 4 * 2;
    const QByteArray format = reader.format();
    if (format == "jpeg" || format == "jpg")
        cost += pixels(jpegReduced(full, read)) * 4 * 2 + pixels(full) * jpegCoefficientBytesPerPixel(head);
    else if (format == "png" && pngStreams(head))
        cost += double(full.width()) * 4 * 8;
    else
        cost += pixels(full) * bytesPerPixel(reader.imageFormat());
    return static_cast<long long>(std::min(cost, 1e18)) + 1;
}

}  // namespace platform::imaging
