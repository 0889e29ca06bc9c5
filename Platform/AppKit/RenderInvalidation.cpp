#include "Platform/AppKit/RenderInvalidation.h"

#include <unordered_set>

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
    std::unordered_set<const void*> seen;
};
Pending& pending() {
    static Pending p;
    return p;
}

void bump() {
    ++counter;
    if (handler()) handler()();
}

void note(const void* object, std::weak_ptr<const void> alive) {
    auto& p = pending();
    // Without a handler nobody takes the marks. An object still being built (no owner holds it yet)
    // is in no window, so nothing shows it.
    if (handler() && !p.marks.everything && !alive.expired() && p.seen.insert(object).second)
        p.marks.objects.emplace_back(object, std::move(alive));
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
