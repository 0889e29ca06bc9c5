#pragma once
#include <memory>
#include <string>

#include "Platform/AppKit/Button.h"

namespace sweepora {

// A check box for on, off and mixed that shows one of three bundle images, chosen by its state.
class CheckBtn : public platform::Button {
public:
    using Button::Button;

    // A box of the result lists: the image only, on, off and mixed, a click moving on to the next;
    // faded while disabled.
    static std::shared_ptr<CheckBtn> box(platform::Rect frame);

    std::string onStateImage = "On";
    std::string offStateImage = "Off";
    std::string mixedStateImage = "Mix";

    // Shows the image of the current state; a name without an image clears the image.
    void updateStatePicture();
    void setState(int state) override;
    // After a storyboard factory has set the loaded state.
    void awakeFromNib() { updateStatePicture(); }
};

}  // namespace sweepora
