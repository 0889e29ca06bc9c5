/*
 * Holds a path with its fill and stroke settings, and reports alterations through changed(). An
 * equal path or fill color is ignored, and setPath can pass on just the rectangles that differ;
 * the stroke setters report a change even when the value stays the same.
 */
#pragma once
#include <optional>

#include "Platform/AppKit/Layer.h"

namespace platform {

// Draws a path: filled opaque black and not stroked unless told otherwise, as Core Animation does.
class ShapeLayer : public Layer {
public:
    static std::shared_ptr<ShapeLayer> make() { return std::make_shared<ShapeLayer>(); }

    const std::optional<BezierPath>& path() const { return path_; }
    // A fill whose points only moved changes only where they moved.
    void setPath(std::optional<BezierPath> path);
    std::optional<Color> fillColor() const { return fillColor_; }
    void setFillColor(std::optional<Color> color) {
        // The comma operator puts both steps under the one condition.
        if (color != fillColor_) fillColor_ = color, changed();
    }
    std::optional<Color> strokeColor() const { return strokeColor_; }
    void setStrokeColor(std::optional<Color> color) { strokeColor_ = color, changed(); }
    double lineWidth() const { return lineWidth_; }
    void setLineWidth(double width) { lineWidth_ = width, changed(); }
    LineCap lineCap() const { return lineCap_; }
    void setLineCap(LineCap cap) { lineCap_ = cap, changed(); }
    LineJoin lineJoin() const { return lineJoin_; }
    void setLineJoin(LineJoin join) { lineJoin_ = join, changed(); }
    double strokeStart() const { return strokeStart_; }
    void setStrokeStart(double value) { strokeStart_ = value, changed(); }
    double strokeEnd() const { return strokeEnd_; }
    void setStrokeEnd(double value) { strokeEnd_ = value, changed(); }

    // Answers for the numeric stroke properties by key path. A key without a line here goes to
    // Layer, so a new numeric property needs one to be found.
    double modelValue(const std::string& keyPath) const override {
        if (keyPath == "strokeStart") return strokeStart_;
        if (keyPath == "strokeEnd") return strokeEnd_;
        if (keyPath == "lineWidth") return lineWidth_;
        return Layer::modelValue(keyPath);
    }

private:
    std::optional<BezierPath> path_;
    std::optional<Color> fillColor_ = Color::black();
    // Empty means no stroke, whatever the line width. setPath depends on this: with a color and a
    // width above 0 it reports the whole layer changed instead of single rectangles.
    std::optional<Color> strokeColor_;
    double lineWidth_ = 1;
    LineCap lineCap_ = LineCap::butt;
    LineJoin lineJoin_ = LineJoin::miter;
    // From 0 to 1 the stroke covers the whole path, as in Core Animation. The setters store values
    // unclamped.
    double strokeStart_ = 0;
    double strokeEnd_ = 1;
};

}  // namespace platform
