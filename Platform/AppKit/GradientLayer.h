#pragma once
#include <vector>

#include "Platform/AppKit/Layer.h"

namespace platform {

// An axial gradient in the layer's unit square: from startPoint (default (0.5, 0), the bottom edge
// of an unflipped layer) to endPoint (default (0.5, 1)).
class GradientLayer : public Layer {
public:
    static std::shared_ptr<GradientLayer> make() { return std::make_shared<GradientLayer>(); }

    const std::vector<Color>& colors() const { return colors_; }
    void setColors(std::vector<Color> colors) {
        if (colors != colors_) colors_ = std::move(colors), changed();
    }
    // Stops in [0, 1]; none spreads the colours evenly.
    const std::optional<std::vector<double>>& locations() const { return locations_; }
    void setLocations(std::optional<std::vector<double>> locations) { locations_ = std::move(locations), changed(); }
    Point startPoint() const { return startPoint_; }
    void setStartPoint(Point p) { startPoint_ = p, changed(); }
    Point endPoint() const { return endPoint_; }
    void setEndPoint(Point p) { endPoint_ = p, changed(); }

    // The colour stops the renderer draws: locations as given, else spread evenly.
    std::vector<std::pair<double, Color>> stops() const;

private:
    std::vector<Color> colors_;
    std::optional<std::vector<double>> locations_;
    Point startPoint_{0.5, 0};
    Point endPoint_{0.5, 1};
};

}  // namespace platform
