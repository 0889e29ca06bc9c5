/*
 * Places an image inside the view's bounds and draws it there. Each draw recomputes the rectangle
 * from the current bounds, image size, scaling and alignment, so no layout is cached. Without an
 * image or a current context, nothing is drawn.
 */
#include "Platform/AppKit/ImageView.h"

#include <algorithm>

#include "Platform/AppKit/GraphicsContext.h"
#include "Platform/AppKit/Image.h"

namespace platform {

void ImageView::setImage(std::shared_ptr<Image> image) {
    image_ = std::move(image);
    setNeedsDisplay();
}

Rect ImageView::imageRect() const {
    const Rect b = bounds();
    if (!image_) return {};
    Size size = image_->size();
    if (imageScaling == ImageScaling::axesIndependently) return b;
    // An image with a zero side skips scaling, which would divide by zero.
    if (imageScaling != ImageScaling::none && size.width > 0 && size.height > 0) {
        // The smaller ratio makes both sides fit: a 200 x 50 image in 100 x 50 bounds gets
        // min(0.5, 1) = 0.5 and becomes 100 x 25.
        double scale = std::min(b.width() / size.width, b.height() / size.height);
        if (imageScaling == ImageScaling::proportionallyDown) scale = std::min(1.0, scale);
        size = {size.width * scale, size.height * scale};
    }
    // Centred on both axes first; the switches then override only the axis that the alignment
    // names.
    double x = b.midX() - size.width / 2;
    double y = b.midY() - size.height / 2;
    switch (imageAlignment) {
        case ImageAlignment::left: case ImageAlignment::topLeft: case ImageAlignment::bottomLeft: x = b.minX(); break;
        case ImageAlignment::right: case ImageAlignment::topRight: case ImageAlignment::bottomRight: x = b.maxX() - size.width; break;
        default: break;
    }
    // Top means the larger y here, as in an unflipped view.
    switch (imageAlignment) {
        case ImageAlignment::top: case ImageAlignment::topLeft: case ImageAlignment::topRight: y = b.maxY() - size.height; break;
        case ImageAlignment::bottom: case ImageAlignment::bottomLeft: case ImageAlignment::bottomRight: y = b.minY(); break;
        default: break;
    }
    return {x, y, size.width, size.height};
}

void ImageView::draw(const Rect&) {
    if (auto* context = GraphicsContext::current(); context && image_) context->drawImage(*image_, imageRect());
}

}  // namespace platform
