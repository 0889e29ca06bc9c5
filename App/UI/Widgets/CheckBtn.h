#pragma once
#include <string>

#include "Platform/AppKit/Button.h"

namespace sweepora {

// A check box for on, off and mixed that shows one of three bundle images, chosen by its state.
class CheckBtn : public platform::Button {
public:
    using Button::Button;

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
