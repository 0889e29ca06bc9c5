/*
 * Drives the maintenance toolkit window end to end against a fixture file system: autostart
 * entries, a made-up battery, and scripts put in the place of system programs. The shared fixture
 * writes the battery and opens the window; the tests then scan, go on to the detail page and check
 * the live category model, the views built from it and the files on disk against one another. Work
 * comes back through the main queue, so a step is followed by a drain or a bounded wait before its
 * result is read. Helper answers are given by senders the tests install, and message boxes are
 * answered through ModalHost. Three smaller tests check the panes' row layout, the battery bounds
 * and the item row's callbacks.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <tuple>

#include "App/Screens/Lists/DetailCategoryDD.h"
#include "App/Screens/Lists/DetailDetailDD.h"
#include "App/Screens/Lists/FileControls.h"
#include "App/Screens/Maintenance/MaintenanceBatteryViewController.h"
#include "App/Screens/Maintenance/MaintenanceDNSViewController.h"
#include "App/Screens/Maintenance/MaintenanceOverViewViewController.h"
#include "App/Screens/Maintenance/MaintenancePane.h"
#include "App/Screens/Maintenance/MaintenanceRootViewController.h"
#include "App/Screens/Maintenance/MaintenanceScenes.h"
#include "App/Screens/Maintenance/MaintenanceSleepViewController.h"
#include "App/Screens/Maintenance/MaintenanceTabViewController.h"
#include "App/Screens/Maintenance/MaintenceCommonTableCellView.h"
#include "App/Service/Maintenance/DnsFlushRun.h"
#include "App/Service/Maintenance/KeepAwakeRun.h"
#include "App/Service/Maintenance/MaintenanceClean.h"
#include "App/Service/Maintenance/MaintenanceSwitch.h"
#include "App/Service/Scan/Service.h"
#include "App/Service/Status/StatusSources.h"
#include "App/Shell/FeatureWindow/ToolKitBottomViewTabViewController.h"
#include "App/Shell/FeatureWindow/ToolKitRootViewController.h"
#include "App/Shell/MainWindow/BottomProToolKitMainController.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Text/ByteCount.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/Backdrops.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/EventSimulator.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/OutlineView.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Slider.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/TextMeasurer.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/Window.h"
#include "Platform/AppKit/WindowController.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/ProgramPaths.h"
#include "Shared/Messages/XPCServiceProtocol.h"
#include "tests/App/Screens/Clean/Flow/HeldHandOver.h"
#include "tests/App/Screens/Clean/Gui/CleanWindowFixture.h"
#include "tests/App/UI/Support/ShownTexts.h"
#include "tests/App/Screens/Maintenance/MaintenanceBoxes.h"

namespace sweepora {
namespace {

namespace fs = std::filesystem;
using platform::Locations;

// Gives null for a null parent, for an index past the last child and for a child of another type.
// Calls can therefore be nested without checks: with no window, pages() is null, and overview()
// and root() are null in turn.
template <typename Child>
std::shared_ptr<Child> childAt(const std::shared_ptr<platform::ViewController>& parent, std::size_t index) {
    return parent && parent->children().size() > index ? std::dynamic_pointer_cast<Child>(parent->children()[index])
                                                       : nullptr;
}

// Makes the parent directories and writes exactly the given number of bytes, replacing what the
// file held. The stream is a temporary and closes at the end of its statement, so the size is on
// disk when the path is returned. With 0 bytes it serves to make a path ready for a second stream
// that writes the real content.
std::string writeFile(const std::string& path, std::size_t bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
    return path;
}

// The maintenance toolkit window opened from the ToolKit page, with a fixture battery.
class MaintenanceScreens : public test::CleanWindowFixture {
protected:
    // Scenes and battery files are in place before any test opens the window. A test that wants no
    // battery has to remove BAT0 after this constructor has run and before open().
    MaintenanceScreens() {
        MaintenanceScenes::registerAll();
        const std::string sys = Locations::systemPath("/sys");
        for (const auto& [file, value] :
             std::vector<std::pair<std::string, std::string>>{{"type", "Battery"},
                                                              {"status", "Charging"},
                                                              {"charge_now", "45000"},
                                                              {"charge_full", "50000"},
                                                              {"charge_full_design", "56000"},
                                                              {"cycle_count", "212"},
                                                              {"temp", "300"}})
            std::ofstream(writeFile(sys + "/class/power_supply/BAT0/" + file, 0)) << value << "\n";
        // The status readers now look into the fixture's directories and not into those of the
        // machine running the test; the destructor hands them empty roots again.
        StatusSources::setRoots({Locations::systemPath("/proc"), sys});
    }
    // The run, the roots and the replaced program are reached through shared or static calls and
    // so outlive a single test. Undoing them here also covers a test that left early on a failed
    // ASSERT, since the fixture is destroyed all the same.
    ~MaintenanceScreens() override {
        KeepAwakeRun::shared().stop();
        StatusSources::setRoots({});
        platform::ProgramPaths::restore("systemd-inhibit");
    }

    // Has no return value because the ASSERT macros work only in functions returning void; the
    // result is left in link_ and window. Files that a scan is to find can be written before or
    // after this call, as long as they exist when Scan is pressed.
    void open() {
        showMainWindow();
        selectModule(2);
        clickFeature(9);
        drainMain();
        const auto& windows = toolKitHome()->toolKitInitWindow;
        const auto found = windows.find(9);
        ASSERT_NE(found, windows.end());
        link_ = found->second;
        // The module tables are read once per process, with the first test's places in them.
        auto& roots = feature().categoryURL;
        // The order matters: place 0 goes to the user's entries and place 1 to the system-wide
        // ones, the same numbers the tests use for categoryInfo and for the rows of the category
        // table.
        const std::string places[] = {Locations::autostart(), Locations::systemPath("/etc/xdg/autostart")};
        for (std::size_t i = 0; i < roots.size() && i < 2; ++i) {
            // Leaves one folder per category, so nothing outside this test's places is scanned. It
            // also makes url[0] valid where the list was empty.
            roots[i].url.resize(1);
            roots[i].url[0].url = platform::URL::fileURLWithPath(places[i] + "/");
            roots[i].url[0].type = "Folder";
        }
        // From here on window is the toolkit window and no longer the main one; pages(), the check
        // for leftover English and the closing at the end of the long test depend on that.
        window = link_->windowController()->window();
        platform::QtBackend::processEvents();
        drainMain();
    }
    std::shared_ptr<ToolKitBottomViewTabViewController> pages() const {
        return childAt<ToolKitBottomViewTabViewController>(window ? window->contentViewController() : nullptr, 1);
    }
    // The 6 here and the 7 in root() are the same tab numbers that the tests compare with
    // selectedTabViewItemIndex().
    std::shared_ptr<MaintenanceOverViewViewController> overview() const {
        return childAt<MaintenanceOverViewViewController>(pages(), 6);
    }
    std::shared_ptr<MaintenanceRootViewController> root() const {
        return childAt<MaintenanceRootViewController>(pages(), 7);
    }
    // Gives the live model, not a copy: open() writes the folders through it, and the tests see
    // through it what the page has changed.
    FeatureInfo& feature() const { return *link_->featureInfo(); }
    // Opened, scanned, then View: the detail page with its categories.
    std::shared_ptr<MaintenanceRootViewController> scanAndView() {
        // Failed waits are answered with null, as an ASSERT could not be used in a function that
        // returns a value. Callers have to check the page before using it.
        open();
        const auto scan = overview();
        if (!pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 6; })) return nullptr;
        platform::EventSimulator::click(*scan->rescanBtn.lock());  // Scan
        if (!pumpUntil([&] { return scan->flow().look() == ScanFlow::Look::finished; })) return nullptr;
        platform::EventSimulator::click(*scan->scanBtn.lock());  // View
        if (!pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 7; })) return nullptr;
        const auto page = root();
        // The tab being selected is not enough: choose() goes through categoryTableDD, so the page
        // counts as ready only once that is set.
        return pumpUntil([&] { return page->categoryTableDD != nullptr; }) ? page : nullptr;
    }
    // Stands in for a click on a category: the row is selected, then the table's delegate is asked
    // directly, and the drain lets the queued work run before the caller looks at the page.
    void choose(MaintenanceRootViewController& page, int row) {
        const auto table = page.categoryTableView.lock();
        table->selectRowIndexes({row}, false);
        page.categoryTableDD->shouldSelectRow(*table, row);
        drainMain();
    }
    static std::string text(const std::weak_ptr<platform::TextField>& field) { return field.lock()->stringValue(); }
    static std::string title(const std::weak_ptr<platform::Button>& button) { return button.lock()->title(); }

    // Set by open() and dereferenced by feature(), so no test may ask for the feature before the
    // window is open.
    std::shared_ptr<ToolKitWindowProtocol> link_;
};

TEST_F(MaintenanceScreens, ScanViewSwitchAndThePanes) {
    const std::string user = writeFile(Locations::autostart() + "/notes.desktop", 300);
    // The hidden file must be left out: 300 + 200 bytes make the 500 expected after the scan, and
    // with these 10 the total would be 510. It must not add a second row to the item list either.
    writeFile(Locations::autostart() + "/.hidden.desktop", 10);
    writeFile(Locations::systemPath("/etc/xdg/autostart") + "/agent.desktop", 200);
    open();
    const auto scan = overview();
    ASSERT_NE(scan, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 6; }));
    EXPECT_EQ(text(scan->titleLabel), "Maintenance");
    // Before a scan the button views, Scan beside it starts one, and the line has no size yet.
    EXPECT_EQ(scan->scanBtn.lock()->attributedTitle().string(), "View");
    const auto rescan = scan->rescanBtn.lock();
    EXPECT_FALSE(rescan->isHidden());
    EXPECT_EQ(rescan->attributedTitle().string(), "Scan");
    ASSERT_EQ(scan->cateArray[0].size(), 3u);
    EXPECT_FALSE(scan->cateArray[0][1]->isHidden());
    EXPECT_EQ(std::dynamic_pointer_cast<platform::TextField>(scan->cateArray[0][2])->stringValue(), "");
    shoot("Maintenance-ScanPage-BeforeScan");
    platform::EventSimulator::click(*rescan);
    // Read straight after the click with no wait, so the change to Stop has to happen in the click
    // itself.
    EXPECT_EQ(scan->scanBtn.lock()->attributedTitle().string(), "Stop");
    EXPECT_TRUE(rescan->isHidden());
    ASSERT_TRUE(pumpUntil([&] { return scan->flow().look() == ScanFlow::Look::finished; }));
    EXPECT_EQ(scan->totalSize, 500);
    EXPECT_EQ(rescan->attributedTitle().string(), "Re-scan");
    shoot("Maintenance-ScanPage");

    platform::EventSimulator::click(*scan->scanBtn.lock());  // View
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 7; }));
    const auto page = root();
    ASSERT_TRUE(pumpUntil([&] { return page->categoryTableDD != nullptr; }));
    EXPECT_TRUE(pumpUntil([&] { return pages()->rootViewController()->children().front()->view()->isHidden(); }))
        << "the top bar folded away";
    // The rows are 0 user entries, 1 system entries, 2 battery, 3 keep awake and 4 DNS. A utility
    // row's pane number is its row less one, so row 4 shows pane 3, while the item list is pane 0.
    ASSERT_EQ(feature().categoryInfo.size(), 5u);
    EXPECT_EQ(page->currentPane(), 0);
    EXPECT_TRUE(page->panes()->view()->isHidden());
    const auto outline = page->detailOutlineView.lock();
    ASSERT_EQ(outline->numberOfRows(), 1);
    EXPECT_EQ(title(page->cleanBtn), "Clean");
    shoot("Maintenance-ItemPane");
    // The row has no reveal button; its switch stands beside its size, not over it.
    {
        const auto cell = std::dynamic_pointer_cast<DetailDetailCellView>(outline->viewAt(0, 0, true));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->watchPathBtn.lock(), nullptr);
        for (const auto& sub : cell->subviews())
            EXPECT_EQ(std::dynamic_pointer_cast<DetailOpenFileBtnView>(sub), nullptr);
        std::shared_ptr<platform::View> toggle;
        for (const auto& sub : cell->subviews())
            if (sub->identifier == "switch") toggle = sub;
        ASSERT_NE(toggle, nullptr);
        const auto size = cell->sizeTextField.lock();
        ASSERT_NE(size, nullptr);
        // Two spans are apart when either one ends before the other begins, so the check holds
        // whichever of the two stands on the left; touching edges are allowed.
        EXPECT_TRUE(toggle->frame().maxX() <= size->frame().minX() || size->frame().maxX() <= toggle->frame().minX())
            << toggle->frame().minX() << "-" << toggle->frame().maxX() << " over " << size->frame().minX() << "-"
            << size->frame().maxX();
        EXPECT_LE(toggle->frame().maxX(), cell->frame().width());
    }
    // The row is the maintenance row cell, its switch the cell's own on/off button.
    const auto rowCell = std::dynamic_pointer_cast<MaintenceCommonTableCellView>(outline->viewAt(0, 0, true));
    ASSERT_NE(rowCell, nullptr);
    ASSERT_NE(rowCell->stateBtn.lock(), nullptr);
    EXPECT_EQ(rowCell->stateBtn.lock()->identifier, "switch");

    // Switching off: the helper's answer (a stand-in here) moves the item, and the row follows.
    page->setSender([&](const Folders& folders, std::shared_ptr<DeleteFilesProgressProtocol> receiver, int64_t type) {
        EXPECT_EQ(type, 4);
        // Guards the use of begin() below. A failed ASSERT leaves only this lambda, so the
        // receiver would then get no answer and the wait for the switch would run out.
        ASSERT_EQ(folders.size(), 1u);
        EXPECT_EQ(folders.begin()->first, user);
        // The key of the answer is the item's new path, in a folder named like the autostart one
        // with " Display" added. The node must take that path over as its own.
        receiver->finished(true, {{Locations::autostart() + " Display/notes.desktop", {0, 0, 1}}}, 0);
    });
    // A copy of the shared pointer, so the item stays alive and is the same object through both
    // switches, whatever happens to the list.
    const auto node = feature().categoryInfo[0].details[0];
    platform::EventSimulator::click(*rowCell->stateBtn.lock());
    ASSERT_TRUE(pumpUntil([&] { return MaintenanceSwitch::isOff(*node); }));
    EXPECT_EQ(node->url.path(), Locations::autostart() + " Display/notes.desktop");
    // A helper that cannot be installed: the switch says the install's own reason, and stays.
    const std::size_t asked = platform::ModalHost::shared().questions().size();
    page->setSender([&](const Folders&, std::shared_ptr<DeleteFilesProgressProtocol> receiver, int64_t) {
        receiver->installFail("1022", 0);
    });
    // The item is off by now, so this asks for it to be switched on again; the failed install has
    // to leave it off.
    page->startOrCloseAction(*node);
    // Waits for the count to grow because questions() keeps the earlier ones: the last entry by
    // itself would not tell that this failure had been said.
    ASSERT_TRUE(pumpUntil([&] { return platform::ModalHost::shared().questions().size() > asked; }));
    EXPECT_EQ(platform::ModalHost::shared().questions().back(), "The item could not be switched.");
    EXPECT_EQ(platform::ModalHost::shared().details().back(), noAuthorizationAgentText);
    EXPECT_TRUE(MaintenanceSwitch::isOff(*node));

    // The utility rows show no size, their titles take its room, and a click on their box changes
    // nothing.
    const auto table = page->categoryTableView.lock();
    // How far the title runs past the left edge of the size: 0 or less means it stops before the
    // size, more than 0 that it uses the size's room. The latter is right only for rows whose size
    // is hidden.
    const auto titleReach = [&](int row) {
        const auto cell = std::dynamic_pointer_cast<DetailCategoryCellView>(table->viewAt(0, row));
        return cell->titleTextField.lock()->frame().maxX() - cell->sizeTextField.lock()->frame().minX();
    };
    EXPECT_LE(titleReach(0), 0);
    for (int row = 2; row < 5; ++row) {
        const auto cell = std::dynamic_pointer_cast<DetailCategoryCellView>(table->viewAt(0, row));
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->sizeTextField.lock()->isHidden()) << row;
        EXPECT_GT(titleReach(row), 0) << row;
        const int64_t before = feature().categoryInfo[static_cast<std::size_t>(row)].state;
        cell->stateBtn.lock()->performClick();
        drainMain();
        EXPECT_EQ(feature().categoryInfo[static_cast<std::size_t>(row)].state, before) << row;
        // The cell is fetched anew so that the check sees what the table shows after the click,
        // and not a view kept from before it.
        const auto again = std::dynamic_pointer_cast<DetailCategoryCellView>(table->viewAt(0, row));
        EXPECT_EQ(again->stateBtn.lock()->state(), before) << row;
    }
    EXPECT_FALSE(std::dynamic_pointer_cast<DetailCategoryCellView>(table->viewAt(0, 0))->sizeTextField.lock()->isHidden());

    choose(*page, 2);  // battery
    EXPECT_EQ(page->currentPane(), 1);
    EXPECT_FALSE(page->panes()->view()->isHidden());
    EXPECT_TRUE(page->cleanBtn.lock()->isHidden());
    // The fixture's 45000 is in thousandths of a mAh, hence 45 mAh. The status comes from full
    // against design charge: 50000 / 56000 is about 0.89, above the 0.8 that "Good" has to exceed.
    EXPECT_EQ(page->panes()->battery()->getInfo("Current Capacity"), "45 mAh");
    EXPECT_EQ(page->panes()->battery()->getInfo("Battery Status"), "Good");
    // The utility panes stand on the detail colour, as the item list does.
    const auto detailColoured = [&](platform::ViewController& pane) {
        // A layer without a background fails as well, because an empty optional never equals a
        // filled one.
        EXPECT_EQ(pane.view()->layer()->backgroundColor(), std::optional(UIInfo::nsColor("main_detail_color_color")));
    };
    detailColoured(*page->panes()->battery());
    shoot("Maintenance-BatteryPane");

    choose(*page, 3);  // keep awake
    EXPECT_EQ(page->currentPane(), 2);
    EXPECT_EQ(title(page->cleanBtn), "No Sleep");
    detailColoured(*page->panes()->sleep());
    // The answer is set before the step that asks, here and in the other tests: the message comes
    // up within the action, and by then it is too late to answer.
    platform::ModalHost::shared().pressButton(1);
    page->cleanBtn.lock()->performClick();  // "Never": nothing starts
    EXPECT_EQ(platform::ModalHost::shared().questions().back(), "Please choose no sleep timer!");
    const std::string inhibit = writeFile(Locations::systemPath("/fake-inhibit"), 0);
    // Drops leading arguments that start with two dashes and runs the rest: "--a --b cmd x" ends
    // as "cmd x". The loop goes on while cutting "--" from the first argument changes it. exec
    // puts the command in the shell's own process, so ending that process ends the command too.
    std::ofstream(inhibit) << "#!/bin/sh\nwhile [ \"${1#--}\" != \"$1\" ]; do shift; done\nexec \"$@\"\n";
    ::chmod(inhibit.c_str(), 0755);
    platform::ProgramPaths::replace("systemd-inhibit", inhibit);
    const auto slider = page->panes()->sleep()->sleepSilder.lock();
    // Untouched, the slider stands at "Never", which the click above refused. Moving it to 1 picks
    // a time, and SleepAction() is called by hand so that the pane takes the new value before the
    // button is pressed.
    slider->setValue(1);
    page->panes()->sleep()->SleepAction();
    page->cleanBtn.lock()->performClick();
    ASSERT_TRUE(pumpUntil([&] { return KeepAwakeRun::isSleep(); }));
    EXPECT_EQ(title(page->cleanBtn), "Stop");
    shoot("Maintenance-SleepPane");
    page->cleanBtn.lock()->performClick();
    // No wait here: the click itself must end the run. The start above is awaited, since a program
    // has to come up first.
    EXPECT_FALSE(KeepAwakeRun::isSleep());
    EXPECT_EQ(title(page->cleanBtn), "No Sleep");
    // Moving to another category keeps a run; closing the window ends it.
    page->cleanBtn.lock()->performClick();
    ASSERT_TRUE(pumpUntil([&] { return KeepAwakeRun::isSleep(); }));

    choose(*page, 4);  // DNS
    EXPECT_EQ(page->currentPane(), 3);
    EXPECT_EQ(text(page->panes()->dns()->lastFlushTextField), "No cleanup history");
    detailColoured(*page->panes()->dns());
    std::shared_ptr<DeleteFilesProgressProtocol> pending;
    page->panes()->dns()->setSender([&](const Folders&, std::shared_ptr<DeleteFilesProgressProtocol> receiver, int64_t type) {
        EXPECT_EQ(type, 32);
        // The receiver is kept and not answered, so the test chooses when a flush ends. The same
        // sender also serves the second, failing flush and fills pending again.
        pending = std::move(receiver);
    });
    page->cleanBtn.lock()->performClick();
    // Readied before finished(), which is what brings up the message to be answered.
    platform::ModalHost::shared().pressButton(0);
    pending->finished(true, {}, -1);
    ASSERT_TRUE(pumpUntil([&] { return text(page->cleanSizeTextField) == "Refresh DNS is complete!"; }));
    EXPECT_EQ(platform::ModalHost::shared().questions().back(), "Clean Successfully");
    // Compared with the service's own wording and not with a fixed string, so the same check can
    // be made again in Japanese.
    EXPECT_EQ(text(page->panes()->dns()->lastFlushTextField), DnsFlushRun::lastFlushText());
    shoot("Maintenance-DNSPane");
    // In Japanese: the pane follows the language when it is next laid out.
    SwitchLanguageService::changeLanguage("ja");
    drainMain();
    page->updateView();
    EXPECT_EQ(text(page->panes()->dns()->lastFlushTextField), DnsFlushRun::lastFlushText());
    // The helper's reason for a failed flush is said in the page's language.
    page->cleanBtn.lock()->performClick();
    platform::ModalHost::shared().pressButton(0);
    // The reason travels in English as the key of the result; the page has to find its translation
    // before showing it.
    pending->finished(false, {{"resolvectl is not installed: there is no systemd-resolved cache to flush here.", {}}}, -1);
    // The last question is still the one from the flush that worked, so any other text means that
    // the failure has been said.
    ASSERT_TRUE(pumpUntil([&] { return platform::ModalHost::shared().questions().back() != "Clean Successfully"; }));
    EXPECT_EQ(platform::ModalHost::shared().details().back(),
              "resolvectl がインストールされていません：ここには消去する systemd-resolved のキャッシュがありません。");
    shoot("Maintenance-DNSPane-Japanese");
    // A later change of language words the shown message, and every other text, anew.
    SwitchLanguageService::changeLanguage("de");
    drainMain();
    EXPECT_EQ(text(page->cleanSizeTextField), SwitchLanguageService::getLocalString("Refresh DNS is Failed!"));
    // Needed beside the check above, which would also pass if the lookup merely gave the English
    // text back.
    EXPECT_NE(text(page->cleanSizeTextField), "Refresh DNS is Failed!");
    EXPECT_EQ(test::englishLeft(*window->contentView()), std::vector<std::string>{});
    SwitchLanguageService::changeLanguage("ja");
    drainMain();
    choose(*page, 2);
    shoot("Maintenance-BatteryPane-Japanese");
    SwitchLanguageService::changeLanguage("en");
    drainMain();

    // The run started before the DNS step has lasted through two more changes of category and
    // several of language; only the closing of the window may end it.
    EXPECT_TRUE(KeepAwakeRun::isSleep());
    window->close();
    ASSERT_TRUE(pumpUntil([&] { return !KeepAwakeRun::isSleep(); }));
}

// System-wide entries come unticked, switch for this user alone through the override (never the
// helper, never their file), and one a package installed is never ticked nor removed, not even by
// the boxes that tick everything.
TEST_F(MaintenanceScreens, SystemEntriesSwitchForTheUserAndPackageEntriesStay) {
    const std::string system = Locations::systemPath("/etc/xdg/autostart");
    const std::string agent = writeFile(system + "/agent.desktop", 200);
    const std::string admin = writeFile(system + "/admin.desktop", 100);
    // The package's list is what sets the two entries apart: it names agent.desktop and not
    // admin.desktop. Its paths are written as on an installed system, without the fixture's root
    // in front.
    std::ofstream(writeFile(Locations::packageFileLists() + "/at-spi2-core.list", 0))
        << "/etc/xdg/autostart\n/etc/xdg/autostart/agent.desktop\n";
    const auto page = scanAndView();
    ASSERT_NE(page, nullptr);
    auto& entries = feature().categoryInfo[1];
    ASSERT_EQ(entries.details.size(), 2u);
    // Finds an entry by its path, so the test does not depend on the order of the scan's results;
    // an unknown path gives an empty pointer.
    const auto node = [&](const std::string& path) {
        for (const auto& item : entries.details)
            if (item->url.path() == path) return item;
        return DetailInfoPtr();
    };
    EXPECT_EQ(entries.state, 0);
    for (const auto& item : entries.details) EXPECT_EQ(item->state, 0) << item->url.path();

    choose(*page, 1);
    const auto cell = std::dynamic_pointer_cast<DetailCategoryCellView>(page->categoryTableView.lock()->viewAt(0, 1, true));
    ASSERT_NE(cell, nullptr);
    const auto box = cell->stateBtn.lock();
    // The box gets its new state first because the action is called directly here, without the
    // click that would have changed it.
    box->setState(1);
    page->leftCategoryClickAction(*box, 1);
    EXPECT_EQ(node(admin)->state, 1);
    EXPECT_EQ(node(agent)->state, 0);
    // One ticked item out of two would be the mixed state -1 if the package's entry counted. It
    // does not, so the category reads as fully ticked.
    EXPECT_EQ(entries.state, 1) << "every entry a tick reaches is ticked";

    // Stays installed to the end of the test, so it watches the clean further down as well as the
    // two switches.
    page->setSender([&](const Folders&, std::shared_ptr<DeleteFilesProgressProtocol>, int64_t) {
        ADD_FAILURE() << "a system entry never goes to the helper";
    });
    // Under the desktop autostart rules a file of the same name in the user's directory takes the
    // place of the system-wide one, and Hidden=true in it turns the entry off. That is how one
    // user can switch an entry without touching the shared file.
    const std::string override = Locations::autostart() + "/agent.desktop";
    page->startOrCloseAction(*node(agent));
    ASSERT_TRUE(pumpUntil([&] { return MaintenanceSwitch::isOff(*node(agent)); }));
    // A missing file reads as empty text, so the check fails cleanly where the override was not
    // written.
    EXPECT_NE(platform::FileManager::contentsOfFile(override).value_or("").find("Hidden=true"), std::string::npos);
    EXPECT_TRUE(fs::exists(agent));
    shoot("Maintenance-SystemEntryOff");
    page->startOrCloseAction(*node(agent));
    ASSERT_TRUE(pumpUntil([&] { return !MaintenanceSwitch::isOff(*node(agent)); }));
    // Switching on again has to delete the override, not just rewrite it, so that the system's
    // file counts once more.
    EXPECT_FALSE(fs::exists(override));

    const auto every = page->leftCategoryBtn.lock();
    every->setState(1);
    page->leftCategoryAction();
    EXPECT_EQ(node(agent)->state, 0);
    // The clean of a ticked system entry switches it off for this user and keeps every user's file,
    // and says so.
    EXPECT_EQ(node(admin)->state, 1);
    // Button 0 agrees to the clean; the test of the user's entries presses 1 at the same question
    // to cancel.
    platform::ModalHost::shared().pressButton(0);
    page->cleanAction();
    // The clean goes on after cleanAction() has returned; files and messages are settled only once
    // the session is no longer busy.
    ASSERT_TRUE(pumpUntil([&] { return !page->session().isBusy(); }));
    EXPECT_TRUE(fs::exists(agent));
    EXPECT_TRUE(fs::exists(admin));
    EXPECT_NE(
        platform::FileManager::contentsOfFile(Locations::autostart() + "/admin.desktop").value_or("").find("Hidden=true"),
        std::string::npos);
    DetailInfoPtr kept;
    // Looked up through feature() again, so the check does not lean on references or pointers
    // taken before the clean.
    for (const auto& item : feature().categoryInfo[1].details)
        if (item->url.path() == admin) kept = item;
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(MaintenanceSwitch::isOff(*kept));
    EXPECT_EQ(kept->state, 0);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the text begins with the word.
    EXPECT_EQ(text(page->cleanSizeTextField).rfind(SwitchLanguageService::getLocalString("Clean") + " ", 0), 0u)
        << text(page->cleanSizeTextField);
    EXPECT_EQ(platform::ModalHost::shared().questions().back(), "Not Everything Was Removed");
    EXPECT_NE(platform::ModalHost::shared().details().back().find(std::string("admin.desktop: ") +
                                                                  MaintenanceClean::switchedOffForYou),
              std::string::npos);
    // What the clean took: no file went. A change of language says the selection again.
    EXPECT_EQ(text(page->cleanSizeTextField), "Clean " + ByteCount::fileText(0));
    SwitchLanguageService::changeLanguage("ja");
    drainMain();
    EXPECT_EQ(text(page->cleanSizeTextField).rfind(SwitchLanguageService::getLocalString("Selection") + " ", 0), 0u)
        << text(page->cleanSizeTextField);
    SwitchLanguageService::changeLanguage("en");
    drainMain();
    shoot("Maintenance-SystemEntryCleaned");
}

// The battery, keep-awake and DNS boxes are never ticked: no clean acts on them, and each other box
// cycles over what its click ticks.
TEST_F(MaintenanceScreens, NoPaneIsTickedAndEachBoxCyclesOverWhatItTicks) {
    // No user entry is written, so the admin entry is the only item a box can tick, and Select All
    // must go on and off with that one alone.
    maintenancetest::writeSystemEntries();
    const auto page = scanAndView();
    ASSERT_NE(page, nullptr);
    maintenancetest::expectNoPaneTickedAndEachBoxCycles(*page, feature().categoryInfo, [] { drainMain(); });
    shoot("Maintenance-NothingTickedForThePanes");
}

// A search narrows the items of the category shown: every category keeps its row and the current
// one stays chosen, so that the boxes and the panes still address the categories they show.
TEST_F(MaintenanceScreens, ASearchNarrowsTheItemsOfTheCategoryShown) {
    writeFile(Locations::autostart() + "/notes.desktop", 300);
    writeFile(Locations::systemPath("/etc/xdg/autostart") + "/agent.desktop", 200);
    writeFile(Locations::systemPath("/etc/xdg/autostart") + "/clock.desktop", 100);
    const auto page = scanAndView();
    ASSERT_NE(page, nullptr);
    choose(*page, 1);
    // Matches one of the two system entries: the item list goes from two rows to one while the
    // table keeps its five categories.
    page->searchField.lock()->setStringValue("agent");
    page->searchKeyAction();
    drainMain();
    EXPECT_EQ(page->categoryTableView.lock()->numberOfRows(), 5);
    EXPECT_EQ(page->currentCategoryIndex(), 1);
    EXPECT_EQ(page->detailOutlineView.lock()->numberOfRows(), 1);
    // Chosen while the search text still stands. If the search dropped category rows, row 4 would
    // no longer be DNS.
    choose(*page, 4);
    EXPECT_EQ(page->currentPane(), 3) << "the DNS row keeps its place during a search";
    page->searchField.lock()->setStringValue("");
    choose(*page, 1);
    page->searchKeyAction();
    drainMain();
    EXPECT_EQ(page->detailOutlineView.lock()->numberOfRows(), 2);
}

// View before any scan: the item lists say that no scan has run yet, never that nothing was found.
TEST_F(MaintenanceScreens, BeforeTheFirstScanTheListsSayNoScanHasRun) {
    // There is an item to be found, so a notice saying that nothing was found would be wrong as
    // well as early.
    writeFile(Locations::autostart() + "/notes.desktop", 300);
    open();
    const auto scan = overview();
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 6; }));
    platform::EventSimulator::click(*scan->scanBtn.lock());  // View
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 7; }));
    const auto page = root();
    ASSERT_TRUE(pumpUntil([&] { return page->categoryTableDD != nullptr; }));
    // Gives the first visible text field directly inside the scroll view, or empty text if there
    // is none, which then fails the comparison.
    const auto notice = [&] {
        for (const auto& sub : page->detailScrollView.lock()->subviews())
            if (const auto field = std::dynamic_pointer_cast<platform::TextField>(sub); field && !field->isHidden())
                return field->stringValue();
        return std::string();
    };
    for (const int row : {0, 1}) {
        choose(*page, row);
        EXPECT_EQ(notice(), "No scan has run yet: press Scan to look for these items.") << row;
    }
    shoot("Maintenance-BeforeTheFirstScan");
}

// View pressed while a stopped scan winds down opens the detail page at once; the page then shows
// what the stopped scan hands over, without a tick.
TEST_F(MaintenanceScreens, ADetailPageOpenedDuringAStopShowsWhatTheScanHandsOver) {
    writeFile(Locations::autostart() + "/notes.desktop", 300);
    open();
    const auto scan = overview();
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 6; }));
    test::HeldHandOver handOver;
    // Set before Scan is pressed, so this scan's results are held back and the stop cannot finish
    // before release().
    scan->launcher = handOver.launcher();
    platform::EventSimulator::click(*scan->rescanBtn.lock());  // Scan
    ASSERT_TRUE(pumpUntil([&] { return handOver.held(); }));
    platform::EventSimulator::click(*scan->scanBtn.lock());  // Stop
    ASSERT_EQ(scan->flow().look(), ScanFlow::Look::stopping);
    // The same button has two roles: the click during the scan stopped it, and this one, with the
    // scan already stopping, opens the page.
    platform::EventSimulator::click(*scan->scanBtn.lock());  // View
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 7; }));
    const auto page = root();
    ASSERT_TRUE(pumpUntil([&] { return page->categoryTableDD != nullptr; }));
    const auto outline = page->detailOutlineView.lock();
    // Nothing has been handed over yet, so the single row awaited below can only come from the
    // release.
    EXPECT_EQ(outline->numberOfRows(), 0);

    Service::ScanStatus::set(feature().finder, Service::ScanState::end);
    handOver.release();
    EXPECT_TRUE(pumpUntil([&] { return outline->numberOfRows() == 1; })) << "rows shown: " << outline->numberOfRows();
    // The end of the stopped scan must not take the user back to the scan page.
    EXPECT_EQ(pages()->selectedTabViewItemIndex(), 7);
}

// The user's own entries start unticked, as the system's do, so a Clean pressed for another pane
// removes none; after ticks, a cancelled clean and a re-scan, every box shows its item's state.
TEST_F(MaintenanceScreens, UserEntriesStartUntickedAndARescanShowsEachItemsState) {
    const std::string notes = writeFile(Locations::autostart() + "/notes.desktop", 300);
    const std::string mail = writeFile(Locations::autostart() + "/mail.desktop", 200);
    open();
    const auto scan = overview();
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 6; }));
    // Unlike the fixture's method of this name, it does not open the window, so it can run twice
    // in the same one. Its ASSERTs leave only the lambda.
    const auto scanAndView = [&] {
        platform::EventSimulator::click(*scan->rescanBtn.lock());
        ASSERT_TRUE(pumpUntil([&] { return scan->flow().look() == ScanFlow::Look::finished; }));
        platform::EventSimulator::click(*scan->scanBtn.lock());  // View
        ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 7; }));
        ASSERT_TRUE(pumpUntil([&] { return root()->categoryTableDD != nullptr; }));
    };
    // Every box of the list and the category's agree with the model, and nothing is ticked.
    const auto nothingTicked = [&](const char* when) {
        // Page and entries are fetched on every call, because the check runs again after a
        // re-scan.
        const auto page = root();
        const auto& entries = feature().categoryInfo[0];
        ASSERT_EQ(entries.details.size(), 2u) << when;
        EXPECT_EQ(entries.state, 0) << when;
        const auto outline = page->detailOutlineView.lock();
        for (int row = 0; row < outline->numberOfRows(); ++row) {
            const auto node = std::static_pointer_cast<DetailInfo>(outline->itemAtRow(row));
            const auto cell = std::dynamic_pointer_cast<DetailDetailCellView>(outline->viewAt(0, row, true));
            ASSERT_NE(cell, nullptr) << when;
            EXPECT_EQ(node->state, 0) << when << " " << node->url.path();
            EXPECT_EQ(cell->checkBtn.lock()->state(), 0) << when << " " << node->url.path();
        }
        const auto category =
            std::dynamic_pointer_cast<DetailCategoryCellView>(page->categoryTableView.lock()->viewAt(0, 0, true));
        EXPECT_EQ(category->stateBtn.lock()->state(), 0) << when;
    };
    scanAndView();
    const auto page = root();
    nothingTicked("after the first scan");

    // One of two ticked, the clean cancelled at its question: the category is mixed.
    const auto first = feature().categoryInfo[0].details[0];
    const auto cell = std::dynamic_pointer_cast<DetailDetailCellView>(page->detailOutlineView.lock()->viewAt(0, 0, true));
    const auto box = cell->checkBtn.lock();
    box->setState(1);
    page->rightDetailClickAction(*box, *first, nullptr);
    ASSERT_EQ(feature().categoryInfo[0].state, -1);
    platform::ModalHost::shared().pressButton(1);
    page->cleanAction();
    drainMain();
    EXPECT_TRUE(fs::exists(notes));
    EXPECT_TRUE(fs::exists(mail));

    // Re-scan stands on the scan page, so the way there leads back from the detail page.
    page->backAction();
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 6; }));
    scanAndView();
    // The tick made above must be gone: had it survived the re-scan, the item would read 1 and the
    // category -1.
    nothingTicked("after a re-scan");
    shoot("Maintenance-RescannedUnticked");
}

// Health and the gauge's band are strict at their bounds.
// The panes' row layout, as the panes use it.
struct PaneRows : MaintenancePane {
    using MaintenancePane::recommendationsFrame;
    using MaintenancePane::setRows;
};

// The recommendation lines of the keep-awake and DNS panes show whole within the pane, in every
// language the long first line is cut in.
TEST_F(MaintenanceScreens, RecommendationLinesWrapWithinThePane) {
    for (const char* language : {"en", "ja", "fr", "es", "de", "zh-Hant"}) {
        SwitchLanguageService::changeLanguage(language);
        for (const auto* lines :
             {&MaintenanceSleepViewController::featureInfo(), &MaintenanceDNSViewController::featureInfo()}) {
            auto container = platform::View::make(PaneRows::recommendationsFrame);
            PaneRows::setRows(*container, *lines, "maintanence_dns_desc_category_font1");
            ASSERT_EQ(container->subviews().size(), lines->size());
            // Heights grow upwards, so the walk starts at the container's top edge. Each row must
            // end at or below the bottom of the one before it, and the last bottom must not fall
            // under 0. The half unit of slack takes up rounding.
            double above = container->frame().height();
            for (const auto& view : container->subviews()) {
                const auto row = std::dynamic_pointer_cast<platform::TextField>(view);
                ASSERT_NE(row, nullptr);
                const platform::Rect frame = row->frame();
                const double width = frame.width() - 4;
                const auto shown = row->attributedStringValue();
                // Only a line too wide for its row needs leave to wrap; a short one may well be
                // held to a single line.
                if (platform::TextMeasurer::size(shown).width > width) {
                    EXPECT_NE(row->maximumNumberOfLines, 1) << language;
                }
                EXPECT_LE(platform::TextMeasurer::boundingRect(shown, {width, 0}).height(), frame.height() + 0.5)
                    << language << " " << row->stringValue();
                EXPECT_LE(frame.maxY(), above + 0.5) << language << " rows overlap";
                above = frame.minY();
            }
            EXPECT_GE(above, -0.5) << language << " the last line runs below its container, which cuts it: " << above;
        }
    }
    // The loop ends in Chinese, so English is set again for whatever runs next.
    SwitchLanguageService::changeLanguage("en");
}

TEST(MaintenanceBatteryPane, HealthAndBandBounds) {
    // A ratio exactly on a bound gets the lower word: 81/100 is "Good" but 80/100 "Fine", 41/100
    // "Fine" but 40/100 "No Good". A design charge of 0 must not break the pane. The expected
    // words agree with plain floating-point division: 5/0 is infinite and exceeds every bound,
    // while 0/0 is not a number and exceeds none.
    const std::tuple<double, double, const char*> health[] = {{81, 100, "Good"}, {80, 100, "Fine"},
                                                              {41, 100, "Fine"}, {40, 100, "No Good"},
                                                              {5, 0, "Good"},    {0, 0, "No Good"}};
    for (const auto& [maximum, design, word] : health)
        EXPECT_EQ(MaintenanceBatteryViewController::health(maximum, design), word) << maximum << "/" << design;
    // Here too a value on a bound falls to the next band: 0.8 gives 2, 0.6 gives 3 while 0.61 is
    // still 2, and 0.2 gives 4 just as an empty battery does.
    const std::pair<double, int> bands[] = {{1.0, 1}, {0.8, 2}, {0.61, 2}, {0.6, 3}, {0.2, 4}, {0, 4}};
    for (const auto& [fraction, band] : bands)
        EXPECT_EQ(MaintenanceBatteryViewController::band(fraction), band) << fraction;
}

// Without a battery the pane says so; without a login manager keeping awake fails and the pane
// says why, the button staying "No Sleep". Both are reached without a scan.
TEST_F(MaintenanceScreens, NoBatteryAndNoLoginManagerAreSaid) {
    // Takes away the battery that the constructor wrote, before the window is opened and the pane
    // can read it.
    fs::remove_all(Locations::systemPath("/sys") + "/class/power_supply/BAT0");
    open();
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 6; }));
    // The utility panes without a scan: View opens the detail page at once.
    platform::EventSimulator::click(*overview()->scanBtn.lock());
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 7; }));
    // The look is still the one from before a scan, which shows that View did not start one on the
    // way.
    EXPECT_EQ(overview()->flow().look(), ScanFlow::Look::ready);
    const auto page = root();
    ASSERT_TRUE(pumpUntil([&] { return page->categoryTableDD != nullptr; }));

    choose(*page, 2);
    bool said = false;
    // The sentence is sought among the fields of the pane's content views, two levels down; one
    // match is enough.
    for (const auto& content : page->panes()->battery()->view()->subviews())
        for (const auto& view : content->subviews())
            if (const auto field = std::dynamic_pointer_cast<platform::TextField>(view))
                said = said || field->stringValue() == "No battery was found in this computer.";
    EXPECT_TRUE(said);
    EXPECT_TRUE(page->panes()->battery()->batteryInfoCustomView->subviews().empty());

    const std::string inhibit = writeFile(Locations::systemPath("/fake-inhibit"), 0);
    // Fails at once with a message on the error output. That message does not contain
    // "systemd-logind", so finding the name in the pane shows that the failure was explained and
    // not merely copied.
    std::ofstream(inhibit) << "#!/bin/sh\necho 'Failed to inhibit: Could not activate remote peer.' >&2\nexit 1\n";
    ::chmod(inhibit.c_str(), 0755);
    platform::ProgramPaths::replace("systemd-inhibit", inhibit);
    choose(*page, 3);
    page->panes()->sleep()->sleepSilder.lock()->setValue(2);
    page->panes()->sleep()->SleepAction();
    page->cleanBtn.lock()->performClick();
    // The failure is known only after the script has run and ended, hence the wait for the text to
    // appear.
    ASSERT_TRUE(pumpUntil([&] { return !text(page->panes()->sleep()->failureTextField).empty(); }));
    EXPECT_NE(text(page->panes()->sleep()->failureTextField).find("systemd-logind"), std::string::npos);
    EXPECT_FALSE(KeepAwakeRun::isSleep());
    EXPECT_EQ(title(page->cleanBtn), "No Sleep");
    shoot("Maintenance-SleepPane-NoLoginManager");

    // Without the program that keeps awake, the pane says so in its language.
    SwitchLanguageService::changeLanguage("ja");
    drainMain();
    KeepAwakeRun::setInhibitProgram("sweepora-absent-inhibit");
    page->cleanBtn.lock()->performClick();
    // The absent name is in force for this one click only. It has to be put back here, because the
    // fixture's destructor does not do it.
    KeepAwakeRun::setInhibitProgram("systemd-inhibit");
    drainMain();
    EXPECT_NE(text(page->panes()->sleep()->failureTextField).find("(systemd-inhibit がインストールされていません)"),
              std::string::npos)
        << text(page->panes()->sleep()->failureTextField);
    SwitchLanguageService::changeLanguage("en");
    drainMain();
}

// The item row knows no item: its clicks go to the callbacks its list installed, the on/off one
// with the row the list filled it for last; without callbacks a click changes only the buttons
// themselves, and a sender that is no box does nothing.
TEST(MaintenanceRowCell, HandsItsClicksToItsListWithTheRowItWasFilledFor) {
    const auto table = platform::TableView::make();
    MaintenceCommonTableCellView::registerIn(*table, "MaintenceCommonTableCellView");
    const auto cell = std::dynamic_pointer_cast<MaintenceCommonTableCellView>(table->makeView("MaintenceCommonTableCellView"));
    ASSERT_NE(cell, nullptr);
    const auto toggle = cell->stateBtn.lock();
    const auto box = cell->checkBtn.lock();
    ASSERT_TRUE(toggle && box);

    // This part comes before the callbacks are set, as it shows that a cell without them takes
    // clicks without harm.
    toggle->setState(0);
    toggle->performClick();
    EXPECT_EQ(toggle->state(), 1);
    box->setState(0);
    box->performClick();
    EXPECT_NE(box->state(), 0);

    std::vector<std::pair<int, int>> switched;
    std::vector<CheckBtn*> ticked;
    cell->startOrCloseAction = [&](int row, int state) { switched.emplace_back(row, state); };
    cell->chooseBtnAction = [&](CheckBtn& clicked) { ticked.push_back(&clicked); };
    cell->row = 3;
    toggle->performClick();
    cell->row = 1;
    toggle->performClick();
    // The first click, above, left the switch at 1, so the click for row 3 turns it to 0 and the
    // one for row 1 back to 1. The callback thus gets the state after the click and the row as it
    // stood at that moment.
    EXPECT_EQ(switched, (std::vector<std::pair<int, int>>{{3, 0}, {1, 1}}));
    box->performClick();
    // Compares addresses: the list must be handed the cell's own box, since it reads and sets the
    // state on that object.
    EXPECT_EQ(ticked, std::vector<CheckBtn*>{box.get()});

    // Both actions accept any control as sender, but a plain button is no CheckBtn, so neither
    // callback may run and the counts stay at 2 and 1.
    const auto plain = platform::Button::make({0, 0, 10, 10});
    cell->startOrCloseEventAction(*plain);
    cell->updateChooseBtnStatusAction(*plain);
    EXPECT_EQ(switched.size(), 2u);
    EXPECT_EQ(ticked.size(), 1u);
}

}  // namespace
}  // namespace sweepora
