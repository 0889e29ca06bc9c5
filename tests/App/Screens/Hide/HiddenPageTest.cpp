#include <gtest/gtest.h>

#include <filesystem>

#include "App/Screens/Hide/HiddenHideViewController.h"
#include "App/Screens/Hide/HideDetailOutlineViewCell.h"
#include "App/Screens/Hide/HideLabelViewController.h"
#include "App/Service/Hide/HideService.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/System/SealedFiles.h"
#include "tests/App/Screens/Hide/HideScreensFixture.h"

namespace sweepora {
namespace {

namespace fs = std::filesystem;

class HiddenPage : public test::HideScreensFixture {
protected:
    HiddenPage() {
        HideService::setPassword("page passcode");
        page = std::make_shared<HiddenHideViewController>();
        page->setCurrentKind(HideKind::Hide);
        window = windowFor(page);
        page->viewWillAppear();
    }

    void add(const std::string& path) {
        page->processURL({platform::URL::fileURLWithPath(path)});
        page->hideAction();
    }

    std::shared_ptr<HideDetailOutlineViewCell> row(int index) {
        return std::dynamic_pointer_cast<HideDetailOutlineViewCell>(page->detailOutlineView->viewAt(0, index, true));
    }

    std::shared_ptr<HiddenHideViewController> page;
    std::shared_ptr<platform::Window> window;
};

TEST_F(HiddenPage, TheFirstVisitMakesTheListAndShowsThreeEmptyTypes) {
    EXPECT_TRUE(HideService::hadHidePlist());
    ASSERT_EQ(page->typeDD->rows().size(), 3u);
    EXPECT_EQ(page->currentCategoryIndex, 0);
    EXPECT_EQ(page->detailOutlineView->numberOfRows(), 0);
    EXPECT_EQ(page->featureTextField->stringValue(), "Hide");
}

TEST_F(HiddenPage, ALanguageChangeWhileShownRelabelsThePage) {
    SwitchLanguageService::changeLanguage("de");
    EXPECT_EQ(page->featureTextField->stringValue(), "Verbergen");
    EXPECT_EQ(page->typeDD->rows().size(), 3u);
    SwitchLanguageService::changeLanguage("en");
    EXPECT_EQ(page->featureTextField->stringValue(), "Hide");
}

TEST_F(HiddenPage, ADroppedFileIsHiddenListedShownAndReset) {
    const auto file = userFile("notes.txt", "my notes");
    add(file);
    EXPECT_TRUE(alerts().empty());
    EXPECT_FALSE(fs::exists(file));
    ASSERT_EQ(page->detailOutlineView->numberOfRows(), 1);
    auto cell = row(0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->titleTextField->stringValue(), "notes");
    EXPECT_EQ(cell->watchPathBtn->state(), platform::stateOn);

    cell->watchPathBtn->setState(platform::stateOff);
    cell->watchPathAction(*cell->watchPathBtn);
    EXPECT_TRUE(alerts().empty());
    EXPECT_TRUE(fs::exists(file)) << "shown in clear";
    cell = row(0);
    cell->watchPathBtn->setState(platform::stateOn);
    cell->watchPathAction(*cell->watchPathBtn);
    EXPECT_FALSE(fs::exists(file)) << "hidden again";

    page->currentEntries()[0]->state = 1;
    page->cleanAction();
    EXPECT_TRUE(alerts().empty());
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(page->detailOutlineView->numberOfRows(), 0);
}

TEST_F(HiddenPage, AFailedShowIsReportedAndTheSwitchGoesBack) {
    const auto file = userFile("photo.jpg", "pixels");
    add(file);
    const auto stored = page->currentEntries()[0]->encryptPath;
    fs::resize_file(stored, fs::file_size(stored) - 1);  // cut: no longer opens
    auto cell = row(0);
    cell->watchPathBtn->setState(platform::stateOff);
    cell->watchPathAction(*cell->watchPathBtn);
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(cell->watchPathBtn->state(), platform::stateOn);
    EXPECT_TRUE(page->currentEntries()[0]->showOrHide);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(HiddenPage, FoldersAreRefusedAndASearchFiltersACopy) {
    const auto folder = platform::Locations::home() + "/Documents/folder";
    fs::create_directories(folder);
    page->processURL({platform::URL::fileURLWithPath(folder)});
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_FALSE(page->currentSelectURL);

    add(userFile("alpha.txt", "a"));
    add(userFile("beta.txt", "b"));
    ASSERT_EQ(page->detailOutlineView->numberOfRows(), 2);
    page->searchField->setStringValue("ALP");
    page->searchAction();
    EXPECT_EQ(page->detailOutlineView->numberOfRows(), 1);
    EXPECT_EQ(page->hiddenService->infos.size(), 2u) << "the model's lists are untouched";
    EXPECT_EQ(page->hiddenService->typeInfos[0]->hideInfo.size(), 2u);
    page->searchField->setStringValue("");
    page->searchAction();
    EXPECT_EQ(page->detailOutlineView->numberOfRows(), 2);
}

TEST_F(HiddenPage, TheLabelSheetAddsALabelAndRefusesTheSameOne) {
    auto sheet = std::make_shared<HideLabelViewController>();
    sheet->hideServie = page->hiddenService;
    windowFor(sheet);
    sheet->viewWillAppear();
    sheet->labelTextField->setStringValue("Travel");
    sheet->addAction();
    ASSERT_EQ(page->hiddenService->labelInfos.size(), 1u);
    EXPECT_EQ(sheet->labelTableView->numberOfRows(), 1);
    sheet->addAction();
    EXPECT_EQ(sheet->titleTextField->stringValue(), "Add Fail!had same the hide label on plist");
}

TEST_F(HiddenPage, APreviewIsAClearCopyThatGoesWithThePanel) {
    add(userFile("preview.txt", "look at me"));
    auto cell = row(0);
    cell->titleTextField->mouseDown(platform::Event{});
    ASSERT_TRUE(cell->titleTextField->tempPath);
    const auto preview = *cell->titleTextField->tempPath;
    std::ifstream in(preview);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "look at me");
    EXPECT_TRUE(platform::PreviewPanel::shared().isVisible());
    platform::PreviewPanel::shared().orderOut();
    EXPECT_FALSE(fs::exists(preview));
    EXPECT_FALSE(cell->titleTextField->tempPath);
}

}  // namespace
}  // namespace sweepora
