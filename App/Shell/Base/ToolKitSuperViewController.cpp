/*
 * Gives toolkit pages their tab routing, language observation, select-all logic and category
 * totals. Routing joins a feature title with a state's raw text and looks the result up in one
 * shared table. The selection helpers work on the list they are given or, when it is empty, on the
 * hosting window's categories, reached through a weak link that may have expired. They collect
 * element states, let SelectAllRule combine them and write the result to a box and its label.
 */
#include "App/Shell/Base/ToolKitSuperViewController.h"

#include <array>

#include "App/Model/Modules.h"
#include "App/Shell/Base/PageStyling.h"
#include "App/Shell/Base/SelectAllRule.h"
#include "App/Shell/MainWindow/RootMainWindowController.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/OpenPanel.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

namespace {

// These texts form the second half of the ViewDictionary keys, so changing one here without
// changing the keys there makes tabIndex find nothing for that state.
constexpr std::array<std::pair<ToolKitSuperViewController::statusEnum, const char*>, 5> rawValues{{
    {ToolKitSuperViewController::statusEnum::overview, "Overview"},
    {ToolKitSuperViewController::statusEnum::hideHideView, "Hideview"},
    {ToolKitSuperViewController::statusEnum::rootView, "Rootview"},
    {ToolKitSuperViewController::statusEnum::detail, "Detail"},
    {ToolKitSuperViewController::statusEnum::watchFile, "WatchFile"},
}};

// Box and label are set from the same rule, so the label offers the action that fits the state
// shown.
void applyRule(const SelectAllRule& rule, platform::Button& box, platform::TextField& label) {
    box.setState(rule.boxState);
    label.setStringValue(rule.labelText());
}

}  // namespace

std::string ToolKitSuperViewController::rawValue(statusEnum status) {
    for (const auto& [value, raw] : rawValues)
        if (value == status) return raw;
    return {};
}

std::optional<ToolKitSuperViewController::statusEnum> ToolKitSuperViewController::status(const std::string& raw) {
    for (const auto& [value, text] : rawValues)
        if (raw == text) return value;
    return std::nullopt;
}

// One table serves all pages and is handed out by mutable reference, so a change made through it
// affects every later tabIndex call.
std::map<std::string, int>& ToolKitSuperViewController::ViewDictionary() {
    static std::map<std::string, int> table{
        {"NTFSOverview", 0},          {"NTFSDetail", 14},         {"UnarchiverOverview", 1},
        {"HideOverview", 2},          {"HideHideview", 3},        {"WiFiOverview", 4},
        {"WiFiRootview", 5},          {"MaintenanceOverview", 6}, {"MaintenanceRootview", 7},
        {"FileManagerOverview", 8},   {"UninstallerOverview", 9}, {"UninstallerDetail", 10},
        {"FileManagerWatchFile", 11}, {"PrivacyOverview", 12},    {"PrivacyDetail", 13},
    };
    return table;
}

std::optional<int> ToolKitSuperViewController::tabIndex(const std::string& title, statusEnum state) {
    const auto& table = ViewDictionary();
    // "WiFi" with rootView makes "WiFiRootview" and gives tab 5; "WiFi" with detail makes
    // "WiFiDetail", which has no entry, so the result is empty.
    const auto found = table.find(title + rawValue(state));
    return found == table.end() ? std::nullopt : std::optional(found->second);
}

// A page that overrides this must call it, or its view does not get the resizing mask and its
// language observation does not start.
void ToolKitSuperViewController::viewWillAppear() {
    platform::ViewController::viewWillAppear();
    view()->autoresizingMask = platform::viewWidthSizable | platform::viewHeightSizable;
    language_.observe(sharedAs<platform::ViewController>());
}

void ToolKitSuperViewController::viewDidDisappear() {
    platform::ViewController::viewDidDisappear();
    language_.stopAll();
}

void ToolKitSuperViewController::setDrakTopShadowView(std::shared_ptr<platform::View>& darkTopShadowView) {
    PageStyling::setDrakTopShadowView(*view(), darkTopShadowView);
}

void ToolKitSuperViewController::setPopup(platform::PopUpButton& popUpButton) { PageStyling::setPopup(popUpButton); }

void ToolKitSuperViewController::setSortTitle(platform::PopUpButton& sortPopBtn,
                                              std::map<std::string, std::string>& itemName) {
    PageStyling::setSortTitle(sortPopBtn, itemName);
}

void ToolKitSuperViewController::setSearchTitle(platform::SearchField& search) { PageStyling::setSearchTitle(search); }

void ToolKitSuperViewController::backToMainWindow(const std::shared_ptr<platform::Window>& window) {
    if (window) window->close();
    RootMainWindowController::showMainWindow();
}

// The result refers to the window's own data or to a shared empty list, never to a copy. The lock
// taken here ends on return, so a caller that keeps using the reference needs something else to
// keep the window alive.
const std::vector<CategoryInfo>& ToolKitSuperViewController::windowCategories() const {
    static const std::vector<CategoryInfo> none;
    const auto window = windowDelegate();
    if (!window || !window->featureInfo()) return none;
    return window->featureInfo()->categoryInfo;
}

