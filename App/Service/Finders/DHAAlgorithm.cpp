#include "App/Service/Finders/DHAAlgorithm.h"

#include "Platform/Imaging/ImageReader.h"

#include <algorithm>
#include <cmath>

namespace sweepora {

std::optional<std::vector<int>> DHAAlgorithm::grayImage(const std::string& path, int32_t imageWidth,
                                                        int32_t imageHeight) {
    const auto image = platform::ImageReader::decodeScaled(path, imageWidth, imageHeight);
    if (!image) return std::nullopt;
    return differenceHash(*image);
}

std::vector<int> DHAAlgorithm::differenceHash(const platform::RGBAImage& image) {
    std::vector<int> hash;
    if (image.width < 2 || image.height < 1) return hash;
    hash.reserve(static_cast<std::size_t>(image.width - 1) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* p = image.pixel(0, y);
        std::uint8_t left = grey(p[0], p[1], p[2]);
        for (int x = 1; x < image.width; ++x) {
            p += 4;
            const std::uint8_t current = grey(p[0], p[1], p[2]);
            hash.push_back(left > current ? 1 : 0);
            left = current;
        }
    }
    return hash;
}

namespace {
constexpr int signatureSide = 16;
}  // namespace

std::optional<DHAAlgorithm::Signature> DHAAlgorithm::signature(const std::string& path) {
    const auto image = platform::ImageReader::decodeScaled(path, signatureSide, signatureSide);
    if (!image) return std::nullopt;
    return signatureOf(*image);
}

std::optional<DHAAlgorithm::Look> DHAAlgorithm::look(const std::string& path) {
    constexpr platform::ImageReader::Size sizes[] = {{9, 8}, {signatureSide, signatureSide}};
    const auto images = platform::ImageReader::decodeScaled(path, sizes);
    if (!images) return std::nullopt;
    return Look{differenceHash((*images)[0]), signatureOf((*images)[1])};
}

DHAAlgorithm::Signature DHAAlgorithm::signatureOf(const platform::RGBAImage& image) {
    Signature levels;
    levels.reserve(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.pixel(x, y);
            levels.push_back(grey(p[0], p[1], p[2]));
        }
    if (levels.empty()) return levels;
    double mean = 0;
    for (const float level : levels) mean += level;
    mean /= static_cast<double>(levels.size());
    double spread = 0;
    for (const float level : levels) spread += (level - mean) * (level - mean);
    spread = std::sqrt(spread / static_cast<double>(levels.size()));
    for (float& level : levels) level = spread < 1e-6 ? 0.0f : static_cast<float>((level - mean) / spread);
    return levels;
}

double DHAAlgorithm::likeness(const Signature& a, const Signature& b) {
    if (a.size() != b.size() || a.empty()) return 0;
    // A small mark (a date stamp, a logo) changes a few cells by much: the cells that differ most are
    // left out, so that such a mark costs no more than the rest of the picture allows.
    std::vector<std::size_t> cells(a.size());
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = i;
    const std::size_t kept = cells.size() - cells.size() / 32;
    const auto gap = [&](std::size_t i) { return std::abs(a[i] - b[i]); };
    std::nth_element(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(kept) - 1, cells.end(),
                     [&](std::size_t x, std::size_t y) { return gap(x) < gap(y); });
    cells.resize(kept);
    double meanA = 0, meanB = 0;
    for (const auto i : cells) meanA += a[i], meanB += b[i];
    meanA /= static_cast<double>(kept), meanB /= static_cast<double>(kept);
    double product = 0, normA = 0, normB = 0;
    for (const auto i : cells) {
        const double x = a[i] - meanA, y = b[i] - meanB;
        product += x * y;
        normA += x * x;
        normB += y * y;
    }
    constexpr double flat = 1e-9;
    if (normA < flat && normB < flat) return 1;
    if (normA < flat || normB < flat) return 0;
    return product / std::sqrt(normA * normB);
}

std::uint8_t DHAAlgorithm::grey(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return static_cast<std::uint8_t>(static_cast<int>(0.30 * red) + static_cast<int>(0.59 * green) +
                                     static_cast<int>(0.11 * blue));
}

}  // namespace sweepora
