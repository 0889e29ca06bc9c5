#include "App/Screens/Maintenance/MaintenanceRootViewController.h"

#include "App/Screens/Maintenance/MaintenanceDNSViewController.h"
#include "App/Screens/Maintenance/MaintenanceDetailDetailDD.h"
#include "App/Screens/Maintenance/MaintenanceSleepViewController.h"
#include "App/Screens/Maintenance/MaintenanceTabViewController.h"
#include "App/Service/Maintenance/KeepAwakeRun.h"
#include "App/Service/Maintenance/MaintenanceSwitch.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/OutlineView.h"
#include "Platform/AppKit/PopUpButton.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/SearchField.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora {

namespace {

using Status = ToolKitSuperViewController::statusEnum;

std::string local(const std::string& key) { return SwitchLanguageService::getLocalString(key); }

void showOnSizeLine(platform::TextField& field, const std::string& text) {
    field.setStringValue(text);
    UIUtil::setTextAttribute(field, UIInfo::nsMyUI("detail_detail_size_textfiled_font"), platform::TextAlignment::right);
}

}  // namespace

std::shared_ptr<MaintenanceRootViewController> MaintenanceRootViewController::self() const {
    return std::const_pointer_cast<MaintenanceRootViewController>(
        std::static_pointer_cast<const MaintenanceRootViewController>(shared_from_this()));
}

void MaintenanceRootViewController::loadView() {
    SystemJunkDetailViewController::loadView();
    panes_ = std::make_shared<MaintenanceTabViewController>();
    addChild(panes_);
    const auto details = detailScrollView.lock();
    panes_->view()->setFrame(details ? details->frame() : platform::Rect{320, 64, 580, 356});
    panes_->view()->setHidden(true);
    view()->addSubview(panes_->view());
    std::weak_ptr<MaintenanceRootViewController> weak = sharedAs<MaintenanceRootViewController>();
    if (const auto button = cleanBtn.lock())
        button->action = [weak](platform::Control&) {
            if (const auto page = weak.lock()) page->bottomAction();
        };
}

void MaintenanceRootViewController::viewWillAppear() {
    SystemJunkDetailViewController::viewWillAppear();
    hideFeature();
}

void MaintenanceRootViewController::viewDidDisappear() {
    SystemJunkDetailViewController::viewDidDisappear();
    // The page also disappears when the window slides to its scan page; only a window that is no
    // longer shown ends the run, once its closing is over.
    std::weak_ptr<platform::Window> weak = view()->window();
    platform::DispatchQueue::main().async([weak] {
        const auto window = weak.lock();
        if (!window || !window->isVisible()) KeepAwakeRun::shared().stop();
    });
}

void MaintenanceRootViewController::updateView() {
    if (const auto* feature = hostingFeature()) ToolKitHosting::updatePage(*this, feature->title, Status::overview);
    panes_->updateView(currentPane());
    hideFeature();
}

void MaintenanceRootViewController::backAction() {
    if (const auto* feature = hostingFeature())
        ToolKitHosting::slide(*this, feature->title, Status::overview, platform::transitionSlideRight);
}

const CategoryInfo* MaintenanceRootViewController::currentMaintenanceCategory() const {
    const auto* feature = hostingFeature();
    const int index = currentCategoryIndex();
    if (!feature || index < 0 || static_cast<size_t>(index) >= feature->categoryInfo.size()) return nullptr;
    return &feature->categoryInfo[static_cast<size_t>(index)];
}

int MaintenanceRootViewController::currentPane() const {
    const auto* category = currentMaintenanceCategory();
    const auto& map = MaintenanceTabViewController::type();
    const auto pane = map.find(category ? category->type : CategoryKind::Clean);
    return pane == map.end() ? -1 : pane->second;
}

void MaintenanceRootViewController::categoryShown() {
    SystemJunkDetailViewController::categoryShown();
    if (panes_) panes_->updateView(currentPane());
    hideFeature();
}

void MaintenanceRootViewController::selectionChanged() {
    if (currentPane() == MaintenanceTabViewController::itemPane) SystemJunkDetailViewController::selectionChanged();
}

void MaintenanceRootViewController::setItemControlsHidden(bool hidden) {
    const std::shared_ptr<platform::View> views[] = {searchField.lock(), sortBtn.lock(), rightDetailBtn.lock(),
                                                     rightDetailSelectTextField.lock(), detailScrollView.lock()};
    for (const auto& view : views)
        if (view) view->setHidden(hidden);
}

