/*
 * Swaps a button between a resting and a hover look as the pointer comes and goes. The button does
 * not draw the gradient itself: it is set as the layer of `btnShadowView`, and without that view
 * only the image and title change. Gradients, images and titles are built at first need and then
 * kept, so hovering goes on using them until updateCellView() rebuilds them or they are reset.
 */
#include "App/UI/Widgets/MainBtnView.h"

#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/Image.h"

namespace sweepora {

platform::AttributedString MainBtnView::getEnterBtn(const MyUI& myui) const {
    return UIUtil::getStringAttribute(title(), myui, platform::TextAlignment::center);
}

std::shared_ptr<platform::Layer> MainBtnView::gradientLayer(const std::string& key) const {
    const platform::Rect rect = btnShadowView ? btnShadowView->frame() : platform::Rect{};
    return UIUtil::getLayer(rect, UIInfo::nsGradualColor(key), {0, 1}, startPoint, endPoint);
}

void MainBtnView::showFace(const std::shared_ptr<platform::Layer>& face) {
    if (!btnShadowView) return;
    btnShadowView->setLayer(face);
    face->setMasksToBounds(true);
    face->setCornerRadius(5);
}

std::shared_ptr<platform::Image> MainBtnView::imageNamed(const std::string& name) const {
    auto image = platform::Image::named(name);
    if (!image || !imageSize) return image;
    // The size is set on a copy, since an image found by name may be shared with other views.
    auto sized = std::make_shared<platform::Image>(*image);
    sized->setSize(*imageSize);
    return sized;
}

// Rebuilds the kept values without showing them; they appear when the pointer next enters or
// leaves.
void MainBtnView::updateCellView() {
    exitedLayer = gradientLayer(restingGradient);
    enterLayer = gradientLayer(hoverGradient);
    oImage = imageNamed(imageName);
    cImage = imageNamed("c" + imageName);
    enterBtnAttri = getEnterBtn(UIInfo::nsMyUI(hoverTitle));
    exitedBtnAttri = getEnterBtn(UIInfo::nsMyUI(restingTitle));
}

void MainBtnView::mouseEntered(const platform::Event& event) {
    PointingHand::mouseEntered(event);
    setWantsLayer(true);
    layer()->setBackgroundColor(platform::Color::clear());
    if (!enterLayer) enterLayer = gradientLayer(hoverGradient);
    showFace(enterLayer);
    if (!cImage) cImage = imageNamed("c" + imageName);
    setImage(cImage);
    // The styled title holds the button's text of this moment, so a later change of title needs it
    // reset.
    if (!enterBtnAttri) enterBtnAttri = getEnterBtn(UIInfo::nsMyUI(hoverTitle));
    setAttributedTitle(enterBtnAttri.value_or(platform::AttributedString()));
    setBezelStyle(platform::BezelStyle::texturedSquare);
}

void MainBtnView::mouseExited(const platform::Event& event) {
    PointingHand::mouseExited(event);
    if (!oImage) oImage = imageNamed(imageName);
    setImage(oImage);
    if (layer()) layer()->setBackgroundColor(platform::Color::clear());
    if (!exitedLayer) exitedLayer = gradientLayer(restingGradient);
    showFace(exitedLayer);
    if (!exitedBtnAttri) exitedBtnAttri = getEnterBtn(UIInfo::nsMyUI(restingTitle));
    setAttributedTitle(exitedBtnAttri.value_or(platform::AttributedString()));
    setBezelStyle(platform::BezelStyle::texturedSquare);
}

}  // namespace sweepora
