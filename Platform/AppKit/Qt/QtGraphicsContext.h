#pragma once
#include <QPainter>
#include <QTransform>

#include "Platform/AppKit/GraphicsContext.h"

namespace platform {

// Draws on a QPainter in one view's (or layer's) coordinates; `toDevice` maps them to pixels,
// flipping y where the coordinates have y up. Text and images are drawn upright either way.
class QtGraphicsContext : public GraphicsContext {
public:
    QtGraphicsContext(QPainter& painter, const QTransform& toDevice, bool flipped);

    void fillRect(const Rect& rect, const Color& color, CompositingOperation operation) override;
    void strokeRect(const Rect& rect, const Color& color, double lineWidth) override;
    void fillPath(const BezierPath& path, const Color& color) override;
    void strokePath(const BezierPath& path, const Color& color) override;
    void fillGradient(const Rect& rect, const std::vector<std::pair<double, Color>>& stops, Point start, Point end) override;
    void drawImage(const Image& image, const Rect& rect, double opacity) override;
    void drawText(const AttributedString& text, const Rect& rect) override;
    void save() override { painter_.save(); }
    void restore() override { painter_.restore(); }
    void clip(const Rect& rect) override;
    void clip(const BezierPath& path) override;
    CompositingOperation compositingOperation() const override { return CompositingOperation::sourceOver; }
    bool isFlipped() const override { return flipped_; }

    // Draws an image in device pixels (the renderer's layer contents use it too).
    static void drawImageInDevice(QPainter& painter, const Image& image, const QRectF& target, double opacity);

private:
    QRectF toDeviceRect(const Rect& rect) const;
    QPainter& painter_;
    QTransform toDevice_;
    bool flipped_;
};

}  // namespace platform
