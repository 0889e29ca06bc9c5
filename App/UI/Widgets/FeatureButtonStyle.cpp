/*
 * Dresses three stacked views as one feature button at rest. The button is given the gradient view
 * as its `btnShadowView`, which is how its hover handlers later swap the face under it. The kept
 * hover values are dropped at the end, once the new title is in place, and the button builds them
 * again when the pointer next enters or leaves.
 */
#include "App/UI/Widgets/FeatureButtonStyle.h"

#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Widgets/MainBtnView.h"
#include "Platform/AppKit/BezierPath.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/Image.h"

namespace sweepora {

void FeatureButtonStyle::apply(MainBtnView& btn, platform::View& gradient, platform::View& backdrop, int64_t finder,
                               const std::string& image, const std::string& title) const {
    if (diagonalHover) {
        btn.startPoint = {0, 1};
        btn.endPoint = {1, 0};
    }
    // In AppKit a button's image, title and style live in its cell, so a cell installed later
    // would lose them.
    if (cell) btn.setCell(cell);
    btn.setTag(static_cast<int>(finder));
    btn.imageSize = imageSize;
    btn.imageName = image;
    btn.setImage(btn.imageNamed(image));
    btn.setImagePosition(platform::ImagePosition::imageAbove);
    btn.setBordered(false);
    btn.setBezelStyle(platform::BezelStyle::roundRect);
    btn.btnShadowView = gradient.sharedAs<platform::View>();
    btn.setWantsLayer(true);
    btn.layer()->setBackgroundColor(platform::Color::clear());
    btn.layer()->setMasksToBounds(true);
    btn.layer()->setCornerRadius(5);
    if (momentaryChange) btn.setButtonType(platform::ButtonType::momentaryChange);

    gradient.setWantsLayer(true);
    auto face = UIUtil::getLayer(gradient.frame(), UIInfo::nsGradualColor("clean_main_btn_unselect_gradual"), {0, 1},
                                 {0, 1}, {0, 0});
    gradient.setLayer(face);
    face->setMasksToBounds(true);
    face->setCornerRadius(5);

    backdrop.setWantsLayer(true);
    const auto bounds = backdrop.bounds();
    auto& shadow = *backdrop.layer();
    // The path is the bounds less the inset on each side: at 13, a backdrop 226 wide casts a
    // shadow 200 wide.
    shadow.setShadowOffset({0, 0});
    shadow.setShadowPath(platform::BezierPath::rect(
        {shadowInset, shadowInset, bounds.width() - 2 * shadowInset, bounds.height() - 2 * shadowInset}));
    shadow.setShadowOpacity(1.0f);
    shadow.setShadowColor(platform::Color::black());

    UIUtil::setBtnAttribute(btn, title, UIInfo::nsMyUI("bottom_unselectbotton_font"));
    btn.enterBtnAttri.reset();
    btn.exitedBtnAttri.reset();
    btn.enterLayer.reset();
    btn.exitedLayer.reset();
}

}  // namespace sweepora
