/*
 * Runs the uninstaller's panes in a window with no toolkit behind it. The page supplies its own
 * model, Leftovers, through hostingWindow(): setCategories() puts the applications in it, where
 * the inherited panes can reach them as they would in a toolkit window. The other overrides fit
 * the panes to a window of their own.
 */
#include "App/Screens/Uninstaller/UninstallerEjectViewController.h"

#include "App/Shell/Base/WindowStyle.h"
#include "App/UI/Style/LanguageTexts.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/HoverImageButton.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

// The page's own model: the uninstaller feature holding the page's applications, untitled.
class UninstallerEjectViewController::Leftovers : public CleanWindowControllerProtocol {
public:
    // The feature exists from the start, since setCategories() and categories() dereference it
    // unchecked; featureInfo() hands out the optional itself, so no caller may reset it.
    Leftovers() {
        feature_.emplace();
        feature_->finder = uninstallerFinder;
    }
    std::shared_ptr<platform::WindowController> windowController() const override { return nullptr; }
    std::optional<FeatureInfo>& featureInfo() override { return feature_; }
    ModuleInfoPtr& modelInfo() override { return module_; }

private:
    static constexpr int64_t uninstallerFinder = 8;
    std::optional<FeatureInfo> feature_;
    ModuleInfoPtr module_;
};

// The model is made here, so that setCategories() works before the view is loaded.
UninstallerEjectViewController::UninstallerEjectViewController() : leftovers_(std::make_shared<Leftovers>()) {}

std::shared_ptr<CleanWindowControllerProtocol> UninstallerEjectViewController::hostingWindow() const {
    return leftovers_;
}

void UninstallerEjectViewController::setCategories(std::vector<CategoryInfo> categories) {
    leftovers_->featureInfo()->categoryInfo = std::move(categories);
}

// Gives the live list, not a copy: a later setCategories() changes what the reference shows.
const std::vector<CategoryInfo>& UninstallerEjectViewController::categories() const {
    return leftovers_->featureInfo()->categoryInfo;
}

void UninstallerEjectViewController::viewWillAppear() {
    if (const auto window = view()->window()) {
        WindowStyle::makeTitleless(*window);
        LanguageTexts::title(*window, [] { return SwitchLanguageService::getLocalString("Uninstall Software"); });
    }
    UninstallerPanes::viewWillAppear();
}

void UninstallerEjectViewController::setView() {
    UninstallerPanes::setView();
    // Nothing to go back to: the window is the whole feature.
    const auto back = backBtn.lock();
    // Both buttons are cast to View because the elements of a braced list must share one type.
    for (const auto& button :
         {std::static_pointer_cast<platform::View>(back), std::static_pointer_cast<platform::View>(homeBtn.lock())})
        if (button) button->setHidden(true);
}

void UninstallerEjectViewController::categoryShown() {
    UninstallerPanes::categoryShown();
    // A search without a match also leaves the filtered list empty; searching() keeps that case
    // from counting as emptied.
    const bool emptied = currentCategoryIndex() < 0 && categoryTableDD && categoryTableDD->filterCategories.empty() &&
                         !searching();
    if (const auto label = rightDetailSelectTextField.lock(); label && emptied) {
        label->setStringValue("Select All");
        UIUtil::setTextAttribute(*label, UIInfo::nsMyUI("detail_junkfile_right_top_selectall_font"));
    }
}

}  // namespace sweepora
