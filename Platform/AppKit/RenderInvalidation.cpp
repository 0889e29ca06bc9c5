#include "Platform/AppKit/RenderInvalidation.h"

namespace platform {

namespace {
std::uint64_t counter = 0;
std::function<void()>& handler() {
    static std::function<void()> h;
    return h;
}
}  // namespace

void RenderInvalidation::markDirty() {
    ++counter;
    if (handler()) handler()();
}

std::uint64_t RenderInvalidation::generation() { return counter; }

void RenderInvalidation::setHandler(std::function<void()> h) { handler() = std::move(h); }

}  // namespace platform
