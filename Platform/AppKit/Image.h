#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/AppKit/Geometry.h"

namespace platform {

class GraphicsContext;

// An image: a PNG or SVG file, or a drawing handler. Pixels are the renderer's business; the model
// keeps the source and the size in points.
class Image {
public:
    enum class Kind { png, svg, drawn, bitmap };
    using DrawingHandler = std::function<void(GraphicsContext& context, Rect rect)>;

    // The image of that name among the bundle's images (name, name.png, name@2x.png, name.svg), or
    // one registered under it; null when there is none. Found images are kept, as AppKit keeps them.
    static std::shared_ptr<Image> named(const std::string& name);
    static std::shared_ptr<Image> fromFile(const std::string& path);
    static std::shared_ptr<Image> withDrawing(Size size, DrawingHandler handler);
    // Pixels already decoded (a thumbnail): `pixelWidth` x `pixelHeight`, R G B A bytes, alpha
    // premultiplied, rows from the top, shown at `size` points. Null when the sizes do not match.
    static std::shared_ptr<Image> withPixels(Size size, int pixelWidth, int pixelHeight, std::vector<std::uint8_t> rgba);

    // Where named images come from: a folder lookup (the bundle's Resources by default).
    using Locator = std::function<std::optional<std::string>(const std::string& name)>;
    static void setLocator(Locator locator);
    static void registerNamed(const std::string& name, std::shared_ptr<Image> image);
    static void clearNamedCache();

    Kind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    Size size() const { return size_; }
    void setSize(Size size) { size_ = size; }
    // Scale of the file's pixels to points (2 for "@2x" files).
    double scale() const { return scale_; }
    const DrawingHandler& drawingHandler() const { return handler_; }
    // The decoded pixels of a bitmap image; empty for the other kinds.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    bool isTemplate = false;

    Image(Kind kind, std::string path, Size size, double scale = 1);

private:
    Kind kind_;
    std::string name_;
    std::string path_;
    Size size_;
    double scale_ = 1;
    DrawingHandler handler_;
    std::vector<std::uint8_t> pixels_;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
};

// Size in pixels of a PNG file, from its header; none when the file is not a PNG.
std::optional<Size> pngPixelSize(const std::string& path);
// Size of an SVG document from its root's width and height (or its view box).
std::optional<Size> svgSize(const std::string& path);

}  // namespace platform
