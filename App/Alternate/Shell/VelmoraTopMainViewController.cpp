/*
 * Creates the bar and its label once, then sets the text, font and gradient again on each
 * appearance, which is when a changed theme or language is picked up. The bar view owns the label;
 * the controller only holds it weakly.
 */
#include "App/Alternate/Shell/VelmoraTopMainViewController.h"

#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Alternate/Shell/VelmoraLayout.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

void VelmoraTopMainViewController::loadView() {
    constexpr double width = VelmoraLayout::windowSize.width, height = VelmoraLayout::barHeight;
    auto bar = platform::View::make({0, 0, width, height});
    auto name = platform::TextField::label("");
    // Starts 200 left of the middle and is 400 wide; the flexible side margins keep it centred as
    // the bar widens.
    name->setFrame({width / 2 - 200, height / 2 - 13, 400, 26});
    name->autoresizingMask = platform::viewMinXMargin | platform::viewMaxXMargin;
    bar->addSubview(name);
    nameTextField = name;
    setView(bar);
}

void VelmoraTopMainViewController::viewWillAppear() {
    VelmoraSuperViewController::viewWillAppear();
    if (const auto name = nameTextField.lock()) {
        name->setStringValue(AlternateStyling::displayText("product_name"));
        UIUtil::setTextAttribute(*name, UIInfo::nsMyUI("top_productname_font"), platform::TextAlignment::center);
    }
    const auto bar = view();
    bar->setWantsLayer(true);
    bar->setLayer(UIUtil::getLayer(bar->bounds(), UIInfo::nsGradualColor("top_bg_gradual"), {0, 1}, {0, 0}, {1, 1}));
}

}  // namespace sweepora
