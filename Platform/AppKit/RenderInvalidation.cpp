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

// Past this many pieces, a layer is repainted whole rather than piece by piece.
constexpr std::size_t maxParts = 256;

void note(const void* object, std::weak_ptr<const void> alive, std::optional<std::vector<Rect>> parts = std::nullopt) {
    auto& p = pending();
    // Without a handler nobody takes the marks. An object still being built (no owner holds it yet)
    // is in no window, so nothing shows it.
    if (handler() && !p.marks.everything && !alive.expired()) {
        if (const auto [at, added] = p.seen.emplace(object, p.marks.objects.size()); added) {
            p.marks.objects.push_back({object, std::move(alive), std::move(parts)});
        } else if (auto& kept = p.marks.objects[at->second].parts; kept && parts && kept->size() + parts->size() <= maxParts) {
            kept->insert(kept->end(), parts->begin(), parts->end());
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

void RenderInvalidation::markDirty(const Layer& layer, std::vector<Rect> parts) {
    note(&layer, layer.weak_from_this(), std::move(parts));
}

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
