#pragma once
#include <memory>

#include "Platform/AppKit/Geometry.h"
#include "Platform/AppKit/Pasteboard.h"

namespace platform {

// Raw values of AppKit's drag operations.
enum DragOperation : unsigned {
    dragOperationNone = 0,
    dragOperationCopy = 1,
    dragOperationLink = 2,
    dragOperationGeneric = 4,
    dragOperationMove = 16,
    dragOperationEvery = ~0u,
};

// One drag as its destination sees it.
struct DraggingInfo {
    std::shared_ptr<Pasteboard> draggingPasteboard = std::make_shared<Pasteboard>();
    Point draggingLocation;  // in window coordinates
    unsigned draggingSourceOperationMask = dragOperationEvery;
};

}  // namespace platform
