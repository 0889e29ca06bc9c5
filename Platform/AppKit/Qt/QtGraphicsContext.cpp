/*
 * Drawing calls are turned into QPainter calls in one of two coordinate setups. Shapes, gradients
 * and clips are given in view coordinates and drawn with `toDevice_` set on the painter, so Qt
 * maps the geometry and the line widths. Images and text have their rectangle mapped first and are
 * then drawn with no transform, since a y-flipping transform would mirror them. Each drawing call
 * brackets its changes with the painter's save and restore, while the clips deliberately leave
 * theirs in place. Loaded images, SVG renderers and converted fonts are kept in unguarded static
 * maps, so drawing has to stay on one thread.
 */
#include "Platform/AppKit/Qt/QtGraphicsContext.h"

#include <QByteArrayView>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHashFunctions>
#include <QImage>
#include <QLinearGradient>
#include <QSvgRenderer>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/Qt/GradientFill.h"
#include "Platform/AppKit/Qt/QtConversions.h"
#include "Platform/AppKit/Qt/TextLayouts.h"

namespace platform {

namespace {
// With copy the colour replaces what is there, alpha included; clear leaves transparent pixels
// whatever the colour; destinationOut erases in proportion to the source's alpha.
QPainter::CompositionMode toMode(CompositingOperation op) {
    switch (op) {
        case CompositingOperation::copy: return QPainter::CompositionMode_Source;
        case CompositingOperation::clear: return QPainter::CompositionMode_Clear;
        case CompositingOperation::destinationOut: return QPainter::CompositionMode_DestinationOut;
        case CompositingOperation::sourceOver: break;
    }
    return QPainter::CompositionMode_SourceOver;
}

// Each path is read once and kept for the life of the process, so a file changed later on disk is
// not seen. A file that cannot be read is kept as a null image, which draws nothing and is not
// tried again. Map nodes don't move, so the reference stays good as others are added.
const QImage& raster(const std::string& path) {
    static std::map<std::string, QImage> images;
    auto it = images.find(path);
    if (it == images.end()) it = images.emplace(path, QImage(QString::fromStdString(path))).first;
    return it->second;
}

// Parsed once per path, like the raster images. The renderer is handed out non-const because
// rendering is not a const operation.
QSvgRenderer& vector(const std::string& path) {
    static std::map<std::string, std::unique_ptr<QSvgRenderer>> renderers;
    auto& slot = renderers[path];
    if (!slot) slot = std::make_unique<QSvgRenderer>(QString::fromStdString(path));
    return *slot;
}

// A font as a one-run text is drawn in: converted, resolved as a painter resolves the fonts set on
// it, and the line spacing that decides whether the text wraps. Kept per font and device
// resolution: labels are drawn in the same few fonts on every repaint, and converting and
// measuring afresh was a good part of a label's draw.
struct DrawnFont {
    QFont font;
    int lineSpacing = 0;
};

// The resolution is part of the key because line spacing in pixels grows with it: the same font on
// two devices needs two entries.
struct DrawnFontKey {
    Font font;
    int dpi = 0;
    friend bool operator==(const DrawnFontKey&, const DrawnFontKey&) = default;
};

struct DrawnFontHash {
    // Whatever is hashed here must also take part in the key's ==, or equal keys could land in
    // different buckets. A field left out would only cost collisions.
    std::size_t operator()(const DrawnFontKey& key) const {
        const auto& f = key.font;
        return qHashMulti(0, QByteArrayView(f.name), QByteArrayView(f.family), f.pointSize, f.weight, f.isSystem, key.dpi);
    }
};

// The reference lasts until a later call empties the map, on a font change or at the size limit;
// adding entries alone doesn't move it. A null device is kept under resolution 0 and measured
// without one.
const DrawnFont& drawnFont(const Font& font, const QPaintDevice* device) {
    // Never destroyed: fonts hold font engines, which must not be released after Qt's own static
    // objects are gone.
    static auto& kept = *new std::unordered_map<DrawnFontKey, DrawnFont, DrawnFontHash>;
    // A conversion also depends on the application's and the system's fonts: a change of either
    // converts afresh.
    static auto& basis = *new std::pair<QFont, QFont>;
    std::pair current{QGuiApplication::font(), QFontDatabase::systemFont(QFontDatabase::GeneralFont)};
    if (current != basis) {
        kept.clear();
        basis = std::move(current);
    }
    DrawnFontKey key{font, device ? device->logicalDpiY() : 0};
    if (const auto it = kept.find(key); it != kept.end()) return it->second;
    // A plain bound on growth: everything goes at once and the fonts still in use are converted
    // again on their next draw.
    if (kept.size() == 256) kept.clear();
    DrawnFont drawn;
    // Attributes the converted font leaves unset are taken from the application font.
    drawn.font = toQFont(font).resolve(basis.first);
    drawn.lineSpacing =
        device ? QFontMetrics(QFont(drawn.font, device)).lineSpacing() : QFontMetrics(drawn.font).lineSpacing();
    return kept.emplace(std::move(key), std::move(drawn)).first->second;
}

// Natural and left alignment both end up left, as does text without a paragraph style.
Qt::Alignment toAlignment(const TextAttributes& attributes) {
    const auto alignment = attributes.paragraphStyle ? attributes.paragraphStyle->alignment : TextAlignment::natural;
    switch (alignment) {
        case TextAlignment::center: return Qt::AlignHCenter;
        case TextAlignment::right: return Qt::AlignRight;
        case TextAlignment::justified: return Qt::AlignJustify;
        default: return Qt::AlignLeft;
    }
}
}  // namespace

QtGraphicsContext::QtGraphicsContext(QPainter& painter, const QTransform& toDevice, bool flipped)
    : painter_(painter), toDevice_(toDevice), flipped_(flipped) {}

// The result has positive width and height even when y is flipped. With x' = 2x and y' = 200 - 2y,
// a rectangle at (10, 20) sized 30 by 40 becomes left 20, top 80, width 60, height 80.
QRectF QtGraphicsContext::toDeviceRect(const Rect& r) const {
    return toDevice_.mapRect(QRectF(r.origin.x, r.origin.y, r.size.width, r.size.height));
}

void QtGraphicsContext::fillRect(const Rect& rect, const Color& color, CompositingOperation operation) {
    painter_.save();
    painter_.setTransform(toDevice_);
    painter_.setCompositionMode(toMode(operation));
    painter_.fillRect(QRectF(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height), toQColor(color));
    painter_.restore();
}

// The line is centred on the rectangle's edge, so half its width falls outside `rect`.
void QtGraphicsContext::strokeRect(const Rect& rect, const Color& color, double lineWidth) {
    BezierPath path = BezierPath::rect(rect);
    path.lineWidth = lineWidth;
    strokePath(path, color);
}

void QtGraphicsContext::fillPath(const BezierPath& path, const Color& color) {
    painter_.save();
    painter_.setTransform(toDevice_);
    painter_.fillPath(toQPath(path), toQColor(color));
    painter_.restore();
}

void QtGraphicsContext::strokePath(const BezierPath& path, const Color& color) {
    painter_.save();
    painter_.setTransform(toDevice_);
    QPen pen(toQColor(color), path.lineWidth, Qt::SolidLine, toQCap(path.lineCap), toQJoin(path.lineJoin));
    painter_.strokePath(toQPath(path), pen);
    painter_.restore();
}

void QtGraphicsContext::fillGradient(const Rect& rect, const std::vector<std::pair<double, Color>>& stops, Point start,
                                     Point end) {
    // `start` and `end` are fractions of the rectangle, not points in the view: for a rectangle at
    // x 10 with width 200, a start.x of 0.5 lies at 110.
    QLinearGradient gradient(rect.origin.x + start.x * rect.size.width, rect.origin.y + start.y * rect.size.height,
                             rect.origin.x + end.x * rect.size.width, rect.origin.y + end.y * rect.size.height);
    // Qt ignores stops outside 0 to 1, so they are pulled to the nearest end instead of being
    // lost.
    for (const auto& [at, color] : stops) gradient.setColorAt(std::clamp(at, 0.0, 1.0), toQColor(color));
    painter_.save();
    painter_.setTransform(toDevice_);
    fillGradientExactly(painter_, QRectF(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height), gradient);
    painter_.restore();
}

// `target` is already in pixels, hence the reset transform. The opacity multiplies the painter's
// own, so 0.5 inside a drawing at 0.5 gives 0.25, and images nested through a drawing handler fade
// along with their parent.
void QtGraphicsContext::drawImageInDevice(QPainter& painter, const Image& image, const QRectF& target, double opacity) {
    painter.save();
    painter.resetTransform();
    painter.setOpacity(painter.opacity() * opacity);
    switch (image.kind()) {
        case Image::Kind::png: painter.drawImage(target, raster(image.path())); break;
        case Image::Kind::svg: vector(image.path()).render(&painter, target); break;
        case Image::Kind::bitmap:
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            // The QImage only wraps the pixel memory, without a copy, so `image` must keep it
            // alive through the draw. Rows are packed at four bytes a pixel with colours
            // premultiplied by alpha.
            painter.drawImage(target, QImage(image.pixels().data(), image.pixelWidth(), image.pixelHeight(),
                                             image.pixelWidth() * 4, QImage::Format_RGBA8888_Premultiplied));
            break;
        case Image::Kind::drawn:
            if (image.drawingHandler()) {
                // The handler draws in the image's own unflipped coordinates.
                const Size size = image.size();
                // Maps the image's bottom left corner to the target's. An image of 10 by 20 in a
                // target with top 50, bottom 90 and width 20 is scaled by 2 and -2: y 0 lands at
                // 90 and y 20 at 50. An empty size keeps the identity, which avoids dividing by
                // zero.
                QTransform toTarget;
                if (size.width > 0 && size.height > 0)
                    toTarget = QTransform(target.width() / size.width, 0, 0, -target.height() / size.height, target.left(),
                                          target.bottom());
                QtGraphicsContext inner(painter, toTarget, false);
                GraphicsContext::Scope scope(&inner);
                image.drawingHandler()(inner, {0, 0, size.width, size.height});
            }
            break;
    }
    painter.restore();
}

void QtGraphicsContext::drawImage(const Image& image, const Rect& rect, double opacity) {
    drawImageInDevice(painter_, image, toDeviceRect(rect), opacity);
}

// The first run decides the alignment for the whole text. A single run can wrap and uses the kept
// fonts; several runs are measured first, because centring and right alignment need the total
// width before anything is drawn.
void QtGraphicsContext::drawText(const AttributedString& text, const Rect& rect) {
    if (text.length() == 0) return;
    const QRectF target = toDeviceRect(rect);
    painter_.save();
    painter_.resetTransform();
    const auto& runs = text.runs();
    const TextAttributes& first = runs.front().attributes;
    const Qt::Alignment horizontal = toAlignment(first);
    if (runs.size() == 1) {
        const DrawnFont& font =
            first.font ? drawnFont(*first.font, painter_.device()) : drawnFont(Font::systemFont(12), painter_.device());
        painter_.setPen(toQColor(first.foregroundColor.value_or(Color::black())));
        if (first.backgroundColor) painter_.fillRect(target, toQColor(*first.backgroundColor));
        // Wrapping starts only when the rectangle is clearly taller than one line. With a line
        // spacing of 16, a height of 24 stays on one line and 25 wraps, so a slightly roomy label
        // isn't broken.
        const int wrap = target.height() > font.lineSpacing * 1.5 ? int(Qt::TextWordWrap) : 0;
        TextLayouts::draw(painter_, target, int(horizontal | Qt::AlignTop) | wrap,
                          QString::fromStdString(text.string()), font.font);
        painter_.restore();
        return;
    }
    // Several runs: one line, run after run, placed by the first run's alignment.
    double total = 0;
    std::vector<std::pair<QString, TextAttributes>> pieces;
    for (const auto& run : runs) {
        const QString piece = QString::fromStdString(text.substring(run.range));
        total += QFontMetricsF(toQFont(run.attributes.font.value_or(Font::systemFont(12)))).horizontalAdvance(piece);
        pieces.emplace_back(piece, run.attributes);
    }
    double x = target.left();
    // With a target from 0 to 200 and runs 80 wide in total, centred text starts at 60 and
    // right-aligned text at 120.
    if (horizontal & Qt::AlignHCenter) x = target.center().x() - total / 2;
    if (horizontal & Qt::AlignRight) x = target.right() - total;
    painter_.setClipRect(target, Qt::IntersectClip);
    for (const auto& [piece, attributes] : pieces) {
        const QFont font = toQFont(attributes.font.value_or(Font::systemFont(12)));
        const QFontMetricsF metrics(font);
        painter_.setFont(font);
        painter_.setPen(toQColor(attributes.foregroundColor.value_or(Color::black())));
        // A point given to drawText is the baseline, so the ascent is added to put the run's top
        // at the target's top.
        painter_.drawText(QPointF(x, target.top() + metrics.ascent()), piece);
        x += metrics.horizontalAdvance(piece);
    }
    painter_.restore();
}

// No save and restore here: that would undo the clip at once. It lasts until the caller's own
// restore(). Qt maps the clip with the transform in force when it is set, so the previous
// transform can be put back afterwards. Intersecting means a clip can only narrow the current one.
void QtGraphicsContext::clip(const Rect& rect) {
    const QTransform kept = painter_.transform();
    painter_.setTransform(toDevice_);
    painter_.setClipRect(QRectF(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height), Qt::IntersectClip);
    painter_.setTransform(kept);
}

void QtGraphicsContext::clip(const BezierPath& path) {
    const QTransform kept = painter_.transform();
    painter_.setTransform(toDevice_);
    painter_.setClipPath(toQPath(path), Qt::IntersectClip);
    painter_.setTransform(kept);
}

}  // namespace platform
