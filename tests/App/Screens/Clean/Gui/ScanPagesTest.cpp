#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "App/Screens/Clean/Scan/ConcisionScanViewController.h"
#include "App/Screens/Clean/Scan/ScanViewController.h"
#include "App/Screens/Clean/Window/CleanBottomTabViewController.h"
#include "App/Service/Finders/DuplicateService.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/Backdrops.h"
#include "App/UI/Widgets/HoverImageButton.h"
#include "App/UI/Widgets/ScanAnimationView.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/ModalResponse.h"
#include "Platform/AppKit/OpenPanel.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/TextMeasurer.h"
#include "Platform/AppKit/Window.h"
#include "tests/App/Screens/Clean/Gui/CleanWindowFixture.h"

namespace sweepora {
namespace {

constexpr int systemJunk = 0;
constexpr int duplicateFinder = 7;

using ScanPagesTest = test::CleanWindowFixture;

// The rows stand in one column 27 points apart around the panel's middle, whatever order the
// categories report in, and a report for an existing row adds no view.
TEST_F(ScanPagesTest, CategoryRowsArePlacedOnceAndUpdatedInPlace) {
    ASSERT_NE(openFeature(systemJunk), nullptr);
    const auto page = scanPage();
    const double c = page->categoryCustomView.lock()->bounds().midY();
    const std::vector<std::vector<double>> offsets{{-13.5}, {-8.5, -35.5}, {13.5, -13.5, -40.5},
                                                   {18.5, -8.5, -35.5, -62.5}, {40.5, 13.5, -13.5, -40.5, -67.5}};
    for (const auto& rows : offsets)
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto origin = page->calculateFrame(static_cast<int64_t>(i), static_cast<int64_t>(rows.size()));
            EXPECT_EQ(origin.x, 0);
            EXPECT_DOUBLE_EQ(origin.y - c, rows[i]) << rows.size() << " rows, row " << i;
        }
    const auto panel = page->categoryCustomView.lock();
    const std::size_t views = panel->subviews().size();
    page->singleDone(2, 1500);
    page->singleDone(2, -1);
    page->singleDone(99, 5);  // a category the feature does not have
    EXPECT_EQ(panel->subviews().size(), views);
    EXPECT_EQ(dynamic_cast<platform::TextField&>(*page->cateArray.at(2)[2]).stringValue(), "");
    page->singleDone(2, 1500);
    EXPECT_EQ(dynamic_cast<platform::TextField&>(*page->cateArray.at(2)[2]).stringValue(), "2 KB");
}

// An appearance change during a scan rebuilds the ring at the scan's fraction and keeps the scan.
TEST_F(ScanPagesTest, AnAppearanceChangeKeepsTheRunningScan) {
    ASSERT_NE(openFeature(systemJunk), nullptr);
    const auto page = scanPage();
    page->scanAction();
    ASSERT_EQ(page->flow().look(), ScanFlow::Look::running);
    const auto before = page->animaCycle;
    window->setAppearance(platform::Appearance::darkAqua());
    EXPECT_NE(page->animaCycle, before);
    EXPECT_EQ(page->animaCycle->target(), page->flow().ringFraction());
    EXPECT_NE(page->flow().look(), ScanFlow::Look::ready);
    ASSERT_TRUE(pumpUntil([&] { return page->flow().look() == ScanFlow::Look::finished; }));
}

// The ring stack on its 320-point backdrop: the middle disc 140 and the progress ring 123 (line
// 32) about one centre; a scan start shrinks the icon to nine tenths and moves it aside over two
// seconds, and shows no figure before the scanner's first report.
TEST_F(ScanPagesTest, TheRingsSitAboutOneCentreAndTheIconPulsesWhenAScanStarts) {
    ASSERT_NE(openFeature(systemJunk), nullptr);
    const auto page = scanPage();
    const auto backdrop = page->scanCircleBgView.lock();
    ASSERT_TRUE(backdrop);
    EXPECT_EQ(backdrop->bounds().size, (platform::Size{320, 320}));
    const platform::Point centre{backdrop->bounds().midX(), backdrop->bounds().midY()};
    const auto ring = page->animaCycle;
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->radius, 123);
    EXPECT_EQ(ring->lineWidth, 32);
    EXPECT_EQ(ring->convertPointTo({ring->bounds().midX(), ring->bounds().midY()}, backdrop.get()), centre);
    std::vector<double> discs;
    for (const auto& layer : backdrop->layer()->sublayers()) {
        EXPECT_EQ((platform::Point{layer->frame().midX(), layer->frame().midY()}), centre);
        discs.push_back(layer->frame().width() / 2);
    }
    EXPECT_EQ(discs, (std::vector<double>{158, 140})) << "the outer disc, then the middle disc";

