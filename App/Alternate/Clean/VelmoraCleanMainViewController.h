#pragma once
#include <memory>
#include <vector>

#include "App/Alternate/Shell/VelmoraSuperViewController.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"
#include "App/UI/Widgets/FeatureButtonGrid.h"
#include "App/UI/Widgets/VelmoraBtnBackgroundView.h"

namespace platform {
class Control;
class View;
}  // namespace platform

namespace sweepora {

// The clean page of the alternate skin: one big button per clean feature of the module table, each
// over a gradient face and a shadow backdrop that follows the pointer. A button opens its feature's
// scan screen as a tab of the container, made at the first click with the feature, the module and
// itself as its window delegate, and kept.
class VelmoraCleanMainViewController : public VelmoraSuperViewController, public SwitchLanguageProtocol {
public:
    static constexpr std::size_t slotCount = 8;
    // The buttons in feature order, each with its shadow backdrop and gradient face.
    FeatureButtonGrid<VelmoraBtnBackgroundView> grid;
    std::vector<std::shared_ptr<MainBtnView>> btnDict;
    std::vector<std::shared_ptr<VelmoraBtnBackgroundView>> btnBGDict;
    std::vector<std::shared_ptr<platform::View>> btnBGShadowDict;
    // Position of the clean module in `modelInfo`.
    const int featureIndex = 1;

    using platform::ViewController::setView;
    void loadView() override;
    void viewWillAppear() override;
    void setBtnView();
    void handleEvent(platform::Control& sender);
    void SwitchLanguage() override { setBtnView(); }
};

}  // namespace sweepora
