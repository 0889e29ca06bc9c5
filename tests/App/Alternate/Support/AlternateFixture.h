#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Screens/Clean/Flow/ScanServices.h"
#include "tests/App/UI/Support/UiFixture.h"

namespace platform {
class ViewController;
class Window;
}  // namespace platform

namespace sweepora {

class VelmoraBottomTabViewController;
class VelmoraHomeViewController;
class VelmoraMainTabViewController;
class VelmoraMainViewController;

namespace test {

// The shipped resources as the main bundle (brand "velmora"), every place below a temporary folder,
// and the view layer, the storyboards, the container's registry, the language and theme as at launch.
class AlternateFixture : public ::testing::Test {
protected:
    AlternateFixture();
    ~AlternateFixture() override;

    // A container with the three module pages (status, clean, toolkit), loaded and shown in a window;
    // plain pages stand in for those not given.
    std::shared_ptr<VelmoraMainTabViewController> shownContainer(
        const std::vector<std::shared_ptr<platform::ViewController>>& pages = {});
    // Registers a plain screen as scene `identifier` of `storyboard`; each instantiation is new.
    static void registerPlainScene(const std::string& storyboard, const std::string& identifier);

    // The alternate skin's window, made from the brand's "Main" storyboard and shown, with its pages.
    std::shared_ptr<platform::Window> showMainWindow();
    std::shared_ptr<VelmoraBottomTabViewController> pages();
    std::shared_ptr<VelmoraHomeViewController> homePage();
    std::shared_ptr<VelmoraMainViewController> mainPage();
    std::shared_ptr<VelmoraMainTabViewController> container();

    // Runs what is queued for the main thread.
    static void drainMain();
    // A scan launcher that starts nothing and hands the scan's reports to the test through `held`.
    static ScanLauncher holdingLauncher(std::optional<ScanReports>& held);
    // Renders the window into "<folder>/<name>-Light.png", "-Dark.png" and "-ja.png", `restyle`
    // run each time the look or the language was set; English and Light again at the end.
    void shootEachLook(const std::string& folder, const std::string& name, const std::function<void()>& restyle);

    UiFixture ui;
    std::shared_ptr<platform::Window> window;

private:
    static void resetProcessState();
};

}  // namespace test
}  // namespace sweepora
