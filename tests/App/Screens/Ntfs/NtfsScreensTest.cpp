#include <gtest/gtest.h>

#include "Shared/Messages/XPCServiceProtocol.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>

#include "App/Screens/Clean/Flow/CleanTexts.h"
#include "App/Screens/Ntfs/NtfsScenes.h"
#include "App/Screens/Ntfs/USBDetailViewController.h"
#include "App/Screens/Ntfs/USBGuideViewController.h"
#include "App/Screens/Ntfs/USBOverViewViewController.h"
#include "App/Screens/Ntfs/USBViewController.h"
#include "App/Screens/Ntfs/USBWindows.h"
#include "App/Service/Ntfs/USBServices.h"
#include "App/Service/Ntfs/VolumeEject.h"
#include "App/Shell/Base/SceneLoader.h"
#include "App/Shell/FeatureWindow/ToolKitBottomViewTabViewController.h"
#include "App/Shell/MainWindow/BottomProToolKitMainController.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/PopUpButton.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Qt/Screenshot.h"
#include "Platform/AppKit/SearchField.h"
#include "Platform/AppKit/TableCellView.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Window.h"
#include "Platform/AppKit/WindowController.h"
#include "Platform/AppKit/Workspace.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/URL.h"
#include "Shared/Messages/XPCServiceProtocol.h"
#include "tests/App/Screens/Clean/Gui/CleanWindowFixture.h"
#include "tests/App/UI/Support/HeldIcon.h"
#include "tests/App/UI/Support/WindowEdges.h"

namespace sweepora {
namespace {

constexpr int ntfsTag = 11;

// What the page's writer sent to the helper, and the receiver of the copy's answer.
struct Sent {
    Folders folders;
    std::int64_t type = 0;
    std::int64_t moduleIndex = 0;
    std::shared_ptr<DeleteFilesProgressProtocol> receiver;
};

// The NTFS tool's toolkit window, opened by its button on the ToolKit page, over disks that are
// folders of the test and a helper that only records what it is asked.
class NtfsScreens : public test::CleanWindowFixture {
protected:
    NtfsScreens() {
        NtfsScenes::registerAll();
        platform::Workspace::setOpener([this](const std::string& url) { return opened.push_back(url), true; });
    }
    ~NtfsScreens() override {
        // Closed while what the page's world refers to is still here: leaving unmounts and reads again.
        if (window) window->close();
        window.reset();
        platform::Workspace::setOpener(nullptr);
        if (const auto& volumes = USBWindowController::windowController()) volumes->window()->close();
        USBWindowController::windowController().reset();
        // The unmount that leaving starts runs on the pool and calls this fixture's world: it ends
        // before the fixture's members go.
        EXPECT_TRUE(platform::DispatchQueue::finishWork(std::chrono::seconds(60))) << "work outlasted the test";
    }

    void open() { openToolKitFeature(ntfsTag); }
    std::shared_ptr<ToolKitBottomViewTabViewController> pages() const { return toolKitPages(); }
    template <typename Page>
    std::shared_ptr<Page> page(std::size_t tab) const {
        const auto tabs = pages();
        return tabs && tabs->children().size() > tab ? std::dynamic_pointer_cast<Page>(tabs->children()[tab]) : nullptr;
    }
    // A disk whose mount point is a folder of the test holding `names`.
    USBModelsPtr disk(const std::string& device, const std::vector<std::string>& names) {
        const std::string folder = ui.root() + "/disks/" + device;
        std::filesystem::create_directories(folder);
        for (const auto& name : names) std::ofstream(folder + "/" + name) << name;
        return std::make_shared<USBModels>(folder, device, "Disk " + device, "SD", 1 << 20,
                                           USBServices::getDiskFile(folder));
    }
    // A writer whose helper records requests and whose writable mount comes up at once.
    NtfsWriter::World world() {
        NtfsWriter::World made;
        made.send = [this](const Folders& folders, std::shared_ptr<DeleteFilesProgressProtocol> receiver,
                           std::int64_t type, std::int64_t moduleIndex) {
            sent.push_back({folders, type, moduleIndex, std::move(receiver)});
        };
        made.writableMountOf = [](const std::string&) { return true; };
        made.unmount = [this](const std::string&, std::string&) { return unmountWorks; };
        made.pollInterval = std::chrono::milliseconds(1);
        return made;
    }
    std::string lastQuestion() const {
        const auto& asked = platform::ModalHost::shared().questions();
        return asked.empty() ? std::string() : asked.back();
    }
    // The disk browser, reached from the overview with the drivers ready and no disk mounted; null
    // when it did not open.
    std::shared_ptr<USBDetailViewController> openBrowserWithoutDisks() {
        open();
        const auto overview = page<USBOverViewViewController>(0);
        const auto browser = page<USBDetailViewController>(14);
        if (!overview || !browser) return nullptr;
        browser->readDisks = [] { return std::vector<USBModelsPtr>{}; };
        browser->writer = NtfsWriter::make(world());
        overview->driversReady = [] { return true; };
        overview->watchAction();
        return pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 14; }) ? browser : nullptr;
    }
    std::string file(const std::string& name) {
        const std::string path = ui.root() + "/" + name;
        std::ofstream(path) << "to copy";
        return path;
    }
    // The disk browser over one empty disk, writing through `with`, the file `name` chosen; null
    // when it did not open.
    std::shared_ptr<USBDetailViewController> browserChoosing(const std::string& name, const NtfsWriter::World& with) {
        open();
        const auto browser = page<USBDetailViewController>(14);
        if (!browser) return nullptr;
        browser->view();
        auto only = disk("sdz1", {});
        browser->readDisks = [only] { return std::vector<USBModelsPtr>{only}; };
        browser->writer = NtfsWriter::make(with);
        browser->initData();
        browser->processURL({platform::URL::fileURLWithPath(file(name))});
        drainMain();
        return browser;
    }

