#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/Model/CleanWindowControllerProtocol.h"
#include "tests/App/Shell/Support/ShellFixture.h"

namespace platform {
class Window;
}

namespace sweepora {

class CleanBottomTabViewController;
class ToolKitBottomViewTabViewController;
class ConcisionScanViewController;
class ScanViewController;
class SystemJunkDetailViewController;

namespace test {

// The main window and one clean feature window opened from the Clean page, with the feature's
// scan roots moved into a fixture home under the test's root, the desktop's reveal recorded
// instead of run, and screenshots written under the build folder.
class CleanWindowFixture : public ShellFixture {
protected:
    CleanWindowFixture();
    ~CleanWindowFixture() override;

    // Clicks the feature's button on the Clean page and returns its window, shown; every root of
    // its categories becomes `home/<category position>/`.
    std::shared_ptr<platform::Window> openFeature(int tag);
    // Clicks the feature's button on the ToolKit page and makes its window `window`.
    void openToolKitFeature(int tag);
    // The page tabs of a toolkit `window`.
    std::shared_ptr<ToolKitBottomViewTabViewController> toolKitPages() const;
    std::shared_ptr<CleanWindowControllerProtocol> link() const { return link_; }
    std::shared_ptr<CleanBottomTabViewController> pages() const;
    std::shared_ptr<ScanViewController> scanPage() const;
    std::shared_ptr<ConcisionScanViewController> totalPage() const;
    std::shared_ptr<SystemJunkDetailViewController> resultPage() const;
    // "shown": the window's top bar above the page tabs; "folded": the bar put away, the tabs in the
    // whole window; "torn" for anything in between.
    std::string topBarState() const;
    // With the result screen at tab `resultTab` shown: the top bar folds away, then the search field
    // shows, and the screen shows the logo; Back to its scan page brings the bar back at once, and
    // `viewAgain` (View on the scan page) folds it away again.
    void checkTopBarAndLogo(int resultTab, const std::function<void()>& viewAgain);
    // Where category `position`'s files go.
    std::string rootOf(int position) const;
    std::string write(int position, const std::string& name, std::size_t bytes) const;
    // Runs the main queue (and the animation clock) until `done` holds, at most a few seconds.
    bool pumpUntil(const std::function<bool()>& done);
    // The window in the light and in the dark look, as "<name>-Light.png" and "<name>-Dark.png".
    void shoot(const std::string& name);
    // The same without running the main queue, so that work in flight (a clean) stays in flight.
    void shootNow(const std::string& name);

    std::shared_ptr<platform::Window> window;
    std::vector<std::string> revealed;

private:
    std::shared_ptr<CleanWindowControllerProtocol> link_;
    std::string home_;
};

}  // namespace test
}  // namespace sweepora
