/*
 * Swaps a view's layer shadow as the pointer enters and leaves. The mouse handlers let their base
 * class act first, then apply one of two fixed shadow records, whose path is computed from the
 * view's bounds at that moment.
 */
#include "App/UI/Widgets/Backdrops.h"

#include "App/UI/Widgets/Pointer.h"
#include "Platform/AppKit/Layer.h"

namespace sweepora {

void BackdropShadow::applyTo(platform::Layer& layer, platform::Size bounds) const {
    layer.setShadowOffset(offset);
    // The inset comes off both sides, which keeps the path centred: bounds of 100 by 40 with an
    // inset of 10 give an 80 by 20 rectangle at (10, 10).
    layer.setShadowPath(
        platform::BezierPath::rect({{inset, inset}, {bounds.width - 2 * inset, bounds.height - 2 * inset}}));
    layer.setShadowOpacity(opacity);
    layer.setShadowColor(color);
}

void BackdropShadow::showOn(platform::View& view) const {
    view.setWantsLayer(true);
    applyTo(*view.layer(), view.bounds().size);
}

void BtnBackgroundView::viewDidMoveToWindow() {
    View::viewDidMoveToWindow();
    Pointer::trackBoundsOfNow(*this);
}

void BtnBackgroundView::mouseEntered(const platform::Event& event) {
    View::mouseEntered(event);
    hoverShadow().showOn(*this);
}

void BtnBackgroundView::mouseExited(const platform::Event& event) {
    View::mouseExited(event);
    restingShadow().showOn(*this);
}

void ScanBtnBGView::mouseEntered(const platform::Event& event) {
    PointingHand::mouseEntered(event);
    entered.showOn(*this);
}

void ScanBtnBGView::mouseExited(const platform::Event& event) {
    PointingHand::mouseExited(event);
    if (layer()) resting.applyTo(*layer(), bounds().size);
}

}  // namespace sweepora
