#pragma once
#include <cstdint>
#include <functional>

namespace platform {

// Any change of what a window shows bumps one counter; the backend repaints when it moved.
class RenderInvalidation {
public:
    static void markDirty();
    static std::uint64_t generation();
    // Called on each markDirty(), e.g. to schedule a repaint (null: none).
    static void setHandler(std::function<void()> handler);
};

}  // namespace platform
