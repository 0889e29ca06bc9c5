#pragma once
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "App/Model/Modules.h"
#include "App/Screens/Clean/Flow/CleanSelection.h"
#include "App/Screens/Maintenance/MaintenanceDNSViewController.h"
#include "App/Screens/Maintenance/MaintenanceDetailDetailDD.h"
#include "App/Screens/Maintenance/MaintenanceRootLeftCategoryDD.h"
#include "App/Screens/Maintenance/MaintenanceRootPage.h"
#include "App/Screens/Maintenance/MaintenanceSleepViewController.h"
#include "App/Screens/Maintenance/MaintenanceTabViewController.h"
#include "App/Service/Maintenance/HelperAnswer.h"
#include "App/Service/Maintenance/KeepAwakeRun.h"
#include "App/Service/Maintenance/MaintenanceClean.h"
#include "App/Service/Maintenance/MaintenanceSwitch.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "App/UI/Widgets/OffsetCells.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/OutlineView.h"
#include "Platform/AppKit/PopUpButton.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/SearchField.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora {

// The maintenance detail screen over a skin's two-pane result screen `Base` (a ResultPanes with
// `cleanBtnBg`): the categories on the left; on the right the items of an item category (each with
// its switch) or the pane of a utility category (battery, keep-awake, DNS), chosen by the
// category's kind. The bottom button does the shown pane's work: remove the ticked items
// (confirmed, through the clean flow), start or stop keeping awake, flush the DNS cache; a skin
// whose panes carry their own buttons keeps it for the items. A skin
// adds where the screen finds its feature and its way back; `RowsDD` is its file rows' list and
// `CategoriesDD` its category list (a MaintenanceCategoryRows).
// Both skins keep the result screens' selection: a ticked row updates its category's box, and on
// the standard skin the left Select All ticks the item categories (the other skin's screen has
// none); Clean with nothing ticked asks nothing and starts nothing on the other skin. A box that
// moves nothing, a category box left behind its items, or a question about "the selected files"
// ending in an empty request would each show the person something untrue.
template <class Base, class RowsDD, class CategoriesDD>
class MaintenanceRootScreen : public Base, public MaintenanceRootPage {
public:
    void loadView() override {
        Base::loadView();
        panes_ = makePanes();
        this->addChild(panes_);
        const auto details = this->detailScrollView.lock();
        panes_->view()->setFrame(details ? details->frame() : platform::Rect{320, 64, 580, 356});
        panes_->view()->setHidden(true);
        // The panes stand in the items' place, and follow a larger window as the items do.
        panes_->view()->autoresizingMask = details ? details->autoresizingMask : platform::viewHeightSizable;
        this->view()->addSubview(panes_->view());
        std::weak_ptr<MaintenanceRootScreen> weak = self();
        if (const auto button = this->cleanBtn.lock())
            button->action = [weak](platform::Control&) {
                if (const auto page = weak.lock()) page->bottomAction();
            };
    }

    void viewWillAppear() override {
        itemBoxesFollowTheirItems();
        Base::viewWillAppear();
        hideFeature();
    }

    // A keep-awake run ends with the window that shows it.
    void viewDidDisappear() override {
        Base::viewDidDisappear();
        // The page also disappears when it slides to its scan page; only a window that is no longer
        // shown ends the run, once its closing is over.
        std::weak_ptr<platform::Window> weak = this->view()->window();
        platform::DispatchQueue::main().async([weak] {
            const auto window = weak.lock();
            if (!window || !window->isVisible()) KeepAwakeRun::shared().stop();
        });
    }

    std::shared_ptr<MaintenanceTabViewController> panes() const { return panes_; }

    const CategoryInfo* currentMaintenanceCategory() const override {
        const auto* feature = this->hostingFeature();
        const int index = this->currentCategoryIndex();
        if (!feature || index < 0 || static_cast<size_t>(index) >= feature->categoryInfo.size()) return nullptr;
        return &feature->categoryInfo[static_cast<size_t>(index)];
    }

    // The pane of the current category (0 items, 1 battery, 2 keep-awake, 3 DNS), -1 for none.
    int currentPane() const {
        const auto* category = currentMaintenanceCategory();
        const auto& map = MaintenanceTabViewController::type();
        const auto pane = map.find(category ? category->type : CategoryKind::Clean);
        return pane == map.end() ? -1 : pane->second;
    }

    void hideFeature() override {
        const int pane = currentPane();
        setItemControlsHidden(pane != MaintenanceTabViewController::itemPane);
        showBottomBar(pane);
    }

