#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Alternate/Clean/VelmoraCleanConcisionScanViewController.h"
#include "App/Alternate/Clean/VelmoraCleanMainViewController.h"
#include "App/Alternate/Clean/VelmoraCleanScanViewController.h"
#include "App/Alternate/Shell/VelmoraMainTabViewController.h"
#include "App/Service/Scan/Service.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Text/ByteCount.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/MainBtnView.h"
#include "App/UI/Widgets/VelmoraBtnBackgroundView.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/ModalResponse.h"
#include "Platform/AppKit/OpenPanel.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/ViewSlide.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "tests/App/Alternate/Clean/CleanScreensFixture.h"

namespace sweepora {
namespace {

using Tabs = VelmoraMainTabViewController;
using Look = ScanFlow::Look;
constexpr int systemJunk = 0, iPhotoJunk = 1, trashBins = 5, largeAndOld = 6;

class CleanScreensTest : public test::CleanScreensFixture {
protected:
    static std::string title(const VelmoraScanScreen& screen, bool view) {
        const auto button = view ? std::static_pointer_cast<platform::Button>(screen.viewBtn.lock())
                                 : std::static_pointer_cast<platform::Button>(screen.scanBtn.lock());
        return button->attributedTitle().string();
    }
};

// Each feature gets its own scan screen, made at the first click with its feature, the module and
// itself as its window delegate; a later click, after going back, only selects it.
TEST_F(CleanScreensTest, TheCleanPageOpensOneScanScreenPerFeatureAndKeepsIt) {
    ASSERT_EQ(cleanPage->btnDict.size(), 8u);
    shoot("CleanPage");
    const auto junk = openFeature(systemJunk);
    ASSERT_TRUE(std::dynamic_pointer_cast<VelmoraCleanScanViewController>(junk));
    EXPECT_EQ(container->lastTransitionOptions(), platform::transitionSlideLeft);
    EXPECT_EQ(junk->windowDelegate(), junk);
    EXPECT_EQ(junk->modelInfo(), cleanPage->modelInfo[1]);
    EXPECT_EQ(junk->featureInfo()->finder, systemJunk);
    const auto photos = openFeature(iPhotoJunk);
    EXPECT_NE(photos, junk) << "the same scene, told apart by the feature's title";
    const auto trash = openFeature(trashBins);
    ASSERT_TRUE(std::dynamic_pointer_cast<VelmoraCleanConcisionScanViewController>(trash));
    const auto key = trash->featureInfo()->title + "VelmoraCleanConcisionScanViewController";
    const int row = Tabs::tabDictIndex().at(key);

    trash->backAction();
    drainMain();
    EXPECT_EQ(container->selectedTabViewItemIndex(), 1);
    EXPECT_EQ(container->lastTransitionOptions(), platform::transitionSlideRight);
    trash->featureInfo()->description = "kept";
    SwitchLanguageService::changeLanguage("ja");
    EXPECT_EQ(cleanPage->btnDict[trashBins]->attributedTitle().string(), "ゴミ箱") << "the shown page follows at once";
    EXPECT_EQ(openFeature(trashBins), trash) << "the registry key does not follow the language";
    EXPECT_EQ(trash->featureInfo()->description, "kept");
    EXPECT_EQ(Tabs::tabDictIndex().at(key), row);
    EXPECT_EQ(container->children().size(), 6u);
}

// A junk scan walks the fixture home, fills one tile per category and the View total, and hands the
// feature over to the result tab, whose window delegate is the scan screen.
TEST_F(CleanScreensTest, AJunkScanFillsItsTilesAndHandsItsFeatureToTheResultTab) {
    const auto screen = std::dynamic_pointer_cast<VelmoraCleanScanViewController>(openFeature(systemJunk));
    ASSERT_TRUE(screen);
    const auto categories = screen->featureInfo()->categoryInfo.size();
    ASSERT_GE(categories, 2u);
    EXPECT_EQ(screen->cateArray.size(), categories) << "a tile for every category before any scan";
    EXPECT_EQ(title(*screen, false), "Scan");
    EXPECT_EQ(title(*screen, true), "View");
    write(0, "cache/a.bin", 3000);
    write(1, "b.log", 2000);
    screen->scanAction();
    EXPECT_EQ(title(*screen, false), "Stop");
    EXPECT_FALSE(screen->scanPath.lock()->isHidden());
    ASSERT_TRUE(pumpUntil([&] { return screen->flow().look() == Look::finished; }));
    EXPECT_EQ(title(*screen, false), "Rescan");
    EXPECT_TRUE(screen->scanPath.lock()->isHidden());
    const auto& found = screen->featureInfo()->categoryInfo;
    EXPECT_EQ(found[0].details.size(), 1u);
    const auto sizeText = [&](int64_t i) {
        return dynamic_cast<platform::TextField&>(*screen->cateArray.at(i).back()).stringValue();
    };
    EXPECT_EQ(sizeText(0), ByteCount::fileText(found[0].size));
    EXPECT_EQ(sizeText(1), ByteCount::fileText(found[1].size));
    EXPECT_EQ(title(*screen, true), "View(" + ByteCount::fileText(screen->totalSize) + ")");
    EXPECT_EQ(screen->totalSize, found[0].size + found[1].size);
    shoot("JunkScan-Done");
    screen->setView();  // laid out again, as when the person comes back to it
    EXPECT_EQ(title(*screen, true), "View");
    EXPECT_EQ(sizeText(0), ByteCount::fileText(found[0].size)) << "the tiles keep the last scan's sizes";

    // No result screen yet: the screen stays.
    screen->cleanBtnAction();
    drainMain();
    EXPECT_EQ(shownChild(), screen);
    registerResultStandIn("VelmoraCleanDetailViewController");
    screen->cleanBtnAction();
    drainMain();
    const auto result = std::dynamic_pointer_cast<VelmoraCleanSuperViewController>(shownChild());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->windowDelegate(), screen);
    EXPECT_EQ(result->hostingFeature()->categoryInfo[0].details.size(), 1u);
    EXPECT_FALSE(result->featureInfo()) << "the result tab reads the scan screen's feature";
    const auto children = container->children().size();
    screen->cleanBtnAction();
    drainMain();
    EXPECT_EQ(container->children().size(), children);
    EXPECT_EQ(shownChild(), result);
}

// While the scan runs: the ring turns in sight, the path line is cut to 40 units, the percent is
// the scan's share, and each finished category shows its bytes and adds them to View's total.
TEST_F(CleanScreensTest, TheScanningLook) {
    const auto screen = std::dynamic_pointer_cast<VelmoraCleanScanViewController>(openFeature(systemJunk));
    ASSERT_TRUE(screen);
    std::optional<ScanReports> held;
    screen->launcher = holdingLauncher(held);
    screen->scanAction();
    ASSERT_TRUE(pumpUntil([&] { return held.has_value(); }));
    held->progress("/home/someone/.cache/a-rather-long-folder-name/file.bin", 0);
    held->showPercent(0.5f);
    held->singleDone(0, 4096);
    ASSERT_TRUE(pumpUntil([&] {
        return screen->rotationView.lock()->alphaValue() >= 1 && !screen->scanPercent.lock()->stringValue().empty();
    })) << screen->rotationView.lock()->alphaValue()
        << " [" << screen->scanPercent.lock()->stringValue() << "]";
    EXPECT_TRUE(screen->ring().turning());
    EXPECT_EQ(screen->scanPath.lock()->stringValue(), "/home/someone/.cache/a-rather-long-folde...");
    EXPECT_EQ(screen->scanPercent.lock()->stringValue(), "Scan 45%");
    EXPECT_EQ(title(*screen, false), "Stop");
    EXPECT_EQ(title(*screen, true), "View(" + ByteCount::fileText(4096) + ")");
    shoot("JunkScan-Scanning", false);
    EXPECT_EQ(dynamic_cast<platform::TextField&>(*screen->cateArray.at(0).back()).stringValue(), ByteCount::fileText(4096))
        << "laid out again during the scan, the tile keeps what the scan reported";
    Service::ScanStatus::set(systemJunk, Service::ScanState::end);
    held->done({});
    ASSERT_TRUE(pumpUntil([&] { return screen->flow().look() == Look::finished; }));
    EXPECT_FALSE(screen->ring().turning());
    EXPECT_EQ(title(*screen, false), "Rescan");
}

// The single-feature screen: View counts the categories' bytes from nought before any scan and shows
// the total the finder hands over with its results; the folder choice is offered to the duplicate
// finder, also while its scan runs, under the feature's own description; the path line is 30 units.
TEST_F(CleanScreensTest, TheSingleFeatureScreenShowsTheTotalItIsHanded) {
    const auto trash = std::dynamic_pointer_cast<VelmoraCleanConcisionScanViewController>(openFeature(trashBins));
    ASSERT_TRUE(trash);
    EXPECT_TRUE(trash->selectPathBtn.lock()->isHidden());
    const auto duplicates = std::dynamic_pointer_cast<VelmoraCleanConcisionScanViewController>(openFeature(7));
    ASSERT_TRUE(duplicates);
    std::optional<ScanReports> held;
    duplicates->launcher = holdingLauncher(held);
    EXPECT_FALSE(duplicates->selectPathBtn.lock()->isHidden());
    EXPECT_EQ(title(*duplicates, true), "View(" + ByteCount::fileText(0) + ")");
    EXPECT_EQ(duplicates->descLabel.lock()->stringValue(),
              AlternateStyling::displayText(duplicates->featureInfo()->description));
    duplicates->scanAction();
    ASSERT_TRUE(pumpUntil([&] { return held.has_value(); }));
    EXPECT_FALSE(duplicates->selectPathBtn.lock()->isHidden());
    EXPECT_EQ(title(*duplicates, true), "View(" + ByteCount::fileText(0) + ")");
    held->progress(std::string(31, 'p'), 0);
    held->singleDone(0, 700);
    ASSERT_TRUE(pumpUntil([&] { return !duplicates->scanPath.lock()->stringValue().empty(); }));
    EXPECT_EQ(duplicates->scanPath.lock()->stringValue(), std::string(30, 'p') + "...");
    FeatureInfo found = *duplicates->featureInfo();
    found.description = "found";
    // One group, listed in "All", in its kind's category and in "File".
    ASSERT_GE(found.categoryInfo.size(), 3u);
    const auto group = DetailInfo::make({.size = 123456});
    for (std::size_t i = 0; i < 3; ++i) {
        found.categoryInfo[i].details = {group};
        found.categoryInfo[i].size = 123456;
    }
    Service::ScanStatus::set(7, Service::ScanState::end);
    held->done({{}, found, 123456});
    ASSERT_TRUE(pumpUntil([&] { return duplicates->flow().look() == Look::finished; }));
    EXPECT_EQ(title(*duplicates, true), "View(" + ByteCount::fileText(123456) + ")");
    duplicates->setView();  // laid out again, as after Back or a language change
    EXPECT_EQ(title(*duplicates, true), "View(" + ByteCount::fileText(123456) + ")");
    EXPECT_EQ(duplicates->featureInfo()->description, "found") << "the finder's feature replaces the screen's";
    EXPECT_FALSE(duplicates->selectPathBtn.lock()->isHidden());

    // Its folder button opens the panel in the application's working folder.
    std::optional<std::string> opensAt;
    platform::ModalHost::shared().setHandler([&](const platform::ModalHost::Request& request) {
        if (request.panel && request.panel->directoryURL) opensAt = request.panel->directoryURL->path();
        return std::optional(platform::ModalHost::Answer{platform::modalResponseCancel, {}, {}, {}, {}});
    });
    duplicates->selectPathBtn.lock()->performClick();
    drainMain();
    platform::ModalHost::shared().setHandler(nullptr);
    EXPECT_EQ(opensAt, std::filesystem::current_path().string());
}

// View while the scan runs stops it, keeps the button off until the scanner has ended (heard from
// the scan-state table), then opens the results with what was found.
TEST_F(CleanScreensTest, ViewDuringAScanStopsItAndOpensTheResultsOnceItHasEnded) {
    registerResultStandIn("VelmoraCleanLargeAndOldFileDetailViewController");
    const auto screen = openFeature(largeAndOld);
    ASSERT_TRUE(screen);
    // A held scanner: a real one over a small folder can end before View is pressed.
    std::optional<ScanReports> held;
    screen->launcher = holdingLauncher(held);
    screen->scanAction();
    ASSERT_TRUE(pumpUntil([&] { return held.has_value(); }));
    screen->cleanBtnAction();
    EXPECT_EQ(Service::ScanStatus::value(largeAndOld), static_cast<int>(Service::ScanState::suspend));
    drainMain();
    EXPECT_FALSE(screen->viewBtn.lock()->isEnabled());
    EXPECT_EQ(shownChild(), screen) << "not before the scanner has ended";
    Service::ScanStatus::set(largeAndOld, Service::ScanState::end);
    held->done({});
    ASSERT_TRUE(pumpUntil([&] { return shownChild() != screen; }));
    EXPECT_EQ(screen->flow().look(), Look::finished);
    EXPECT_TRUE(screen->viewBtn.lock()->isEnabled());
    EXPECT_TRUE(std::dynamic_pointer_cast<VelmoraCleanSuperViewController>(shownChild()));
}

// The tiles stand in one row about the panel's middle (C), 110 points apart, two of them wider; a
// size reported again takes the tile title's look.
TEST_F(CleanScreensTest, TilesArePlacedInARowAndUpdatedInPlace) {
    const auto screen = std::dynamic_pointer_cast<VelmoraCleanScanViewController>(openFeature(systemJunk));
    ASSERT_TRUE(screen);
    const double c = screen->categoryCustomView.lock()->bounds().width() / 2;
    const std::vector<std::vector<double>> edges{
        {-50}, {-155, 53}, {-155, -45, 65}, {-210, -100, 10, 120}, {-265, -155, -45, 65, 175}};
    for (const auto& row : edges)
        for (std::size_t i = 0; i < row.size(); ++i)
            EXPECT_DOUBLE_EQ(screen->calculateFrame(static_cast<int64_t>(i), static_cast<int64_t>(row.size())) - c, row[i])
                << row.size() << " tiles, tile " << i;
    const auto panel = screen->categoryCustomView.lock();
    const auto views = panel->subviews().size();
    screen->singleDone(1, 5000);
    screen->singleDone(99, 5);  // a category the feature does not have
    screen->singleDone(-1, 5);
    EXPECT_EQ(panel->subviews().size(), views);
    auto& size = dynamic_cast<platform::TextField&>(*screen->cateArray.at(1).back());
    EXPECT_EQ(size.stringValue(), ByteCount::fileText(5000));
    const auto titleLook = UIInfo::textColor(UIInfo::nsMyUI("scanning_category_font"));
    ASSERT_NE(titleLook, UIInfo::textColor(UIInfo::nsMyUI("scanning_category_size_font")));
    EXPECT_EQ(size.attributedStringValue().attributes(0).foregroundColor, titleLook);
}

// A Japanese tile title of two lines breaks where its halves balance, not where the first line runs
// out ("キャッシュファ / イル"); one that fits stays on one line.
TEST_F(CleanScreensTest, ATwoLineTileTitleBreaksWhereItsHalvesBalance) {
    SwitchLanguageService::changeLanguage("ja");
    const auto screen = std::dynamic_pointer_cast<VelmoraCleanScanViewController>(openFeature(systemJunk));
    ASSERT_TRUE(screen);
    const auto lines = [&](std::size_t tile) {
        screen->singleDone(static_cast<int64_t>(tile), 1);
        std::vector<std::string> shown;
        for (const auto& line : dynamic_cast<platform::TextField&>(*screen->cateArray.at(tile).at(1)).lines())
            shown.push_back(line.string());
        return shown;
    };
    EXPECT_EQ(lines(0), (std::vector<std::string>{"キャッシュ", "ファイル"}));
    EXPECT_EQ(lines(1), std::vector<std::string>{"ログファイル"});
}

// The turning ring fades in quickly when a scan starts and out slowly when it ends, by steps of 0.1
// that stop at the first one past the bound (ten steps from 0 fall short of 1 by a rounding); a scan
// that ends during the fade-in still leaves the ring out of sight.
TEST_F(CleanScreensTest, TheRingTurnsAndFadesWithTheScan) {
    const auto screen = openFeature(systemJunk);
    ASSERT_TRUE(screen);
    const auto ring = screen->rotationView.lock();
    auto& animator = screen->ring();
    EXPECT_EQ(ring->alphaValue(), 0);
    animator.startAnimation();
    EXPECT_TRUE(animator.turning());
    ASSERT_TRUE(pumpUntil([&] { return !animator.fadingIn(); }));
    EXPECT_DOUBLE_EQ(ring->alphaValue(), 1.1);
    animator.stopAnimation();
    EXPECT_FALSE(animator.turning());
    ASSERT_TRUE(pumpUntil([&] { return !animator.fadingOut(); }));
    EXPECT_LE(ring->alphaValue(), 0);
    EXPECT_GT(ring->alphaValue(), -0.1);

    animator.startAnimation();
    ASSERT_TRUE(pumpUntil([&] { return ring->alphaValue() > 0; }));
    animator.stopAnimation();
    EXPECT_FALSE(animator.fadingIn());
    ASSERT_TRUE(pumpUntil([&] { return !animator.fadingOut(); }));
    platform::DispatchQueue::pumpMainUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_LE(ring->alphaValue(), 0);
}

// The backdrop's shadow: light and wide under the pointer, dark and tight otherwise.
TEST_F(CleanScreensTest, TheButtonBackdropsShadowFollowsThePointer) {
    auto backdrop = std::make_shared<VelmoraBtnBackgroundView>(platform::Rect{0, 0, 100, 60});
    const platform::Event event{};
    backdrop->mouseEntered(event);
    EXPECT_EQ(backdrop->layer()->shadowPath()->controlPointBounds(), (platform::Rect{6, 6, 88, 48}));
    EXPECT_FLOAT_EQ(backdrop->layer()->shadowOpacity(), 0.2f);
    backdrop->mouseExited(event);
    EXPECT_EQ(backdrop->layer()->shadowPath()->controlPointBounds(), (platform::Rect{8, 8, 84, 44}));
    EXPECT_FLOAT_EQ(backdrop->layer()->shadowOpacity(), 1.0f);
    EXPECT_EQ(backdrop->layer()->shadowColor(), platform::Color::black());
}

}  // namespace
}  // namespace sweepora