    std::vector<std::string> opened;
    std::vector<Sent> sent;
    bool unmountWorks = true;
};

TEST_F(NtfsScreens, OverviewChecksTheDriversBeforeTheDiskBrowserAndOffersTheGuide) {
    open();
    ASSERT_TRUE(pumpUntil([&] { return pages() && pages()->selectedTabViewItemIndex() == 0; }));
    const auto overview = page<USBOverViewViewController>(0);
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(overview->titleTextField->stringValue(), "NTFS");
    EXPECT_EQ(overview->descTextField->stringValue(), "Write to NTFS disks");
    EXPECT_EQ(overview->logoImageView->image()->name(), "ntfs");
    EXPECT_EQ(overview->viewFileBtn->title(), "Write");
    shoot("Ntfs-Overview");
    // Outside a feature window the page has no feature: no words, and the drop picture.
    const auto bare = std::make_shared<USBOverViewViewController>();
    bare->view();
    bare->viewWillAppear();
    EXPECT_EQ(bare->titleTextField->stringValue(), "");
    EXPECT_EQ(bare->descTextField->stringValue(), "");
    ASSERT_NE(bare->logoImageView->image(), nullptr);
    EXPECT_EQ(bare->logoImageView->image()->name(), "destination");
    SwitchLanguageService::changeLanguage("ja");
    overview->SwitchLanguage();
    EXPECT_NE(overview->viewFileBtn->title(), "Write");
    EXPECT_EQ(overview->backBtn->toolTip, "Back to Home") << "the way home's tip stands as it is";
    shoot("Ntfs-Overview-Japanese");
    SwitchLanguageService::changeLanguage("en");
    overview->SwitchLanguage();

    // Missing drivers: the alert; Return answers OK and opens nothing, Guide opens the brand's page.
    overview->driversReady = [] { return false; };
    platform::ModalHost::shared().pressKey("\r");
    overview->watchAction();
    EXPECT_EQ(lastQuestion(), "Fail");
    EXPECT_TRUE(opened.empty());
    platform::ModalHost::shared().pressButton(0);
    overview->watchAction();
    EXPECT_EQ(opened, std::vector<std::string>{"https://sweepora.velmora.example/help/ntfs"});
    EXPECT_EQ(pages()->selectedTabViewItemIndex(), 0);

    overview->driversReady = [] { return true; };
    overview->watchAction();
    EXPECT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 14; }));

    // Eject on the overview shows the mounted-volume window, the same one each time.
    overview->ejectBtn->performClick();
    const auto volumes = USBWindowController::windowController();
    ASSERT_NE(volumes, nullptr);
    EXPECT_TRUE(volumes->window()->isVisible());
    overview->ejectBtn->performClick();
    EXPECT_EQ(USBWindowController::windowController(), volumes);
}

