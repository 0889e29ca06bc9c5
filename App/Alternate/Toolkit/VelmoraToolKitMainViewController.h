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

// The toolkit page, the container's tab "ToolKit": one big button per toolkit feature (tags 8 to
// 15). A click opens that feature's first screen as a tab of the container, made on the first click
// and given its feature, its module and itself as window delegate, found again on later clicks.
class VelmoraToolKitMainViewController : public VelmoraSuperViewController, public SwitchLanguageProtocol {
public:
    static constexpr std::size_t slotCount = 8;
    // The toolkit module's place in the module table.
    static constexpr int featureIndex = 2;

    // The buttons in the order uninstaller, maintenance, privacy, NTFS, file manager, hide,
    // unarchiver, WiFi, each with its shadow backdrop and gradient face.
    FeatureButtonGrid<VelmoraBtnBackgroundView> grid;

    std::vector<std::shared_ptr<MainBtnView>> btnDict;
    std::vector<std::shared_ptr<VelmoraBtnBackgroundView>> btnBGDict;
    std::vector<std::shared_ptr<platform::View>> btnBGShadowDict;

    void loadView() override;
    void viewWillAppear() override;
    // Binds and restyles every button at rest, with a fresh cell each.
    void setBtnView();
    void handleEvent(platform::Control& sender);
    void SwitchLanguage() override { setBtnView(); }

private:
    ModuleInfoPtr module() const;
};

}  // namespace sweepora
