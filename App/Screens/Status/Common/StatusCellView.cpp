/*
 * Builds a legend cell from three subviews and records them both in its own named fields and in
 * the table cell's standard text and image slots.
 */
#include "App/Screens/Status/Common/StatusCellView.h"

#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

std::shared_ptr<StatusCellView> StatusCellView::prototype(double width) {
    auto cell = std::make_shared<StatusCellView>(platform::Rect{{0, 0}, {width, 24}});
    cell->identifier = "StatusCellView";
    auto dot = std::make_shared<platform::ImageView>(platform::Rect{{6, 7}, {10, 10}});
    auto title = platform::TextField::label("");
    // Name and share split the width at 60 per cent: at 200 the name runs from 24 to 120 and the
    // share from 120 to 194, leaving 6 at the edge.
    title->setFrame({{24, 2}, {width * 0.6 - 24, 20}});
    auto percent = platform::TextField::label("");
    percent->setFrame({{width * 0.6, 2}, {width * 0.4 - 6, 20}});
    for (const std::shared_ptr<platform::View>& view : {std::static_pointer_cast<platform::View>(dot),
                                                        std::static_pointer_cast<platform::View>(title),
                                                        std::static_pointer_cast<platform::View>(percent)})
        cell->addSubview(view);
    // These references are weak; the views live on as subviews of the cell.
    cell->titleTextField = title;
    cell->imageViews = dot;
    cell->percentTextField = percent;
    cell->setTextField(title);
    cell->setImageView(dot);
    return cell;
}

}  // namespace sweepora