TEST_F(NtfsScreens, DiskBrowserWritesThroughTheHelperAndKnowsTheWritableDiskByItsDevice) {
    open();
    const auto overview = page<USBOverViewViewController>(0);
    ASSERT_NE(overview, nullptr);
    const auto browser = page<USBDetailViewController>(14);
    ASSERT_NE(browser, nullptr);
    auto alpha = disk("sdx1", {"a.txt", "b.txt"});
    auto beta = disk("sdy1", {"c.txt"});
    // Shared with the page, which may read the disks again when it goes, after the test's body.
    const auto disks = std::make_shared<std::vector<USBModelsPtr>>(std::vector<USBModelsPtr>{alpha, beta});
    browser->readDisks = [disks] { return *disks; };
    browser->writer = NtfsWriter::make(world());
    overview->driversReady = [] { return true; };
    overview->watchAction();
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 14; }));
    EXPECT_EQ(browser->categoryTableView->numberOfRows(), 2);
    EXPECT_EQ(browser->detailOutlineView->numberOfRows(), 2);

    // Nothing to write, then a folder that cannot be written: said, nothing sent.
    browser->addAction();
    EXPECT_EQ(lastQuestion(), "Please Add Files");
    browser->processURL({platform::URL::fileURLWithPath(ui.root())});
    drainMain();
    EXPECT_EQ(lastQuestion(), "Cann't choose this file!");
    const auto chosen = file("report.txt");
    browser->processURL({platform::URL::fileURLWithPath(chosen)});
    drainMain();
    EXPECT_EQ(browser->dropTitleLabel->stringValue(), "report.txt");
    EXPECT_EQ(browser->dropPathLabel->toolTip, chosen);
    shoot("Ntfs-DiskBrowser");

    // Write: made writable (128), then copied (129) with the same three entries.
    browser->addAction();
    EXPECT_FALSE(browser->addBtn->isEnabled());
    ASSERT_TRUE(pumpUntil([&] { return sent.size() == 2; }));
    EXPECT_EQ(sent[0].type, 128);
    EXPECT_EQ(sent[1].type, 129);
    EXPECT_EQ(sent[1].folders, (Folders{{"sdx1", {-2, -1}}, {chosen, {0, 1}}, {alpha->url, {-3, -1}}}));
    sent[1].receiver->finished(true, {}, -2);
    ASSERT_TRUE(pumpUntil([&] { return browser->addBtn->isEnabled(); }));
    EXPECT_EQ(browser->dropTitleLabel->stringValue(), "File Name");
    EXPECT_FALSE(browser->currentSelectURL);

    // The disks come back in another order: the writable one is still alpha, now in row 1.
    *disks = {beta, alpha};
    browser->initData();
    browser->processURL({platform::URL::fileURLWithPath(chosen)});
    drainMain();
    browser->setCurrentCategoryIndex(0);
    browser->addAction();
    EXPECT_EQ(lastQuestion(), "Cann't Add file to this disk");
    EXPECT_EQ(sent.size(), 2u);
    browser->setCurrentCategoryIndex(1);
    browser->addAction();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].type, 129);  // already writable: no second remount
    EXPECT_EQ(sent[2].folders.count("sdx1"), 1u);

    // A helper that fails to install ends the copy, saying the install's own reason: the buttons
    // come back.
    sent[2].receiver->installFail("1022", -2);
    ASSERT_TRUE(pumpUntil([&] { return browser->addBtn->isEnabled(); }));
    EXPECT_EQ(lastQuestion(), "Error");
    EXPECT_EQ(platform::ModalHost::shared().details().back(), noAuthorizationAgentText);

    // Ticks count only on the writable disk; Delete removes what is ticked there. (The copy's end
    // read the disk again from the writable mount, which the test has not: its items come back.)
    alpha->files = USBServices::getDiskFile(alpha->url);
    browser->reloadDetailOutlineView();
    ASSERT_EQ(alpha->files.size(), 2u);
    const auto box = CheckBtn::box({});
    box->setState(platform::stateOn);
    browser->setCurrentCategoryIndex(0);
    browser->rightDetailCtion(*box, *beta->files[0]);
    EXPECT_EQ(beta->files[0]->state, 0);
    browser->setCurrentCategoryIndex(1);
    const auto ticked = alpha->files[0]->url.path();
    browser->rightDetailCtion(*box, *alpha->files[0]);
    EXPECT_EQ(alpha->files[0]->state, 1);
    platform::ModalHost::shared().pressButton(0);
    browser->cleanAction();
    EXPECT_FALSE(browser->unmountBtn->isEnabled()) << "nothing else starts while the removal runs";
    ASSERT_TRUE(pumpUntil([&] { return browser->unmountBtn->isEnabled(); }));
    EXPECT_FALSE(std::filesystem::exists(ticked));

    // Unmount says it is done only once it is.
    unmountWorks = false;
    browser->umountAction();
    ASSERT_TRUE(pumpUntil(
        [&] { return lastQuestion() == "Unmount failed: the disk is busy or you may not unmount it."; }));
    EXPECT_TRUE(browser->unmountBtn->isEnabled());
    EXPECT_TRUE(browser->writer->writableDevice());
    unmountWorks = true;
    browser->umountAction();
    ASSERT_TRUE(pumpUntil([&] { return !browser->writer->writableDevice(); }));
    EXPECT_EQ(lastQuestion(), "Unmount finished! Please re-mount the disk on 'disk utility' tool.");
    EXPECT_FALSE(browser->writer->writableDevice());

    // Back slides to the overview.
    browser->backAction();
    EXPECT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 0; }));
}

