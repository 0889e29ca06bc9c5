#pragma once
#include <memory>
#include <string>

#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/View.h"

namespace sweepora::hidestyle {

// A caption that draws no background.
std::shared_ptr<platform::TextField> caption(platform::Rect frame);
// A gradient button face: `background` gets the theme gradient, `button` the centred title.
void actionButton(platform::View& background, platform::Button& button, const std::string& title,
                  const std::string& gradient = "clean_junkfile_btnbgbg_gradual",
                  const std::string& font = "clean_junkfile_clean_font");
// A passcode field (secure or clear twin) with the theme's field background and border.
void passcodeField(platform::TextField& field);

}  // namespace sweepora::hidestyle
