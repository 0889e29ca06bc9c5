/*
 * Keeps track of the context that drawing code writes to, and implements a context that logs calls
 * instead of painting. A Scope swaps the shared current pointer for its lifetime, and drawing code
 * fetches it through current(). The recorder appends one record per call, in call order, so the
 * log can be read whole or filtered by kind.
 */
#include "Platform/AppKit/GraphicsContext.h"

#include "Platform/AppKit/Image.h"

namespace platform {

namespace {
GraphicsContext* currentContext = nullptr;
}

GraphicsContext* GraphicsContext::current() { return currentContext; }

// Scopes nest: each remembers the context it displaced and puts it back on destruction, so they
// must end in reverse order of creation.
GraphicsContext::Scope::Scope(GraphicsContext* context) : previous_(currentContext) { currentContext = context; }
GraphicsContext::Scope::~Scope() { currentContext = previous_; }

void RecordingGraphicsContext::fillRect(const Rect& rect, const Color& color, CompositingOperation operation) {
    records_.push_back({Kind::fillRect, rect, color, operation});
}

void RecordingGraphicsContext::strokeRect(const Rect& rect, const Color& color, double lineWidth) {
    Record r{Kind::strokeRect, rect, color};
    r.lineWidth = lineWidth;
    records_.push_back(r);
}

void RecordingGraphicsContext::fillPath(const BezierPath& path, const Color& color) {
    Record r{Kind::fillPath, path.controlPointBounds(), color};
    r.path = path;
    records_.push_back(r);
}

void RecordingGraphicsContext::strokePath(const BezierPath& path, const Color& color) {
    Record r{Kind::strokePath, path.controlPointBounds(), color};
    r.path = path;
    r.lineWidth = path.lineWidth;
    records_.push_back(r);
}

void RecordingGraphicsContext::fillGradient(const Rect& rect, const std::vector<std::pair<double, Color>>& stops, Point,
                                            Point) {
    // Only the first stop's colour is kept, or none for an empty list; the start and end points
    // are not recorded.
    records_.push_back({Kind::fillGradient, rect, stops.empty() ? std::nullopt : std::optional(stops.front().second)});
}

void RecordingGraphicsContext::drawImage(const Image& image, const Rect& rect, double) {
    Record r{Kind::drawImage, rect};
    // A borrowed pointer: the record does not keep the image alive. The name is copied and stays
    // readable afterwards.
    r.image = &image;
    r.text = image.name();
    records_.push_back(r);
}

void RecordingGraphicsContext::drawText(const AttributedString& text, const Rect& rect) {
    Record r{Kind::drawText, rect};
    r.text = text.string();
    // The first run's colour stands for the whole text, even when later runs differ.
    if (!text.runs().empty()) r.color = text.runs().front().attributes.foregroundColor;
    records_.push_back(r);
}

void RecordingGraphicsContext::clip(const Rect& rect) { records_.push_back({Kind::clip, rect}); }

void RecordingGraphicsContext::clip(const BezierPath& path) {
    records_.push_back({Kind::clip, path.controlPointBounds()});
    records_.back().path = path;
}

std::vector<RecordingGraphicsContext::Record> RecordingGraphicsContext::records(Kind kind) const {
    std::vector<Record> out;
    for (const auto& r : records_)
        if (r.kind == kind) out.push_back(r);
    return out;
}

}  // namespace platform