    // The bottom button.
    virtual void bottomAction() {
        switch (currentPane()) {
            case MaintenanceTabViewController::itemPane:
                this->cleanAction();
                return;
            case MaintenanceTabViewController::sleepPane:
                if (KeepAwakeRun::isSleep()) {
                    titleButton("No Sleep");
                    panes_->sleep()->stopSleepAction();
                } else if (panes_->sleep()->sleepAction()) {
                    hideFeature();
                } else {
                    UIUtil::dialogOKCancel("Please choose no sleep timer!", "");
                }
                return;
            case MaintenanceTabViewController::dnsPane:
                panes_->dns()->flushDNSAction();
                return;
            default:
                return;
        }
    }

    void DNSupdateCleanSizeText(const std::string& desc) override {
        std::weak_ptr<MaintenanceRootScreen> weak = self();
        platform::DispatchQueue::main().async([weak, desc] {
            const auto page = weak.lock();
            if (!page) return;
            page->paneMessage_ = desc;
            if (const auto field = page->cleanSizeTextField.lock()) showOnSizeLine(*field, local(desc));
        });
    }

    // Switches the item on or off: a system-wide entry for this user alone, the user's own through
    // the helper; nothing while a removal runs, whose answer renumbers the items the switch would
    // address. A switch that failed says why: silent, the row's switch kept the click's look over
    // an item that never moved.
    void startOrCloseAction(DetailInfo& node) {
        const auto window = this->hostingWindow();
        if (!window || !window->featureInfo() || this->session().isBusy()) return;
        const auto& categories = window->featureInfo()->categoryInfo;
        std::vector<MaintenanceSwitch::Entry> asked;
        DetailInfoPtr held;
        for (size_t c = 0; c < categories.size() && asked.empty(); ++c)
            for (size_t i = 0; i < categories[c].details.size(); ++i)
                if (categories[c].details[i].get() == &node) {
                    asked.push_back({static_cast<int64_t>(c), static_cast<int64_t>(i), node.url.path(), node.scanned});
                    held = categories[c].details[i];
                }
        if (asked.empty()) return;
        std::weak_ptr<MaintenanceRootScreen> weak = self();
        if (MaintenanceSwitch::isSystemEntry(node)) {
            MaintenanceSwitch::switchSystemEntry(held, [weak, path = node.url.path()](std::error_code error) {
                const auto page = weak.lock();
                if (!page) return;
                page->reloadDetailOutlineView();
                if (error) UIUtil::dialogAlert(local("The item could not be switched."), path + ": " + error.message());
            });
            return;
        }
        const auto sender = sender_ ? sender_ : HelperAnswer::throughBroker(window->featureInfo()->finder);
        MaintenanceSwitch::send(sender, asked, [weak, asked](const HelperAnswer::Outcome& outcome) {
            const auto page = weak.lock();
            const auto window = page ? page->hostingWindow() : nullptr;
            if (!window || !window->featureInfo()) return;
            const size_t moved = MaintenanceSwitch::apply(window->featureInfo()->categoryInfo, asked, outcome.folders);
            page->reloadDetailOutlineView();
            if (moved < asked.size())
                UIUtil::dialogAlert(local("The item could not be switched."),
                                    outcome.unreached.empty() ? asked.front().path : local(outcome.unreached));
        });
    }

    // Where requests to the helper go; tests put a stand-in there.
    void setSender(HelperAnswer::Sender sender) { sender_ = std::move(sender); }

protected:
    // The pane container; a skin makes its own panes.
    virtual std::shared_ptr<MaintenanceTabViewController> makePanes() const {
        return std::make_shared<MaintenanceTabViewController>();
    }

    // The bottom controls for `pane`: the button does the pane's work, the battery has none.
    virtual void showBottomBar(int pane) {
        const bool battery = pane == MaintenanceTabViewController::batteryPane || pane < 0;
        const std::shared_ptr<platform::View> bottom[] = {this->cleanBtn.lock(), this->cleanBtnBg.lock(),
                                                          this->cleanSizeTextField.lock()};
        for (const auto& view : bottom)
            if (view) view->setHidden(battery);
        const auto button = this->cleanBtn.lock();
        // The flush button has a cell of its own.
        if (button && static_cast<bool>(std::dynamic_pointer_cast<DNSBtnCellView>(button->cell())) != (pane == MaintenanceTabViewController::dnsPane)) {
            button->setCell(pane == MaintenanceTabViewController::dnsPane ? std::make_shared<DNSBtnCellView>() : std::make_shared<platform::ButtonCell>());
            button->setBordered(false);
        }
        switch (pane) {
            case MaintenanceTabViewController::itemPane:
                titleButton("Clean");
                // Choosing another item category keeps what the last removal took said.
                this->showSelectionLine();
                break;
            case MaintenanceTabViewController::sleepPane:
                if (const auto size = this->cleanSizeTextField.lock()) size->setStringValue("");
                titleButton(KeepAwakeRun::isSleep() ? "Stop" : "No Sleep");
                break;
            case MaintenanceTabViewController::dnsPane:
                if (const auto size = this->cleanSizeTextField.lock())
                    showOnSizeLine(*size, paneMessage_.empty() ? std::string() : local(paneMessage_));
                titleButton("Clean");
                break;
            default:
                break;
        }
        if (button) button->setEnabled(true);
    }

