#include "App/Alternate/Toolkit/VelmoraToolKitMainViewController.h"

#include "App/Alternate/Clean/VelmoraCleanSuperViewController.h"
#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Alternate/Shared/VelmoraMainBtnView.h"
#include "App/Alternate/Shell/VelmoraLayout.h"
#include "App/Alternate/Shell/VelmoraMainTabViewController.h"
#include "App/Alternate/Shell/VelmoraRouter.h"
#include "App/Alternate/Toolkit/VelmoraToolkitSuperViewController.h"
#include "App/Model/AppModuleService.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Widgets/FeatureButtonStyle.h"
#include "App/UI/Widgets/MainBtnView.h"
#include "App/UI/Widgets/VelmoraBtnBackgroundView.h"

namespace sweepora {

namespace {

// The cell draws a feature image (72 points) at (53, 30): a 178-point face centres it.
constexpr platform::Size faceSize{178, 152};
constexpr double shadowInset = 8;
constexpr platform::Size spacing{26, 30};

}  // namespace

ModuleInfoPtr VelmoraToolKitMainViewController::module() const {
    return static_cast<std::size_t>(featureIndex) < modelInfo.size() ? modelInfo[featureIndex] : nullptr;
}

void VelmoraToolKitMainViewController::loadView() {
    auto page = platform::View::make({{0, 0}, VelmoraLayout::containerSize});
    grid.layout(*page, {.count = slotCount,
                        .perRow = 4,
                        .face = faceSize,
                        .inset = shadowInset,
                        .spacing = spacing,
                        .resizing = VelmoraLayout::centred});
    setView(page);
}

void VelmoraToolKitMainViewController::viewWillAppear() {
    VelmoraSuperViewController::viewWillAppear();
    view()->setWantsLayer(true);
    view()->layer()->setBackgroundColor(UIInfo::nsColor("clean_main_bg_color"));
    setBtnView();
}

void VelmoraToolKitMainViewController::setBtnView() {
    grid.collect(btnDict, btnBGDict, btnBGShadowDict);
    const auto owner = module();
    if (!owner) return;
    // Buttons beyond the module's features keep their plain look; features beyond eight get none.
    const std::size_t count = std::min(owner->featureInfo.size(), btnDict.size());
    const bool secondBrand = AppModuleService::fileName().find("SweeporaZelvar") != std::string::npos;
    std::weak_ptr<VelmoraToolKitMainViewController> weak = sharedAs<VelmoraToolKitMainViewController>();
    for (std::size_t i = 0; i < count; ++i) {
        const auto& feature = owner->featureInfo[i];
        const FeatureButtonStyle style{.cell = std::make_shared<VelmoraMainBtnView>(),
                                       .shadowInset = shadowInset,
                                       .diagonalHover = secondBrand,
                                       .momentaryChange = true};
        style.apply(*btnDict[i], *btnBGShadowDict[i], *btnBGDict[i], feature.finder, feature.image,
                    AlternateStyling::displayText(feature.title));
        btnDict[i]->setTarget(shared_from_this());
        btnDict[i]->action = [weak](platform::Control& sender) {
            if (const auto self = weak.lock()) self->handleEvent(sender);
        };
    }
}

void VelmoraToolKitMainViewController::handleEvent(platform::Control& sender) {
    if (!dynamic_cast<MainBtnView*>(&sender)) return;
    const auto container = VelmoraRouter::containerOf(*this);
    const auto owner = module();
    if (!container || !owner) return;
    const int local = sender.tag() - static_cast<int>(owner->featureInfo.size());
    const auto identifier = VelmoraMainTabViewController::toolkitTabDictIndex.find(local);
    if (local < 0 || static_cast<std::size_t>(local) >= owner->featureInfo.size() ||
        identifier == VelmoraMainTabViewController::toolkitTabDictIndex.end())
        return;
    const auto& feature = owner->featureInfo[static_cast<std::size_t>(local)];
    VelmoraRouter::open(*container, VelmoraRouter::Storyboard::toolKit, identifier->second, feature.title,
                        [&feature, &owner](const std::shared_ptr<platform::ViewController>& opened) {
                            const auto adopt = [&](const auto& screen) {
                                if (!screen || screen->windowDelegate()) return;
                                screen->featureInfo() = feature;
                                screen->modelInfo() = owner;
                                screen->setWindowDelegate(screen);
                            };
                            // A toolkit screen, or a scan screen that runs the clean features' scan flow.
                            adopt(std::dynamic_pointer_cast<VelmoraToolkitSuperViewController>(opened));
                            adopt(std::dynamic_pointer_cast<VelmoraCleanSuperViewController>(opened));
                        });
}

}  // namespace sweepora
