#pragma once
#include <memory>
#include <string>
#include <vector>

#include "tests/App/Alternate/Support/AlternateFixture.h"

namespace sweepora {

class VelmoraToolKitMainViewController;
class VelmoraUninstallerOverViewController;
class VelmoraUninstallerDetailViewController;

namespace test {

// The container with the real toolkit page as its third child and the uninstaller and privacy
// scenes registered; alerts answered with `answer` and recorded, reveals and opens recorded, not run.
class ToolkitScreensFixture : public AlternateFixture {
protected:
    ToolkitScreensFixture();
    ~ToolkitScreensFixture() override;

    // Clicks the toolkit page's button at `position` and returns the scan page it opened.
    std::shared_ptr<VelmoraUninstallerOverViewController> openFeature(int position);
    // Scans through the page's button until the scan has finished.
    bool scan(VelmoraUninstallerOverViewController& page);
    // View: the result screen shown then.
    std::shared_ptr<VelmoraUninstallerDetailViewController> view(VelmoraUninstallerOverViewController& page);
    std::shared_ptr<VelmoraUninstallerDetailViewController> scanAndView(VelmoraUninstallerOverViewController& page) {
        return scan(page) ? view(page) : nullptr;
    }
    std::shared_ptr<platform::ViewController> shownChild() const;
    bool pumpUntil(const std::function<bool()>& done);
    // Clean, confirmed, until the clean has ended.
    bool cleanAndWait(VelmoraUninstallerDetailViewController& result);
    static std::string put(const std::string& path, std::size_t bytes);
    // The window in Light, Dark and Japanese, as "<name>-Light.png", "-Dark.png", "-ja.png".
    void shoot(const std::string& name, const std::function<void()>& restyle);

    std::shared_ptr<VelmoraToolKitMainViewController> toolkit;
    std::shared_ptr<VelmoraMainTabViewController> tabs;
    long answer = 0;  // the button each question gets: 0 Confirm, 1 Cancel
    std::vector<std::string> asked;
    std::vector<std::string> shown;  // "reveal <path>" and "open <address>"
};

}  // namespace test
}  // namespace sweepora
