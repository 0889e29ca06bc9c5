#pragma once
#include <functional>
#include <memory>

#include "Platform/AppKit/TableCellView.h"

namespace platform {
class Button;
class ProgressIndicator;
class TextField;
}  // namespace platform

namespace sweepora {

// The cell of a module row: title, description, size, a Review button and a spinner shown while
// the size is being worked out. Its Review button hands the row's module index to selectEvent.
class SystemStatusCellView : public platform::TableCellView {
public:
    using TableCellView::TableCellView;

    std::weak_ptr<platform::Button> categoryReviewBtn;
    std::weak_ptr<platform::TextField> categoryTitle;
    std::weak_ptr<platform::TextField> categoryDescription;
    std::weak_ptr<platform::TextField> categorySize;
    std::weak_ptr<platform::ProgressIndicator> progressIndicator;
    int status = 0;
    int moduleIndex = 0;
    std::function<void(int)> selectEvent;

    void converToNewView() {
        if (selectEvent) selectEvent(moduleIndex);
    }
};

}  // namespace sweepora
