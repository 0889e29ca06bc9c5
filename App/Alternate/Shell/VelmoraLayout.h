#pragma once
#include "Platform/AppKit/Geometry.h"

namespace sweepora::VelmoraLayout {

// The window's content, the product-name bar across its top and the two pages below it.
inline constexpr platform::Size windowSize{1080, 680};
inline constexpr double barHeight = 56;
inline constexpr platform::Size pageSize{windowSize.width, windowSize.height - barHeight};
// The main page: the module sidebar on the left, the container of every screen on the right.
inline constexpr double sidebarWidth = 170;
inline constexpr platform::Size containerSize{pageSize.width - sidebarWidth, pageSize.height};

}  // namespace sweepora::VelmoraLayout
