#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/AppKit/Event.h"
#include "tests/App/UI/Support/UiFixture.h"

namespace platform {
class Window;
}

namespace sweepora {

class AppDelegate;
class BottomProCleanMainViewController;
class BottomProToolKitMainController;
class BottomTabViewController;
class TopMainViewController;

namespace test {

// A horizontal scroll-wheel event of a trackpad swipe in `phase`.
platform::Event swipe(double deltaX, platform::EventPhase phase = platform::EventPhase::began);

// The shipped resources as the main bundle, every place below a temporary folder, the shell's
// scenes registered and every process-wide state of the view layer, the shell and the scan-state
// table as at launch.
class ShellFixture : public ::testing::Test {
protected:
    ShellFixture();
    ~ShellFixture() override;

    // The main window, shown (made from storyboard "Main").
    std::shared_ptr<platform::Window> showMainWindow();
    std::shared_ptr<TopMainViewController> topBar();
    std::shared_ptr<BottomTabViewController> modulePages();
    // Selects module `finder` through the top bar and lets the deferred switch run.
    void selectModule(int finder);
    // The home page the container of `module` (1 clean, 2 toolkit) shows.
    std::shared_ptr<BottomProCleanMainViewController> cleanHome();
    std::shared_ptr<BottomProToolKitMainController> toolKitHome();
    // Clicks the home-page button that carries `tag`.
    void clickFeature(int tag);

    // Runs what is queued for the main thread.
    static void drainMain();
    // The usage events (name, title or model) written so far, once at least `count` are there.
    std::vector<std::pair<std::string, std::string>> usageEvents(std::size_t count);

    // Puts back what the shell keeps for the whole process, as at the start of a test.
    static void resetProcessState();

    UiFixture ui;
};

}  // namespace test
}  // namespace sweepora
