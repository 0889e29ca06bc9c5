/*
 * Walks the NTFS overview page from its toolkit button to the windows that Write opens, and back.
 * The windows are found through the application's list, where new ones come last, so the test
 * counts them before clicking and then looks at the end of the list.
 */
#include <gtest/gtest.h>

#include "App/Alternate/FileTools/VelmoraUSBOVerViewController.h"
#include "App/Alternate/FileTools/VelmoraUSBViewController.h"
#include "App/Alternate/Toolkit/VelmoraToolKitMainViewController.h"
#include "App/UI/Widgets/Backdrops.h"
#include "App/UI/Widgets/HoverImageButton.h"
#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Window.h"
#include "tests/App/Alternate/FileTools/FileToolsFixture.h"

namespace sweepora {
namespace {

// Index of the NTFS button in the toolkit page's `btnDict`.
constexpr int ntfsPosition = 3;

class NtfsScreensTest : public test::FileToolsFixture {};

TEST_F(NtfsScreensTest, WriteOpensTheVolumeWindowAndBackReturnsToTheToolkitPage) {
    const auto overview = std::dynamic_pointer_cast<VelmoraUSBOVerViewController>(openFeature(ntfsPosition));
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(overview->head.titleLabel->stringValue(), overview->featureInfo()->title);
    EXPECT_EQ(overview->writeBtn->attributedTitle().string(), "Write");
    shoot("Ntfs-Overview");
    // Each press opens a further window, also while one is open.
    const auto before = platform::Application::shared().windows().size();
    // Both clicks come before the drain, so the second is made before the first one's queued work
    // has run. With one window before, three must be listed afterwards.
    overview->writeBtn->performClick();
    overview->writeBtn->performClick();
    drainMain();
    const auto& windows = platform::Application::shared().windows();
    ASSERT_EQ(windows.size(), before + 2);
    EXPECT_NE(windows[windows.size() - 2], windows.back());
    // Each new window must hold a volume screen of its own kind, not just be visible.
    for (const auto& opened : {windows[windows.size() - 2], windows.back()}) {
        EXPECT_TRUE(opened->isVisible());
        EXPECT_NE(std::dynamic_pointer_cast<VelmoraUSBViewController>(opened->contentViewController()), nullptr);
    }
    overview->head.backBtn->performClick();
    // `shown()` returns the base type, so the toolkit pointer is converted before the two
    // addresses are compared.
    EXPECT_EQ(shown().get(), static_cast<platform::ViewController*>(toolkit.get()));
}

}  // namespace
}  // namespace sweepora