void MaintenanceRootViewController::titleButton(const std::string& title) {
    if (const auto button = cleanBtn.lock())
        UIUtil::setBtnAttribute(*button, local(title), UIInfo::nsMyUI("clean_junkfile_clean_font"));
}

void MaintenanceRootViewController::hideFeature() {
    const int pane = currentPane();
    const bool battery = pane == 1 || pane < 0;
    setItemControlsHidden(pane != MaintenanceTabViewController::itemPane);
    const std::shared_ptr<platform::View> bottom[] = {cleanBtn.lock(), cleanBtnBg.lock(), cleanSizeTextField.lock()};
    for (const auto& view : bottom)
        if (view) view->setHidden(battery);
    const auto button = cleanBtn.lock();
    switch (pane) {
        case MaintenanceTabViewController::itemPane:
            titleButton("Clean");
            SystemJunkDetailViewController::selectionChanged();
            break;
        case 2:
            if (const auto size = cleanSizeTextField.lock()) size->setStringValue("");
            titleButton(KeepAwakeRun::isSleep() ? "Stop" : "No Sleep");
            break;
        case 3: {
            const auto dns = panes_->dns();
            if (const auto size = cleanSizeTextField.lock()) showOnSizeLine(*size, paneMessage_);
            titleButton("Clean");
            if (button) button->setEnabled(!(dns && dns->running()));
            return;
        }
        default:
            break;
    }
    if (button) button->setEnabled(true);
}

void MaintenanceRootViewController::bottomAction() {
    switch (currentPane()) {
        case MaintenanceTabViewController::itemPane:
            cleanAction();
            return;
        case 2:
            if (KeepAwakeRun::isSleep()) {
                titleButton("No Sleep");
                panes_->sleep()->stopSleepAction();
            } else if (panes_->sleep()->sleepAction()) {
                hideFeature();
            } else {
                UIUtil::dialogOKCancel("Please choose no sleep timer!", "");
            }
            return;
        case 3:
            paneMessage_.clear();
            panes_->dns()->flushDNSAction();
            return;
        default:
            return;
    }
}

void MaintenanceRootViewController::DNSupdateCleanSizeText(const std::string& desc) {
    std::weak_ptr<MaintenanceRootViewController> weak = self();
    platform::DispatchQueue::main().async([weak, desc] {
        const auto page = weak.lock();
        if (!page) return;
        page->paneMessage_ = desc;
        if (const auto field = page->cleanSizeTextField.lock()) showOnSizeLine(*field, desc);
    });
}

std::shared_ptr<DetailDetailDD> MaintenanceRootViewController::makeDetailOutlineDD(
    const std::vector<DetailInfoPtr>& details) const {
    auto list = std::make_shared<MaintenanceDetailDetailDD>(details, detailCellName());
    std::weak_ptr<MaintenanceRootViewController> weak = self();
    list->startOrCloseAction = [weak](DetailInfo& node) {
        if (const auto page = weak.lock()) page->startOrCloseAction(node);
    };
    return list;
}

void MaintenanceRootViewController::startOrCloseAction(DetailInfo& node) {
    const auto window = hostingWindow();
    if (!window || !window->featureInfo()) return;
    const auto& categories = window->featureInfo()->categoryInfo;
    std::vector<MaintenanceSwitch::Entry> asked;
    for (size_t c = 0; c < categories.size() && asked.empty(); ++c)
        for (size_t i = 0; i < categories[c].details.size(); ++i)
            if (categories[c].details[i].get() == &node)
                asked.push_back({static_cast<int64_t>(c), static_cast<int64_t>(i), node.url.path()});
    if (asked.empty()) return;
    std::weak_ptr<MaintenanceRootViewController> weak = self();
    MaintenanceSwitch::send(sender_, asked, [weak, asked](const HelperAnswer::Outcome& outcome) {
        const auto page = weak.lock();
        const auto window = page ? page->hostingWindow() : nullptr;
        if (!window || !window->featureInfo()) return;
        const size_t moved = MaintenanceSwitch::apply(window->featureInfo()->categoryInfo, asked, outcome.folders);
        page->reloadDetailOutlineView();
        if (moved < asked.size())
            UIUtil::dialogAlert(
                local("The item could not be switched."),
                outcome.installError.empty() ? asked.front().path : local("The helper could not be reached."));
    });
}

}  // namespace sweepora
