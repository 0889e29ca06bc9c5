/*
 * Declares a control that shows one shared image, scaled and aligned within its bounds.
 */
#pragma once
#include <memory>

#include "Platform/AppKit/ButtonCell.h"
#include "Platform/AppKit/Control.h"

namespace platform {

class Image;

// The numbers match AppKit's NSImageAlignment, so raw values carry over unchanged.
enum class ImageAlignment : int { center = 0, top = 1, topLeft = 2, topRight = 3, left = 4, bottom = 5,
                                  bottomLeft = 6, bottomRight = 7, right = 8 };

class ImageView : public Control {
public:
    using Control::Control;
    static std::shared_ptr<ImageView> make(Rect frame = {}) { return std::make_shared<ImageView>(frame); }

    std::shared_ptr<Image> image() const { return image_; }
    void setImage(std::shared_ptr<Image> image);
    // Scaling and alignment are read at each draw, but assigning them requests no redisplay,
    // unlike setImage().
    ImageScaling imageScaling = ImageScaling::proportionallyDown;
    ImageAlignment imageAlignment = ImageAlignment::center;

    // Where the image lands in the bounds with the scaling and alignment.
    Rect imageRect() const;
    void draw(const Rect& dirtyRect) override;
    // Does nothing, so a programmatic click on an image view has no effect.
    void performClick() override {}

private:
    std::shared_ptr<Image> image_;
};

}  // namespace platform
