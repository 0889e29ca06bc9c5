#pragma once
#include <memory>
#include <string>

#include "Platform/AppKit/Geometry.h"

namespace platform {
class GradientLayer;
class Image;
class View;
}  // namespace platform

namespace sweepora {

class ScanAnimationView;

// The ring stack around a scan button and the looks of the button's backdrop, in the current theme.
namespace ScanRings {

// The three looks of the backdrop behind the scan button's title.
enum class Backdrop { setUp, scanning, done };

// The stack's radii about the host's centre, for the 320-point backdrop of the scan pages: the
// middle ring and disc, the progress ring (and its line width) and the small ring and disc. The
// outer rings follow the host's size.
inline constexpr double middleRadius = 140;
inline constexpr double progressRadius = 123;
inline constexpr double progressLineWidth = 32;
inline constexpr double smallRadius = 110;

// Builds the rings into `host` (emptied first) and returns the progress ring, empty.
std::shared_ptr<ScanAnimationView> build(platform::View& host);
// The feature's picture `image` as the middle of the ring shows it: in the ink the look writes on
// its accent colour (white in Light, dark in Dark), since the ring's disc is that colour and the
// picture itself is drawn in it; null without a picture.
std::shared_ptr<platform::Image> glyph(const std::string& image);
// The gradient of a backdrop look over `bounds`, left to right, with rounded corners.
std::shared_ptr<platform::GradientLayer> backdrop(Backdrop look, const platform::Rect& bounds);

}  // namespace ScanRings

}  // namespace sweepora
