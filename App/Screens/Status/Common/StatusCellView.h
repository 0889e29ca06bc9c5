#pragma once
#include <memory>

#include "Platform/AppKit/TableCellView.h"

namespace platform {
class ImageView;
class TextField;
}  // namespace platform

namespace sweepora {

// The cell of one legend row: a round colour dot, the reading's name and its share.
class StatusCellView : public platform::TableCellView {
public:
    using TableCellView::TableCellView;

    std::weak_ptr<platform::TextField> titleTextField;
    std::weak_ptr<platform::ImageView> imageViews;
    std::weak_ptr<platform::TextField> percentTextField;

    // The "StatusCellView" prototype of the legend tables: dot, name and share across `width`.
    static std::shared_ptr<StatusCellView> prototype(double width);
};

}  // namespace sweepora
