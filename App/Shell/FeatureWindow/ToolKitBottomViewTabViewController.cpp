/*
 * Moves a toolkit window between its screens by tab index. The first appearance finds the root
 * page, reads the feature's title through the window delegate and goes to that feature's overview
 * tab. Later moves come in through the transition methods, which look both pages up by index and
 * select the new tab when the move completes.
 */
#include "App/Shell/FeatureWindow/ToolKitBottomViewTabViewController.h"

#include "App/Shell/FeatureWindow/ToolKitRootViewController.h"
#include "Platform/System/SystemLog.h"

namespace sweepora {

// The position in this list is the tab index, so "HiddenHideViewController" is tab 3. Inserting or
// moving a name shifts the indices after it, and the feature table that yields tab indices must
// change with it.
const std::vector<std::string>& ToolKitBottomViewTabViewController::screenIdentifiers() {
    static const std::vector<std::string> identifiers{
        "USBOverViewViewController",         "DecompressionViewController",     "HiddenOverViewViewController",
        "HiddenHideViewController",          "WIFIOverViewViewController",      "WIFIDetailViewController",
        "MaintenanceOverViewViewController", "MaintenanceRootViewController",   "FileManagerOverViewViewController",
        "UninstallerScanOverViewController", "UninstallerDetailViewController", "FileManagerViewFileViewController",
        "PrivacyOverViewViewController",     "PrivateDetailViewController",     "USBDetailViewController",
    };
    return identifiers;
}

void ToolKitBottomViewTabViewController::viewWillAppear() {
    platform::TabViewController::viewWillAppear();
    // A root link that is already set means the first move has been made; without this return, a
    // later appearance would throw the user back to the overview. If the parent is not a toolkit
    // root page, the link stays null and the next appearance tries again.
    if (rootViewController_.lock()) return;
    rootViewController_ = std::dynamic_pointer_cast<ToolKitRootViewController>(parent());
    initViewDictonary();
}

void ToolKitBottomViewTabViewController::initViewDictonary() {
    const auto root = rootViewController();
    if (!root) return;
    const auto link = root->windowDelegate();
    // A missing link or feature gives the empty title, which is then looked up like any other.
    const std::string title = link && link->featureInfo() ? link->featureInfo()->title : std::string();
    root->viewStatus[title] = ToolKitSuperViewController::statusEnum::overview;
    const auto first = ToolKitSuperViewController::tabIndex(title, ToolKitSuperViewController::statusEnum::overview);
    if (!first) {
        platform::SystemLog::logOnce("toolkit-first:" + title, "No first screen for toolkit feature \"" + title + "\"");
        return;
    }
    transition(selectedTabViewItemIndex(), *first, platform::transitionNone);
}

std::shared_ptr<platform::ViewController> ToolKitBottomViewTabViewController::child(int index) const {
    const auto& kids = children();
    // The sign is tested before the cast, because -1 as a size_t would be a huge number.
    return index >= 0 && static_cast<std::size_t>(index) < kids.size() ? kids[static_cast<std::size_t>(index)]
                                                                       : nullptr;
}

void ToolKitBottomViewTabViewController::transition(int oldInt, int toInt, unsigned option) {
    const auto from = child(oldInt);
    const auto to = child(toInt);
    if (!from || !to) return;
    std::weak_ptr<ToolKitBottomViewTabViewController> weak = sharedAs<ToolKitBottomViewTabViewController>();
    // The selected index is set in the completion, not here, and the weak link lets a move finish
    // harmlessly after the tabs are gone.
    transition(from, to, option, [weak, toInt] {
        if (const auto self = weak.lock()) self->setSelectedTabViewItemIndex(toInt);
    });
}

void ToolKitBottomViewTabViewController::HideTransition(int oldInt, int toInt, unsigned option, HideKind kind) {
    // The mode is set before the move starts, so the destination already has it when it appears. A
    // missing child or one without a hide mode gives a null receiver and is skipped.
    if (auto* receiver = dynamic_cast<HideKindReceiver*>(child(toInt).get())) receiver->setCurrentKind(kind);
    transition(oldInt, toInt, option);
}

}  // namespace sweepora
