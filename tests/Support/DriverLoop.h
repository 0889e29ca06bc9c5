#pragma once
#include <chrono>
#include <functional>
#include <iostream>
#include <string>

#include "App/Shell/MainWindow/BottomCommontTabViewController.h"
#include "App/Shell/MainWindow/RootMainViewController.h"
#include "App/Shell/MainWindow/RootMainWindowController.h"
#include "App/Shell/MainWindow/TopMainViewController.h"
#include "App/UI/Widgets/MainBtnView.h"
#include "Platform/AppKit/AnimationClock.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/Dispatch/DispatchQueue.h"

// What the programs that stand in for the application in the road tests share (header only: they
// link the Qt backend and the shell, the other test helpers do not).
namespace testsupport::driver {

// Runs the main queue, Qt's events and the animation clock until `done` holds, at most `seconds`.
inline bool pumpUntil(const std::function<bool()>& done, int seconds = 60) {
    return platform::DispatchQueue::pumpMainUntil(
        [&] {
            platform::QtBackend::processEvents();
            platform::AnimationClock::update();
            return done();
        },
        std::chrono::seconds(seconds));
}

// Says why the road stopped, for the test to read.
inline int fail(const std::string& why) {
    std::cout << "failed: " << why << std::endl;
    return 1;
}

// The main window shown on the home page of `module` (1 Clean, 2 ToolKit); null without one.
template <typename Page>
std::shared_ptr<Page> showHomePage(int module) {
    using namespace sweepora;
    RootMainWindowController::showMainWindow();
    const auto top = std::dynamic_pointer_cast<TopMainViewController>(RootMainViewController::topMainViewController);
    if (!top) return nullptr;
    top->updateBtn(top->currentBtnFinder, module);
    pumpUntil([] { return false; }, 0);
    const auto container = std::dynamic_pointer_cast<BottomCommontTabViewController>(
        RootMainViewController::bottomTabViewController->children().at(static_cast<std::size_t>(module)));
    return container ? std::dynamic_pointer_cast<Page>(container->shownChild()) : nullptr;
}

// Clicks the home page's feature button `tag`.
template <typename Page>
void clickFeature(Page& home, int tag) {
    for (const auto& button : home.btnDict)
        if (button->tag() == tag) button->performClick();
}

}  // namespace testsupport::driver
