#include "Platform/AppKit/Qt/Renderer.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "Platform/AppKit/Appearance.h"
#include "Platform/AppKit/ClipView.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/Qt/CoverageFill.h"
#include "Platform/AppKit/Qt/GradientFill.h"
#include "Platform/AppKit/Qt/KeptShapes.h"
#include "Platform/AppKit/Qt/PaintExtents.h"
#include "Platform/AppKit/Qt/PlacementScope.h"
#include "Platform/AppKit/Qt/QtConversions.h"
#include "Platform/AppKit/Qt/QtGraphicsContext.h"
#include "Platform/AppKit/Qt/RecentlyUsed.h"
#include "Platform/AppKit/Qt/ScratchImage.h"
#include "Platform/AppKit/Qt/ShadowBlur.h"
#include "Platform/AppKit/ShapeLayer.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/ViewSlide.h"
#include "Platform/AppKit/Window.h"

namespace platform {

namespace {

QRectF qrect(const Rect& r) { return {r.origin.x, r.origin.y, r.size.width, r.size.height}; }

// Layers ask for the same few rounded outlines on every repaint, and kept shapes are found by their
// outline: one built once here is found at once too (a copy shares its data, and Qt compares that first).
QPainterPath roundedRect(const QRectF& rect, double radius) {
    struct Made {
        QRectF rect;
        double radius;
        QPainterPath path;
    };
    static RecentlyUsed<Made, 16> recent;
    // QRectF's own comparison is fuzzy: a nearly equal rectangle must not take another's outline.
    const auto same = [&](const Made& m) {
        return m.radius == radius && m.rect.x() == rect.x() && m.rect.y() == rect.y() && m.rect.width() == rect.width() &&
               m.rect.height() == rect.height();
    };
    if (const Made* made = recent.find(same)) return made->path;
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return recent.add({rect, radius, path}).path;
}

QPainterPath boundsPath(const Layer& layer) {
    const double r = std::min(layer.cornerRadius(), std::min(layer.bounds().width(), layer.bounds().height()) / 2);
    return roundedRect(qrect(layer.bounds()), r);
}

// Keeps `content` only where `alpha` is opaque, as the DestinationIn composition does (the same
// rounding), inside `area`; the alpha image's first pixel lands at `alphaAt` and holds `area`. Where
// `opaqueRuns` says a row's pixels are wholly covered they are kept as they are, and where it says
// they are not covered at all, cleared.
void keepWhereOpaque(QImage& content, const QImage& alpha, QPoint alphaAt, const QRect& area,
                     const std::vector<KeptShape::Run>* opaqueRuns = nullptr) {
    uchar* bits = content.bits();
    const qsizetype stride = content.bytesPerLine();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb* out = pixelRow(bits, stride, y);
        const auto* in = reinterpret_cast<const QRgb*>(alpha.constScanLine(y - alphaAt.y())) - alphaAt.x();
        const auto keep = [&](int from, int to) {
            // Most of a mask covers its pixels wholly or not at all.
            for (int x = from; x < to; ++x)
                if (const uint a = qAlpha(in[x]); a != 255) out[x] = a ? byteMul(out[x], a) : 0;
        };
        const int left = area.left(), right = area.right() + 1;
        if (!opaqueRuns) {
            keep(left, right);
            continue;
        }
        const auto& run = (*opaqueRuns)[std::size_t(y - alphaAt.y())];
        const auto at = [&](int x, int low, int high) { return std::clamp(x + alphaAt.x(), low, high); };
        const int coveredFrom = at(run.coveredFrom, left, right), coveredTo = at(run.coveredTo, coveredFrom, right);
        const int from = at(run.from, coveredFrom, coveredTo), to = at(run.to, from, coveredTo);
        std::fill(out + left, out + coveredFrom, QRgb(0));
        keep(coveredFrom, from);
        keep(to, coveredTo);
        std::fill(out + coveredTo, out + right, QRgb(0));
    }
}

// Draws `body` apart on the part of `extent` the painter can still change, then lays the picture on
// the painter by `composite` (given that part, the transform reset and `opacity` applied).
void drawApartThen(QPainter& painter, double opacity, const QRect& extent, const std::function<void(QPainter&)>& body,
                   const std::function<void(QImage&, const QRect&)>& composite) {
    if (opacity <= 0) return;
    const QRect area = paintableArea(painter, extent);
    if (area.isEmpty()) return;
    // Device-sized so the body draws in device coordinates; pixels outside `area` are never touched.
    ScratchImage contentImage(QSize(painter.device()->width(), painter.device()->height()));
    QImage& content = contentImage.image();
    drawApart(content, area, painter, body);
    PlacementScope placement(painter);
    placement.onDevicePixels();
    painter.setOpacity(painter.opacity() * opacity);
    composite(content, area);
}

// Draws `body` into a layer of its own (when it must be: translucent, masked or `isolated`), then
// composites it with `opacity` and, when given, keeps it only where `mask` is opaque. Only the
// paintable part of `extent` (what body and mask can reach) is worked on.
void group(QPainter& painter, double opacity, const std::function<void(QPainter&)>& body,
           const std::function<void(QPainter&)>& mask, bool isolated = false, const QRect& extent = {}) {
    if (opacity >= 1 && !mask && !isolated) return body(painter);
    drawApartThen(painter, opacity, extent, body, [&](QImage& content, const QRect& area) {
        if (mask) {
            ScratchImage alphaImage(content.size());
            drawApart(alphaImage.image(), area, painter, mask);
            keepWhereOpaque(content, alphaImage.image(), {}, area);
        }
        painter.drawImage(area.topLeft(), content, area);
    });
}

QLinearGradient linearGradient(const GradientLayer& gradient) {
    // Unit points measure from the bounds' origin: the bottom of a layer that is not flipped.
    const Rect b = gradient.bounds();
    const Point s = gradient.startPoint(), e = gradient.endPoint();
    QLinearGradient fill(b.origin.x + s.x * b.size.width, b.origin.y + s.y * b.size.height,
                         b.origin.x + e.x * b.size.width, b.origin.y + e.y * b.size.height);
    for (const auto& [at, color] : gradient.stops()) fill.setColorAt(std::clamp(at, 0.0, 1.0), toQColor(color));
    return fill;
}

// What a fill covers. A run of lines goes to the raster engine as a polygon, its points as they are:
// building a path element by element cost more than filling it. Either traces the same outline.
struct Outline {
    explicit Outline(const BezierPath& path, const QTransform& placed = {}) : polygon(toQPolygon(path)) {
        if (polygon) *polygon = placed.map(*polygon);
        else this->path = placed.map(toQPath(path));
    }
    std::optional<QPolygonF> polygon;
    QPainterPath path;
};

void fillOutlineDirectly(QPainter& painter, const Outline& outline, const QBrush& brush) {
    if (!outline.polygon) return painter.fillPath(outline.path, brush);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawPolygon(*outline.polygon);
    painter.restore();
}

void fillOutline(QPainter& painter, const Outline& outline, const QBrush& brush) {
    if (outline.polygon && fillPolygon(painter, *outline.polygon, brush)) return;
    const QRectF bounds = outline.polygon ? outline.polygon->boundingRect() : outline.path.controlPointRect();
    const auto direct = [&outline](QPainter& p, const QBrush& b) { fillOutlineDirectly(p, outline, b); };
    if (!fillThroughCoverage(painter, painter.transform().mapRect(bounds), brush, direct))
        fillOutlineDirectly(painter, outline, brush);
}

// A mask that is one opaque fill and nothing else lets its content through exactly where that fill
// covers it: the content is filled through the path (its coverage, composited as the mask would be)
// instead of drawing the mask apart and keeping the content where it is opaque.
std::optional<Outline> plainMaskShape(const Layer& mask, const QTransform& toDevice) {
    const auto* shape = dynamic_cast<const ShapeLayer*>(&mask);
    if (!shape || !shape->path() || mask.isHidden() || mask.hasAnimations() || !mask.sublayers().empty() ||
        mask.mask() || mask.backgroundColor() || mask.borderWidth() > 0 || mask.contents() || mask.masksToBounds() ||
        (mask.shadowColor() && mask.shadowOpacity() > 0) || (shape->strokeColor() && shape->lineWidth() > 0))
        return std::nullopt;
    const auto fill = shape->fillColor();
    if (!fill || fill->alpha < 1 || mask.presentationValue("opacity") < 1) return std::nullopt;
    return Outline(*shape->path(), toDevice);
}

// A gradient layer that shows nothing but its gradient, through a plain mask: its kept picture is
// filled through the mask's path at once, as drawing it apart and then through the path would.
bool gradientThroughShape(QPainter& painter, Layer& layer, const QTransform& toDevice, double opacity,
                          const std::function<void(QPainter&)>& middle, const Outline& shape) {
    const auto* gradient = dynamic_cast<const GradientLayer*>(&layer);
    if (!gradient || gradient->colors().empty() || middle || !layer.sublayers().empty() || layer.backgroundColor() ||
        layer.borderWidth() > 0 || layer.contents() || layer.masksToBounds())
        return false;
    if (opacity <= 0) return true;
    const QRectF rect = qrect(gradient->bounds());
    const auto picture = exactGradient(painter, toDevice, rect, linearGradient(*gradient));
    if (!picture) return true;
    painter.save();
    painter.resetTransform();
    painter.setOpacity(painter.opacity() * opacity);
    // The picture stops at the gradient's bounds; a brush would repeat it past them.
    painter.setClipRect(QRect(picture->topLeft, picture->image->size()), Qt::IntersectClip);
    painter.setBrushOrigin(picture->topLeft);
    fillOutline(painter, shape, QBrush(*picture->image));
    painter.restore();
    return true;
}

// A layer that masks to rounded bounds: what it holds is drawn apart and kept where its kept outline
// covers it, sparing the raster engine a clip path on every repaint. False when the outline is too
// large to keep (the caller clips instead).
bool drawInsideKeptOutline(QPainter& painter, const Layer& layer, const QTransform& toDevice,
                           const std::function<void(QPainter&)>& inside) {
    const auto outline = KeptShapes::fill(boundsPath(layer), toDevice, painter.renderHints());
    if (!outline) return false;
    drawApartThen(painter, 1, QRect(outline->topLeft, outline->image.size()), inside, [&](QImage& content, const QRect& area) {
        keepWhereOpaque(content, outline->image, outline->topLeft, area, outline->opaqueRuns.get());
        painter.drawImage(area.topLeft(), content, area);
    });
    return true;
}

void groupThroughShape(QPainter& painter, double opacity, const std::function<void(QPainter&)>& body,
                       const Outline& shape, const QRect& extent) {
    drawApartThen(painter, opacity, extent, body,
                  [&](QImage& content, const QRect&) { fillOutline(painter, shape, QBrush(content)); });
}

// Samples the part of a path between two fractions of its length (strokeStart, strokeEnd).
QPainterPath trimmed(const QPainterPath& path, double from, double to) {
    if (from <= 0 && to >= 1) return path;
    QPainterPath part;
    from = std::clamp(from, 0.0, 1.0);
    to = std::clamp(to, 0.0, 1.0);
    if (to <= from) return part;
    const double length = path.length();
    const int steps = std::max(2, static_cast<int>(length * (to - from) / 2));
    for (int i = 0; i <= steps; ++i) {
        const double at = from + (to - from) * i / steps;
        const QPointF p = path.pointAtPercent(path.percentAtLength(at * length));
        i == 0 ? part.moveTo(p) : part.lineTo(p);
    }
    return part;
}

// Blurring is the costly part of a shadow, and a shadow stays the same while its layer keeps its
// place and shadow: the last few tinted shadows are kept.
struct CachedShadow {
    QPainterPath path;
    double sigma;
    QRect device;
    QRgb shade;
    QImage tinted;
    QPoint topLeft;
};

const CachedShadow& tintedShadow(const QPainterPath& path, double sigma, const QRect& device, const QColor& shade) {
    static RecentlyUsed<CachedShadow, 24> recent;
    const QRgb rgba = shade.rgba();
    const auto same = [&](const CachedShadow& c) {
        return c.sigma == sigma && c.device == device && c.shade == rgba && c.path == path;
    };
    if (const CachedShadow* kept = recent.find(same)) return *kept;
    const ShadowMask mask = blurredShadowMask(path, sigma, device);
    CachedShadow made{path, sigma, device, rgba, {}, mask.topLeft};
    if (!mask.alpha.isNull()) {
        made.tinted = QImage(mask.alpha.size(), QImage::Format_ARGB32_Premultiplied);
        made.tinted.fill(shade);
        QPainter keep(&made.tinted);
        keep.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        keep.drawImage(0, 0, mask.alpha);
    }
    return recent.add(std::move(made));
}

// The shadow Core Animation draws: the shadow path (or the rounded bounds) offset, filled and
// blurred by the shadow radius, in the shadow colour at the shadow opacity, below the layer.
void paintShadow(QPainter& painter, const Layer& layer, const QTransform& toDevice) {
    const auto color = layer.shadowColor();
    const double opacity = layer.presentationValue("shadowOpacity");
    if (!color || opacity <= 0 || color->alpha <= 0) return;
    const QPainterPath shape = layer.shadowPath() ? toQPath(*layer.shadowPath()) : boundsPath(layer);
    // The offset is y-up in a layer that is not flipped.
    const double dy = layer.isGeometryFlipped() ? -layer.shadowOffset().height : layer.shadowOffset().height;
    const QPainterPath onDevice = toDevice.map(shape.translated(layer.shadowOffset().width, dy));
    const double sigma = std::max(0.0, layer.shadowRadius()) * std::sqrt(std::abs(toDevice.determinant()));
    const QPaintDevice* device = painter.device();
    QColor shade = toQColor(*color);
    shade.setAlphaF(float(color->alpha * opacity));
    const CachedShadow& shadow = tintedShadow(onDevice, sigma, QRect(0, 0, device->width(), device->height()), shade);
    if (!shadow.tinted.isNull()) drawOnDevice(painter, shadow.topLeft, shadow.tinted);
}

// What a layer fills itself: its background, gradient and shape, placed by `toDevice`.
void fillOwnContent(QPainter& painter, Layer& layer, const QTransform& toDevice) {
    const PlacementScope placement(painter);
    painter.setTransform(toDevice);
    // A clear background (a label's) changes no pixel; a square one on whole pixels covers them
    // as a path would, and the raster engine fills a rectangle far more cheaply than a path.
    if (const auto background = layer.backgroundColor(); background && background->alpha > 0) {
        const QRectF onDevice = toDevice.mapRect(qrect(layer.bounds()));
        if (layer.cornerRadius() <= 0 && QRectF(onDevice.toAlignedRect()) == onDevice) {
            const PlacementScope onPixels(painter);
            painter.resetTransform();
            painter.fillRect(onDevice.toAlignedRect(), toQColor(*background));
        } else {
            painter.fillPath(boundsPath(layer), toQColor(*background));
        }
    }
    if (auto* gradient = dynamic_cast<GradientLayer*>(&layer); gradient && !gradient->colors().empty())
        fillGradientExactly(painter, qrect(gradient->bounds()), linearGradient(*gradient));
    if (auto* shape = dynamic_cast<ShapeLayer*>(&layer); shape && shape->path()) {
        if (const auto fill = shape->fillColor()) fillOutline(painter, Outline(*shape->path()), toQColor(*fill));
        if (const auto stroke = shape->strokeColor(); stroke && shape->lineWidth() > 0) {
            const QPainterPath path = toQPath(*shape->path());
            const QPainterPath part = trimmed(path, shape->presentationValue("strokeStart"), shape->presentationValue("strokeEnd"));
            painter.strokePath(part, QPen(toQColor(*stroke), shape->lineWidth(), Qt::SolidLine, toQCap(shape->lineCap()),
                                          toQJoin(shape->lineJoin())));
        }
    }
}

void paintOwnContent(QPainter& painter, Layer& layer, const QTransform& toDevice) {
    fillOwnContent(painter, layer, toDevice);
    if (const auto image = layer.contents())
        QtGraphicsContext::drawImageInDevice(painter, *image, toDevice.mapRect(qrect(layer.bounds())), 1);
}

void paintBorder(QPainter& painter, const Layer& layer, const QTransform& toDevice) {
    if (layer.borderWidth() <= 0) return;
    const double w = layer.borderWidth();
    const Rect inner = layer.bounds().insetBy(w / 2, w / 2);
    const double r = std::max(0.0, layer.cornerRadius() - w / 2);
    const QPainterPath path = roundedRect(qrect(inner), r);
    const QPen pen(toQColor(layer.borderColor()), w);
    if (const auto kept = KeptShapes::stroke(path, toDevice, pen, painter.renderHints()))
        return drawOnDevice(painter, kept->topLeft, kept->image);
    const PlacementScope placement(painter);
    painter.setTransform(toDevice);
    painter.strokePath(path, pen);
}

void clipToBounds(QPainter& painter, const Layer& layer, const QTransform& toDevice) {
    painter.setTransform(toDevice);
    painter.setClipPath(boundsPath(layer), Qt::IntersectClip);
    painter.resetTransform();
}

// Everything a layer shows, with `middle` (a view's own drawing and subviews) between its own
// content and its sublayers' border.
void paintLayerTree(QPainter& painter, Layer& layer, const QTransform& toDevice, const std::function<void(QPainter&)>& middle) {
    if (layer.isHidden()) return;
    // Masking to the bounds clips the layer's own content and its shadow too.
    if (!layer.masksToBounds()) paintShadow(painter, layer, toDevice);
    const auto inside = [&](QPainter& p) {
        paintOwnContent(p, layer, toDevice);
        for (const auto& sub : std::vector(layer.sublayers()))
            Renderer::paintLayer(p, *sub, Renderer::layerToSuperlayer(*sub) * toDevice);
        if (middle) middle(p);
    };
    const auto body = [&](QPainter& p) {
        const bool rounded = layer.masksToBounds() && layer.cornerRadius() > 0;
        if (!rounded || !drawInsideKeptOutline(p, layer, toDevice, inside)) {
            p.save();
            if (layer.masksToBounds()) clipToBounds(p, layer, toDevice);
            inside(p);
            p.restore();
        }
        paintBorder(p, layer, toDevice);
    };
    const double opacity = layer.presentationValue("opacity");
    const auto m = layer.mask();
    if (!m) return group(painter, opacity, body, {});
    const QTransform maskToDevice = Renderer::layerToSuperlayer(*m) * toDevice;
    const auto shape = plainMaskShape(*m, maskToDevice);
    if (shape && gradientThroughShape(painter, layer, toDevice, opacity, middle, *shape)) return;
    const QRect extent = PaintExtents::ofLayer(*m, maskToDevice);
    if (shape) return groupThroughShape(painter, opacity, body, *shape, extent);
    group(painter, opacity, body, [m, maskToDevice](QPainter& p) { Renderer::paintLayer(p, *m, maskToDevice); }, false, extent);
}

// A view's draw(). Copying or clearing pixels acts on the view's own drawing only, as it does in
// its own backing store, so a view that does so draws apart and is then laid over what is below.
void paintOwnDrawing(QPainter& painter, View& view, const QTransform& toDevice) {
    RecordingGraphicsContext probe(view.isFlipped());
    view.displayInto(probe);
    const auto& records = probe.records();
    const bool isolated = std::any_of(records.begin(), records.end(), [](const auto& r) {
        return r.operation != CompositingOperation::sourceOver;
    });
    if (records.empty()) return;
    const auto draw = [&](QPainter& p) {
        QtGraphicsContext context(p, toDevice, view.isFlipped());
        view.displayInto(context);
    };
    group(painter, 1, draw, {}, isolated);
}

// While a part of a window is repainted: the extents of its views, to pass over those outside it.
struct PartialPaint {
    const PaintExtents* extents = nullptr;
    QRegion area;
};
PartialPaint& partial() {
    static PartialPaint p;
    return p;
}

// A content view whose own square, opaque background covers the window leaves none of the
// window's background to be seen: filling both would paint every repainted pixel twice.
bool hidesWindowBackground(const View& content, Size windowSize) {
    const auto layer = content.layer();
    if (!content.wantsLayer() || !layer || content.isHidden() || content.alphaValue() < 1) return false;
    const auto background = layer->backgroundColor();
    const Rect frame = content.frame();
    // On whole pixels: a fractional edge pixel would show through where the background covers part of it.
    const bool whole = std::round(windowSize.width) == windowSize.width && std::round(windowSize.height) == windowSize.height;
    return whole && background && background->alpha >= 1 && layer->cornerRadius() <= 0 && !layer->isHidden() && !layer->mask() &&
           layer->rotation() == 0 && layer->presentationValue("opacity") >= 1 && frame.origin.x <= 0 && frame.origin.y <= 0 &&
           frame.origin.x + frame.size.width >= windowSize.width && frame.origin.y + frame.size.height >= windowSize.height;
}

}  // namespace

