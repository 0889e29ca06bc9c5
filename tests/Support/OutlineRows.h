#pragma once
#include <algorithm>
#include <memory>
#include <vector>

#include "Platform/AppKit/OutlineView.h"
#include "Platform/AppKit/TextField.h"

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

// The text fields a person sees in `view`: those neither hidden nor inside a hidden view.
inline std::vector<std::shared_ptr<platform::TextField>> shownTextFields(const platform::View& view) {
    std::vector<std::shared_ptr<platform::TextField>> shown;
    for (const auto& sub : view.subviews()) {
        if (sub->isHidden()) continue;
        if (auto field = std::dynamic_pointer_cast<platform::TextField>(sub)) shown.push_back(field);
        for (auto& inner : shownTextFields(*sub)) shown.push_back(std::move(inner));
    }
    return shown;
}

}  // namespace testsupport
