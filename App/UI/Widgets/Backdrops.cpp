#include "App/UI/Widgets/Backdrops.h"

#include "App/UI/Widgets/Pointer.h"
#include "Platform/AppKit/Layer.h"

namespace sweepora {

void BackdropShadow::applyTo(platform::Layer& layer, platform::Size bounds) const {
    layer.setShadowOffset(offset);
    layer.setShadowPath(
        platform::BezierPath::rect({{inset, inset}, {bounds.width - 2 * inset, bounds.height - 2 * inset}}));
    layer.setShadowOpacity(opacity);
    layer.setShadowColor(color);
}

void BtnBackgroundView::viewDidMoveToWindow() {
    View::viewDidMoveToWindow();
    Pointer::trackBounds(*this);
}

void BtnBackgroundView::mouseEntered(const platform::Event& event) {
    View::mouseEntered(event);
    setWantsLayer(true);
    entered.applyTo(*layer(), bounds().size);
}

void BtnBackgroundView::mouseExited(const platform::Event& event) {
    View::mouseExited(event);
    setWantsLayer(true);
    resting.applyTo(*layer(), bounds().size);
}

void ScanBtnBGView::viewDidMoveToWindow() {
    View::viewDidMoveToWindow();
    Pointer::trackBounds(*this);
}

void ScanBtnBGView::mouseEntered(const platform::Event& event) {
    View::mouseEntered(event);
    Pointer::showHand();
    setWantsLayer(true);
    entered.applyTo(*layer(), bounds().size);
}

void ScanBtnBGView::mouseExited(const platform::Event& event) {
    View::mouseExited(event);
    Pointer::showArrow();
    if (layer()) resting.applyTo(*layer(), bounds().size);
}

void BtnView::viewDidMoveToWindow() {
    Button::viewDidMoveToWindow();
    Pointer::trackBounds(*this);
}

void BtnView::mouseEntered(const platform::Event& event) {
    Button::mouseEntered(event);
    Pointer::showHand();
}

void BtnView::mouseExited(const platform::Event& event) {
    Button::mouseExited(event);
    Pointer::showArrow();
}

}  // namespace sweepora