TEST_F(NtfsScreens, AChosenFileShowsItsIconAsItComes) {
    testsupport::HeldIcon held;
    const auto browser = browserChoosing("report.txt", world());
    ASSERT_NE(browser, nullptr);
    testsupport::expectIconsAsTheyCome(
        held, [&](const std::string& path) { browser->processURL({platform::URL::fileURLWithPath(path)}); },
        [&] { return browser->dropImageViews; }, "File", file("plain.txt"));
}

// An item's box ticks it at the first click and unticks it at the second, never showing it partly
// ticked; Delete with nothing ticked asks as for a selection and removes nothing.
TEST_F(NtfsScreens, AnItemsBoxTicksAtOnceAndDeleteWithNothingTickedAsksFirst) {
    const auto browser = browserChoosing("report.txt", world());
    ASSERT_NE(browser, nullptr);
    browser->addAction();
    ASSERT_TRUE(pumpUntil([&] { return sent.size() == 2; }));
    sent[1].receiver->finished(true, {}, -2);
    ASSERT_TRUE(pumpUntil([&] { return browser->addBtn->isEnabled(); }));
    const auto shown = browser->currentDisk();
    ASSERT_NE(shown, nullptr);
    std::ofstream(shown->url + "/kept.txt") << "kept";
    shown->files = USBServices::getDiskFile(shown->url);
    browser->reloadDetailOutlineView();
    const auto box = [&] {
        const auto cell =
            std::dynamic_pointer_cast<DetailDetailCellView>(browser->detailOutlineView->viewAt(0, 0, true));
        return cell ? cell->checkBtn.lock() : nullptr;
    };
    ASSERT_TRUE(box());
    for (const int expected : {platform::stateOn, platform::stateOff}) {
        box()->performClick();
        EXPECT_EQ(box()->state(), expected);
        EXPECT_EQ(shown->files[0]->state, expected == platform::stateOn ? 1 : 0);
    }

    const auto asked = platform::ModalHost::shared().questions().size();
    platform::ModalHost::shared().pressButton(0);
    browser->cleanAction();
    EXPECT_EQ(platform::ModalHost::shared().questions().size(), asked + 1) << "the question alone";
    EXPECT_EQ(lastQuestion(), "Are you sure to delete files?");
    ASSERT_TRUE(pumpUntil([&] { return browser->cleanBtn->isEnabled(); }));
    EXPECT_TRUE(std::filesystem::exists(shown->url + "/kept.txt"));
    EXPECT_EQ(platform::ModalHost::shared().questions().size(), asked + 1) << "nothing said after it";
}

