/*
 * Allocates a bitmap's zeroed pixels, or none at all unless both dimensions are positive.
 */
#include "Platform/Imaging/RGBAImage.h"

namespace platform {

RGBAImage::RGBAImage(int width, int height)
    : width(width), height(height),
      pixels(width > 0 && height > 0 ? static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 : 0) {}

}  // namespace platform
