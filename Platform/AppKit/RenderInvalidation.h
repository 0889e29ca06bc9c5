#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Platform/AppKit/Geometry.h"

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
    // Only `parts` of the layer (in its own coordinates; each may be a line) changed; a mark of all
    // of it wins.
    static void markDirty(const Layer& layer, std::vector<Rect> parts);
    static std::uint64_t generation();
    // Called on each markDirty(), e.g. to schedule a repaint (null: none).
    static void setHandler(std::function<void()> handler);

    // One marked object; the weak reference tells whether it still exists.
    struct Mark {
        const void* object;
        std::weak_ptr<const void> alive;
        // Where it changed, in its own coordinates: none when all of it may have.
        std::optional<std::vector<Rect>> parts;
    };
    // What changed since the last take: everything, or only these views and layers (each once).
    struct Marks {
        bool everything = false;
        std::vector<Mark> objects;
    };
    static Marks take();
};

}  // namespace platform
