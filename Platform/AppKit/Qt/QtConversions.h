#pragma once
#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QPolygonF>
#include <QRect>
#include <optional>

#include "Platform/AppKit/BezierPath.h"
#include "Platform/AppKit/Color.h"
#include "Platform/AppKit/Font.h"
#include "Platform/AppKit/Geometry.h"

namespace platform {

QColor toQColor(const Color& color);
QFont toQFont(const Font& font);
QPainterPath toQPath(const BezierPath& path);
// A path that is one run of lines (a move, lines, perhaps a close), as the polygon a fill of it
// traces; none for any other path or one with a point that is not finite.
std::optional<QPolygonF> toQPolygon(const BezierPath& path);
Qt::PenCapStyle toQCap(LineCap cap);
Qt::PenJoinStyle toQJoin(LineJoin join);

// Screen rectangles: AppKit's measure from the primary screen's bottom left with y up, Qt's from
// its top left with y down.
QRect toQtScreen(const Rect& frame);
Rect fromQtScreen(const QRect& rect);
// The primary screen in AppKit's screen coordinates.
Rect primaryScreenFrame();

}  // namespace platform
