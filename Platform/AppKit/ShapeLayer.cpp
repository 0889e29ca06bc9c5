#include "Platform/AppKit/ShapeLayer.h"

namespace platform {

void ShapeLayer::setPath(std::optional<BezierPath> path) {
    if (path == path_) return;
    std::optional<std::vector<Rect>> moved;
    // A stroke's joins and trimmed ends may move anywhere along the path.
    if (path_ && path && !(strokeColor_ && lineWidth_ > 0)) moved = BezierPath::fillChange(*path_, *path);
    path_ = std::move(path);
    moved ? changed(std::move(*moved)) : changed();
}

}  // namespace platform
