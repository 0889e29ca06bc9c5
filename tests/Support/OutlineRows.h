#pragma once
#include <algorithm>

#include "Platform/AppKit/OutlineView.h"

namespace testsupport {

// Where the views drawn in the cells of `row` end on the right (the background, the last column), in
// the outline's coordinates; the row made when it is not yet.
inline double rowContentEnd(platform::OutlineView& outline, int row) {
    const auto rowView = outline.rowView(row, true);
    double end = 0;
    if (!rowView) return end;
    for (const auto& cell : rowView->subviews())
        for (const auto& view : cell->subviews())
            if (!view->isHidden()) end = std::max(end, view->convertRectTo(view->bounds(), &outline).maxX());
    return end;
}

}  // namespace testsupport
