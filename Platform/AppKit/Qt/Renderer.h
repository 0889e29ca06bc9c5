#pragma once
#include <QPainter>
#include <QTransform>

namespace platform {

class Layer;
class View;
class Window;

// Paints a window's view tree and the layers of its views with QPainter. The only place where
// AppKit's y-up coordinates become the device's y-down ones.
class Renderer {
public:
    // Paints the whole window onto a device of the window's size.
    static void paintWindow(QPainter& painter, Window& window);
    static QImage renderWindow(Window& window);

    static void paintView(QPainter& painter, View& view, const QTransform& toDevice);
    // `toDevice` maps the layer's own coordinates (its bounds) to pixels.
    static void paintLayer(QPainter& painter, Layer& layer, const QTransform& toDevice);

    // A view's coordinates to its superview's (or the window's, when it has none).
    static QTransform viewToSuperview(const View& view);
    // A sublayer's coordinates to its superlayer's.
    static QTransform layerToSuperlayer(const Layer& layer);
};

}  // namespace platform
