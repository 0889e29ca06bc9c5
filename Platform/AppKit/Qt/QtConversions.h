#pragma once
#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QRect>

#include "Platform/AppKit/BezierPath.h"
#include "Platform/AppKit/Color.h"
#include "Platform/AppKit/Font.h"
#include "Platform/AppKit/Geometry.h"

namespace platform {

QColor toQColor(const Color& color);
QFont toQFont(const Font& font);
QPainterPath toQPath(const BezierPath& path);
Qt::PenCapStyle toQCap(LineCap cap);
Qt::PenJoinStyle toQJoin(LineJoin join);

// Screen rectangles: AppKit's measure from the primary screen's bottom left with y up, Qt's from
// its top left with y down.
QRect toQtScreen(const Rect& frame);
Rect fromQtScreen(const QRect& rect);
// The primary screen in AppKit's screen coordinates.
Rect primaryScreenFrame();

}  // namespace platform
