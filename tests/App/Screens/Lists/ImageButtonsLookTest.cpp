#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "App/Screens/Lists/DetailDetailDD.h"
#include "App/Screens/Lists/FileControls.h"
#include "App/UI/Widgets/HoverImageButton.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Qt/Renderer.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Foundation/PropertyList.h"
#include "tests/App/UI/Support/UiFixture.h"
#include "tests/Support/TempDir.h"

namespace sweepora {
namespace {

// How much of `area` changes when `button` is drawn over what lies behind it: a glyph's strokes
// cover a small part, a filled square all of it.
double coverage(platform::Window& window, platform::View& button) {
    const platform::Rect frame = button.convertRectTo(button.bounds(), nullptr);
    const QImage with = platform::Renderer::renderWindow(window);
    button.setHidden(true);
    const QImage without = platform::Renderer::renderWindow(window);
    button.setHidden(false);
    const double scaleX = with.width() / window.contentView()->bounds().size.width;
    const double scaleY = with.height() / window.contentView()->bounds().size.height;
    const int left = int(frame.origin.x * scaleX), right = int((frame.origin.x + frame.size.width) * scaleX);
    // The image's rows run from the top; the layer's from the bottom.
    const double height = window.contentView()->bounds().size.height;
    const int top = int((height - frame.origin.y - frame.size.height) * scaleY);
    const int bottom = int((height - frame.origin.y) * scaleY);
    int changed = 0, all = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x, ++all)
            if (with.pixel(x, y) != without.pixel(x, y)) ++changed;
    return all ? double(changed) / all : 1.0;
}

class ImageButtonsLook : public ::testing::Test {
protected:
    ImageButtonsLook() {
        fixture_.useShippedResources();
        platform::Image::clearNamedCache();
        platform::QtBackend::install();
    }
    ~ImageButtonsLook() override { platform::QtBackend::uninstall(); }
    test::UiFixture fixture_;
};

// The reveal button of a result row and the Home button draw their glyph only, in either look: no
// tile or bezel behind it that shows as a square on the dark page. The renders are kept for a
// person to look at.
TEST_F(ImageButtonsLook, RevealAndHomeDrawOnlyTheirGlyphInLightAndDark) {
    for (const auto& [look, appearance] : {std::pair{"Light", platform::Appearance::aqua()},
                                           std::pair{"Dark", platform::Appearance::darkAqua()}}) {
        const auto window = platform::Window::make({0, 0, 600, 100});
        window->setAppearance(appearance);
        window->backgroundColor = look == std::string("Dark") ? platform::Color{0.12, 0.13, 0.16, 1} : platform::Color::white();
        platform::TableView table({0, 0, 600, 40});
        DetailDetailCellView::registerIn(table, "row");
        const auto row = std::dynamic_pointer_cast<DetailDetailCellView>(table.makeView("row"));
        ASSERT_NE(row, nullptr);
        window->contentView()->addSubview(row);
        const auto home = std::make_shared<HomeBackView>(platform::Rect{20, 60, 32, 32});
        window->contentView()->addSubview(home);
        std::filesystem::create_directories(LISTS_SHOTS_DIR);
        platform::Renderer::renderWindow(*window).save(
            QString::fromStdString(std::string(LISTS_SHOTS_DIR) + "/RevealAndHome-" + look + ".png"));
        EXPECT_LT(coverage(*window, *row->watchPathBtn.lock()), 0.4) << look << ": the reveal button";
        EXPECT_LT(coverage(*window, *home), 0.4) << look << ": the Home button";
    }
}

// The resting icon of every feature (the main window's Clean and ToolKit tiles, the uninstaller's
// application rows) draws its glyph only, so no pale square shows on the dark page.
TEST_F(ImageButtonsLook, FeatureIconsDrawOnlyTheirGlyphOnTheDarkPage) {
    const auto features =
        platform::PropertyList::readFile(testsupport::sourceDir() + "/Resources/Bundle/SweeporaFeature.plist");
    ASSERT_TRUE(features);
    const auto window = platform::Window::make({0, 0, 100, 100});
    window->setAppearance(platform::Appearance::darkAqua());
    window->backgroundColor = platform::Color{0.12, 0.13, 0.16, 1};
    const auto icon = platform::ImageView::make({14, 14, 72, 72});
    window->contentView()->addSubview(icon);
    int seen = 0;
    for (const char* area : {"cleaner", "toolkit"})
        for (const auto& feature : *features->find(area)->find("module")->asArray()) {
            const std::string name = feature.find("image")->asString().value_or("");
            icon->setImage(platform::Image::named(name));
            ASSERT_NE(icon->image(), nullptr) << name;
            EXPECT_LT(coverage(*window, *icon), 0.4) << name;
            ++seen;
        }
    EXPECT_GT(seen, 10);
}

}  // namespace
}  // namespace sweepora
