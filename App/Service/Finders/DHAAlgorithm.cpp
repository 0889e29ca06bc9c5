#include "App/Service/Finders/DHAAlgorithm.h"

#include "Platform/Imaging/ImageReader.h"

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

std::uint8_t DHAAlgorithm::grey(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return static_cast<std::uint8_t>(static_cast<int>(0.30 * red) + static_cast<int>(0.59 * green) +
                                     static_cast<int>(0.11 * blue));
}

}  // namespace sweepora
