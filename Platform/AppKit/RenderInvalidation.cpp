#include "Platform/AppKit/RenderInvalidation.h"

#include <algorithm>
#include <unordered_map>

#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/View.h"

namespace platform {

namespace {
std::uint64_t counter = 0;
std::function<void()>& handler() {
    static std::function<void()> h;
    return h;
}
struct Pending {
    RenderInvalidation::Marks marks;
    std::unordered_map<const void*, std::size_t> seen;  // where in the marks
};
Pending& pending() {
    static Pending p;
    return p;
}

void bump() {
    ++counter;
    if (handler()) handler()();
}

// Both rectangles' bounds; a rectangle may be a line.
Rect bounding(const Rect& a, const Rect& b) {
    const double x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    return {x0, y0, std::max(a.maxX(), b.maxX()) - x0, std::max(a.maxY(), b.maxY()) - y0};
}

void note(const void* object, std::weak_ptr<const void> alive, std::optional<Rect> part = std::nullopt) {
    auto& p = pending();
    // Without a handler nobody takes the marks. An object still being built (no owner holds it yet)
    // is in no window, so nothing shows it.
    if (handler() && !p.marks.everything && !alive.expired()) {
        if (const auto [at, added] = p.seen.emplace(object, p.marks.objects.size()); added) {
            p.marks.objects.push_back({object, std::move(alive), part});
        } else if (auto& kept = p.marks.objects[at->second].part; kept && part) {
            kept = bounding(*kept, *part);
        } else {
            kept.reset();
        }
    }
    bump();
}
}  // namespace

void RenderInvalidation::markDirty() {
    auto& p = pending();
    p.marks.everything = true;
    p.marks.objects.clear();
    p.seen.clear();
    bump();
}

void RenderInvalidation::markDirty(const View& view) {
    // Outside a window nothing shows it; adding it to one marks its new superview.
    if (!view.window()) return bump();
    note(&view, view.weak_from_this());
}

void RenderInvalidation::markDirty(const Layer& layer) { note(&layer, layer.weak_from_this()); }

void RenderInvalidation::markDirty(const Layer& layer, const Rect& part) { note(&layer, layer.weak_from_this(), part); }

std::uint64_t RenderInvalidation::generation() { return counter; }

void RenderInvalidation::setHandler(std::function<void()> h) { handler() = std::move(h); }

RenderInvalidation::Marks RenderInvalidation::take() {
    auto& p = pending();
    Marks marks = std::move(p.marks);
    p.marks = {};
    p.seen.clear();
    return marks;
}

}  // namespace platform
