/*
 * Shows one module's features as a grid of large buttons and hands their clicks to handleEvent.
 * loadView lays out the slots once; each appearance then paints the page and runs setBtnView,
 * which gives button i the look of feature i.
 */
#include "App/Alternate/Shell/VelmoraFeatureButtonPage.h"

#include <algorithm>

#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Alternate/Shared/VelmoraMainBtnView.h"
#include "App/Alternate/Shell/VelmoraLayout.h"
#include "App/Model/AppModuleService.h"
#include "App/UI/Style/Resizing.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Widgets/FeatureButtonStyle.h"
#include "App/UI/Widgets/MainBtnView.h"

namespace sweepora {

namespace {

// The cell draws a feature image (72 points) at (53, 30): a 178-point face centres it.
constexpr platform::Size faceSize{178, 152};
// The grid and the button style both take this value, so the frames laid out and the shadows drawn
// agree.
constexpr double shadowInset = 8;
constexpr platform::Size spacing{26, 30};

}  // namespace

// An index outside the module list, negative ones included, gives null, and setBtnView then stops
// before styling.
ModuleInfoPtr VelmoraFeatureButtonPage::module() const {
    return featureIndex >= 0 && static_cast<std::size_t>(featureIndex) < modelInfo.size() ? modelInfo[featureIndex]
                                                                                          : nullptr;
}

void VelmoraFeatureButtonPage::loadView() {
    auto page = platform::View::make({{0, 0}, VelmoraLayout::containerSize});
    grid.layout(*page, {.count = slotCount,
                        .perRow = 4,
                        .face = faceSize,
                        .inset = shadowInset,
                        .spacing = spacing,
                        .resizing = Resizing::centred});
    setView(page);
}

void VelmoraFeatureButtonPage::viewWillAppear() {
    VelmoraSuperViewController::viewWillAppear();
    view()->setWantsLayer(true);
    view()->layer()->setBackgroundColor(UIInfo::nsColor("clean_main_bg_color"));
    setBtnView();
}

void VelmoraFeatureButtonPage::setBtnView() {
    // The three collections are filled first because the loop below indexes them side by side.
    grid.collect(btnDict, btnBGDict, btnBGShadowDict);
    const auto owner = module();
    if (!owner) return;
    // Buttons beyond the module's features keep their plain look.
    const std::size_t count = std::min(owner->featureInfo.size(), btnDict.size());
    const bool secondBrand = AppModuleService::fileName().find("SweeporaZelvar") != std::string::npos;
    std::weak_ptr<VelmoraFeatureButtonPage> weak = sharedAs<VelmoraFeatureButtonPage>();
    for (std::size_t i = 0; i < count; ++i) {
        const auto& feature = owner->featureInfo[i];
        // Every button gets a cell of its own, since a cell holds the image and title of a single
        // button.
        const FeatureButtonStyle style{.cell = std::make_shared<VelmoraMainBtnView>(),
                                       .shadowInset = shadowInset,
                                       .diagonalHover = secondBrand,
                                       .momentaryChange = true};
        style.apply(*btnDict[i], *btnBGShadowDict[i], *btnBGDict[i], feature.finder, feature.image,
                    AlternateStyling::displayText(feature.title));
        btnDict[i]->setTarget(shared_from_this());
        // The page holds its buttons, so a strong pointer in the action would form a cycle and
        // keep the page alive.
        btnDict[i]->action = [weak](platform::Control& sender) {
            if (const auto self = weak.lock()) self->handleEvent(sender);
        };
    }
}

}  // namespace sweepora
