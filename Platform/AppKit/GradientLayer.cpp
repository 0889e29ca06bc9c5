/*
 * Pairs each colour with its location to make the stops of a gradient.
 */
#include "Platform/AppKit/GradientLayer.h"

namespace platform {

std::vector<std::pair<double, Color>> GradientLayer::stops() const {
    std::vector<std::pair<double, Color>> result;
    const std::size_t n = colors_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Colours past the end of a short locations list fall back to even spacing: three colours
        // with {0.2} give 0.2, 0.5 and 1.
        double location;
        if (locations_ && i < locations_->size())
            location = (*locations_)[i];
        else
            location = n == 1 ? 0 : static_cast<double>(i) / static_cast<double>(n - 1);
        result.emplace_back(location, colors_[i]);
    }
    return result;
}

}  // namespace platform