QTransform Renderer::viewToSuperview(const View& view) {
    const auto parent = view.superview();
    return viewToSuperview(view, view.frame(), parent && parent->isFlipped());
}

QTransform Renderer::viewToSuperview(const View& view, const Rect& f, bool parentFlipped) {
    const Point b = view.bounds().origin;
    if (view.isFlipped() == parentFlipped) return QTransform(1, 0, 0, 1, f.origin.x - b.x, f.origin.y - b.y);
    return QTransform(1, 0, 0, -1, f.origin.x - b.x, f.origin.y + f.size.height + b.y);
}

QTransform Renderer::layerToSuperlayer(const Layer& layer) {
    const Rect b = layer.bounds();
    const Point anchor = layer.anchorPoint(), position = layer.position();
    QTransform t;
    t.translate(position.x, position.y);
    t.rotateRadians(layer.presentationValue("transform.rotation.z"));
    t.translate(-anchor.x * b.size.width - b.origin.x, -anchor.y * b.size.height - b.origin.y);
    if (layer.isGeometryFlipped()) t = QTransform(1, 0, 0, -1, 0, 2 * b.origin.y + b.size.height) * t;
    return t;
}

void Renderer::paintLayer(QPainter& painter, Layer& layer, const QTransform& toDevice) {
    paintLayerTree(painter, layer, toDevice, {});
}

