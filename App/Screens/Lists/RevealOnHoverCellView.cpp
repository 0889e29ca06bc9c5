/*
 * Shows a row's reveal button when the pointer enters and hides it when the pointer leaves, using
 * tracking requested whenever the view moves to a window.
 */
#include "App/Screens/Lists/RevealOnHoverCellView.h"

#include "App/UI/Widgets/Pointer.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/Image.h"

namespace sweepora {

void RevealOnHoverCellView::viewDidMoveToWindow() {
    TableCellView::viewDidMoveToWindow();
    Pointer::trackBoundsOfNow(*this);
}

void RevealOnHoverCellView::mouseEntered(const platform::Event& event) {
    TableCellView::mouseEntered(event);
    if (const auto reveal = revealButton()) {
        // Set before unhiding, so the button appears with this picture from the start.
        reveal->setImage(platform::Image::named("SearchButtonIconActive"));
        reveal->setHidden(false);
    }
}

void RevealOnHoverCellView::mouseExited(const platform::Event& event) {
    TableCellView::mouseExited(event);
    if (const auto reveal = revealButton()) reveal->setHidden(true);
}

}  // namespace sweepora
