#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Layer;
class View;

// Any change of what a window shows bumps one counter; the backend repaints when it moved. A change
// that names its view or layer lets the backend repaint only where that one was and is now.
class RenderInvalidation {
public:
    static void markDirty();
    static void markDirty(const View& view);
    static void markDirty(const Layer& layer);
    static std::uint64_t generation();
    // Called on each markDirty(), e.g. to schedule a repaint (null: none).
    static void setHandler(std::function<void()> handler);

    // What changed since the last take: everything, or only these views and layers.
    struct Marks {
        bool everything = false;
        // Each marked object once; the weak reference tells whether it still exists.
        std::vector<std::pair<const void*, std::weak_ptr<const void>>> objects;
    };
    static Marks take();
};

}  // namespace platform
