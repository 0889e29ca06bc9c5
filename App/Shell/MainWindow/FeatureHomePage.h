#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Shell/Base/DarkBottomProtocol.h"
#include "App/Shell/Base/SuperViewController.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"
#include "App/UI/Widgets/Backdrops.h"
#include "App/UI/Widgets/FeatureButtonGrid.h"

namespace platform {
class Control;
class View;
}  // namespace platform

namespace sweepora {

// A home page of the main window: eight big feature buttons, one per feature of its module, each
// opening that feature's window (made on the first click and re-shown afterwards) and reporting the
// click as a usage event. Styled from the theme on every appearance and language change, with a
// thin shadow strip along its top in the dark look.
class FeatureHomePage : public SuperViewController, public DarkBottomProtocol, public SwitchLanguageProtocol {
public:
    static constexpr std::size_t slotCount = 8;

    FeatureButtonGrid<BtnBackgroundView> grid;

    std::vector<std::shared_ptr<MainBtnView>> btnDict;
    std::vector<std::shared_ptr<BtnBackgroundView>> btnBGDict;
    std::vector<std::shared_ptr<platform::View>> btnBGShadowDict;
    // Position of the page's module in `modelInfo`.
    const int featureIndex;
    std::shared_ptr<platform::View> darkTopShadowView;

    using platform::ViewController::setView;
    void loadView() override;
    void viewWillAppear() override;
    void viewDidAppear() override;
    void setBtnView();
    void setDrakTopShadowView() override;
    void handleEvent(platform::Control& sender);
    void SwitchLanguage() override { setBtnView(); }

protected:
    explicit FeatureHomePage(int featureIndex) : featureIndex(featureIndex) {}
    // Shows the feature window of `tag`, made and cached first when there is none; the feature's
    // table title for the usage event, or nothing when the tag names no feature of the module.
    virtual std::optional<std::string> showFeatureWindow(int tag, const ModuleInfoPtr& module) = 0;
    ModuleInfoPtr module() const;
    // The common body of `showFeatureWindow`: feature `position` of the module, its window made on the
    // first call from the edition's storyboard and the tag's scene (given the feature and module, then
    // handed to `prepare`) and cached under `tag` in `windows`, then shown. `kind` names the windows in
    // the log.
    template <class FeatureWindow>
    std::optional<std::string> showCachedWindow(int tag, int position, const ModuleInfoPtr& module,
                                                std::map<int, std::shared_ptr<FeatureWindow>>& windows,
                                                const std::map<std::string, std::string>& storyboards,
                                                const std::map<int, std::string>& scenes, const std::string& kind,
                                                const std::function<void(FeatureWindow&)>& prepare = {});

private:
    void setView(int64_t finder, MainBtnView& btn, platform::View& btnBGShadow, BtnBackgroundView& btnBG,
                 const std::string& image, const std::string& title);
};

}  // namespace sweepora