QTransform Renderer::animatedPlacement(const View& view, const QTransform& placed) {
    const auto backing = view.layer();
    // Without an animation a layer neither scales nor moves its view.
    if (!backing || !backing->hasAnimations()) return placed;
    QTransform own;
    if (const double s = backing->presentationValue("transform.scale"); s != 1) {
        const Rect b = view.bounds();
        own = QTransform().translate(b.midX(), b.midY()).scale(s, s).translate(-b.midX(), -b.midY());
    }
    own *= QTransform::fromTranslate(backing->presentationValue("transform.translation.x"),
                                     backing->presentationValue("transform.translation.y"));
    return own * placed;
}

void Renderer::paintView(QPainter& painter, View& view, const QTransform& placed, Moment moment) {
    if (view.isHidden() || view.alphaValue() <= 0) return;
    if (const auto& part = partial(); part.extents && part.extents->isOutside(&view, part.area)) return;
    const QTransform toDevice = animatedPlacement(view, placed);
    const auto slide = moment == Moment::now ? ViewSlide::running(view) : nullptr;
    const auto own = [&](QPainter& p) {
        Appearance::setCurrentDrawing(view.effectiveAppearance());
        paintOwnDrawing(p, view, toDevice);
        if (!slide) {
            // A clip view shows its document only inside itself, never over the views around it.
            const bool clips = dynamic_cast<const ClipView*>(&view) != nullptr;
            if (clips) {
                p.save();
                p.resetTransform();
                p.setClipRect(toDevice.mapRect(qrect(view.bounds())), Qt::IntersectClip);
            }
            for (const auto& sub : std::vector(view.subviews())) paintView(p, *sub, viewToSuperview(*sub) * toDevice, moment);
            if (clips) p.restore();
            return;
        }
        // Sliding views move inside the container, not over its neighbours.
        p.save();
        p.resetTransform();
        p.setClipRect(toDevice.mapRect(qrect(view.bounds())), Qt::IntersectClip);
        const auto incoming = slide->incoming();
        for (const auto& sub : std::vector(view.subviews())) {
            const Rect at = sub == incoming ? slide->incomingFrame() : sub->frame();
            paintView(p, *sub, viewToSuperview(*sub, at, view.isFlipped()) * toDevice, moment);
        }
        paintView(p, *slide->outgoing(), viewToSuperview(*slide->outgoing(), slide->outgoingFrame(), view.isFlipped()) * toDevice,
                  moment);
        p.restore();
    };
    const auto layer = view.layer();
    group(painter, view.alphaValue(),
          [&](QPainter& p) {
              if (layer) paintLayerTree(p, *layer, toDevice, own);
              else own(p);
          },
          {});
}