    const auto iconView = page->scanCircleImageView.lock();
    const auto icon = iconView->layer();
    page->scanAction();
    EXPECT_EQ(page->scanPercent.lock()->stringValue(), "") << "a clean scan starts from nothing";
    EXPECT_EQ(page->flow().percent(), 0);
    const auto* pulse = icon->animation("scal-animation");
    ASSERT_NE(pulse, nullptr);
    EXPECT_DOUBLE_EQ(pulse->activeDuration(), 2.0);
    const double begin = pulse->beginTime;
    EXPECT_DOUBLE_EQ(icon->presentationValue("transform.scale", begin), 1.0);
    // It ends at nine tenths, its lower left corner moved to 7 points right of its left edge and 40
    // below its middle, and stays there: above the button, which it never covers.
    const platform::Rect frame = iconView->frame();
    const platform::Rect button = page->scanBtn.lock()->frame();
    for (const double after : {2.0, 5.0}) {
        const double scale = icon->presentationValue("transform.scale", begin + after);
        EXPECT_NEAR(scale, 0.9, 1e-6);
        // Drawn scaled about its middle, then moved.
        const double midX = frame.midX() + icon->presentationValue("transform.translation.x", begin + after);
        const double midY = frame.midY() + icon->presentationValue("transform.translation.y", begin + after);
        EXPECT_NEAR(midX - scale * frame.width() / 2, frame.minX() + 7, 1e-6);
        EXPECT_NEAR(midY - scale * frame.height() / 2, frame.midY() - 40, 1e-6);
        EXPECT_GE(midY - scale * frame.height() / 2, button.maxY());
    }
    ASSERT_TRUE(pumpUntil([&] { return page->flow().look() == ScanFlow::Look::finished; }));
}

// A larger window keeps the page's layout whole, in its middle: the way home, the scan button and
// the folder button keep their places to one another.
TEST_F(ScanPagesTest, ALargerWindowKeepsThePageWholeInItsMiddle) {
    ASSERT_NE(openFeature(duplicateFinder), nullptr);
    const auto page = totalPage();
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 4; }));
    const auto at = [](const std::shared_ptr<platform::View>& view) {
        return view->convertRectTo(view->bounds(), nullptr).origin;
    };
    const std::shared_ptr<platform::View> back = page->backBtn.lock(), scan = page->scanBtn.lock(),
                                          folder = page->selectScanPath.lock();
    const auto apart = [&](const std::shared_ptr<platform::View>& view) {
        return platform::Point{at(view).x - at(back).x, at(view).y - at(back).y};
    };
    const auto scanApart = apart(scan), folderApart = apart(folder);
    const platform::Point backBefore = at(back);
    window->setFrame({window->frame().origin, {window->frame().width() + 300, window->frame().height() + 200}});
    EXPECT_EQ(apart(scan), scanApart);
    EXPECT_EQ(apart(folder), folderApart);
    EXPECT_EQ(at(back), (platform::Point{backBefore.x + 150, backBefore.y + 100}));
}

