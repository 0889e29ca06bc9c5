#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Imaging/RGBAImage.h"

namespace sweepora {

// The difference hash of a picture: for a tiny grey copy, whether each pixel is darker than its
// left neighbour. Stateless; safe to call from any thread.
class DHAAlgorithm {
public:
    // The hash of the picture at `path` drawn at imageWidth x imageHeight: (w - 1) x h values of 0
    // or 1, rows top to bottom, left to right. Absent when the file holds no readable picture (or a
    // size is below 1): such a file has no hash at all rather than a made-up one.
    static std::optional<std::vector<int>> grayImage(const std::string& path, int32_t imageWidth, int32_t imageHeight);

    // The hash of an image already drawn at the wanted size.
    static std::vector<int> differenceHash(const platform::RGBAImage& image);

    // A finer look for confirming a match: the grey levels of a 16 x 16 copy, less their mean and
    // divided by their spread (all zero for a flat picture). Absent as for grayImage.
    using Signature = std::vector<float>;
    static std::optional<Signature> signature(const std::string& path);
    static Signature signatureOf(const platform::RGBAImage& image);
    // The 9 x 8 hash and the signature of the picture at `path` from one decode. Absent as for grayImage.
    struct Look {
        std::vector<int> hash;
        Signature signature;
    };
    static std::optional<Look> look(const std::string& path);
    // How alike two signatures are: their correlation, -1 to 1, over all cells but the thirty-second
    // that differ most (a small stamp or logo); two flat pictures count as alike, a flat and a
    // patterned one as unrelated (0).
    static double likeness(const Signature& a, const Signature& b);

    // int(0.30 R) + int(0.59 G) + int(0.11 B), each product truncated on its own; at most 254.
    static std::uint8_t grey(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
};

}  // namespace sweepora
