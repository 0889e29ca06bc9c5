#include "tests/App/Shell/Support/ShellFixture.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "App/Service/Scan/Service.h"
#include "App/Shell/MainWindow/BottomCommontTabViewController.h"
#include "App/Shell/MainWindow/BottomProCleanMainViewController.h"
#include "App/Shell/MainWindow/BottomProToolKitMainController.h"
#include "App/Shell/MainWindow/BottomTabViewController.h"
#include "App/Shell/MainWindow/RootMainViewController.h"
#include "App/Shell/MainWindow/RootMainWindowController.h"
#include "App/Shell/MainWindow/TopMainViewController.h"
#include "App/Shell/Start/AppDelegate.h"
#include "App/Shell/Start/ExternalWindows.h"
#include "App/Shell/Start/ShellScenes.h"
#include "App/UI/Analytics/AnalyticsClient.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/MainBtnView.h"
#include "Platform/AppKit/Appearance.h"
#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/Storyboard.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora::test {

platform::Event swipe(double deltaX, platform::EventPhase phase) {
    platform::Event event;
    event.type = platform::EventType::scrollWheel;
    event.scrollingDeltaX = deltaX;
    event.phase = phase;
    return event;
}

ShellFixture::ShellFixture() {
    ui.useShippedResources();
    resetProcessState();
    ShellScenes::registerAll();
}

ShellFixture::~ShellFixture() {
    drainMain();
    resetProcessState();
}

void ShellFixture::resetProcessState() {
    platform::Storyboard::reset();
    platform::Application::shared().reset();
    platform::Appearance::setSystem(platform::Appearance::aqua());
    RootMainWindowController::rootMainWindowController.reset();
    RootMainViewController::topMainViewController.reset();
    RootMainViewController::bottomTabViewController.reset();
    ExternalWindows::alternateMainWindowController().reset();
    ExternalWindows::decompressionFiles().reset();
    ExternalWindows::compressFiles().reset();
    AppDelegate::showMainWindow = true;
    UIInfo::reset();
    SwitchLanguageService::reset();
    Service::ScanStatus::reset();
}

void ShellFixture::drainMain() {
    while (platform::DispatchQueue::drainMain() > 0) {
    }
}

std::shared_ptr<platform::Window> ShellFixture::showMainWindow() {
    RootMainWindowController::showMainWindow();
    const auto controller = RootMainWindowController::rootMainWindowController;
    return controller ? controller->window() : nullptr;
}

std::shared_ptr<TopMainViewController> ShellFixture::topBar() {
    return std::dynamic_pointer_cast<TopMainViewController>(RootMainViewController::topMainViewController);
}

std::shared_ptr<BottomTabViewController> ShellFixture::modulePages() {
    return std::dynamic_pointer_cast<BottomTabViewController>(RootMainViewController::bottomTabViewController);
}

void ShellFixture::selectModule(int finder) {
    const auto top = topBar();
    top->updateBtn(top->currentBtnFinder, finder);
    drainMain();
}

std::shared_ptr<BottomProCleanMainViewController> ShellFixture::cleanHome() {
    const auto container = std::dynamic_pointer_cast<BottomCommontTabViewController>(modulePages()->children().at(1));
    return std::dynamic_pointer_cast<BottomProCleanMainViewController>(container->shownChild());
}

std::shared_ptr<BottomProToolKitMainController> ShellFixture::toolKitHome() {
    const auto container = std::dynamic_pointer_cast<BottomCommontTabViewController>(modulePages()->children().at(2));
    return std::dynamic_pointer_cast<BottomProToolKitMainController>(container->shownChild());
}

void ShellFixture::clickFeature(int tag) {
    FeatureHomePage* page = tag < 8 ? static_cast<FeatureHomePage*>(cleanHome().get()) : toolKitHome().get();
    ASSERT_NE(page, nullptr);
    for (const auto& button : page->btnDict)
        if (button->tag() == tag) return button->performClick();
    FAIL() << "no button with tag " << tag;
}

std::vector<std::pair<std::string, std::string>> ShellFixture::usageEvents(std::size_t count) {
    std::vector<std::pair<std::string, std::string>> events;
    const auto read = [&] {
        events.clear();
        std::ifstream file(AnalyticsClient::eventsPath());
        for (std::string line; std::getline(file, line);) {
            const auto json = nlohmann::json::parse(line);
            const auto& attributes = json["attributes"];
            events.emplace_back(json["event"],
                                attributes.contains("title") ? attributes["title"] : attributes["model"]);
        }
        return events.size() >= count;
    };
    platform::DispatchQueue::pumpMainUntil(read, std::chrono::seconds(5));
    return events;
}

}  // namespace sweepora::test
