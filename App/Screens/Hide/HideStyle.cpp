#include "App/Screens/Hide/HideStyle.h"

#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Widgets/OffsetCells.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/Layer.h"

namespace sweepora::hidestyle {

std::shared_ptr<platform::TextField> caption(platform::Rect frame) {
    auto text = platform::TextField::label("");
    text->setFrame(frame);
    text->drawsBackground = false;
    return text;
}

void actionButton(platform::View& background, platform::Button& button, const std::string& title,
                  const std::string& gradient, const std::string& font) {
    background.setWantsLayer(true);
    auto layer = UIUtil::getLayer(background.bounds(), UIInfo::nsGradualColor(gradient), {0, 1}, {0, 0}, {1, 0});
    layer->setMasksToBounds(true);
    layer->setCornerRadius(background.bounds().height() / 2);
    background.setLayer(layer);
    if (!std::dynamic_pointer_cast<CenterBtnCellView>(button.cell())) button.setCell(std::make_shared<CenterBtnCellView>());
    button.setBordered(false);
    button.setTransparent(false);
    button.setAttributedTitle(UIUtil::getStringAttribute(title, UIInfo::nsMyUI(font), platform::TextAlignment::center));
}

void passcodeField(platform::TextField& field) {
    field.setWantsLayer(true);
    field.isBezeled = false;
    field.drawsBackground = true;
    field.backgroundColor = UIInfo::nsColor("hide_entertextfield_bg_color");
    auto& layer = *field.layer();
    layer.setMasksToBounds(true);
    layer.setCornerRadius(4);
    layer.setBorderWidth(1);
    layer.setBackgroundColor(UIInfo::nsColor("hide_entertextfield_bg_color"));
    layer.setBorderColor(UIInfo::nsColor("unarchive_view_path_border_color"));
}

}  // namespace sweepora::hidestyle
