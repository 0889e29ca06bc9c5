#pragma once
#include <functional>
#include <memory>
#include <string>

#include "tests/App/Alternate/Support/AlternateFixture.h"

namespace sweepora {

class VelmoraCleanMainViewController;
class VelmoraCleanSuperViewController;
class VelmoraMainTabViewController;
class VelmoraScanScreen;

namespace test {

// The container with the real clean page as its second child, the clean screens' scenes registered,
// a fixture home below the test's root, and screenshots written under the build folder.
class CleanScreensFixture : public AlternateFixture {
protected:
    CleanScreensFixture();
    ~CleanScreensFixture() override;

    // Clicks feature `tag`'s button on the clean page and returns the screen it opened; the
    // feature's category roots become `home/<position>/`.
    std::shared_ptr<VelmoraScanScreen> openFeature(int tag);
    // A result scene for `identifier` that is a clean screen but shows nothing.
    static void registerResultStandIn(const std::string& identifier);
    std::shared_ptr<platform::ViewController> shownChild() const;
    std::string rootOf(int position) const;
    void write(int position, const std::string& name, std::size_t bytes) const;
    bool pumpUntil(const std::function<bool()>& done);
    // The window in the light and the dark look, as "<name>-Light.png" and "<name>-Dark.png"; with
    // `settle` false the main queue is not run first, so a scan in flight stays in flight.
    void shoot(const std::string& name, bool settle = true);

    std::shared_ptr<VelmoraMainTabViewController> container;
    std::shared_ptr<VelmoraCleanMainViewController> cleanPage;

private:
    std::string home_;
};

}  // namespace test
}  // namespace sweepora
