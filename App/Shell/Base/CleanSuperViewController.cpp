#include "App/Shell/Base/CleanSuperViewController.h"

#include <array>
#include <utility>

#include "App/Shell/Base/PageStyling.h"
#include "App/Shell/MainWindow/RootMainWindowController.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/Window.h"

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

}  // namespace sweepora
