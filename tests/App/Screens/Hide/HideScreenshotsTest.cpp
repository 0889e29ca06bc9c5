/*
 * Renders the hide pages to PNG files in HIDE_SHOTS_DIR, once light and once dark. A picture
 * passes when it is written, holds more than 1000 bytes and differs from the one in the other
 * look; what it shows is not compared with anything. The single test goes from page to page and
 * later pictures use earlier steps: the files hidden on the page stay for its second picture, and
 * its service is then lent to the label sheet.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "App/Screens/Hide/HiddenHideViewController.h"
#include "App/Screens/Hide/HiddenOverViewViewController.h"
#include "App/Screens/Hide/HideAddLabelViewController.h"
#include "App/Screens/Hide/HideSetPasscodeViewController.h"
#include "App/Service/Hide/HideService.h"
#include "App/UI/Style/UIInfo.h"
#include "Platform/AppKit/Qt/Screenshot.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "tests/App/Screens/Hide/HideScreensFixture.h"

namespace sweepora {
namespace {

class HideScreenshots : public test::HideScreensFixture {
protected:
    // Waits for the answers of the steps the page asked for.
    static void settle(const HiddenItemsPage& page) {
        // The page works in the background, so the main queue is pumped until it is idle. After 30
        // seconds the expectation fails, but the test carries on.
        EXPECT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return !page.items.busy(); }, std::chrono::seconds(30)));
    }
    // Writes the window in both looks; the two pictures must differ.
    void shoot(platform::Window& window, const std::shared_ptr<platform::ViewController>& page, const std::string& name,
               const std::function<void()>& prepare = {}) {
        std::filesystem::create_directories(HIDE_SHOTS_DIR);
        // Empty for the light pass, which therefore always counts as different; the real
        // comparison happens in the dark pass.
        std::string previous;
        for (const auto& [look, appearance] : std::vector<std::pair<std::string, platform::Appearance>>{
                 {"Light", platform::Appearance::aqua()}, {"Dark", platform::Appearance::darkAqua()}}) {
            // The window's appearance and the colour model both change before viewWillAppear, so
            // the page meets the new look when it prepares itself.
            window.setAppearance(appearance);
            UIInfo::setColorModel(UIInfo::colorModelFor(appearance));
            page->viewWillAppear();
            // Only hidden items pages have steps to wait for; for other pages the cast gives null
            // and the wait is skipped.
            if (const auto items = std::dynamic_pointer_cast<HiddenItemsPage>(page)) settle(*items);
            // Runs once per look, after the page has loaded, so that loading cannot undo its
            // changes. A prepare step must therefore stand being repeated on the same page.
            if (prepare) prepare();
            platform::QtBackend::processEvents();
            const auto path = std::string(HIDE_SHOTS_DIR) + "/Hide-" + name + "-" + look + ".png";
            // A failed assertion leaves only this function: the remaining look is skipped, while
            // the calling test goes on to its next picture.
            ASSERT_TRUE(platform::renderWindowToPNG(window, path)) << path;
            std::ifstream file(path, std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(file), {}};
            EXPECT_GT(bytes.size(), 1000u) << path;
            EXPECT_TRUE(bytes != previous) << "the looks differ: " << path;
            previous = bytes;
        }
    }
};

TEST_F(HideScreenshots, PasscodeOverviewHiddenItemsAndLabelSheet) {
    auto passcode = std::make_shared<HideSetPasscodeViewController>();
    auto passcodeWindow = windowFor(passcode);
    shoot(*passcodeWindow, passcode, "Passcode", [&] { passcode->fisrtEnterSercurePasscodeLabel->setStringValue("secret"); });

    auto overview = std::make_shared<HiddenOverViewViewController>();
    shoot(*windowFor(overview), overview, "Overview");

    HideService::setPassword("screenshots");
    auto page = std::make_shared<HiddenHideViewController>();
    auto pageWindow = windowFor(page);
    page->viewWillAppear();
    for (const auto* name : {"Tax return 2025.pdf", "Passport scan.png", "Bank letters.txt"}) {
        // One file at a time: each hide step is waited for before the next file is handed over, so
        // all three are listed when the picture is taken.
        page->processURL({platform::URL::fileURLWithPath(userFile(name, std::string(2048, 'x')))});
        page->hideAction();
        settle(*page);
    }
    // Long enough for the drop area to shorten it in the middle.
    const auto waiting = userFile("Clients/Northwind Traders/Contracts/2026/Second quarter/Contract draft.docx", "draft");
    shoot(*pageWindow, page, "HiddenItems", [&] {
        // Ticks the second row straight in the model, which needs at least two entries. Nothing
        // redraws by itself after that, so the outline, the size and the status are refreshed by
        // hand.
        page->currentEntries()[1]->state = 1;
        page->detailOutlineView->reloadData();
        page->checkSize();
        page->updateStatus();
        // This file is handed over but not hidden, so the page is pictured with a file still
        // waiting.
        page->processURL({platform::URL::fileURLWithPath(waiting)});
    });

    // As the page slides away: covered.
    shoot(*pageWindow, page, "HiddenItemsCovered", [&] { page->viewWillDisappear(); });

    ASSERT_TRUE(HideService::addLabelToHideLabel(page->hiddenService->plistDictonary, "Family").ok);
    ASSERT_TRUE(HideService::addLabelToHideLabel(page->hiddenService->plistDictonary, "Work").ok);
    // The labels were added through the dictionary, so the service reads its data again before the
    // sheet borrows it.
    page->hiddenService->reloadData();
    auto sheet = std::make_shared<HideAddLabelViewController>();
    // Set before windowFor, which loads the sheet's view and shows it.
    sheet->hideServie = page->hiddenService;
    auto sheetWindow = windowFor(sheet);
    shoot(*sheetWindow, sheet, "LabelSheet", [&] { sheet->labelTextField->setStringValue("Travel"); });
}

}  // namespace
}  // namespace sweepora
