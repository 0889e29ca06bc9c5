#pragma once
#include <functional>
#include <memory>

#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora::archivestyle {

// The password field (secure) and its button on one row at height `y` of an archive window's
// page; the button and Return in the field both call `submit`.
struct PasswordRow {
    std::shared_ptr<platform::TextField> field;
    std::shared_ptr<platform::Button> button;
};
PasswordRow passwordRow(double y, std::function<void()> submit);

// The archive windows' backdrop: the theme gradient from left to right over the view.
void backdrop(platform::View& view);

}  // namespace sweepora::archivestyle