// The writable disk let go elsewhere (the volume window's Eject) or pulled out leaves the list with
// its files once the mount table changes; a Delete pressed before the page looked says the disk went
// and asks nothing; a ticked item gone meanwhile is said to be no longer there.
TEST_F(NtfsScreens, TheDiskBrowserFollowsWhatIsMountedAndADeleteThatRemovesNothingSaysWhy) {
    const auto mounted = std::make_shared<bool>(true);
    const auto table = std::make_shared<std::string>("one stick");
    auto with = world();
    with.writableMountOf = [mounted](const std::string&) { return *mounted; };
    open();
    const auto overview = page<USBOverViewViewController>(0);
    const auto browser = page<USBDetailViewController>(14);
    ASSERT_TRUE(overview && browser);
    const auto stick = disk("sdz1", {});
    const auto disks = std::make_shared<std::vector<USBModelsPtr>>(std::vector<USBModelsPtr>{stick});
    browser->readDisks = [disks] { return *disks; };
    browser->readMountTable = [table] { return *table; };
    browser->writer = NtfsWriter::make(with);
    overview->driversReady = [] { return true; };
    overview->watchAction();
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 14; }));
    // Written: the stick is the writable disk, with a photo on it, ticked.
    const auto write = [&] {
        const auto asked = sent.size();
        browser->processURL({platform::URL::fileURLWithPath(file("report.txt"))});
        drainMain();
        browser->addAction();
        ASSERT_TRUE(pumpUntil([&] { return sent.size() == asked + 2; }));
        sent.back().receiver->finished(true, {}, -2);
        ASSERT_TRUE(pumpUntil([&] { return browser->addBtn->isEnabled(); }));
        ASSERT_EQ(browser->writer->writableDevice(), "/dev/sdz1");
        std::ofstream(stick->url + "/photo.jpg") << "a photo";
        stick->files = USBServices::getDiskFile(stick->url);
        browser->reloadDetailOutlineView();
        const auto box = CheckBtn::box({});
        box->setState(platform::stateOn);
        browser->rightDetailCtion(*box, *stick->files[0]);
    };
    write();

    // Gone behind the page's back: the Delete removes nothing and says so.
    std::filesystem::remove(stick->url + "/photo.jpg");
    platform::ModalHost::shared().pressButton(0);
    browser->cleanAction();
    ASSERT_TRUE(pumpUntil([&] { return browser->cleanBtn->isEnabled(); }));
    EXPECT_EQ(lastQuestion(), CleanTexts::notRemovedTitle());
    EXPECT_NE(platform::ModalHost::shared().details().back().find("It is no longer there."), std::string::npos)
        << platform::ModalHost::shared().details().back();

    // Let go elsewhere: once the mount table changes, the stick is listed no more.
    *mounted = false;
    disks->clear();
    *table = "no stick";
    ASSERT_TRUE(pumpUntil([&] { return browser->categoryTableView->numberOfRows() == 0; }));
    EXPECT_EQ(browser->detailOutlineView->numberOfRows(), 0);
    EXPECT_FALSE(browser->writer->writableDevice());

    // Plugged in and written again, then let go while the mount table reads as before: Delete
    // looks before it asks.
    *mounted = true;
    *disks = {stick};
    *table = "one stick again";
    ASSERT_TRUE(pumpUntil([&] { return browser->categoryTableView->numberOfRows() == 1; }));
    write();
    *mounted = false;
    disks->clear();
    const auto asked = platform::ModalHost::shared().questions().size();
    browser->cleanAction();
    EXPECT_EQ(platform::ModalHost::shared().questions().size(), asked + 1) << "one alert, no question before it";
    EXPECT_EQ(lastQuestion(), "The disk is no longer mounted.");
    EXPECT_EQ(browser->categoryTableView->numberOfRows(), 0);
    EXPECT_TRUE(std::filesystem::exists(stick->url + "/photo.jpg"));
}

// The page's own control of kind `Control` (not one inside a list) that `wanted` accepts; null when
// it has none.
template <typename Control>
std::shared_ptr<Control> headerControl(
    const platform::View& page, const std::function<bool(const Control&)>& wanted = [](const Control&) { return true; }) {
    for (const auto& view : page.subviews())
        if (const auto control = std::dynamic_pointer_cast<Control>(view); control && wanted(*control)) return control;
    return nullptr;
}

std::vector<std::string> shownTitles(const USBDetailViewController& browser) {
    std::vector<std::string> titles;
    for (const auto& item : browser.detailOutlineDD->filterDetails_) titles.push_back(item->title);
    return titles;
}

