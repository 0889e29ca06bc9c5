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

void ScanBtnBGView::mouseEntered(const platform::Event& event) {
    PointingHand::mouseEntered(event);
    setWantsLayer(true);
    entered.applyTo(*layer(), bounds().size);
}

void ScanBtnBGView::mouseExited(const platform::Event& event) {
    PointingHand::mouseExited(event);
    if (layer()) resting.applyTo(*layer(), bounds().size);
}

}  // namespace sweepora
