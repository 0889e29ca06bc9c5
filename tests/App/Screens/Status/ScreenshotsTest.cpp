// Writes the dashboard and the popover in both looks, with this machine's live figures, for a
// person to look at (and the popover once more with a fixture battery, to show its gauge).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "App/Screens/Status/Dashboard/BottomStatusMainViewController.h"
#include "App/Screens/Status/Popover/StatusViewController.h"
#include "App/Shell/MainWindow/BottomTabViewController.h"
#include "App/UI/Style/UIInfo.h"
#include "Platform/AppKit/Popover.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Qt/Screenshot.h"
#include "Platform/AppKit/Window.h"
#include "tests/App/Screens/Status/StatusScreensFixture.h"

namespace sweepora {
namespace {

// The name serves both as UIInfo's colour model and as the end of the picture's file name.
const std::vector<std::pair<std::string, platform::Appearance>> looks{{"Light", platform::Appearance::aqua()},
                                                                      {"Dark", platform::Appearance::darkAqua()}};

// Adds a Qt backend to the status fixture, as real pixels are needed. It is installed after the
// base fixture is built and uninstalled before that is torn down.
class ScreenshotsTest : public test::StatusScreensFixture {
protected:
    ScreenshotsTest() {
        platform::QtBackend::install();
        std::filesystem::create_directories(STATUS_SHOTS_DIR);
    }
    ~ScreenshotsTest() override { platform::QtBackend::uninstall(); }

    // A failed ASSERT leaves only this function, so the caller goes on to the next look. The size
    // limit of 2000 bytes catches a picture that was written but holds next to nothing.
    static void write(platform::Window& window, const std::string& name) {
        const std::string path = std::string(STATUS_SHOTS_DIR) + "/" + name + ".png";
        ASSERT_TRUE(platform::renderWindowToPNG(window, path)) << path;
        std::ifstream file(path, std::ios::binary);
        EXPECT_GT(std::string(std::istreambuf_iterator<char>(file), {}).size(), 2000u) << path;
    }
    void dashboard(const std::string& name);
    void livePopover(const std::string& name) {
        // The colour model is set before the controller is made, and each look gets a new
        // controller and popover, so nothing carries over from the look before.
        for (const auto& [look, appearance] : looks) {
            UIInfo::setColorModel(look);
            auto controller = std::make_shared<StatusViewController>();
            auto popover = platform::Popover::make();
            popover->contentViewController = controller;
            // A little real time between the CPU graph's first reading and its refresh.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            popover->show({{400, 700}, {20, 20}}, nullptr, platform::RectEdge::minY);
            popover->window()->setAppearance(appearance);
            // The timers follow the manual clock even when the figures are live, so the sleep
            // above fires none of them; this does.
            advance(2);
            write(*popover->window(), name + "-" + look);
            popover->close();
        }
    }
};

TEST_F(ScreenshotsTest, DashboardWithThisMachinesFigures) {
    // Replaces the fixture tree the base class has set up with the default sources.
    StatusSources::setRoots({});
    dashboard("Dashboard");
}

TEST_F(ScreenshotsTest, DashboardWithABattery) {
    battery("status", "Discharging");
    battery("charge_now", "2300000");
    battery("current_now", "1000000");
    // Processor and memory figures come from the running system, the battery from the fixture
    // tree, at 2300000 of 4000000 or 57.5 %.
    StatusSources::setRoots({"/proc", machine / "sys"});
    dashboard("Dashboard-Battery");
}

// Takes one picture for each look of a single main window. The sources must be set before the
// call, since showing the window already starts the page.
void ScreenshotsTest::dashboard(const std::string& name) {
    const auto window = showMainWindow();
    ASSERT_NE(window, nullptr);
    selectModule(0);
    const auto page = std::dynamic_pointer_cast<BottomStatusMainViewController>(modulePages()->children().at(0));
    ASSERT_NE(page, nullptr);
    for (const auto& [look, appearance] : looks) {
        window->setAppearance(appearance);
        platform::QtBackend::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // Shown again, as a change of look leaves the page until its next showing.
        selectModule(1);
        selectModule(0);
        // Refreshed by direct calls, because the manual clock is not moved here and no timer would
        // do it.
        page->setCPU();
        page->setDisk();
        platform::QtBackend::processEvents();
        write(*window, name + "-" + look);
    }
}

TEST_F(ScreenshotsTest, PopoverWithThisMachinesFigures) {
    StatusSources::setRoots({});
    livePopover("Popover");
}

TEST_F(ScreenshotsTest, PopoverWithABattery) {
    // The sources stay on the fixture tree, so the processor and memory graphs show its fixed
    // figures as well, not live ones.
    battery("status", "Discharging");
    battery("charge_now", "2300000");
    battery("current_now", "1000000");
    livePopover("Popover-Battery");
}

}  // namespace
}  // namespace sweepora

// Fontconfig keeps a cache that it never frees.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
