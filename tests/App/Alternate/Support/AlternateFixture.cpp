#include "tests/App/Alternate/Support/AlternateFixture.h"

#include "App/Alternate/Shell/VelmoraMainTabViewController.h"
#include "App/Service/Scan/Service.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/Appearance.h"
#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/Storyboard.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora::test {

AlternateFixture::AlternateFixture() {
    ui.useShippedResources();
    resetProcessState();
}

AlternateFixture::~AlternateFixture() {
    if (window) window->close();
    window.reset();
    drainMain();
    resetProcessState();
}

void AlternateFixture::resetProcessState() {
    platform::Storyboard::reset();
    platform::Application::shared().reset();
    platform::Appearance::setSystem(platform::Appearance::aqua());
    VelmoraMainTabViewController::resetTabDictIndex();
    WatchFileReceiver::currentPath().reset();
    UIInfo::reset();
    SwitchLanguageService::reset();
    Service::ScanStatus::reset();
}

void AlternateFixture::drainMain() {
    while (platform::DispatchQueue::drainMain() > 0) {}
}

std::shared_ptr<VelmoraMainTabViewController> AlternateFixture::shownContainer() {
    auto container = std::make_shared<VelmoraMainTabViewController>();
    for (const char* identifier : {"Status", "Cleaner", "ToolKit"}) {
        auto page = std::make_shared<platform::ViewController>();
        page->identifier = identifier;
        container->addChildTab(page);
    }
    window = platform::Window::make({0, 0, 800, 600});
    window->setContentViewController(container);
    window->makeKeyAndOrderFront();
    return container;
}

void AlternateFixture::registerPlainScene(const std::string& storyboard, const std::string& identifier) {
    platform::Storyboard::registerScene(storyboard, identifier, [identifier] {
        auto screen = std::make_shared<platform::ViewController>();
        screen->identifier = identifier;
        return screen;
    });
}

}  // namespace sweepora::test
