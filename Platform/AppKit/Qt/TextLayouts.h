#pragma once
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace platform {

// Draws text in a rectangle as QPainter::drawText(rect, flags, text) does (a horizontal alignment,
// Qt::AlignTop, optionally Qt::TextWordWrap) in `font` with the painter's pen, except that a line
// made taller by a font it falls back on keeps `font`'s baseline in its middle, from a layout kept
// for the next draw: shaping is most of a label's draw, and a label is drawn again on every repaint
// that covers it. A layout is kept per text, font, device resolution, rectangle size and flags (a
// bounded table), so any change of these lays the text out afresh. The painter's own font plays no
// part (setting it would cost a font a draw).
class TextLayouts {
public:
    static void draw(QPainter& painter, const QRectF& rect, int flags, const QString& text, const QFont& font);
};

}  // namespace platform
