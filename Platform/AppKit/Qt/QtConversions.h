#pragma once
#include <QColor>
#include <QFont>
#include <QPainterPath>

#include "Platform/AppKit/BezierPath.h"
#include "Platform/AppKit/Color.h"
#include "Platform/AppKit/Font.h"

namespace platform {

QColor toQColor(const Color& color);
QFont toQFont(const Font& font);
QPainterPath toQPath(const BezierPath& path);
Qt::PenCapStyle toQCap(LineCap cap);
Qt::PenJoinStyle toQJoin(LineJoin join);

}  // namespace platform
