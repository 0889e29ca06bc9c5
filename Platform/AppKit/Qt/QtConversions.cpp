/*
 * Turns the view layer's colors, fonts, paths, pen styles and screen rectangles into Qt's, and
 * Qt's screen rectangles back. Nothing is remembered between calls; the system font and the
 * primary screen are asked of the running Qt application each time. Both rectangle conversions
 * flip y around the same screenBottom(), so a frame in whole numbers survives the way there and
 * back as long as the primary screen keeps its geometry.
 */
#include "Platform/AppKit/Qt/QtConversions.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace platform {

QColor toQColor(const Color& c) { return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue), float(c.alpha)); }

QFont toQFont(const Font& font) {
    QFont q = font.isSystem ? QFontDatabase::systemFont(QFontDatabase::GeneralFont) : QFont(QString::fromStdString(font.family));
    // Points are pixels at one pixel a point, as AppKit draws at 1x.
    q.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pointSize))));
    static const std::pair<double, QFont::Weight> weights[] = {
        {FontWeight::ultraLight, QFont::Thin}, {FontWeight::thin, QFont::ExtraLight}, {FontWeight::light, QFont::Light},
        {FontWeight::regular, QFont::Normal},  {FontWeight::medium, QFont::Medium},   {FontWeight::semibold, QFont::DemiBold},
        {FontWeight::bold, QFont::Bold},       {FontWeight::heavy, QFont::ExtraBold}, {FontWeight::black, QFont::Black},
    };
    // The table entry nearest in weight wins; the comparison is strict, so a weight equally far
    // from two entries takes the earlier one. Normal stays when no entry is closer than 10, as
    // with a NaN weight.
    QFont::Weight nearest = QFont::Normal;
    double best = 10;
    for (const auto& [w, qw] : weights)
        if (std::abs(w - font.weight) < best) best = std::abs(w - font.weight), nearest = qw;
    q.setWeight(nearest);
    return q;
}

QPainterPath toQPath(const BezierPath& path) {
    QPainterPath q;
    // A curve takes three elements; growing element by element costs more than the points.
    q.reserve(int(path.elements().size()) * 3);
    for (const auto& e : path.elements()) {
        const auto& p = e.points;
        switch (e.type) {
            case BezierPath::ElementType::moveTo: q.moveTo(p[0].x, p[0].y); break;
            case BezierPath::ElementType::lineTo: q.lineTo(p[0].x, p[0].y); break;
            case BezierPath::ElementType::curveTo: q.cubicTo(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y); break;
            case BezierPath::ElementType::closePath: q.closeSubpath(); break;
        }
    }
    return q;
}

std::optional<QPolygonF> toQPolygon(const BezierPath& path) {
    using Type = BezierPath::ElementType;
    const auto& elements = path.elements();
    if (elements.empty() || elements.front().type != Type::moveTo) return std::nullopt;
    // A closing element adds no point, since a fill closes the polygon itself: move, line, line,
    // close is four elements and three points. The leading move checked above keeps the count at
    // one or more.
    const std::size_t count = elements.size() - (elements.back().type == Type::closePath ? 1 : 0);
    QPolygonF polygon(static_cast<qsizetype>(count));
    // Written through its data: appending point by point checks the list's sharing and room each time.
    QPointF* out = polygon.data();
    for (std::size_t i = 0; i < count; ++i) {
        const auto& e = elements[i];
        // Past the first element only lines pass: a second move, a curve or a close before the end
        // gives no polygon.
        if ((e.type != Type::lineTo && i > 0) || !std::isfinite(e.points[0].x) || !std::isfinite(e.points[0].y))
            return std::nullopt;
        out[i] = {e.points[0].x, e.points[0].y};
    }
    return polygon;
}

Qt::PenCapStyle toQCap(LineCap cap) {
    return cap == LineCap::round ? Qt::RoundCap : cap == LineCap::square ? Qt::SquareCap : Qt::FlatCap;
}

Qt::PenJoinStyle toQJoin(LineJoin join) {
    return join == LineJoin::round ? Qt::RoundJoin : join == LineJoin::bevel ? Qt::BevelJoin : Qt::MiterJoin;
}

namespace {
// The primary screen's bottom edge in Qt's coordinates: AppKit's y = 0.
int screenBottom() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 0;
    const QRect g = screen->geometry();
    // Not QRect::bottom(), which is one less: a screen at y 0 with height 1080 gives 1080 here,
    // not 1079.
    return g.y() + g.height();
}
}  // namespace

QRect toQtScreen(const Rect& frame) {
    const int x = int(std::lround(frame.origin.x));
    const int width = int(std::lround(frame.size.width)), height = int(std::lround(frame.size.height));
    // With the screen's bottom at 1080, a frame at y 100 and 200 high gets its top at 1080 - 100 -
    // 200 = 780.
    return {x, screenBottom() - int(std::lround(frame.origin.y)) - height, width, height};
}

Rect fromQtScreen(const QRect& rect) {
    return {double(rect.x()), double(screenBottom() - rect.y() - rect.height()), double(rect.width()), double(rect.height())};
}

Rect primaryScreenFrame() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? fromQtScreen(screen->geometry()) : Rect{};
}

}  // namespace platform
