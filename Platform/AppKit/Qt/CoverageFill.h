#pragma once
// A translucent or textured fill drawn as the raster engine draws it, but on this thread: the engine
// hands any such fill of more than about a hundred spans to its thread pool and waits for it, and for
// the small fills an animation repaints twenty times a second the wake-ups cost more than the fill.
// A fill that replaces clear pixels stays on the calling thread, so the outline is drawn apart so
// (a colour then gives its very pixels; a picture is laid through the coverage of a white one) and
// the result composited where the fill would have gone: the pixels are those of the direct fill.
#include <functional>

class QBrush;
class QPainter;
class QPolygonF;
class QRectF;

namespace platform {

// `fill` draws the outline with the brush it is given on the painter it is given; `bounds` (device
// pixels) holds all it can reach. False when the fill is not one the engine would hand off, or not
// one this can match exactly: the caller then fills as usual.
bool fillThroughCoverage(QPainter& painter, const QRectF& bounds, const QBrush& brush,
                         const std::function<void(QPainter&, const QBrush&)>& fill);

// Fills an even-odd polygon with a colour or a tiled picture over what is there, antialiased by
// coverage worked out here instead of by the engine's rasterizer (see PolygonCoverage), then laid
// where the painter's clip lets it. False when the painter does not antialias, composites otherwise
// or maps in perspective, or the brush is neither: the caller then fills as usual.
bool fillPolygon(QPainter& painter, const QPolygonF& polygon, const QBrush& brush);

}  // namespace platform