// The header's search and sort act on the chosen disk's items; its box ticks the items shown, on
// the writable disk only, and the size line sums what is ticked.
TEST_F(NtfsScreens, DiskBrowserHeaderSearchesSortsAndTicksTheItemsShown) {
    open();
    const auto overview = page<USBOverViewViewController>(0);
    const auto browser = page<USBDetailViewController>(14);
    ASSERT_TRUE(overview && browser);
    auto only = disk("sdw1", {"a.txt", "b.txt", "notes.md"});
    auto other = disk("sdv1", {"c.txt"});
    browser->readDisks = [only, other] { return std::vector<USBModelsPtr>{only, other}; };
    browser->writer = NtfsWriter::make(world());
    overview->driversReady = [] { return true; };
    overview->watchAction();
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 14; }));
    EXPECT_EQ(browser->dropTitleLabel->stringValue(), "File Name");
    EXPECT_EQ(browser->dropPathLabel->stringValue(), "File Path");

    const auto& view = *browser->view();
    const auto search = headerControl<platform::SearchField>(view);
    const auto sort = headerControl<platform::PopUpButton>(view);
    const auto box = headerControl<CheckBtn>(view);
    const auto label = [&](const std::string& text) {
        return headerControl<platform::TextField>(
            view, [&](const platform::TextField& field) { return field.stringValue() == text; });
    };
    ASSERT_TRUE(search && sort && box);
    EXPECT_EQ(search->placeholderString, "Search");
    EXPECT_TRUE(label("Select All"));
    EXPECT_TRUE(label("Selection 0 bytes"));

    // Before any write nothing can be ticked, and the box says why.
    box->performClick();
    EXPECT_EQ(lastQuestion(), "Cann't Select Files");
    EXPECT_EQ(box->state(), platform::stateOff);
    EXPECT_TRUE(std::ranges::none_of(only->files, [](const DetailInfoPtr& item) { return item->state != 0; }));

    // Written once, the disk is writable. (The copy's end read it again from the writable mount,
    // which the test has not: its items come back.)
    browser->processURL({platform::URL::fileURLWithPath(file("report.txt"))});
    drainMain();
    browser->addAction();
    ASSERT_TRUE(pumpUntil([&] { return sent.size() == 2; }));
    sent[1].receiver->finished(true, {}, -2);
    ASSERT_TRUE(pumpUntil([&] { return browser->addBtn->isEnabled(); }));
    only->files = USBServices::getDiskFile(only->url);
    browser->reloadDetailOutlineView();

    // A search keeps the items whose name holds the word; the box ticks only those.
    search->setStringValue("TXT");
    search->sendAction();
    EXPECT_EQ(shownTitles(*browser), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(browser->detailOutlineView->numberOfRows(), 2);
    box->performClick();
    EXPECT_EQ(box->state(), platform::stateOn);
    EXPECT_TRUE(label("Deselect All"));
    ASSERT_TRUE(pumpUntil([&] { return bool(label("Selection 10 bytes")); }));
    shoot("Ntfs-DiskBrowser-Searched");

    // The whole list again: one of three unticked leaves the box mixed.
    search->setStringValue("");
    search->sendAction();
    EXPECT_EQ(browser->detailOutlineView->numberOfRows(), 3);
    EXPECT_EQ(box->state(), platform::stateMixed);
    EXPECT_TRUE(label("Select All"));

    // Descending, by name, and the order holds when the list is drawn again after a tick.
    sort->selectItemWithTag(6);
    sort->sendAction();
    EXPECT_EQ(shownTitles(*browser), (std::vector<std::string>{"notes.md", "b.txt", "a.txt"}));
    box->performClick();
    EXPECT_EQ(shownTitles(*browser), (std::vector<std::string>{"notes.md", "b.txt", "a.txt"}));
    EXPECT_EQ(box->state(), platform::stateOn);
    ASSERT_TRUE(pumpUntil([&] { return bool(label("Selection 18 bytes")); }));
    box->performClick();
    EXPECT_EQ(box->state(), platform::stateOff);
    ASSERT_TRUE(pumpUntil([&] { return bool(label("Selection 0 bytes")); }));

    // On a disk that is not the writable one the box ticks nothing.
    browser->setCurrentCategoryIndex(1);
    browser->reloadDetailOutlineView();
    box->performClick();
    EXPECT_EQ(box->state(), platform::stateOff);
    EXPECT_EQ(other->files[0]->state, 0);
}

TEST_F(NtfsScreens, CopyThatNeverAnswersGivesTheButtonsBackAtItsDeadline) {
    auto slow = world();
    slow.copyDeadline = std::chrono::milliseconds(20);
    const auto browser = browserChoosing("late.txt", slow);
    ASSERT_NE(browser, nullptr);
    browser->addAction();
    EXPECT_FALSE(browser->unmountBtn->isEnabled());
    ASSERT_TRUE(pumpUntil([&] { return browser->unmountBtn->isEnabled(); }));
    EXPECT_EQ(lastQuestion(), "Error");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].folders.at(platform::URL::fileURLWithPath(ui.root() + "/late.txt").path()),
              (std::vector<std::int64_t>{0, -1}));
}

// The helper lets a copy onto a slow stick run until the shared deadline: the page waits at least
// as long, its buttons off all the while, and shows the helper's own answer when it comes.
TEST_F(NtfsScreens, ASlowCopyKeepsTheButtonsOffUntilTheHelpersAnswer) {
    EXPECT_GT(world().copyDeadline, std::chrono::duration_cast<std::chrono::milliseconds>(ntfsCopyDeadline));
    const auto browser = browserChoosing("large.iso", world());
    ASSERT_NE(browser, nullptr);
    const std::size_t asked = platform::ModalHost::shared().questions().size();
    browser->addAction();
    ASSERT_TRUE(pumpUntil([&] { return sent.size() == 2; }));
    // The copy works on; nothing the page does meanwhile gives the buttons back.
    const auto working = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    pumpUntil([&] {
        return browser->addBtn->isEnabled() || browser->unmountBtn->isEnabled() ||
               std::chrono::steady_clock::now() > working;
    });
    EXPECT_FALSE(browser->addBtn->isEnabled());
    EXPECT_FALSE(browser->unmountBtn->isEnabled());
    sent[1].receiver->finished(true, {}, -2);
    ASSERT_TRUE(pumpUntil([&] { return browser->addBtn->isEnabled(); }));
    EXPECT_TRUE(browser->unmountBtn->isEnabled());
    EXPECT_EQ(browser->dropTitleLabel->stringValue(), "File Name") << "the copy's success is not shown";
    EXPECT_EQ(platform::ModalHost::shared().questions().size(), asked) << "asked: " << lastQuestion();
}

