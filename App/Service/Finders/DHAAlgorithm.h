#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Imaging/RGBAImage.h"

namespace platform::FilePreview {
class RendererShare;
}

namespace sweepora {

// The difference hash of a picture: for a tiny grey copy, whether each pixel is darker than its
// left neighbour. Stateless; safe to call from any thread.
class DHAAlgorithm {
public:
    // The hash of the picture at `path` drawn at imageWidth x imageHeight: (w - 1) x h values of 0
    // or 1, rows top to bottom, left to right. Absent when the file holds no readable picture (or a
    // size is below 1): such a file has no hash at all rather than a random one, which could by chance
    // fall near a real picture's and offer the broken file for removal as its copy, and would group
    // differently on every scan. A drawn picture is drawn within `share` when one is given.
    static std::optional<std::vector<int>> grayImage(const std::string& path, int32_t imageWidth, int32_t imageHeight,
                                                     platform::FilePreview::RendererShare* share = nullptr);
    // The same of each of `paths`, in order, decoded a few at a time.
    static std::vector<std::optional<std::vector<int>>> grayImages(std::span<const std::string> paths,
                                                                   int32_t imageWidth, int32_t imageHeight,
                                                                   platform::FilePreview::RendererShare* share = nullptr);

    // The hash of an image already drawn at the wanted size.
    static std::vector<int> differenceHash(const platform::RGBAImage& image);
    // The same comparison of grey levels kept unrounded, which a faint picture's copies keep better.
    static std::vector<int> exactHash(const platform::RGBAImage& image);

    // A finer look for confirming a match: the unrounded grey levels of a 16 x 16 copy, less their
    // mean and divided by their spread (all zero for a flat picture); the spread (their standard
    // deviation, 0 to 127.5) into `spread` when given.
    using Signature = std::vector<float>;
    static Signature signatureOf(const platform::RGBAImage& image, float* spread = nullptr);
    // The colours of a picture, which its signature leaves out: the mean red, green and blue (0 to
    // 255) of each of the 4 x 4 blocks of an image, block by block, rows top to bottom.
    using Colours = std::vector<float>;
    static Colours coloursOf(const platform::RGBAImage& image);
    // What confirms a match, from the 16 x 16 copy, and the exact hash of the 9 x 8 one, which
    // proposes further candidates.
    struct Finer {
        Signature signature;
        Colours colours;
        std::vector<int> exactHash;
        float spread = 0;  // of the grey levels the signature leaves out
    };
    // The 9 x 8 hash and the finer look of the picture at `path` from one decode. Absent as for grayImage.
    struct Look {
        std::vector<int> hash;
        Finer finer;
    };
    static std::optional<Look> look(const std::string& path, platform::FilePreview::RendererShare* share = nullptr);
    // The same of each of `paths`, in order, decoded a few at a time.
    static std::vector<std::optional<Look>> looks(std::span<const std::string> paths,
                                                  platform::FilePreview::RendererShare* share = nullptr);
    // How alike two signatures are: their correlation, -1 to 1, over all cells but the thirty-second
    // that differ most (a small stamp or logo); two flat pictures count as alike, a flat and a
    // patterned one as unrelated (0).
    static double likeness(const Signature& a, const Signature& b);
    // Whether two pictures' colours can be those of one picture re-encoded, marked, lightened,
    // darkened or of another contrast: the blocks' hues (their shares of red, green and blue) alike
    // and the one picture at least three quarters as light as the other, or the one's levels those
    // of the other under a brightness and contrast change. Two pictures whose signatures agree,
    // such as ramps or flat fills of different colours, are told apart here.
    // With `edits` 2, the shifts of two copies edited opposite ways from one picture pass too.
    static bool sameColours(const Colours& a, const Colours& b, int edits = 1);
    // What bounds the colours sameColours with one edit can find the same as a picture's, from a
    // few sums: their light (lightOf), their channels' means, their blocks' mean hue shares and how
    // far an edit can move those means.
    // The bounds hold for levels of 0 to 255, as coloursOf gives them.
    struct ColourSummary {
        double light = 0;
        std::array<double, 3> channels{};
        std::array<double, 3> hues{};
        std::array<double, 3> edited{};  // how far an edit can move each channel's mean
    };
    static ColourSummary summaryOf(const Colours& colours);
    // The lights, lowest and highest, of the colours sameColours(colours, other) can accept.
    static std::pair<double, double> lightReach(const ColourSummary& summary);
    // False only where sameColours(a, b) with one edit is false too, at a few operations' cost.
    static bool mayShareColours(const ColourSummary& a, const ColourSummary& b);
    // The mean grey level (0 to 255) of colours.
    static double lightOf(const Colours& colours);
    // How far apart two pictures' colours are: over the blocks, the mean of their channels' gaps
    // weighted as in the grey level, so never less than the gap of their lights.
    static double colourGap(const Colours& a, const Colours& b);

    // int(0.30 R) + int(0.59 G) + int(0.11 B), each product truncated on its own; at most 254.
    static std::uint8_t grey(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
};

}  // namespace sweepora
