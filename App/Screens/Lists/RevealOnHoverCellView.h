#pragma once
#include <memory>

#include "Platform/AppKit/TableCellView.h"

namespace platform {
class Button;
}

namespace sweepora {

// A file row whose button that reveals the file shows only while the pointer is over the row.
class RevealOnHoverCellView : public platform::TableCellView {
public:
    using TableCellView::TableCellView;
    void viewDidMoveToWindow() override;
    void mouseEntered(const platform::Event& event) override;
    void mouseExited(const platform::Event& event) override;

protected:
    // The row's reveal button; none while the row is being built.
    virtual std::shared_ptr<platform::Button> revealButton() const = 0;
};

}  // namespace sweepora
