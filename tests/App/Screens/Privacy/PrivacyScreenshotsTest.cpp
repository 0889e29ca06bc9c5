/*
 * Renders the privacy pages to PNG files, in light, dark and Japanese looks, and checks that the
 * pictures are not empty and that neighbouring looks differ. The tests bring a page into the
 * wanted state with the fixture's openPrivacy(), scan() and view(), then hand it to shoot(), which
 * must be given the page on screen because it draws the whole window.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "App/UI/Style/UIInfo.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "Platform/AppKit/OutlineView.h"
#include "Platform/AppKit/Qt/Screenshot.h"
#include "Platform/Foundation/Locations.h"
#include "tests/App/Screens/Privacy/PrivacyScreensFixture.h"

namespace sweepora {
namespace {

class PrivacyScreenshots : public test::PrivacyScreensFixture {
protected:
    // Writes the window as the page shows it in Light, Dark and Japanese (Light); the pictures differ.
    void shoot(const std::shared_ptr<platform::ViewController>& page, const std::string& name) {
        std::filesystem::create_directories(PRIVACY_SHOTS_DIR);
        std::string previous;
        for (const auto& [look, appearance, language] :
             std::vector<std::tuple<std::string, platform::Appearance, std::string>>{
                 {"Light", platform::Appearance::aqua(), "en"},
                 {"Dark", platform::Appearance::darkAqua(), "en"},
                 {"Japanese", platform::Appearance::aqua(), "ja"}}) {
            // Language, appearance and colour model are all set before the page is told to appear,
            // since that is when it picks up its texts and colours.
            SwitchLanguageService::changeLanguage(language);
            window->window()->setAppearance(appearance);
            UIInfo::setColorModel(UIInfo::colorModelFor(appearance));
            page->viewWillAppear();
            if (auto* styled = dynamic_cast<DarkBottomProtocol*>(page.get())) styled->updateView();
            // Queued work and Qt events are run first, so the picture shows the finished change
            // and not a state in between.
            drainMain();
            platform::QtBackend::processEvents();
            const auto path = std::string(PRIVACY_SHOTS_DIR) + "/Privacy-" + name + "-" + look + ".png";
            ASSERT_TRUE(platform::renderWindowToPNG(*window->window(), path)) << path;
            std::ifstream file(path, std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(file), {}};
            EXPECT_GT(bytes.size(), 1000u) << path;
            // Compares with the picture just before: Dark with Light, then Japanese with Dark; the
            // first meets an empty string. A plain truth check keeps a failure from printing both
            // files' bytes.
            EXPECT_TRUE(bytes != previous) << "the looks differ: " << path;
            previous = bytes;
        }
        SwitchLanguageService::changeLanguage("en");
    }
};

TEST_F(PrivacyScreenshots, ScanAndDetailPages) {
    openPrivacy();
    scan();
    // Taken before view(), which switches the window to the detail page.
    shoot(scanPage, "Scan");
    view();
    for (const auto& node : detailPage->detailOutlineDD->filterDetails_)
        if (node->title == "Cookies") {
            auto box = CheckBtn::box({0, 0, 18, 18});
            box->setState(1);
            detailPage->rightDetailClickAction(*box, *node, nullptr);
        }
    if (const auto outline = detailPage->detailOutlineView.lock())
        for (const auto& node : detailPage->detailOutlineDD->filterDetails_)
            if (!node->children.empty()) outline->expandItem(node);
    shoot(detailPage, "Detail");
}

TEST_F(PrivacyScreenshots, DetailPageOfARunningBrowser) {
    // Both holders are made before the scan and live to the end of the test, so the browser still
    // counts as running while the pictures are taken.
    privacytest::RunningBrowser browser(privacytest::RunningBrowser::Lock::chromiumSingleton,
                                        platform::Locations::chromiumData());
    privacytest::HeldDatabase webData(platform::Locations::chromiumData() + "/Default/Web Data");
    openPrivacy();
    scan();
    view();
    shoot(detailPage, "Running");
}

}  // namespace
}  // namespace sweepora