// What the page shows over its lists to say why one is empty; empty when it says nothing.
std::string emptyNotice(const platform::View& page) {
    for (const auto& view : page.subviews()) {
        const auto field = std::dynamic_pointer_cast<platform::TextField>(view);
        if (field && field->identifier == "EmptyListNotice" && !field->isHidden()) return field->stringValue();
        if (auto inner = emptyNotice(*view); !inner.empty()) return inner;
    }
    return {};
}

// With no NTFS volume the disk browser's list stays empty, and with no removable volume so does the
// volume window's, without a word over either, before and after a volume came and went.
TEST_F(NtfsScreens, EmptyDiskListsStayEmptyWithoutANotice) {
    const auto browser = openBrowserWithoutDisks();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->categoryTableView->numberOfRows(), 0);
    EXPECT_EQ(emptyNotice(*browser->view()), "");

    const auto mounted = std::make_shared<std::vector<platform::Volume>>();
    auto controller = SceneLoader::instantiateAs<USBWindowController>("proToolKitModel", "USBWindowController");
    ASSERT_NE(controller, nullptr);
    const auto table = std::dynamic_pointer_cast<USBViewController>(controller->window()->contentViewController());
    ASSERT_NE(table, nullptr);
    table->readVolumes = [mounted] { return VolumeEject::removableVolumes(*mounted); };
    controller->showWindow();
    platform::QtBackend::processEvents();
    EXPECT_EQ(table->writeTableView->numberOfRows(), 0);
    EXPECT_EQ(emptyNotice(*table->view()), "");
    mounted->push_back({.mountPoint = "/media/u/ZED", .fileSystemType = "ntfs3", .device = "/dev/sdc1", .removable = true,
                        .writable = false, .unmountable = true});
    table->getUSBInfo();
    table->reloadData();
    EXPECT_EQ(table->writeTableView->numberOfRows(), 1);
    mounted->clear();
    table->getUSBInfo();
    table->reloadData();
    EXPECT_EQ(table->writeTableView->numberOfRows(), 0);
    EXPECT_EQ(emptyNotice(*table->view()), "");
    controller->window()->close();
}

// A wider window widens the disk's items and the drop bar; the buttons keep to the right edge.
TEST_F(NtfsScreens, AWiderWindowWidensTheItemsAndKeepsTheButtonsAtTheRight) {
    const auto browser = openBrowserWithoutDisks();
    ASSERT_NE(browser, nullptr);
    const std::vector<std::shared_ptr<platform::View>> atRight{browser->cleanBtn, browser->addBtn, browser->unmountBtn};
    std::vector<double> fromRight;
    for (const auto& view : atRight) fromRight.push_back(test::fromRightEdge(*view));
    const double items = browser->detailScrollView->frame().width(), dropArea = browser->destinationView->frame().width();

    window->setFrame({window->frame().origin, {window->frame().width() + 300, window->frame().height()}});
    EXPECT_EQ(browser->detailScrollView->frame().width(), items + 300);
    EXPECT_EQ(browser->destinationView->frame().width(), dropArea + 300);
    for (std::size_t i = 0; i < atRight.size(); ++i) EXPECT_EQ(test::fromRightEdge(*atRight[i]), fromRight[i]) << i;
}

