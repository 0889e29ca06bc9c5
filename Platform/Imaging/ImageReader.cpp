/*
 * Turns picture files into RGBA pixels without decoding any of them in this process. Each read
 * first takes a ReadInProgress and gives nothing when that is refused, then opens the file and
 * probes it. A picture the renderer must draw goes to FilePreview::drawnPicture by path; any other
 * goes to a decoder process as an open descriptor, with its format and a road: scaled, thumbnail
 * or whole. The decodeScaled overloads for one path end in the one over many paths, which may use
 * both ways in a single call.
 */
#include "Platform/Imaging/ImageReader.h"

#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <deque>
#include <thread>

#include "Platform/Imaging/Decoders.h"
#include "Platform/Imaging/DrawnPicture.h"
#include "Platform/Imaging/FilePreview.h"
#include "Platform/Imaging/ReadInProgress.h"
#include "Platform/Imaging/RegularFile.h"

namespace platform {
namespace {

using Road = imaging::DecodeRequest::Road;

// A picture the renderer drew, as an image of this process.
QImage toQImage(const RGBAImage& picture) {
    // The first QImage only borrows the pixels of `picture`; converting to another format makes a
    // copy, so the result may outlive it.
    return QImage(picture.pixels.data(), picture.width, picture.height, picture.width * 4,
                  QImage::Format_RGBA8888_Premultiplied)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The format the first bytes of the regular file open in `file` tell, and whether it is a picture
// drawn by the renderer rather than decoded.
struct Probed {
    QByteArray format;
    bool drawn = false;
};
Probed probe(QFile& file) {
    QImageReader reader(&file);
    return {reader.format(), imaging::drawsUnbounded(reader)};
}

std::optional<RGBAImage> decodedOne(QFile& file, imaging::DecodeRequest request) {
    auto images = imaging::decodeInDecoder(file.handle(), request);
    if (!images) return std::nullopt;
    return std::move(images->front());
}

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
    // One path gives exactly one answer, absent on failure, so front() always exists.
    return std::move(decodeScaled(std::span(&path, 1), sizes, share).front());
}

std::vector<std::optional<std::vector<RGBAImage>>> ImageReader::decodeScaled(std::span<const std::string> paths,
                                                                             std::span<const Size> sizes,
                                                                             FilePreview::RendererShare* share) {
    // Every path has its slot from the start, absent until filled: an early return or a skipped
    // file still leaves one answer per path.
    std::vector<std::optional<std::vector<RGBAImage>>> decoded(paths.size());
    const imaging::ReadInProgress reading;
    if (!reading || sizes.empty()) return decoded;
    int largest = 0;
    for (const auto& size : sizes) {
        if (size.width < 1 || size.height < 1) return decoded;
        largest = std::max({largest, size.width, size.height});
    }
    // The files stay open until their decoders have them; a drawn picture is drawn on its own.
    std::deque<QFile> files;
    std::vector<imaging::EncodedPicture> encoded;
    // Maps an answer back to its path: if of four paths the first is drawn and the third cannot be
    // opened, this holds {1, 3}, and answers[1] goes to decoded[3].
    std::vector<std::size_t> encodedIndex;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        QFile& file = files.emplace_back();
        if (!imaging::openRegularFile(paths[i], true, file)) continue;
        Probed probed = probe(file);
        if (!probed.drawn) {
            encoded.push_back({file.handle(), std::move(probed.format), file.size()});
            encodedIndex.push_back(i);
            continue;
        }
        // Drawn once, for the largest side among all the sizes: 32 x 32 and 100 x 60 give a box of
        // 800 x 800, and every copy is scaled from that one drawing.
        const auto picture =
            FilePreview::drawnPicture(paths[i], 8 * largest, 8 * largest, FilePreview::Fit::shrunk, share);
        if (picture) decoded[i] = imaging::scaledCopies(toQImage(*picture), sizes);
    }
    auto answers = imaging::decodeInDecoders(encoded, {Road::scaled, {sizes.begin(), sizes.end()}, {}});
    for (std::size_t k = 0; k < answers.size(); ++k) decoded[encodedIndex[k]] = std::move(answers[k]);
    return decoded;
}

std::optional<RGBAImage> ImageReader::decodeThumbnail(const std::string& path, int maxWidth, int maxHeight) {
    const imaging::ReadInProgress reading;
    if (!reading) return std::nullopt;
    if (maxWidth < 1 || maxHeight < 1) return std::nullopt;
    QFile file;
    if (!imaging::openRegularFile(path, true, file)) return std::nullopt;
    const Probed probed = probe(file);
    if (probed.drawn) return FilePreview::drawnPicture(path, maxWidth, maxHeight);
    return decodedOne(file, {Road::thumbnail, {{maxWidth, maxHeight}}, probed.format});
}

void ImageReader::startDecoders() {
    // Detached and capturing nothing, so the caller returns at once and the thread may outlive it.
    std::thread([] {
        // The starter loads while the reads' gate is first made, which loads the format readers
        // here: it reads no picture.
        imaging::startStarter();
        const imaging::ReadInProgress reading;
        if (reading) imaging::startDecoders();
    }).detach();
}

int ImageReader::decodersAtOnce() { return imaging::decoderCount(); }

std::optional<RGBAImage> ImageReader::decode(const std::string& path) {
    const imaging::ReadInProgress reading;
    if (!reading) return std::nullopt;
    QFile file;
    if (!imaging::openRegularFile(path, true, file)) return std::nullopt;
    const Probed probed = probe(file);
    // The side is only a ceiling: the default Fit::shrunk never enlarges, so a smaller picture
    // keeps its own size.
    if (probed.drawn) return FilePreview::drawnPicture(path, FilePreview::maxDrawnSide, FilePreview::maxDrawnSide);
    return decodedOne(file, {Road::whole, {}, probed.format});
}

}  // namespace platform
