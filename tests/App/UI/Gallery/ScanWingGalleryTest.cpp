// Renders the scan wings around a ring in both appearances to PNG files under the build folder.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cstdlib>
#include <filesystem>

#include "App/UI/Style/UIInfo.h"
#include "App/UI/Widgets/DrawCyclesView.h"
#include "App/UI/Widgets/ScanWingViews.h"
#include "Platform/AppKit/Window.h"
#include "tests/App/UI/Gallery/GalleryShots.h"

namespace sweepora {
namespace {

using platform::Rect;

const bool offscreen = (setenv("QT_QPA_PLATFORM", "offscreen", 1), true);
constexpr int width = 640, height = 340;

// A ring with a wing on either side, as the alternate skin's scan screens lay them out: the left
// wing's view below the ring's left half, the right wing's view above its right half.
void ringWithWings(platform::View& page, double x, const std::optional<std::vector<platform::Color>>& colors) {
    auto ring = std::make_shared<DrawCyclesView>(Rect{{x + 10, 40}, {254, 254}});
    ring->drawGradientCycle(ring->bounds(), UIInfo::nsGradualColor("clean_junkfile_externalCycle_gradual"), 10, 127);
    page.addSubview(ring);
    auto left = std::make_shared<LeftScanView>(Rect{{x, 30}, {137, 137}});
    auto right = std::make_shared<RightScanView>(Rect{{x + 137, 30}, {137, 274}});
    for (ScanWingView* wing : {static_cast<ScanWingView*>(left.get()), static_cast<ScanWingView*>(right.get())}) {
        if (!colors) continue;
        wing->gradientColor = colors->front();
        wing->gradientColor2 = colors->back();
    }
    page.addSubview(left);
    page.addSubview(right);
}

std::shared_ptr<platform::Window> gallery() {
    auto window = platform::Window::make({{0, 0}, {width, height}});
    window->setAppearance(UIInfo::colorModel() == "Dark" ? platform::Appearance::darkAqua()
                                                         : platform::Appearance::aqua());
    window->backgroundColor = UIInfo::nsColor("clean_main_bg_color");
    ringWithWings(*window->contentView(), 20, std::nullopt);
    ringWithWings(*window->contentView(), 340, UIInfo::nsGradualColor("clean_junkfile_externalCycle_gradual"));
    return window;
}

TEST(ScanWingGalleryTest, RendersLightAndDark) {
    test::shootInBothLooks("scan-wings", gallery, QSize(width, height), [](const QImage& image, const std::string& model) {
        // Window points, y up.
        const auto at = [&](double x, double y) { return image.pixelColor(int(x), height - 1 - int(y)); };
        const QColor page = at(5, 5);
        // The left wing's rounded upper end and the right wing's, both inside their bands; the hollow
        // of the left quarter ring and the page below the right wing are left alone.
        EXPECT_NE(at(20 + 3.5, 30 + 133), page) << model;
        EXPECT_NE(at(20 + 137 + 133.5, 30 + 141), page) << model;
        EXPECT_EQ(at(20 + 120, 30 + 120), at(340 + 120, 30 + 120)) << model << ": no wing inside the ring";
        EXPECT_EQ(at(20 + 137 + 100, 35), page) << model;
        // The initial colours blend from light blue at the left wing's start side to near-white.
        const QColor start = at(20 + 3.5, 30 + 120), end = at(20 + 120, 30 + 4);
        EXPECT_GT(start.blue() - start.red(), end.blue() - end.red()) << model;
    });
}

}  // namespace
}  // namespace sweepora