void Renderer::paintWindow(QPainter& painter, Window& window, Moment moment, const QRegion* area,
                           const PaintExtents* extents) {
    const Rect frame = window.frame();
    Appearance::setCurrentDrawing(window.effectiveAppearance());
    const Color background = window.backgroundColor.value_or(Color::windowBackgroundColor());
    Appearance::setCurrentDrawing(std::nullopt);
    if (area) painter.setClipRegion(*area, Qt::IntersectClip);
    const auto content = window.contentView();
    if (!content || !hidesWindowBackground(*content, frame.size))
        painter.fillRect(QRectF(0, 0, frame.size.width, frame.size.height), toQColor(background));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (content) {
        content->layoutSubtreeIfNeeded();
        PaintExtents measured;
        if (area) {
            if (!extents) {
                measured = PaintExtents::of(window);
                extents = &measured;
            }
            partial() = {extents, *area};
        }
        // Every layer and view sets its transform outright: the painter's own (a host's menu bar
        // above the content) must be in the base they start from, as the clip already is.
        const QTransform windowToDevice = QTransform(1, 0, 0, -1, 0, frame.size.height) * painter.transform();
        paintView(painter, *content, viewToSuperview(*content) * windowToDevice, moment);
        partial() = {};
        Appearance::setCurrentDrawing(std::nullopt);
    }
}

QImage Renderer::renderWindow(Window& window, Moment moment) {
    const Size size = window.frame().size;
    QImage image(std::max(1, int(std::lround(size.width))), std::max(1, int(std::lround(size.height))),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintWindow(painter, window, moment);
    return image;
}

}  // namespace platform