void ToolKitSuperViewController::updateLaftSelectAll(platform::Button& leftSelectAllBtn,
                                                     platform::TextField& leftSelectTextFiled,
                                                     const std::vector<CategoryInfo>& categorys) {
    // An empty argument means "use the window's list", so a caller cannot use it to show an empty
    // pane while the window has categories. Category states {1, 0} then give a mixed box and
    // "Select All".
    const auto& list = categorys.empty() ? windowCategories() : categorys;
    std::vector<int64_t> states;
    for (const auto& category : list) states.push_back(category.state);
    applyRule(SelectAllRule::over(states), leftSelectAllBtn, leftSelectTextFiled);
}

void ToolKitSuperViewController::updateRightSelectAll(platform::Button& rightSelectAllBtn,
                                                      platform::TextField& rightSelectTextFiled, int64_t cateFinder,
                                                      const std::vector<CategoryInfo>& categorys) {
    const auto& list = categorys.empty() ? windowCategories() : categorys;
    std::vector<int64_t> states;
    // The sign is tested before the cast, because a negative index would turn into a huge unsigned
    // one. An index outside the list leaves the states empty, which the rule shows as off with
    // "Select All".
    if (cateFinder >= 0 && static_cast<std::size_t>(cateFinder) < list.size())
        for (const auto& item : list[static_cast<std::size_t>(cateFinder)].details) states.push_back(item->state);
    applyRule(SelectAllRule::over(states), rightSelectAllBtn, rightSelectTextFiled);
    UIUtil::setTextAttribute(rightSelectTextFiled, UIInfo::nsMyUI("detail_junkfile_right_top_selectall_font"));
}

void ToolKitSuperViewController::rightDetailClickUpdateInfo(platform::Button& cb, int64_t categoryFinder,
                                                            platform::OutlineView&) {
    // Holding the window for the whole method keeps it alive while the loop below changes states
    // and the category reference is in use.
    const auto window = windowDelegate();
    if (!window) return;
    const auto& categories = windowCategories();
    if (categoryFinder < 0 || static_cast<std::size_t>(categoryFinder) >= categories.size()) return;
    // The count is read once before the loop, and items are then addressed by position instead of
    // by iterators into a list that is being updated.
    const auto count = static_cast<int64_t>(categories[static_cast<std::size_t>(categoryFinder)].details.size());
    for (int64_t i = 0; i < count; ++i) {
        Modules::updateState(cb.state(), *window, categoryFinder, i, -1);
        Modules::updateState(cb.state(), *window, categoryFinder, i, std::nullopt);
    }
}

std::vector<CategoryInfo> ToolKitSuperViewController::updateLeftCategoryState(
    const std::vector<CategoryInfo>& finishCategory) {
    // The copy gets its own category states and sizes, but its details are pointers to the same
    // items as the input's. Only category fields are written below, so the caller's list keeps its
    // values.
    auto result = finishCategory;
    for (auto& category : result) {
        // The model's parent rule: items partly on and partly off make the category mixed. Keeping
        // the state it came with would show a category ticked whose items are partly off.
        category.state = Modules::calculateParentState(category.details);
        // A category without items ends with size 0, whatever size it came with.
        int64_t total = 0;
        for (const auto& item : category.details) total += item->size;
        category.size = total;
    }
    return result;
}

int64_t ToolKitSuperViewController::getTotalSizeInCategory(const std::vector<CategoryInfo>& category) {
    return getTotalSizeAndFileNumberInCategory(category).first;
}

std::pair<int64_t, int64_t> ToolKitSuperViewController::getTotalSizeAndFileNumberInCategory(
    const std::vector<CategoryInfo>& category) {
    // Sums the items directly and ignores the size stored in each category, so that field need not
    // be up to date. Items of 10 and 5 in one category and 7 in another give {22, 3}.
    int64_t size = 0, count = 0;
    for (const auto& entry : category)
        for (const auto& item : entry.details) size += item->size, ++count;
    return {size, count};
}

void ToolKitSuperViewController::setTableView(platform::TableView& tableViews, platform::ScrollView& tableScrollView) {
    tableViews.setWantsLayer(true);
    // The table is clear so that the scroll view's light grey shows through it; an opaque table
    // would cover that colour.
    tableViews.backgroundColor = platform::Color::clear();
    tableScrollView.setWantsLayer(true);
    tableScrollView.backgroundColor = platform::Color::rgba(243 / 255.0, 243 / 255.0, 243 / 255.0, 1.0);
}

std::shared_ptr<platform::OpenPanel> ToolKitSuperViewController::getOpenPanel(bool canChooseFiles,
                                                                              bool canChooseDirectories,
                                                                              bool allowsMultipleSelection) {
    // The panel is only configured here; showing it and reading the choice is left to the caller.
    auto panel = platform::OpenPanel::make();
    panel->canChooseFiles = canChooseFiles;
    panel->canChooseDirectories = canChooseDirectories;
    panel->allowsMultipleSelection = allowsMultipleSelection;
    panel->canHide = false;
    panel->showsHiddenFiles = false;
    return panel;
}

}  // namespace sweepora
