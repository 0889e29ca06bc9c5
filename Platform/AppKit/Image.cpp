/*
 * Builds images from files, drawing handlers or raw pixels, and finds them by name through a
 * shared cache. A named lookup tries the cache first, then asks the replaceable locator for a
 * path, loads that file and stores the result. Loading reads just enough of a PNG or SVG to learn
 * its size; no pixels are decoded here. Registered images share the same cache, so they take
 * precedence over files of that name.
 */
#include "Platform/AppKit/Image.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "Platform/AppKit/ResourceLocator.h"

namespace platform {

namespace {
// A function-local static is built on first use, so other static initialisers can look up images
// whatever the initialisation order.
std::map<std::string, std::shared_ptr<Image>>& cache() {
    static std::map<std::string, std::shared_ptr<Image>> images;
    return images;
}
Image::Locator& locator() {
    static Image::Locator fn = [](const std::string& name) { return ResourceLocator::find(name); };
    return fn;
}
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
// Parses a leading number and ignores what follows, so "24px" gives 24. std::stod throws on text
// without a number or out of range, which becomes an empty result.
std::optional<double> number(const std::string& text) {
    try {
        std::size_t used = 0;
        const double v = std::stod(text, &used);
        return v;
    } catch (...) {
        return std::nullopt;
    }
}
}  // namespace

Image::Image(Kind kind, std::string path, Size size, double scale)
    : kind_(kind), path_(std::move(path)), size_(size), scale_(scale) {}

// The suffix picks the reader: anything not ending in ".svg" is treated as a PNG, and its header
// decides whether it loads.
std::shared_ptr<Image> Image::fromFile(const std::string& path) {
    if (endsWith(path, ".svg")) {
        const auto size = svgSize(path);
        if (!size) return nullptr;
        return std::make_shared<Image>(Kind::svg, path, *size);
    }
    const auto pixels = pngPixelSize(path);
    if (!pixels) return nullptr;
    // Size is in points, so a 64 x 32 pixel "@2x.png" file becomes 32 x 16 at scale 2.
    const double scale = endsWith(path, "@2x.png") ? 2 : 1;
    return std::make_shared<Image>(Kind::png, path, Size{pixels->width / scale, pixels->height / scale}, scale);
}

std::shared_ptr<Image> Image::withDrawing(Size size, DrawingHandler handler) {
    auto image = std::make_shared<Image>(Kind::drawn, std::string(), size);
    image->handler_ = std::move(handler);
    return image;
}

std::shared_ptr<Image> Image::withPixels(Size size, int pixelWidth, int pixelHeight, std::vector<std::uint8_t> rgba) {
    // Four bytes per pixel: 2 x 3 pixels need exactly 24. The factors are widened before
    // multiplying so that large dimensions do not overflow int.
    if (pixelWidth < 1 || pixelHeight < 1 ||
        rgba.size() != static_cast<std::size_t>(pixelWidth) * static_cast<std::size_t>(pixelHeight) * 4)
        return nullptr;
    auto image = std::make_shared<Image>(Kind::bitmap, std::string(), size);
    image->pixels_ = std::move(rgba);
    image->pixelWidth_ = pixelWidth;
    image->pixelHeight_ = pixelHeight;
    return image;
}

std::shared_ptr<Image> Image::named(const std::string& name) {
    if (name.empty()) return nullptr;
    if (const auto it = cache().find(name); it != cache().end()) return it->second;
    const auto path = locator() ? locator()(name) : std::nullopt;
    // Failures are not cached, so a name that is missing now is looked up again next time.
    if (!path) return nullptr;
    auto image = fromFile(*path);
    if (!image) return nullptr;
    image->name_ = name;
    cache()[name] = image;
    return image;
}

// Emptying the cache stops images found by the old locator from being returned, but it also drops
// registered ones, so register after setting the locator.
void Image::setLocator(Locator fn) {
    locator() = std::move(fn);
    clearNamedCache();
}

// A null image is stored too: named() then finds the entry and returns null without asking the
// locator.
void Image::registerNamed(const std::string& name, std::shared_ptr<Image> image) {
    if (image) image->name_ = name;
    cache()[name] = std::move(image);
}

void Image::clearNamedCache() { cache().clear(); }

std::optional<Size> pngPixelSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The first chunk must be IHDR, because the width and height are read from fixed offsets 16
    // and 20 right after its type.
    if (!std::equal(signature, signature + 8, header) || std::string(header + 12, header + 16) != "IHDR") return std::nullopt;
    // PNG integers are big-endian: bytes 0, 0, 1, 44 give 256 + 44 = 300.
    auto be32 = [&](int at) {
        return (std::uint32_t(header[at]) << 24) | (std::uint32_t(header[at + 1]) << 16) |
               (std::uint32_t(header[at + 2]) << 8) | std::uint32_t(header[at + 3]);
    };
    return Size{double(be32(16)), double(be32(20))};
}

std::optional<Size> svgSize(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    std::smatch root;
    if (!std::regex_search(text, root, std::regex("<svg\\b[^>]*>"))) return std::nullopt;
    const std::string tag = root.str();
    auto attribute = [&](const char* name) -> std::optional<std::string> {
        std::smatch m;
        // The leading whitespace keeps "width" from matching inside "stroke-width".
        if (std::regex_search(tag, m, std::regex(std::string("\\s") + name + "\\s*=\\s*[\"']([^\"']*)[\"']"))) return m[1].str();
        return std::nullopt;
    };
    const auto w = attribute("width");
    const auto h = attribute("height");
    // Both must parse, otherwise the view box decides: "0 0 24 16" gives 24 x 16.
    if (w && h && number(*w) && number(*h)) return Size{*number(*w), *number(*h)};
    if (const auto box = attribute("viewBox")) {
        std::istringstream parts(*box);
        double x, y, bw, bh;
        if (parts >> x >> y >> bw >> bh) return Size{bw, bh};
    }
    return std::nullopt;
}

}  // namespace platform
