#include "App/Alternate/Clean/VelmoraCleanMainViewController.h"

#include "App/Alternate/Clean/VelmoraCleanSuperViewController.h"
#include "App/Alternate/Shared/VelmoraMainBtnView.h"
#include "App/Alternate/Shell/VelmoraLayout.h"
#include "App/Alternate/Shell/VelmoraMainTabViewController.h"
#include "App/Alternate/Shell/VelmoraRouter.h"
#include "App/Model/AppModuleService.h"
#include "App/Model/SettingInfo.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/FeatureButtonStyle.h"
#include "App/UI/Widgets/MainBtnView.h"
#include "Platform/System/SystemLog.h"

namespace sweepora {

namespace {

// The toolkit page's shape: the cell draws the image 53 points from the left of a 178-point face.
constexpr platform::Size faceSize{178, 152};
constexpr double shadowInset = 8;
constexpr platform::Size spacing{26, 30};

}  // namespace

void VelmoraCleanMainViewController::loadView() {
    auto page = platform::View::make({{0, 0}, VelmoraLayout::containerSize});
    grid.layout(*page, {.count = slotCount,
                        .perRow = 4,
                        .face = faceSize,
                        .inset = shadowInset,
                        .spacing = spacing,
                        .resizing = VelmoraLayout::centred});
    platform::ViewController::setView(page);
}

void VelmoraCleanMainViewController::viewWillAppear() {
    VelmoraSuperViewController::viewWillAppear();
    view()->setWantsLayer(true);
    view()->layer()->setBackgroundColor(UIInfo::nsColor("clean_main_bg_color"));
    setBtnView();
}

void VelmoraCleanMainViewController::setBtnView() {
    grid.collect(btnDict, btnBGDict, btnBGShadowDict);
    if (featureIndex >= static_cast<int>(modelInfo.size()) || !modelInfo[featureIndex]) return;
    const auto& features = modelInfo[featureIndex]->featureInfo;
    // A table with more features than the page has buttons shows the first eight.
    const bool secondBrand = AppModuleService::fileName().find("SweeporaZelvar") != std::string::npos;
    std::weak_ptr<VelmoraCleanMainViewController> weak = sharedAs<VelmoraCleanMainViewController>();
    for (std::size_t i = 0; i < std::min(features.size(), btnDict.size()); ++i) {
        const auto& feature = features[i];
        auto& btn = *btnDict[i];
        const FeatureButtonStyle look{.cell = std::make_shared<VelmoraMainBtnView>(),
                                      .shadowInset = shadowInset,
                                      .diagonalHover = secondBrand,
                                      .momentaryChange = true};
        look.apply(btn, *btnBGShadowDict[i], *btnBGDict[i], feature.finder, feature.image,
                   SwitchLanguageService::getLocalString(SettingInfo::valueOf(feature.title)));
        btn.setTarget(shared_from_this());
        btn.action = [weak](platform::Control& sender) {
            if (const auto self = weak.lock()) self->handleEvent(sender);
        };
    }
}

void VelmoraCleanMainViewController::handleEvent(platform::Control& sender) {
    const auto container = VelmoraRouter::containerOf(*this);
    if (!dynamic_cast<MainBtnView*>(&sender) || !container) return;
    if (featureIndex >= static_cast<int>(modelInfo.size()) || !modelInfo[featureIndex]) return;
    const auto module = modelInfo[featureIndex];
    const int tag = sender.tag();
    const auto identifier = VelmoraMainTabViewController::cleanTabDictIndex.find(tag);
    if (tag < 0 || static_cast<std::size_t>(tag) >= module->featureInfo.size() ||
        identifier == VelmoraMainTabViewController::cleanTabDictIndex.end()) {
        platform::SystemLog::logOnce("alternate-clean-tag:" + std::to_string(tag),
                                     "No clean feature for button " + std::to_string(tag));
        return;
    }
    const auto& feature = module->featureInfo[static_cast<std::size_t>(tag)];
    VelmoraRouter::open(*container, VelmoraRouter::Storyboard::clean, identifier->second, feature.title,
                        [&feature, module](const std::shared_ptr<platform::ViewController>& opened) {
                            const auto screen = std::dynamic_pointer_cast<VelmoraCleanSuperViewController>(opened);
                            if (!screen || screen->windowDelegate()) return;
                            screen->featureInfo() = feature;
                            screen->modelInfo() = module;
                            screen->setWindowDelegate(screen);
                        });
}

}  // namespace sweepora
