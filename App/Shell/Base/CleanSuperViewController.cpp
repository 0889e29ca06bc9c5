#include "App/Shell/Base/CleanSuperViewController.h"

#include <array>
#include <utility>

#include "App/Screens/Clean/Flow/CleanSelection.h"
#include "App/Shell/Base/PageStyling.h"
#include "App/Shell/Base/SelectAllRule.h"
#include "App/Shell/MainWindow/RootMainWindowController.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora {

namespace {

constexpr std::array<std::pair<CleanSuperViewController::statusEnum, const char*>, 6> rawValues{{
    {CleanSuperViewController::statusEnum::scan, "Scan"},
    {CleanSuperViewController::statusEnum::scanning, "Scanning"},
    {CleanSuperViewController::statusEnum::scanDone, "ScanDone"},
    {CleanSuperViewController::statusEnum::detail, "Detail"},
    {CleanSuperViewController::statusEnum::cleanning, "Cleanning"},
    {CleanSuperViewController::statusEnum::cleanDone, "CleanDone"},
}};

}  // namespace

std::string CleanSuperViewController::rawValue(statusEnum status) {
    for (const auto& [value, raw] : rawValues)
        if (value == status) return raw;
    return {};
}

std::optional<CleanSuperViewController::statusEnum> CleanSuperViewController::status(const std::string& raw) {
    for (const auto& [value, text] : rawValues)
        if (raw == text) return value;
    return std::nullopt;
}

const std::map<std::string, int>& CleanSuperViewController::ViewDictionary() {
    static const std::map<std::string, int> table{
        {"System JunkScan", 0},         {"System JunkDetail", 1},         {"iPhoto JunkScan", 4},
        {"iPhoto JunkDetail", 1},       {"Email JunkScan", 4},            {"Email JunkDetail", 1},
        {"Similar PhotoScan", 4},       {"Similar PhotoDetail", 7},       {"iTunes JunkScan", 0},
        {"iTunes JunkDetail", 1},       {"Trash BinsScan", 4},            {"Trash BinsDetail", 1},
        {"Large & Old FilesScan", 4},   {"Large & Old FilesDetail", 6},   {"Duplicate FinderScan", 4},
        {"Duplicate FinderDetail", 5},
    };
    return table;
}

std::optional<int> CleanSuperViewController::tabIndex(const std::string& title, statusEnum state) {
    const auto& table = ViewDictionary();
    const auto found = table.find(title + rawValue(state));
    return found == table.end() ? std::nullopt : std::optional(found->second);
}

std::shared_ptr<CleanWindowControllerProtocol> CleanSuperViewController::hostingWindow() const {
    for (auto page = std::dynamic_pointer_cast<const CleanSuperViewController>(shared_from_this()); page;) {
        if (auto window = page->windowDelegate()) return window;
        auto up = page->parent();
        while (up && !std::dynamic_pointer_cast<CleanSuperViewController>(up)) up = up->parent();
        page = std::dynamic_pointer_cast<CleanSuperViewController>(up);
    }
    return nullptr;
}

FeatureInfo* CleanSuperViewController::hostingFeature() const {
    const auto window = hostingWindow();
    return window && window->featureInfo() ? &*window->featureInfo() : nullptr;
}

void CleanSuperViewController::viewWillAppear() {
    platform::ViewController::viewWillAppear();
    view()->autoresizingMask = platform::viewWidthSizable | platform::viewHeightSizable;
    language_.observe(sharedAs<platform::ViewController>());
}

void CleanSuperViewController::viewDidDisappear() {
    platform::ViewController::viewDidDisappear();
    language_.stopAll();
}

void CleanSuperViewController::setDrakTopShadowView(std::shared_ptr<platform::View>& darkTopShadowView) {
    PageStyling::setDrakTopShadowView(*view(), darkTopShadowView);
}

void CleanSuperViewController::backToMainWindow(const std::shared_ptr<platform::Window>& window) {
    if (window) window->close();
    RootMainWindowController::showMainWindow();
}

void CleanSuperViewController::gobalDispatchHandlerUpdateLaftSelectAll(platform::Button& leftSelectAllBtn,
                                                                       platform::TextField& leftSelectTextFiled) {
    dispatchSelectAll(leftSelectAllBtn, leftSelectTextFiled,
                      [](const FeatureInfo& feature) { return CleanSelection::categoryStates(feature.categoryInfo); });
}

void CleanSuperViewController::gobalDispatchHandlerUpdateRightSelectAll(platform::Button& rightSelectAllBtn,
                                                                        platform::TextField& rightSelectTextFiled,
                                                                        int64_t cateFinder) {
    dispatchSelectAll(rightSelectAllBtn, rightSelectTextFiled, [cateFinder](const FeatureInfo& feature) {
        const auto& categories = feature.categoryInfo;
        if (cateFinder < 0 || static_cast<std::size_t>(cateFinder) >= categories.size()) return std::vector<int64_t>{};
        return CleanSelection::itemStates(categories[static_cast<std::size_t>(cateFinder)]);
    });
}

void CleanSuperViewController::dispatchSelectAll(platform::Button& box, platform::TextField& label,
                                                 std::function<std::vector<int64_t>(const FeatureInfo&)> states) {
    std::weak_ptr<CleanSuperViewController> page = sharedAs<CleanSuperViewController>();
    std::weak_ptr<platform::Button> shownBox = box.sharedAs<platform::Button>();
    std::weak_ptr<platform::TextField> shownLabel = label.sharedAs<platform::TextField>();
    // The model is the main thread's: only a copy of its states leaves it.
    auto snapshot = [page, shownBox, shownLabel, states = std::move(states)] {
        const auto self = page.lock();
        if (!self) return;
        const auto* feature = self->hostingFeature();
        platform::DispatchQueue::global().async([shownBox, shownLabel, list = feature ? states(*feature) : std::vector<int64_t>{}] {
            const auto rule = SelectAllRule::over(list);
            platform::DispatchQueue::main().async([shownBox, shownLabel, rule] {
                const auto box = shownBox.lock();
                const auto label = shownLabel.lock();
                if (!box || !label) return;
                box->setState(rule.boxState);
                label->setStringValue(rule.labelText());
            });
        });
    };
    if (platform::DispatchQueue::isMainThread()) return snapshot();
    platform::DispatchQueue::main().async(std::move(snapshot));
}

}  // namespace sweepora
