#include "App/Screens/Lists/FileIcons.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <utility>

#include "Platform/AppKit/Image.h"
#include "Platform/Imaging/FileIcon.h"

namespace sweepora::FileIcons {

namespace {

// Icons are drawn from pixels at twice their size in points, sharp on a high-density display.
constexpr double pixelsPerPoint = 2;

struct Kept {
    std::filesystem::file_time_type modified;
    std::shared_ptr<platform::Image> image;
};

std::map<std::pair<std::string, int>, Kept>& kept() {
    static std::map<std::pair<std::string, int>, Kept> shared;
    return shared;
}

}  // namespace

std::shared_ptr<platform::Image> of(const std::string& path, platform::Size size) {
    std::error_code error;
    const auto modified = std::filesystem::last_write_time(path, error);
    if (error) return nullptr;
    const int side = std::max(1, static_cast<int>(std::lround(std::max(size.width, size.height) * pixelsPerPoint)));
    auto& entry = kept()[{path, side}];
    if (entry.image && entry.modified == modified) return entry.image;
    auto pixels = platform::FileIcon::forPath(path, side);
    entry = {modified,
             pixels ? platform::Image::withPixels({pixels->width / pixelsPerPoint, pixels->height / pixelsPerPoint},
                                                  pixels->width, pixels->height, std::move(pixels->pixels))
                    : nullptr};
    return entry.image;
}

std::shared_ptr<platform::Image> resolve(const ImageRef& ref, platform::Size size) {
    if (!ref.name.empty())
        if (auto image = platform::Image::named(ref.name)) return image;
    return ref.iconOfFile.empty() ? nullptr : of(ref.iconOfFile, size);
}

std::shared_ptr<platform::Image> orNamed(const std::optional<ImageRef>& ref, platform::Size size,
                                         const std::string& fallback) {
    auto image = ref ? resolve(*ref, size) : nullptr;
    return image ? image : platform::Image::named(fallback);
}

void clear() { kept().clear(); }

}  // namespace sweepora::FileIcons