    // A system-wide entry is every user's: the clean switches it off for this user, never removes it.
    // After a clean the size line shows what went: on the other skin "Cleaned" and the size, as on
    // its other result screens ("Clean" and a size would read as what a press is about to remove);
    // the standard page reads "Clean" and the size.
    CleanSession::Starter cleanStarter() override { return MaintenanceClean::clean; }

    std::shared_ptr<DetailCategoryDD> makeCategoryTableDD(std::vector<CategoryInfo> categories) override {
        return std::make_shared<CategoriesDD>(
            std::move(categories), this->categoryCellName(), std::weak_ptr<DetailCategoryDDProtocol>(this->panesSelf()));
    }

    std::shared_ptr<DetailDetailDD> makeDetailOutlineDD(const std::vector<DetailInfoPtr>& details) const override {
        auto list = std::make_shared<MaintenanceRows<RowsDD>>(details, this->detailCellName());
        std::weak_ptr<MaintenanceRootScreen> weak = self();
        list->startOrCloseAction = [weak](DetailInfo& node) {
            if (const auto page = weak.lock()) page->startOrCloseAction(node);
        };
        return list;
    }

    // A search keeps the category shown: it filters that category's items.
    int indexAfterSearch() const override { return this->currentCategoryIndex(); }

    void categoryShown() override {
        Base::categoryShown();
        if (panes_) panes_->updateView(currentPane());
        hideFeature();
    }

    // A tick never reaches an entry a package installed: the clean would break the package. A box
    // shows the state of the entries its click ticks, so that a second click unticks them.
    void selectionChanged() override {
        if (const auto window = this->hostingWindow(); window && window->featureInfo()) {
            bool untick = false;
            for (auto& category : window->featureInfo()->categoryInfo)
                for (const auto& item : category.details)
                    if (!CleanSelection::tickable(*item) && item->state != 0) {
                        item->state = 0;
                        untick = true;
                    }
            if (itemBoxesFollowTheirItems() || untick) {
                this->refreshLeftBox();
                this->reloadCategoryTableView();
                this->reloadDetailOutlineView();
                this->refreshRightBox();
            }
        }
        if (currentPane() == MaintenanceTabViewController::itemPane) Base::selectionChanged();
    }

    // An item category's box shows its tickable items' state: a scan starts every item unticked,
    // and the box left from ticks before it would say otherwise. A utility category keeps its own.
    // Answers whether a box changed.
    bool itemBoxesFollowTheirItems() {
        const auto window = this->hostingWindow();
        if (!window || !window->featureInfo()) return false;
        bool changed = false;
        for (auto& category : window->featureInfo()->categoryInfo) {
            if (category.type != CategoryKind::Clean) continue;
            const int64_t state = CleanSelection::tickableState(category.details);
            changed = changed || state != category.state;
            category.state = state;
        }
        return changed;
    }

    void titleButton(const std::string& title) {
        if (const auto button = this->cleanBtn.lock())
            UIUtil::setBtnAttribute(*button, local(title), UIInfo::nsMyUI("clean_junkfile_clean_font"));
    }

private:
    static std::string local(const std::string& key) { return SwitchLanguageService::getLocalString(key); }

    static void showOnSizeLine(platform::TextField& field, const std::string& text) {
        field.setStringValue(text);
        UIUtil::setTextAttribute(field, UIInfo::nsMyUI("detail_detail_size_textfiled_font"),
                                 platform::TextAlignment::right);
    }

    void setItemControlsHidden(bool hidden) {
        const std::shared_ptr<platform::View> views[] = {this->searchField.lock(), this->sortBtn.lock(),
                                                         this->rightDetailBtn.lock(),
                                                         this->rightDetailSelectTextField.lock(),
                                                         this->detailScrollView.lock()};
        for (const auto& view : views)
            if (view) view->setHidden(hidden);
    }

    std::shared_ptr<MaintenanceRootScreen> self() const {
        return std::const_pointer_cast<MaintenanceRootScreen>(
            std::dynamic_pointer_cast<const MaintenanceRootScreen>(this->shared_from_this()));
    }

    std::shared_ptr<MaintenanceTabViewController> panes_;
    // None: the broker, with the feature's number as the requests' module index.
    HelperAnswer::Sender sender_;
    // The DNS pane's last message on the size line, as a string-table key, until the next flush. It
    // outlives the list's reloads and a change of language (reworded): cleared there, the answer
    // would vanish a moment after it came, or give way to the items' selected size, which says
    // nothing of this pane.
    std::string paneMessage_;
};

}  // namespace sweepora