TEST_F(NtfsScreens, VolumeWindowEjectsTheVolumeChosenByItsMountPathAndRefusesOneThatIsGone) {
    // Shared with the window, whose refresh may come after the test's body.
    const auto mounted =
        std::make_shared<std::vector<platform::Volume>>(std::vector<platform::Volume>{{.mountPoint = "/media/u/ALPHA",
                                                                                       .fileSystemType = "vfat",
                                                                                       .device = "/dev/sdb1",
                                                                                       .removable = true,
                                                                                       .writable = true,
                                                                                       .unmountable = true},
                                                                                      {.mountPoint = "/media/u/ZED",
                                                                                       .fileSystemType = "ntfs3",
                                                                                       .device = "/dev/sdc1",
                                                                                       .removable = true,
                                                                                       .writable = false,
                                                                                       .unmountable = true}});
    const auto unmounted = std::make_shared<std::vector<std::string>>();
    auto controller = SceneLoader::instantiateAs<USBWindowController>("proToolKitModel", "USBWindowController");
    ASSERT_NE(controller, nullptr);
    const auto table = std::dynamic_pointer_cast<USBViewController>(controller->window()->contentViewController());
    ASSERT_NE(table, nullptr);
    table->readVolumes = [mounted] { return VolumeEject::removableVolumes(*mounted); };
    table->unmount = [unmounted](const platform::Volume& volume) {
        return unmounted->push_back(volume.mountPoint), true;
    };
    controller->showWindow();
    platform::QtBackend::processEvents();
    ASSERT_EQ(table->writeTableView->numberOfRows(), 2);
    const auto text = [&](int column, int row) {
        const auto cell =
            std::dynamic_pointer_cast<platform::TableCellView>(table->writeTableView->viewAt(column, row, true));
        return cell && cell->textField() ? cell->textField()->stringValue() : std::string("(none)");
    };
    EXPECT_EQ(text(0, 0), "ZED");  // greatest mount path first
    EXPECT_EQ(text(2, 0), "No");
    EXPECT_EQ(text(2, 1), "Yes");
    const auto feature = window;
    window = controller->window();
    shoot("Ntfs-Volumes");
    // None of the window's own texts follows the language: shown in Japanese it reads as in English.
    SwitchLanguageService::changeLanguage("ja");
    table->viewWillAppear();
    EXPECT_EQ(table->titleLabel->stringValue(), "NTFS");
    EXPECT_EQ(table->headerLabels[0]->stringValue(), "Volume");
    EXPECT_EQ(table->writeBtn->title(), "Write");
    EXPECT_EQ(table->flashBtn->title(), "Eject");
    EXPECT_EQ(text(2, 0), "No");
    shoot("Ntfs-Volumes-Japanese");
    SwitchLanguageService::changeLanguage("en");
    window = feature;
    EXPECT_TRUE(table->hasTimer());
    table->viewWillAppear();  // shown again: still one timer
    EXPECT_TRUE(table->hasTimer());

    // Its alerts read as written too, in Japanese as in English.
    for (const char* language : {"ja", "en"}) {
        SCOPED_TRACE(language);
        SwitchLanguageService::changeLanguage(language);
        table->flashAction();
        EXPECT_EQ(lastQuestion(), "Please Choose Disk");
    }
    SwitchLanguageService::changeLanguage("ja");
    // ZED chosen, then gone before Eject: nothing is unmounted, whatever now sits in its row.
    table->shouldSelectRow(*table->writeTableView, 0);
    mounted->erase(mounted->begin() + 1);
    table->getUSBInfo();
    table->reloadData();
    table->flashAction();
    ASSERT_TRUE(pumpUntil([&] { return !table->isEjecting(); }));
    EXPECT_EQ(lastQuestion(), "The disk is no longer mounted.");
    EXPECT_TRUE(unmounted->empty());
    table->shouldSelectRow(*table->writeTableView, 0);
    const auto unmountAsked = table->unmount;
    table->unmount = [](const platform::Volume&) { return false; };
    table->flashAction();
    ASSERT_TRUE(pumpUntil([&] { return !table->isEjecting(); }));
    EXPECT_EQ(lastQuestion(), "Eject failed: the disk is busy or you may not eject it.");
    SwitchLanguageService::changeLanguage("en");
    table->unmount = unmountAsked;
    table->flashAction();
    ASSERT_TRUE(pumpUntil([&] { return !table->isEjecting(); }));
    EXPECT_EQ(*unmounted, std::vector<std::string>{"/media/u/ALPHA"});

    // Write: the guide when the driver is there, the FUSE download otherwise.
    table->driverInstalled = [] { return false; };
    table->wirteAction();
    EXPECT_EQ(opened, std::vector<std::string>{"https://sweepora.velmora.example/help/ntfs#fuse"});
    table->driverInstalled = [] { return true; };
    table->wirteAction();
    EXPECT_EQ(opened.size(), 1u);
    const auto guide = USBWindows::showGuide();
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->window()->isVisible());
    const auto links = std::dynamic_pointer_cast<USBGuideViewController>(guide->window()->contentViewController());
    ASSERT_NE(links, nullptr);
    EXPECT_EQ(links->downloadLine2->stringValue(), "FUSE project page");
    window = guide->window();
    shoot("Ntfs-Guide");
    window = feature;
    links->downloadLine2->callBack(links->downloadLine2->path);
    EXPECT_EQ(opened.back(), "https://github.com/libfuse/libfuse");
    guide->window()->close();
    controller->window()->close();
    drainMain();
    EXPECT_FALSE(table->hasTimer());
}

}  // namespace
}  // namespace sweepora
