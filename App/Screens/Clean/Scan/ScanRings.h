#pragma once
#include <memory>

#include "Platform/AppKit/Geometry.h"

namespace platform {
class GradientLayer;
class View;
}  // namespace platform

namespace sweepora {

class ScanAnimationView;

// The ring stack around a scan button and the looks of the button's backdrop, in the current theme.
namespace ScanRings {

// The three looks of the backdrop behind the scan button's title.
enum class Backdrop { setUp, scanning, done };

// Builds the rings into `host` (emptied first) and returns the progress ring, empty.
std::shared_ptr<ScanAnimationView> build(platform::View& host);
// The gradient of a backdrop look over `bounds`, left to right, with rounded corners.
std::shared_ptr<platform::GradientLayer> backdrop(Backdrop look, const platform::Rect& bounds);

}  // namespace ScanRings

}  // namespace sweepora
