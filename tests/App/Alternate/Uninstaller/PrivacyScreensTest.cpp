#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "App/Alternate/Uninstaller/Lists/VelmoraPrivacyLists.h"
#include "App/Alternate/Uninstaller/VelmoraPrivacyDetailViewController.h"
#include "App/Alternate/Uninstaller/VelmoraUninstallerOverViewController.h"
#include "App/Model/SettingInfo.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/Event.h"
#include "Platform/AppKit/EventSimulator.h"
#include "Platform/AppKit/OutlineView.h"
#include "Platform/AppKit/ProgressIndicator.h"
#include "Platform/AppKit/SearchField.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"
#include "tests/App/Alternate/Uninstaller/ToolkitScreensFixture.h"
#include "App/Service/Privacy/TraceRecord.h"
#include "tests/App/Service/Privacy/Support/BrowserFixtures.h"

namespace sweepora {
namespace {

// A Chromium and a Firefox profile of fixture traces in the redirected home, scanned from the
// toolkit page's privacy button, and the result screen its View opened.
class AlternatePrivacyTest : public test::ToolkitScreensFixture {
protected:
    void SetUp() override {
        downloaded = ui.root() + "/report.pdf";
        platform::FileManager::writeAtomically(downloaded, "0123456789");
        privacytest::fillChromium(privacytest::makeChromiumProfile(), downloaded);
        privacytest::fillFirefox(privacytest::makeFirefoxProfile(), "/nowhere");
        page = openFeature(2);
        ASSERT_NE(page, nullptr);
        result = std::dynamic_pointer_cast<VelmoraPrivacyDetailViewController>(scanAndView(*page));
        ASSERT_NE(result, nullptr);
        outline = result->detailOutlineView.lock();
    }

    std::string profile() const { return platform::Locations::chromiumData() + "/Default"; }
    DetailInfoPtr kind(const std::string& title) const {
        for (const auto& node : result->detailOutlineDD->filterDetails_)
            if (node->title == title) return node;
        return nullptr;
    }
    // The row that shows `node`.
    std::shared_ptr<VelmoraPrivacyDetailDetailCellView> cellOf(const DetailInfoPtr& node) {
        for (int row = 0; row < outline->numberOfRows(); ++row) {
            const auto item = outline->itemAtRow(row);
            if (item.get() == node.get())
                return std::dynamic_pointer_cast<VelmoraPrivacyDetailDetailCellView>(outline->viewAt(0, row, true));
            for (const auto& child : static_cast<DetailInfo*>(item.get())->children)
                if (child.get() == node.get()) outline->expandItem(item);
        }
        return nullptr;
    }
    std::shared_ptr<VelmoraPrivacyTextField> titleOf(const DetailInfoPtr& node) {
        const auto cell = cellOf(node);
        return cell ? cell->titleTextField.lock() : nullptr;
    }