// The folder of the next duplicate scan: taken as the panel names it, and nothing on cancel; the
// panel opens in the application's working folder, not at the folder chosen last.
TEST_F(ScanPagesTest, ChoosingTheScanFolder) {
    ASSERT_NE(openFeature(duplicateFinder), nullptr);
    const auto page = totalPage();
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 4; }));
    EXPECT_FALSE(page->selectScanPath.lock()->isHidden());
    const std::string before = DuplicateService::scanPath();
    const std::string description = page->descLabel.lock()->stringValue();
    platform::ModalHost::shared().cancel();
    page->selectPathAction();
    drainMain();
    EXPECT_EQ(DuplicateService::scanPath(), before);
    const std::string folder = ui.root() + "/photos %41 2024";
    platform::ModalHost::shared().chooseURLs({platform::URL::fileURLWithPath(folder)});
    page->selectPathAction();
    drainMain();
    EXPECT_EQ(DuplicateService::scanPath(), folder);
    EXPECT_EQ(page->descLabel.lock()->stringValue(), description) << "the page does not name the folder";
    std::optional<std::string> opensAt;
    platform::ModalHost::shared().setHandler([&](const platform::ModalHost::Request& request) {
        if (request.panel && request.panel->directoryURL) opensAt = request.panel->directoryURL->path();
        return std::optional(platform::ModalHost::Answer{platform::modalResponseCancel, {}, {}, {}, {}});
    });
    page->selectPathAction();
    drainMain();
    platform::ModalHost::shared().setHandler(nullptr);
    EXPECT_EQ(opensAt, std::filesystem::current_path().string());
}

// At a scan's end the folder button slides within a second to 16 points right of Re-scan, at its
// own height, and stays there for later scans.
TEST_F(ScanPagesTest, TheFolderButtonSlidesBesideReScanWhenAScanEnds) {
    ASSERT_NE(openFeature(duplicateFinder), nullptr);
    const auto page = totalPage();
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 4; }));
    page->launcher = [](const FeatureInfo&, const std::string&, ScanReports reports, platform::DispatchQueue) {
        reports.done({});
        return true;
    };
    const auto folder = page->selectScanPath.lock();
    const platform::Rect before = folder->frame();
    page->scanAction();
    ASSERT_TRUE(pumpUntil([&] { return page->flow().look() == ScanFlow::Look::finished; }));
    const platform::Rect after = folder->frame();
    EXPECT_EQ(after.origin, (platform::Point{page->rescanBtn.lock()->frame().maxX() + 16, before.minY()}));
    const auto* slide = folder->layer()->animation("moveSelectPath");
    ASSERT_NE(slide, nullptr);
    EXPECT_DOUBLE_EQ(slide->activeDuration(), 1.0);
    const auto shownX = [&](double time) {
        return after.minX() + folder->layer()->presentationValue("transform.translation.x", slide->beginTime + time);
    };
    EXPECT_DOUBLE_EQ(shownX(0), before.minX()) << "it starts where it stood";
    EXPECT_DOUBLE_EQ(shownX(1), after.minX());
    EXPECT_DOUBLE_EQ(shownX(3), after.minX());
    page->rescanAction();
    ASSERT_TRUE(pumpUntil([&] { return page->flow().look() == ScanFlow::Look::finished; }));
    EXPECT_EQ(folder->frame().origin, after.origin);
}

// A translation longer than the folder button shrinks to fit it rather than being cut at both ends.
TEST_F(ScanPagesTest, TheFolderButtonsTitleFitsInEveryLanguage) {
    ASSERT_NE(openFeature(duplicateFinder), nullptr);
    const auto page = totalPage();
    for (const char* language : {"ja", "fr", "es", "de", "en"}) {
        SwitchLanguageService::changeLanguage(language);
        page->setView();
        const auto button = page->selectScanPath.lock();
        EXPECT_LE(platform::TextMeasurer::size(button->attributedTitle()).width, button->frame().width() - 16) << language;
    }
}

}  // namespace
}  // namespace sweepora

