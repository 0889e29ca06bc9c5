// Renders the shared widgets in both appearances to PNG files under the build folder, to look at.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Widgets/Backdrops.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "App/UI/Widgets/DestinationView.h"
#include "App/UI/Widgets/DrawCyclesView.h"
#include "App/UI/Widgets/HoverImageButton.h"
#include "App/UI/Widgets/MainBtnView.h"
#include "App/UI/Widgets/OffsetCells.h"
#include "App/UI/Widgets/RowViews.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Window.h"
#include "tests/App/UI/Gallery/GalleryShots.h"

namespace sweepora {
namespace {

using platform::Rect;

// Initialised before main runs, so the variable is set before a test can start Qt. The comma
// expression serves only to run setenv inside an initialiser, and the 1 overwrites a value set
// outside.
const bool offscreen = (setenv("QT_QPA_PLATFORM", "offscreen", 1), true);

std::shared_ptr<platform::TextField> label(const std::string& text, const std::string& key, Rect frame) {
    auto field = platform::TextField::label(text);
    field->setFrame(frame);
    UIUtil::setTextAttribute(*field, UIInfo::nsMyUI(key));
    return field;
}

// A feature button slot as the home pages build it: backdrop, gradient face, button.
void featureSlot(platform::View& page, Rect frame, const std::string& image, const std::string& title, bool hovered) {
    auto backdrop = std::make_shared<BtnBackgroundView>(frame);
    backdrop->setWantsLayer(true);
    BtnBackgroundView::resting.applyTo(*backdrop->layer(), frame.size);
    // The face sits 13 points inside the slot on every side: a slot at (20, 200) of 190 by 190
    // gives a face at (33, 213) of 164 by 164. The shadow check below relies on this 13.
    const Rect inner{{frame.origin.x + 13, frame.origin.y + 13}, {frame.size.width - 26, frame.size.height - 26}};
    auto face = platform::View::make(inner);
    auto button = std::make_shared<MainBtnView>(inner);
    button->setCell(std::make_shared<MainbtnCellView>());
    button->setBordered(false);
    button->setImagePosition(platform::ImagePosition::imageAbove);
    button->imageName = image;
    button->btnShadowView = face;
    button->setTitle(title);
    // Added from back to front: the backdrop with its shadow, the face, then the button that
    // carries image and title.
    page.addSubview(backdrop);
    page.addSubview(face);
    page.addSubview(button);
    if (hovered) {
        // No pointer exists while rendering, so the events are sent by hand. Button and backdrop
        // are separate views and each needs its own.
        button->mouseEntered({});
        backdrop->mouseEntered({});
    } else {
        button->mouseExited({});
    }
}

// Called once per look, after the colour model is set, so every colour and font looked up here
// belongs to that look. The shadow check samples fixed pixels, so moving the first slot or
// changing the window's height means changing its numbers too.
std::shared_ptr<platform::Window> gallery() {
    auto window = platform::Window::make({{0, 0}, {720, 440}});
    window->setAppearance(UIInfo::colorModel() == "Dark" ? platform::Appearance::darkAqua()
                                                         : platform::Appearance::aqua());
    window->backgroundColor = UIInfo::nsColor("clean_main_bg_color");
    auto& page = *window->contentView();

    page.addSubview(label("Shared widgets", "top_productname_font", {{20, 400}, {300, 24}}));
    featureSlot(page, {{20, 200}, {190, 190}}, "system_junk", "System Junk", false);
    featureSlot(page, {{220, 200}, {190, 190}}, "privacy", "Privacy", true);

    int x = 430;
    for (int state : {platform::stateOn, platform::stateOff, platform::stateMixed}) {
        auto box = std::make_shared<CheckBtn>(Rect{{static_cast<double>(x), 360}, {22, 22}});
        box->setBordered(false);
        box->setImagePosition(platform::ImagePosition::imageOnly);
        box->setState(state);
        page.addSubview(box);
        x += 30;
    }
    auto home = std::make_shared<HomeBackView>(Rect{{530, 355}, {32, 32}});
    auto back = std::make_shared<NewBackBtnView>(Rect{{570, 355}, {32, 32}});
    // The casts to the shared base give the braced list a single element type, which the loop
    // needs.
    for (const auto& button : {std::static_pointer_cast<HoverImageButton>(home), std::static_pointer_cast<HoverImageButton>(back)}) {
        button->setBordered(false);
        button->setImagePosition(platform::ImagePosition::imageOnly);
        button->mouseExited({});
        page.addSubview(button);
    }
    // Must follow the loop, whose mouseExited would undo it. The picture then shows Home at rest
    // beside Back hovered.
    back->mouseEntered({});

    auto rings = std::make_shared<DrawCyclesView>(Rect{{440, 180}, {160, 160}});
    rings->drawGradientCycle(rings->bounds(), UIInfo::nsGradualColor("clean_junkfile_externalCycle_gradual"), 12, 80);
    page.addSubview(rings);
    // Shares its centre with the rings: 440 + 80 and 470 + 50 are both 520, 180 + 80 and 210 + 50
    // both 260.
    auto chart = std::make_shared<DrawCyclesView>(Rect{{470, 210}, {100, 100}});
    chart->draw(chart->bounds(), UIInfo::nsColor("memory_free_fill_color"), 10);
    chart->drawPercent(chart->bounds(), UIInfo::nsColor("memory_active_fill_color"), 10, false, std::nullopt, 0.3f, 0, 252);
    page.addSubview(chart);

    auto drop = std::make_shared<DestinationView>(Rect{{20, 40}, {260, 140}});
    // The view is built in code and not loaded from a nib, so its set-up call is made here, before
    // the drag is imitated.
    drop->awakeFromNib();
    drop->draggingEntered({});
    page.addSubview(drop);
    page.addSubview(label("Drag and add file to here.", "filemanager_view_dropDesc_font", {{40, 100}, {220, 20}}));

    for (int row = 0; row < 3; ++row) {
        // Rows start at y 120, 90 and 60. At 28 points high they leave a gap of 2 between them,
        // and only the middle one is selected.
        auto rowView = std::make_shared<CustomHighlineRowView>(Rect{{300, 120.0 - row * 30}, {400, 28}});
        rowView->setTableSelectColor(UIInfo::nsColor("detail_category_select_color"));
        rowView->setSelected(row == 1);
        page.addSubview(rowView);
        page.addSubview(label("Row " + std::to_string(row + 1), "table_title_font", {{310, 124.0 - row * 30}, {200, 20}}));
    }
    auto scan = std::make_shared<BtnView>(Rect{{600, 40}, {100, 36}});
    scan->setCell(std::make_shared<CenterBtnCellView>());
    scan->setBordered(false);
    UIUtil::setBtnAttribute(*scan, "Scan", UIInfo::nsMyUI("clean_scan_button_font"));
    page.addSubview(scan);
    return window;
}

// The resting shadow of the "System Junk" slot along the row through its middle, from the face's
// left edge outwards: darkest at the edge, lighter at every step, the page again three blur radii
// away. A solid edge (a hard outline) jumps from dark to the page in a pixel or two.
void expectSoftShadowLeftOfTheFace(const QImage& image, const std::string& look) {
    // The face starts at x 33. The slot's middle is at 200 + 95 = 295 points from the bottom, and
    // image rows count from the top, so the row is 440 - 295 = 145.
    const int faceLeft = 20 + 13, row = 440 - (200 + 95);
    const auto lightness = [&](int x) { return image.pixelColor(x, row).lightness(); };
    // Taken at x 20, the slot's outer edge, as the reference for the plain page. The edge is read
    // at x 32, the last pixel outside the face.
    const int page = lightness(faceLeft - 13);
    const int edge = lightness(faceLeft - 1);
    // The edge must be over a quarter darker than the page: with a page of 240, below 180. This
    // also keeps page - edge positive for the step limit below.
    ASSERT_LT(edge, page - page / 4) << look << ": the shadow is visible at the face's edge";
    std::set<int> levels;
    // Visits x 32 down to 24 and compares each pixel with its left neighbour, so x 23 is read as
    // well. Nine lightness values are collected, of which five must differ.
    for (int x = faceLeft - 1; x > faceLeft - 10; --x) {
        EXPECT_LE(lightness(x), lightness(x - 1)) << look << ": lighter outwards at x " << x;
        // One step may cover less than half of the whole rise. From 140 at the edge to 240 on the
        // page, each step must stay under 50.
        EXPECT_LT(lightness(x - 1) - lightness(x), (page - edge) / 2) << look << ": no hard step at x " << x;
        levels.insert(lightness(x));
    }
    EXPECT_GE(levels.size(), 5u) << look << ": a falloff, not one grey";
    EXPECT_NEAR(lightness(faceLeft - 10), page, 3) << look << ": back to the page past the blur";
}

TEST(WidgetGalleryTest, RendersLightAndDark) {
    // The size must match the window made in gallery, as the picture read back is compared with it
    // before the shadow is checked.
    test::shootInBothLooks("widgets", gallery, QSize(720, 440), expectSoftShadowLeftOfTheFace);
}

}  // namespace
}  // namespace sweepora
