#pragma once
#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Platform/Imaging/RGBAImage.h"

namespace platform {

namespace FilePreview {
class RendererShare;
}

// A picture whose drawing its pixels do not bound (SVG, compressed or not, whatever its name) is
// drawn by the renderer process within its limits (FilePreview::drawnPicture), never in this one: a
// read of one waits for the renderer and gives nothing when the renderer ends at a limit.
//
// Every other picture is decoded in one of the application's few long-lived decoding processes,
// which the thumbnail queues, the preview and the hashes share, never in this one: a decoder may add
// `decodingBound` to the address space it started with, so that whatever its reader keeps counts;
// a decode that passes it ends the decoder and gives nothing (the next read has a new decoder), and
// one that the file's header tells would pass it gives nothing without decoding. Only the pixels
// asked come back. Any thread.
class ImageReader {
public:
    static constexpr long long decodingBound = 256LL << 20;
    // The most processor time a decode takes: what a picture of its header's size needs, a few
    // seconds for the largest the bound allows; a thumbnail no longer than a person waits for one.
    // A decoder that passes it ends, and the picture cannot be shown.
    static constexpr std::chrono::seconds mostProcessorTime{6};

    struct Size {
        int width = 0;
        int height = 0;
    };

    // Decodes the first image of the regular file at `path` (its EXIF orientation applied) and
    // scales the whole image to exactly width x height with a smoothing filter, ignoring the
    // aspect ratio, over transparent black. Every format reaches that filter from at least 8 times
    // the larger side, or from its full size when smaller: a format that decodes at a reduced size
    // (JPEG) stops there, the others decode whole; a drawn picture comes fitted in 8 times the larger
    // side. Absent when the path is not a regular file, cannot be read, holds no decodable image or
    // one whose header tells no size, when its decode would pass decodingBound or its decoder ends
    // (at the bound, past its processor time, or when it stops answering), or when a dimension is
    // below 1. A drawn picture is drawn within `share` when one is given.
    static std::optional<RGBAImage> decodeScaled(const std::string& path, int width, int height,
                                                 FilePreview::RendererShare* share = nullptr);
    // The same from one decode, one image per size, in order; absent when any size is, for no size,
    // or when the images asked would hold more than decodingBound together.
    static std::optional<std::vector<RGBAImage>> decodeScaled(const std::string& path, std::span<const Size> sizes,
                                                              FilePreview::RendererShare* share = nullptr);
    // The same for each of `paths`, each decoded, bounded and failing as it would alone, one answer
    // each, in order. Up to picturesAtOnce go to a decoder together: a batch of small pictures
    // waits for one hand-over between processes, not two each.
    static constexpr int picturesAtOnce = 16;
    static std::vector<std::optional<std::vector<RGBAImage>>> decodeScaled(std::span<const std::string> paths,
                                                                           std::span<const Size> sizes,
                                                                           FilePreview::RendererShare* share = nullptr);

    // A thumbnail of the first image of the regular file at `path`: its aspect ratio kept, at most
    // maxWidth x maxHeight (never enlarged), decoded at that size where the format can, its EXIF
    // orientation applied. Absent, without decoding, for a picture of more pixels than decodingBound
    // holds at 4 bytes each, and as for decodeScaled.
    static std::optional<RGBAImage> decodeThumbnail(const std::string& path, int maxWidth, int maxHeight);

    // Starts the decoders a batch of pictures (a scan's) will be decoded in, in the background, so
    // that its first pictures need not wait for them.
    static void startDecoders();
    // The most pictures decoded at once, each in a decoder of its own: a caller of many (a scan's
    // hashes) asks from as many threads, which mostly wait for their decoders. There are fewer
    // decoders while the processors the process may use are its own.
    static int decodersAtOnce();

    // Decodes the first image of the regular file at `path` at its own size, as stored (its EXIF
    // orientation not applied), over transparent black. Absent as for decodeScaled.
    static std::optional<RGBAImage> decode(const std::string& path);
};

}  // namespace platform
