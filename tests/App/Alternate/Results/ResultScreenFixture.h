#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/Model/CleanWindowControllerProtocol.h"
#include "App/Shell/Base/CleanSuperViewController.h"
#include "tests/App/Alternate/Support/AlternateFixture.h"

namespace sweepora {

class CheckBtn;
class VelmoraMainTabViewController;
class VelmoraResultViewController;

namespace test {

// The scan screen a result screen is opened from, standing in for the skin's own: it holds the
// feature, scans it with the real scanner and is the result screen's window delegate.
class ScanStandIn : public CleanSuperViewController, public CleanWindowControllerProtocol {
public:
    std::shared_ptr<platform::WindowController> windowController() const override { return nullptr; }
    std::optional<FeatureInfo>& featureInfo() override { return feature; }
    ModuleInfoPtr& modelInfo() override { return module; }
    std::optional<FeatureInfo> feature;
    ModuleInfoPtr module;
};

// The skin's container in a window, a clean feature scanned into its stand-in scan screen with
// every junk root moved under a fixture home, and the feature's result screen opened from it as
// the skin opens it. Confirmations are answered by `answer`; reveals are recorded, not run.
class ResultScreenFixture : public AlternateFixture {
protected:
    ResultScreenFixture();
    ~ResultScreenFixture() override;

    // Scans feature `finder` and opens `screen` on its results; false when the scan did not end.
    bool open(int finder, std::shared_ptr<VelmoraResultViewController> screen);
    std::string rootOf(int position) const;
    std::string write(const std::string& path, std::size_t bytes, char fill = 'x') const;
    // Runs the main queue and the view layer until `done` holds, at most a few seconds.
    bool pumpUntil(const std::function<bool()>& done);
    std::vector<CategoryInfo>& categories() { return scan->feature->categoryInfo; }

    // The box of the outline row that shows `path`, its group opened when it has one.
    std::shared_ptr<CheckBtn> rowBox(const std::string& path);
    // The box of category row `row`.
    std::shared_ptr<CheckBtn> categoryBox(int row);
    void click(const std::shared_ptr<CheckBtn>& box);
    // Clean, confirmed, until the clean has ended.
    bool cleanAndWait();

    // The window in Light and Dark, and in Japanese, as "<name>-Light.png", "-Dark.png", "-ja.png".
    void shoot(const std::string& name);

    std::shared_ptr<VelmoraMainTabViewController> container;
    std::shared_ptr<ScanStandIn> scan;
    std::shared_ptr<VelmoraResultViewController> result;
    std::vector<std::string> asked;
    long answer = 0;            // the button each question gets: 0 Confirm, 1 Cancel
    std::vector<long> answers;  // the buttons the next questions get, in order, before `answer`
    std::vector<std::string> revealed;

private:
    std::string home_;
};

}  // namespace test
}  // namespace sweepora