    std::string downloaded;
    std::shared_ptr<VelmoraUninstallerOverViewController> page;
    std::shared_ptr<VelmoraPrivacyDetailViewController> result;
    std::shared_ptr<platform::OutlineView> outline;
};

// The browsers on the left, their trace kinds translated and the records as stored on the right; a
// ticked kind is cleaned from the real profile on a worker while the screen keeps showing the tree
// with its controls off, and the tree loses the records only once the clean has ended.
TEST_F(AlternatePrivacyTest, ScanViewTickCleanAndBack) {
    EXPECT_EQ(page->featureInfo()->finder, 10);
    ASSERT_EQ(result->categoryTableDD->filterCategories.size(), 2u);
    EXPECT_EQ(result->categoryTableDD->filterCategories[0].title, "Chromium");
    EXPECT_EQ(result->categoryTableDD->heightOfRow(*result->categoryTableView.lock(), 0), 44);
    const auto cookies = kind("Cookies");
    const auto visits = kind("Visit History");
    ASSERT_TRUE(cookies && visits && !visits->children.empty());

    SwitchLanguageService::changeLanguage("ja");
    drainMain();
    const std::string kindTitle = SwitchLanguageService::getLocalString(SettingInfo::valueOf("Visit History"));
    ASSERT_NE(kindTitle, "Visit History");
    EXPECT_EQ(titleOf(visits)->stringValue(), kindTitle);
    EXPECT_EQ(titleOf(visits->children.at(0))->stringValue(), visits->children.at(0)->title);
    SwitchLanguageService::changeLanguage("en");
    drainMain();

    auto box = CheckBtn::box({0, 0, 18, 18});
    box->setState(1);
    result->rightDetailClickAction(*box, *cookies, nullptr);
    const auto cookiesBefore = cookies->children.size();
    const auto visitsBefore = privacytest::count(profile() + "/History", "visits");
    shoot("Privacy-Result", [&] { result->SwitchLanguage(); });

    answer = 0;
    platform::EventSimulator::click(*result->cleanBtn.lock());
    ASSERT_TRUE(result->session().isBusy());
    EXPECT_FALSE(result->cleanBtn.lock()->isEnabled());
    EXPECT_FALSE(result->leftCategoryBtn.lock()->isEnabled());
    EXPECT_EQ(kind("Cookies")->children.size(), cookiesBefore) << "the shown tree is not the one being cleaned";
    ASSERT_TRUE(pumpUntil([&] { return !result->session().isBusy(); }));
    EXPECT_EQ(privacytest::count(profile() + "/Cookies", "cookies"), 0);
    EXPECT_EQ(privacytest::count(profile() + "/History", "visits"), visitsBefore);
    EXPECT_TRUE(kind("Cookies")->children.empty());
    EXPECT_EQ(kind("Cookies")->state, 1) << "an emptied kind stays ticked";
    EXPECT_TRUE(result->cleanBtn.lock()->isEnabled());
    EXPECT_TRUE(result->cleanProgressIndicator.lock()->isHidden());
    const auto cleaned = result->cleanSizeTextField.lock();
    EXPECT_THAT(cleaned->stringValue(), testing::MatchesRegex("Cleaned[^ ].*")) << "no space before the bytes";
    EXPECT_TRUE(cleaned->isHidden());

    result->backAction();
    drainMain();
    EXPECT_EQ(shownChild(), page);
}

// A clean that finds no record (the feature went away under the screen) ends at once: the bar is
// hidden again, the controls come back and no trace is touched.
TEST_F(AlternatePrivacyTest, ACleanWithoutARecordEndsWithTheBarHidden) {
    auto box = CheckBtn::box({0, 0, 18, 18});
    box->setState(1);
    result->rightDetailClickAction(*box, *kind("Cookies"), nullptr);
    const auto cookies = privacytest::count(profile() + "/Cookies", "cookies");
    page->featureInfo().reset();
    answer = 0;
    platform::EventSimulator::click(*result->cleanBtn.lock());
    ASSERT_TRUE(pumpUntil([&] { return !result->session().isBusy(); }));
    EXPECT_TRUE(result->cleanProgressIndicator.lock()->isHidden());
    EXPECT_TRUE(result->cleanBtn.lock()->isEnabled());
    EXPECT_EQ(privacytest::count(profile() + "/Cookies", "cookies"), cookies);
}

// A search keeps the browsers that hold the kind searched for, with that kind only; one that leaves
// no browser leaves no row chosen and the outline empty.
TEST_F(AlternatePrivacyTest, ASearchFindsTraceKindsAcrossBrowsers) {
    const auto search = result->searchField.lock();
    search->setStringValue("cookies");
    result->searchKeyAction();
    ASSERT_EQ(result->categoryTableDD->filterCategories.size(), 2u);
    for (const auto& browser : result->categoryTableDD->filterCategories) {
        ASSERT_EQ(browser.details.size(), 1u) << browser.title;
        EXPECT_EQ(browser.details[0]->title, "Cookies");
    }
    search->setStringValue("no such trace");
    result->searchKeyAction();
    EXPECT_TRUE(result->categoryTableDD->filterCategories.empty());
    EXPECT_EQ(result->currentCategoryIndex(), -1);
    EXPECT_EQ(outline->numberOfRows(), 0);
}

// A record's title opens only an http or https address and reveals only a file that exists when it
// is clicked; nothing else a browser stored is handed on.
TEST_F(AlternatePrivacyTest, TitlesOpenOnlyWebAddressesAndRevealOnlyFilesThatExist) {
    const platform::Event click{};
    const auto search = titleOf(kind("Search History")->children.at(0));
    ASSERT_TRUE(search);
    search->mouseDown(click);
    const auto file = titleOf(kind("Downloaded Files")->children.at(0));
    ASSERT_TRUE(file);
    file->mouseDown(click);
    EXPECT_THAT(shown, ::testing::ElementsAre("open https://a.test/", "reveal " + downloaded));

    shown.clear();
    platform::FileManager::removeItem(downloaded);
    file->mouseDown(click);
    const auto visit = kind("Visit History")->children.at(0);
    visit->url = NodeURL(*platform::URL::fromString("javascript:alert(1)"));
    outline->reloadData();
    titleOf(visit)->mouseDown(click);
    const auto cookie = titleOf(kind("Cookies")->children.at(0));
    EXPECT_FALSE(cookie->path.has_value());
    cookie->mouseDown(click);
    EXPECT_TRUE(shown.empty()) << ::testing::PrintToString(shown);
    EXPECT_TRUE(asked.empty()) << "nothing was tried, so nothing failed";
}

// Each kind of a browser that runs says so where its size stands, judged when the row is drawn.
// Downloaded files are the person's own: after a clean that kept one (changed since the scan), a new
// scan in the same window ticks none of the traces it lists.
TEST_F(AlternatePrivacyTest, ARescanAfterACleanThatKeptADownloadedFileTicksNone) {
    const auto files = kind("Downloaded Files");
    ASSERT_TRUE(files && !files->children.empty());
    auto box = CheckBtn::box({0, 0, 18, 18});
    box->setState(1);
    result->rightDetailClickAction(*box, *files, nullptr);
    ASSERT_EQ(files->state, 1);
    platform::FileManager::writeAtomically(downloaded, "changed since the scan");
    answer = 0;
    ASSERT_TRUE(cleanAndWait(*result));
    EXPECT_EQ(platform::FileManager::contentsOfFile(downloaded), "changed since the scan");
    result->backAction();
    drainMain();
    result = std::dynamic_pointer_cast<VelmoraPrivacyDetailViewController>(scanAndView(*page));
    ASSERT_NE(result, nullptr);
    for (const auto& browser : page->featureInfo()->categoryInfo)
        for (const auto& node : browser.details) {
            EXPECT_EQ(node->state, 0) << browser.title << ": " << node->title;
            for (const auto& record : node->children)
                EXPECT_EQ(record->state, 0) << browser.title << ": " << record->title;
        }
}

TEST_F(AlternatePrivacyTest, EachKindOfARunningBrowserSaysSo) {
    auto sizeOf = [&](const char* title) { return cellOf(kind(title))->sizeTextField.lock()->stringValue(); };
    const std::string cookies = sizeOf("Cookies");
    {
        privacytest::RunningBrowser browser(privacytest::RunningBrowser::Lock::chromiumSingleton,
                                            platform::Locations::chromiumData());
        outline->reloadData();
        for (const char* title : {"Visit History", "Cookies", "Login History", "HTML5 Local Storage"})
            EXPECT_EQ(sizeOf(title), "The browser is running") << title;
        EXPECT_NE(sizeOf("Downloaded Files"), "The browser is running") << "the user's own files";
        // As a scan notes the list of those files when the running browser holds its History.
        TraceKind::of(kind("Downloaded Files"))
            ->addProblem({"Default/History", DatabaseProblem::Locked, TraceKind::of(kind("Cookies"))->locks().at(0)});
        outline->reloadData();
        EXPECT_EQ(sizeOf("Downloaded Files"), "The browser is running") << "as the standard skin says it";
    }
    outline->reloadData();
    EXPECT_EQ(sizeOf("Cookies"), cookies);
    EXPECT_EQ(sizeOf("Downloaded Files"), "Running during the scan") << "the browser has quit";
}

}  // namespace
}  // namespace sweepora
