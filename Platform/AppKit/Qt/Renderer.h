#pragma once
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include "Platform/AppKit/Geometry.h"

namespace platform {

class Layer;
class PaintExtents;
class View;
class Window;

// Paints a window's view tree and the layers of its views with QPainter. The only place where
// AppKit's y-up coordinates become the device's y-down ones.
class Renderer {
public:
    // What is painted of views sliding after a transition: where they are now, or where they end.
    enum class Moment { now, end };

    // Paints the window, or only `area` of it (window pixels), onto a device of the window's size,
    // placed by the painter's transform (a host's bar above it). `extents`, when given, are the
    // window's as it is now (measured for the repaint), else measured.
    static void paintWindow(QPainter& painter, Window& window, Moment moment = Moment::now, const QRegion* area = nullptr,
                            const PaintExtents* extents = nullptr);
    static QImage renderWindow(Window& window, Moment moment = Moment::now);

    static void paintView(QPainter& painter, View& view, const QTransform& toDevice, Moment moment = Moment::now);
    // `toDevice` maps the layer's own coordinates (its bounds) to pixels.
    static void paintLayer(QPainter& painter, Layer& layer, const QTransform& toDevice);

    // A view's coordinates to its superview's (or the window's, when it has none).
    static QTransform viewToSuperview(const View& view);
    // The same for the view placed at `frame` in a superview that is flipped or not.
    static QTransform viewToSuperview(const View& view, const Rect& frame, bool superviewFlipped);
    // A sublayer's coordinates to its superlayer's.
    static QTransform layerToSuperlayer(const Layer& layer);
    // `placed` with what the view's layer animates now: a scale about the view's middle, then a
    // translation.
    static QTransform animatedPlacement(const View& view, const QTransform& placed);
};

}  // namespace platform