namespace sweepora {
namespace {

constexpr int largeAndOldFiles = 6;

// A finder's scan page scans the fixture home and offers View; the finder's result screen is an
// empty page for now.
TEST_F(ScanPagesTest, AFinderScansFromTheSingleTotalPage) {
    ASSERT_NE(openFeature(largeAndOldFiles), nullptr);
    const auto page = totalPage();
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 4; }));
    EXPECT_TRUE(page->selectScanPath.lock()->isHidden());
    const auto foundRow = [&](std::size_t field) {
        const auto row = page->cateArray.find(0);
        if (row == page->cateArray.end() || row->second.front()->isHidden()) return std::string("(hidden)");
        return dynamic_cast<platform::TextField&>(*row->second.at(field)).stringValue();
    };
    const auto foundRowShown = [&] { return foundRow(1) != "(hidden)"; };
    EXPECT_EQ(foundRow(1), "Found Files") << "the line stands before a scan";
    EXPECT_EQ(foundRow(2), "") << "with no size";
    page->scanAction();
    EXPECT_EQ(page->flow().look(), ScanFlow::Look::running);
    EXPECT_TRUE(foundRowShown());
    ASSERT_TRUE(pumpUntil([&] { return page->flow().look() == ScanFlow::Look::finished; }));
    EXPECT_EQ(page->scanPercent.lock()->stringValue(), "Complete");
    EXPECT_TRUE(pumpUntil([&] { return page->animaCycle->shownFraction() == 1.0; })) << "the ring runs to full";
    // Its bullet stands out from the page in both looks.
    for (const char* look : {"Light", "Dark"}) {
        UIInfo::setColorModel(look);
        const auto dot = UIInfo::nsColor("clean_scan_feature_table_color"), page = UIInfo::nsColor("status_bg_color");
        const auto luminance = [](const platform::Color& c) {
            return 0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue;
        };
        EXPECT_GT(std::abs(luminance(dot) - luminance(page)), 0.25) << look;
    }
    UIInfo::setColorModel("Light");
    shoot("FinderPage-Done");
    page->scanAction();
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 6; }));
}

// While a scan runs, the summary line shows each finished category's own size; the large-and-old
// finder's shows the running total of its finished categories.
TEST_F(ScanPagesTest, OnlyTheLargeAndOldScanShowsARunningTotal) {
    std::optional<ScanReports> held;
    const auto launcher = [&held](const FeatureInfo&, const std::string&, ScanReports reports, platform::DispatchQueue) {
        reports.singleDone(0, 1'000'000);
        reports.singleDone(1, 500'000);
        held = std::move(reports);
        return true;
    };
    for (const auto& [feature, shown] : {std::pair{int(ScanServices::largeAndOldFiles), "1.5 MB"}, std::pair{duplicateFinder, "500 KB"}}) {
        held.reset();
        ASSERT_NE(openFeature(feature), nullptr);
        const auto page = totalPage();
        ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 4; }));
        page->launcher = launcher;
        page->scanAction();
        const auto size = [&] { return dynamic_cast<platform::TextField&>(*page->cateArray.at(0)[2]).stringValue(); };
        EXPECT_TRUE(pumpUntil([&] { return held && size() == shown; })) << feature << " shows " << size();
        held->done({});
        ASSERT_TRUE(pumpUntil([&] { return page->flow().look() == ScanFlow::Look::finished; }));
        window->close();
        window = nullptr;
    }
}

// A change of language while a scan runs leaves the page's texts as they are: what the scan's end
// sets comes in the new language, the title when the page is drawn again.
TEST_F(ScanPagesTest, ALanguageChangeDuringAScanLeavesThePageAsItIsUntilTheScanEnds) {
    ASSERT_NE(openFeature(largeAndOldFiles), nullptr);
    const auto page = totalPage();
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 4; }));
    std::optional<ScanReports> held;
    page->launcher = [&held](const FeatureInfo&, const std::string&, ScanReports reports, platform::DispatchQueue) {
        held = std::move(reports);
        return true;
    };
    page->scanAction();
    ASSERT_TRUE(pumpUntil([&] { return held.has_value(); }));
    const auto title = [&] { return page->titleLabel.lock()->stringValue(); };
    const auto button = [&] { return page->scanBtn.lock()->attributedTitle().string(); };
    const std::string english = title();
    SwitchLanguageService::changeLanguage("ja");
    drainMain();
    EXPECT_EQ(title(), english);
    EXPECT_EQ(button(), "Stop");
    held->done({});
    ASSERT_TRUE(pumpUntil([&] { return page->flow().look() == ScanFlow::Look::finished; }));
    EXPECT_EQ(page->scanPercent.lock()->stringValue(), SwitchLanguageService::getLocalString("Complete"));
    EXPECT_EQ(button(), SwitchLanguageService::getLocalString("View"));
    EXPECT_NE(button(), "View");
    EXPECT_EQ(title(), english);
    shoot("FinderPage-SwitchedDuringTheScan");
    page->viewWillAppear();
    EXPECT_EQ(title(), SwitchLanguageService::getLocalString(english));
    EXPECT_NE(title(), english);
    SwitchLanguageService::changeLanguage("en");
    drainMain();
}

}  // namespace
}  // namespace sweepora
