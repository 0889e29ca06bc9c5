#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Platform/AppKit/Geometry.h"

namespace platform {
class ButtonCell;
class View;
}  // namespace platform

namespace sweepora {

class MainBtnView;

// The resting look of a big feature button, its gradient face and its shadow backdrop, as every home
// and feature page of both skins gives it.
struct FeatureButtonStyle {
    // Installed first, before the button's other settings.
    std::shared_ptr<platform::ButtonCell> cell = nullptr;
    // How far the backdrop's resting shadow lies inside its bounds.
    double shadowInset = 13;
    // The hover gradient runs diagonally (the second brand's pages) instead of top to bottom.
    bool diagonalHover = false;
    // The button shows its alternate look while pressed (the alternate skin's pages).
    bool momentaryChange = false;
    // The images at this size rather than their own.
    std::optional<platform::Size> imageSize = std::nullopt;

    // Tag `finder`, image `image` (its hover image "c" + image), the title as given in the resting
    // title look, the gradient face at rest and the resting shadow. The cached hover titles and faces
    // are dropped, so the next hover shows this title in the current theme. The caller sets the
    // target and action.
    void apply(MainBtnView& btn, platform::View& gradient, platform::View& backdrop, int64_t finder,
               const std::string& image, const std::string& title) const;
};

}  // namespace sweepora
