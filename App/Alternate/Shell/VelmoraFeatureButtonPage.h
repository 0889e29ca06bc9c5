#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "App/Alternate/Shell/VelmoraRouter.h"
#include "App/Alternate/Shell/VelmoraSuperViewController.h"
#include "App/Model/ModuleInfo.h"
#include "App/Model/ToolKitWindowProtocol.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"
#include "App/UI/Widgets/FeatureButtonGrid.h"
#include "App/UI/Widgets/VelmoraBtnBackgroundView.h"

namespace platform {
class Control;
}  // namespace platform

namespace sweepora {

class MainBtnView;
class VelmoraMainTabViewController;

// A page of big feature buttons, one per feature of one module of the table, each over a gradient
// face and a shadow backdrop that follows the pointer (the clean page and the toolkit page). A click
// goes to `handleEvent`, which opens the feature's first screen through the router.
class VelmoraFeatureButtonPage : public VelmoraSuperViewController, public SwitchLanguageProtocol {
public:
    static constexpr std::size_t slotCount = 8;
    // The buttons in feature order, each with its shadow backdrop and gradient face.
    FeatureButtonGrid<VelmoraBtnBackgroundView> grid;
    std::vector<std::shared_ptr<MainBtnView>> btnDict;
    std::vector<std::shared_ptr<VelmoraBtnBackgroundView>> btnBGDict;
    std::vector<std::shared_ptr<platform::View>> btnBGShadowDict;
    // The module's place in `modelInfo`.
    const int featureIndex;

    explicit VelmoraFeatureButtonPage(int moduleIndex) : featureIndex(moduleIndex) {}

    using platform::ViewController::setView;
    void loadView() override;
    void viewWillAppear() override;
    // Binds and restyles every button at rest, with a fresh cell each; a table with more features
    // than the page has buttons shows the first eight.
    void setBtnView();
    virtual void handleEvent(platform::Control& sender) = 0;
    void SwitchLanguage() override { setBtnView(); }

protected:
    ModuleInfoPtr module() const;

    // Opens `feature`'s screen `identifier`. A new screen of one of the `Screens` kinds is given the
    // feature, the module and itself as window delegate, before it is shown; a first screen on
    // another base that holds its feature itself is given the feature and the module.
    template <class... Screens>
    static void openFeature(VelmoraMainTabViewController& container, VelmoraRouter::Storyboard storyboard,
                            const std::string& identifier, const FeatureInfo& feature, const ModuleInfoPtr& owner) {
        VelmoraRouter::open(container, storyboard, identifier, feature.title,
                            [&feature, &owner](const std::shared_ptr<platform::ViewController>& opened) {
                                const auto adopt = [&]<class Screen>(std::shared_ptr<Screen> screen) {
                                    if (!screen) return false;
                                    if (!screen->windowDelegate()) {
                                        screen->featureInfo() = feature;
                                        screen->modelInfo() = owner;
                                        screen->setWindowDelegate(screen);
                                    }
                                    return true;
                                };
                                if ((adopt(std::dynamic_pointer_cast<Screens>(opened)) || ...)) return;
                                if (const auto record = std::dynamic_pointer_cast<ToolKitWindowProtocol>(opened);
                                    record && !record->featureInfo()) {
                                    record->featureInfo() = feature;
                                    record->modelInfo() = owner;
                                }
                            });
    }
};

}  // namespace sweepora
