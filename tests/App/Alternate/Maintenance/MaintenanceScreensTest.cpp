/*
 * Runs the maintenance screens on the Qt backend, from the toolkit page through a scan to a root
 * page with item lists and battery, keep-awake and DNS panes. The fixture puts autostart entries
 * and battery readings below its own root, and the tests stand in for the helper, the launcher or
 * the inhibit program where an answer has to be held back or chosen. Scans, cleans and switches
 * finish later, so the tests pump both Qt's events and the main queue before they assert. Windows
 * are also rendered to images in a light and a dark look, checked just for being written.
 * Language, appearance, clock and replaced programs are process-wide and are put back after use.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "App/Alternate/Maintenance/AlternateMaintenanceScenes.h"
#include "App/Alternate/Maintenance/VelmoraMaintenanceBatteryViewController.h"
#include "App/Alternate/Maintenance/VelmoraMaintenanceDNSViewController.h"
#include "App/Alternate/Maintenance/VelmoraMaintenanceSleepViewController.h"
#include "App/Alternate/Maintenance/VelmoraMaintanenceOverViewController.h"
#include "App/Alternate/Maintenance/VelmoraMaintanenceRootViewController.h"
#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Alternate/Shell/VelmoraMainTabViewController.h"
#include "App/Alternate/Shell/VelmoraRouter.h"
#include "App/Alternate/Toolkit/VelmoraToolKitMainViewController.h"
#include "App/Model/SettingInfo.h"
#include "App/Screens/Lists/DetailCategoryDD.h"
#include "App/Service/Maintenance/DnsFlushRun.h"
#include "App/Service/Maintenance/KeepAwakeRun.h"
#include "App/Service/Maintenance/MaintenanceSwitch.h"
#include "App/Service/Status/StatusSources.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Text/ByteCount.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "App/UI/Widgets/MainBtnView.h"
#include "Platform/AppKit/Appearance.h"
#include "Platform/AppKit/Box.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/EventSimulator.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/OutlineView.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Qt/Screenshot.h"
#include "Platform/AppKit/MenuItem.h"
#include "Platform/AppKit/PopUpButton.h"
#include "Platform/AppKit/Storyboard.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/TextMeasurer.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Dispatch/ManualClock.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/ProgramPaths.h"
#include "Platform/Foundation/UserDefaults.h"
#include "tests/App/Alternate/Support/AlternateFixture.h"
#include "tests/App/Screens/Maintenance/MaintenanceBoxes.h"
#include "tests/Support/TempDir.h"

namespace sweepora {
namespace {

namespace fs = std::filesystem;
using platform::Locations;

// Fills the file with exactly `bytes` letters, so scanned sizes can be added up by hand. A count
// of 0 makes an empty file, and the missing folders above it are created in either case.
void writeFile(const std::string& path, std::size_t bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
}

// The texts of the text fields under `view` that a person sees.
std::vector<std::string> shownTexts(const platform::View& view) {
    std::vector<std::string> texts;
    for (const auto& sub : view.subviews()) {
        // Leaves out the whole subtree, since a field inside a hidden view is not seen even when
        // its own flag says it is shown. The hidden state of `view` itself is not looked at.
        if (sub->isHidden()) continue;
        if (const auto field = std::dynamic_pointer_cast<platform::TextField>(sub)) texts.push_back(field->stringValue());
        const auto more = shownTexts(*sub);
        texts.insert(texts.end(), more.begin(), more.end());
    }
    return texts;
}

// A root screen whose removals wait until the test answers them.
class HeldRemovalRoot : public VelmoraMaintanenceRootViewController {
public:
    // Set when a clean has started and null until then, so a test can wait for it and then give
    // the answer itself.
    std::shared_ptr<CleanServiceProtocol> pending;

protected:
    // Replaces the step that would carry out the removal. The service is kept and nothing is
    // called on it, so the session stays busy until the test calls allFinish.
    CleanSession::Starter cleanStarter() override {
        return [this](int64_t, std::vector<CategoryInfo>, std::shared_ptr<CleanServiceProtocol> service) {
            pending = std::move(service);
        };
    }
};

// The skin's container with the real toolkit page, the maintenance screens registered, fixture
// autostart entries and a battery below the test's root.
class AlternateMaintenance : public test::AlternateFixture {
protected:
    // The backend and the scenes are in place before any screen is built. The battery files have
    // to exist before StatusSources is pointed at the test's root, from where the battery pane
    // takes its figures.
    AlternateMaintenance() {
        platform::QtBackend::install();
        platform::ModalHost::shared().reset();
        AlternateMaintenanceScenes::registerAll();
        // A battery at 90 % of its charge.
        const std::string battery = Locations::systemPath("/sys") + "/class/power_supply/BAT0/";
        for (const std::string line : {"type Battery", "status Charging", "charge_now 45000", "charge_full 50000",
                                       "charge_full_design 56000", "cycle_count 212", "temp 300"}) {
            // The first blank parts the file's name from its content: "charge_now 45000" becomes a
            // file charge_now holding 45000. With charge_full at 50000 that gives the 90 % the
            // battery pane is expected to show.
            const auto space = line.find(' ');
            // Called for the folders it creates. The stream on the next line can't make them and
            // then writes the real content into the empty file.
            writeFile(battery + line.substr(0, space), 0);
            std::ofstream(battery + line.substr(0, space)) << line.substr(space + 1) << "\n";
        }
        const std::string sys = Locations::systemPath("/sys");
        StatusSources::setRoots({Locations::systemPath("/proc"), sys});
        fs::create_directories(ALTERNATE_MAINTENANCE_SHOTS_DIR);
    }
    ~AlternateMaintenance() override {
        // A running keep-awake process would outlive a test that failed halfway, so it is stopped
        // before anything else is taken down.
        KeepAwakeRun::shared().stop();
        StatusSources::setRoots({});
        platform::ModalHost::shared().reset();
        // The window is closed and released, and the work this leaves on the main queue is run,
        // while the backend still exists. Uninstalling the backend first would leave those steps
        // without it.
        if (window) window->close();
        window.reset();
        drainMain();
        platform::QtBackend::uninstall();
    }

    void show() {
        toolkit = std::make_shared<VelmoraToolKitMainViewController>();
        // The toolkit page takes index 2 behind two empty places, and the transition selects it.
        // Maintenance screens opened from it become further tabs of the same container.
        tabs = shownContainer({nullptr, nullptr, toolkit});
        tabs->transtionViewController(0, 2, platform::transitionNone);
        drainMain();
    }
    std::shared_ptr<platform::ViewController> shown() const { return tabs->selectedViewController(); }
    // Serves two sources of progress, Qt's events and the main queue, since a scan may need both.
    // The comma drops the result of processEvents and hands back that of done. False means that
    // ten seconds passed without success, so callers have to look at the result.
    static bool pumpUntil(const std::function<bool()>& done) {
        const auto pumped = [&] { return platform::QtBackend::processEvents(), done(); };
        return platform::DispatchQueue::pumpMainUntil(pumped, std::chrono::seconds(10));
    }
    // The maintenance button of the toolkit page, a finished scan, then View.
    template <class Root = VelmoraMaintanenceRootViewController>
    std::shared_ptr<Root> openRoot() {
        // Each stage must succeed before the next one is touched. A missing overview or a scan
        // that never finishes gives null, which the tests catch with an assertion.
        if (!openOverview()) return nullptr;
        platform::EventSimulator::click(*overview->scanBtn.lock());
        if (!pumpUntil([&] { return overview->flow().look() == ScanFlow::Look::finished; })) return nullptr;
        return view<Root>();
    }
    // The maintenance button of the toolkit page.
    bool openOverview() {
        // Opens the page and stops short of a scan, for tests about the state before one or with a
        // launcher of their own. On success `overview` is set, which view() relies on.
        show();
        platform::EventSimulator::click(*toolkit->btnDict.at(1));
        drainMain();
        overview = std::dynamic_pointer_cast<VelmoraMaintanenceOverViewController>(shown());
        if (!overview || !overview->featureInfo()) return false;
        // The module tables are read once per process, with the first test's places in them.
        auto& roots = overview->featureInfo()->categoryURL;
        const std::string places[] = {Locations::autostart(), Locations::systemPath("/etc/xdg/autostart")};
        for (std::size_t i = 0; i < roots.size() && i < 2; ++i) {
            // Leaves one place for each of the first two categories: the user's autostart folder
            // for the first, the system-wide one for the second. The loop also stops early if the
            // table holds fewer.
            roots[i].url.resize(1);
            roots[i].url[0].url = platform::URL::fileURLWithPath(places[i] + "/");
            roots[i].url[0].type = "Folder";
        }
        return true;
    }
    // The overview's View.
    template <class Root = VelmoraMaintanenceRootViewController>
    std::shared_ptr<Root> view() {
        platform::EventSimulator::click(*overview->viewBtn.lock());
        // Opening may finish later, and the table's delegate later still. Waiting for
        // categoryTableDD matters because choose uses it without a check. When the wait runs out,
        // the cast gives null for a tab of another kind.
        pumpUntil([&] { return std::dynamic_pointer_cast<Root>(shown()) != nullptr; });
        auto root = std::dynamic_pointer_cast<Root>(shown());
        if (root) pumpUntil([&] { return root->categoryTableDD != nullptr; });
        return root;
    }
    static void choose(VelmoraMaintanenceRootViewController& page, int row) {
        const auto table = page.categoryTableView.lock();
        // Selecting the row moves the highlight, and the delegate is then asked directly, as for a
        // row picked by hand. That second call is what changes the page on the right.
        table->selectRowIndexes({row}, false);
        page.categoryTableDD->shouldSelectRow(*table, row);
        drainMain();
    }
    // The category row of `kind`, -1 for none.
    static int rowOf(VelmoraMaintanenceRootViewController& page, CategoryKind kind) {
        // A category's place in the model is also its row in the table, so the tests look rows up
        // by kind instead of writing numbers down.
        const auto& categories = page.hostingWindow()->featureInfo()->categoryInfo;
        for (std::size_t i = 0; i < categories.size(); ++i)
            if (categories[i].type == kind) return static_cast<int>(i);
        return -1;
    }
    // The switch of item row `row`, made when the row is out of sight.
    static std::shared_ptr<platform::Button> switchOf(VelmoraMaintanenceRootViewController& page, int row) {
        // The last argument lets the cell be made when the row is scrolled away, as with the last
        // of eight rows. The button is found by its identifier, and null means that there is no
        // cell or no switch in it.
        const auto cell = page.detailOutlineView.lock()->viewAt(0, row, true);
        if (!cell) return nullptr;
        for (const auto& sub : cell->subviews())
            if (sub->identifier == "switch") return std::dynamic_pointer_cast<platform::Button>(sub);
        return nullptr;
    }
    // Writes two images per name, for example Maintenance-DNSPane-Light.png and
    // Maintenance-DNSPane-Dark.png. Nothing compares them with a reference, so the check fails
    // just when rendering fails.
    void shoot(const std::string& name) {
        for (const auto& [look, appearance] : std::vector<std::pair<std::string, platform::Appearance>>{
                 {"Light", platform::Appearance::aqua()}, {"Dark", platform::Appearance::darkAqua()}}) {
            // The window's appearance and the app's own colour model are separate settings and
            // have to change together. viewWillAppear then makes the screen pick its colours again
            // before the picture is taken.
            window->setAppearance(appearance);
            UIInfo::setColorModel(look);
            shown()->viewWillAppear();
            platform::QtBackend::processEvents();
            drainMain();
            const std::string path = std::string(ALTERNATE_MAINTENANCE_SHOTS_DIR) + "/" + name + "-" + look + ".png";
            EXPECT_TRUE(platform::renderWindowToPNG(*window, path)) << path;
        }
        window->setAppearance(platform::Appearance::aqua());
        UIInfo::setColorModel("Light");
    }

    // Set by show, so they are null until a page has been opened.
    std::shared_ptr<VelmoraToolKitMainViewController> toolkit;
    std::shared_ptr<VelmoraMainTabViewController> tabs;
    // Set by openOverview and kept while the root page is shown, so a test can go back to it and
    // scan again.
    std::shared_ptr<VelmoraMaintanenceOverViewController> overview;
};

// Runs the ordinary path from the scan to the switches, with eight entries so that the last row
// has to work as well as the first.
TEST_F(AlternateMaintenance, ScanFromTheToolkitPageThenEveryRowSwitchesItsOwnItem) {
    for (int i = 0; i < 8; ++i) writeFile(Locations::autostart() + "/entry" + std::to_string(i) + ".desktop", 100);
    const auto root = openRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(overview->featureInfo()->finder, 9);
    // Eight files of 100 bytes each make 800.
    EXPECT_EQ(overview->totalSize, 800);
    // Two categories of autostart items and three utilities: battery, keep-awake and DNS.
    EXPECT_EQ(root->hostingWindow()->featureInfo()->categoryInfo.size(), 5u);
    // The scan's tiles give the autostart items' sizes; the battery, keep-awake and DNS tiles,
    // which hold nothing to remove, show none.
    const auto& categories = overview->featureInfo()->categoryInfo;
    for (std::size_t i = 0; i < categories.size(); ++i) {
        const CategoryKind kind = categories[i].type;
        const bool utility = kind == CategoryKind::Battery || kind == CategoryKind::Sleep || kind == CategoryKind::DNS;
        // The last view of each tile is the one holding its size, hidden exactly for the three
        // utilities.
        EXPECT_EQ(overview->cateArray.at(static_cast<int64_t>(i)).back()->isHidden(), utility) << i;
    }
    // Pane 0 stands for the item list, and the container of the utility panes is hidden meanwhile.
    EXPECT_EQ(root->currentPane(), 0);
    EXPECT_TRUE(root->panes()->view()->isHidden());
    ASSERT_EQ(root->detailOutlineView.lock()->numberOfRows(), 8);
    // Beside its longer size the title takes its second line, whole, and ends before the size.
    const auto first = std::dynamic_pointer_cast<DetailCategoryCellView>(root->categoryTableView.lock()->viewAt(0, 0));
    ASSERT_NE(first, nullptr);
    // The lines are joined and their blanks removed, so the check does not depend on where the
    // title wraps. A title cut short on its last line would still differ from the full text.
    std::string titleText;
    for (const auto& line : first->titleTextField.lock()->lines()) titleText += line.string();
    titleText.erase(std::remove(titleText.begin(), titleText.end(), ' '), titleText.end());
    EXPECT_EQ(titleText, "UserAutostart");
    const auto sizeField = first->sizeTextField.lock();
    // The size is aligned to the right of its field, so its text starts at the field's right edge
    // less the text's width. If the field ended at 290 and the text were 60 wide, the title would
    // have to end at 230 or before.
    EXPECT_LE(first->titleTextField.lock()->frame().maxX(),
              sizeField->frame().maxX() - platform::TextMeasurer::size(sizeField->attributedStringValue()).width);
    shoot("Maintenance-ItemPane");

    // Each row's switch asks for its own item, the last one too.
    std::vector<std::string> asked;
    // Stands in for the helper that moves files. It records which path was asked for and answers
    // at once with a new place for the file, so no file is moved in this test.
    root->setSender([&](const Folders& folders, std::shared_ptr<DeleteFilesProgressProtocol> receiver, int64_t type) {
        EXPECT_EQ(type, 4);
        ASSERT_EQ(folders.size(), 1u);
        asked.push_back(folders.begin()->first);
        const std::string name = fs::path(folders.begin()->first).filename();
        const auto& address = folders.begin()->second;
        // The answer returns the first two numbers of the request unchanged, which lets the page
        // find the item again, with a new path and 1 as the third number.
        receiver->finished(true, {{Locations::autostart() + " Display/" + name, {address.at(0), address.at(1), 1}}}, 0);
    });
    const auto outline = root->detailOutlineView.lock();
    for (const int row : {0, 7}) {
        const auto node = std::static_pointer_cast<DetailInfo>(outline->itemAtRow(row));
        ASSERT_NE(node, nullptr) << row;
        // Copied before the click, because the answer names another path and the item may no
        // longer carry the one that was asked for.
        const std::string path = node->url.path();
        const auto toggle = switchOf(*root, row);
        ASSERT_NE(toggle, nullptr) << row;
        toggle->performClick();
        ASSERT_TRUE(pumpUntil([&] { return MaintenanceSwitch::isOff(*node); })) << row;
        EXPECT_EQ(asked.back(), path);
    }
    // One request per click: neither switch asked twice or for a neighbour's item as well.
    EXPECT_EQ(asked.size(), 2u);

    // Back to the overview, then to the toolkit page.
    root->backAction();
    EXPECT_EQ(shown(), overview);
    overview->backAction();
    EXPECT_EQ(shown(), toolkit);
}

TEST_F(AlternateMaintenance, NoSwitchWhileARemovalIsPending) {
    // Puts the held version behind the root page's identifier. This has to happen before openRoot,
    // because View builds the page from the registered scene.
    platform::Storyboard::registerScene(VelmoraRouter::storyboardName(VelmoraRouter::Storyboard::toolKit),
                                        VelmoraMaintanenceRootViewController::identifier,
                                        [] { return std::make_shared<HeldRemovalRoot>(); });
    writeFile(Locations::autostart() + "/notes.desktop", 300);
    const auto root = openRoot<HeldRemovalRoot>();
    ASSERT_NE(root, nullptr);
    int requests = 0;
    // Counts the requests and never answers them. The count is all that this test needs from the
    // helper.
    root->setSender([&](const Folders&, std::shared_ptr<DeleteFilesProgressProtocol>, int64_t) { ++requests; });
    ASSERT_FALSE(root->hostingWindow()->featureInfo()->categoryInfo.empty());
    const auto node = root->hostingWindow()->featureInfo()->categoryInfo[0].details.at(0);
    node->state = 1;
    // Changing the item's state in the model does not tell the page, so ticked has to be called
    // before the clean button is pressed.
    root->ticked();
    // The answer to the confirmation is set before the click, because the question comes up inside
    // the click and nothing could answer it afterwards.
    platform::ModalHost::shared().pressButton(0);
    root->cleanBtn.lock()->performClick();
    ASSERT_TRUE(root->session().isBusy());
    ASSERT_TRUE(pumpUntil([&] { return root->pending != nullptr; }));  // started once the lists are copied
    // While the session is busy the switch is ignored rather than put off: no request goes out
    // now, and the count after the removal is 1, not 2.
    root->startOrCloseAction(*node);
    EXPECT_EQ(requests, 0);
    // Once the removal has answered, switching works again.
    root->pending->allFinish(root->hostingWindow()->featureInfo()->categoryInfo);
    ASSERT_TRUE(pumpUntil([&] { return !root->session().isBusy(); }));
    // The finished clean may have taken the entry off the list, so the switch is tried again just
    // if an entry is left.
    if (const auto& left = root->hostingWindow()->featureInfo()->categoryInfo[0].details; !left.empty()) {
        root->startOrCloseAction(*left.front());
        EXPECT_EQ(requests, 1);
    }
}

// The user's entries start unticked as the system's do; a clean removes a ticked entry of the
// user's, and switches a ticked system-wide one off for this user only, keeping every user's file.
TEST_F(AlternateMaintenance, ACleanRemovesTheUsersEntryAndSwitchesASystemEntryOffForTheUser) {
    // One entry lies in the user's folder and one in the system-wide folder, which become
    // categories 0 and 1. Both are ticked for the same clean and must be treated differently.
    const std::string mine = Locations::autostart() + "/notes.desktop";
    const std::string system = Locations::systemPath("/etc/xdg/autostart") + "/agent.desktop";
    writeFile(mine, 300);
    writeFile(system, 200);
    const auto root = openRoot();
    ASSERT_NE(root, nullptr);
    auto& categories = root->hostingWindow()->featureInfo()->categoryInfo;
    ASSERT_EQ(categories.at(0).details.size(), 1u);
    ASSERT_EQ(categories.at(1).details.size(), 1u);
    for (const std::size_t c : {0u, 1u}) {
        EXPECT_EQ(categories[c].state, 0) << c;
        EXPECT_EQ(categories[c].details[0]->state, 0) << c;
        categories[c].details[0]->state = 1;
    }
    root->ticked();
    platform::ModalHost::shared().pressButton(0);
    root->cleanBtn.lock()->performClick();
    // The files are looked at once the session is free again, since the clean goes on after the
    // click has returned.
    ASSERT_TRUE(pumpUntil([&] { return !root->session().isBusy(); }));
    EXPECT_FALSE(fs::exists(mine));
    // The system-wide file serves every user and stays where it is. Its item stays listed too, now
    // switched off and with its tick taken away, so a second clean would not take it up again
    // unasked.
    EXPECT_TRUE(fs::exists(system));
    const auto& after = root->hostingWindow()->featureInfo()->categoryInfo;
    EXPECT_TRUE(after.at(0).details.empty());
    ASSERT_EQ(after.at(1).details.size(), 1u);
    EXPECT_TRUE(MaintenanceSwitch::isOff(*after[1].details[0]));
    EXPECT_EQ(after[1].details[0]->state, 0);
    // An entry that was switched off instead of removed is reported, and the alert's details name
    // its file.
    EXPECT_EQ(platform::ModalHost::shared().questions().back(), "Not Everything Was Removed");
    EXPECT_NE(platform::ModalHost::shared().details().back().find("agent.desktop"), std::string::npos);
    choose(*root, 1);
    shoot("Maintenance-SystemEntryCleaned");

    // No figure of that clean stays on the page over the lists of the next scan.
    root->backAction();
    platform::EventSimulator::click(*overview->scanBtn.lock());
    ASSERT_TRUE(pumpUntil([&] { return overview->flow().look() == ScanFlow::Look::finished; }));
    // View gives back the same page object, so labels filled by the earlier clean would still be
    // there if the page did not clear them.
    ASSERT_EQ(view(), root);
    for (const int row : {0, 1}) {
        choose(*root, row);
        // Looks at visible fields only, because a hidden label may keep its old text without
        // anyone reading it.
        for (const auto& text : shownTexts(*root->view())) EXPECT_EQ(text.find("Cleaned"), std::string::npos) << text;
    }
}

// The battery, keep-awake and DNS boxes are never ticked: no clean acts on them, and each other box
// cycles over what its click ticks. This skin's screen has no left Select All.
TEST_F(AlternateMaintenance, NoPaneIsTickedAndEachBoxCyclesOverWhatItTicks) {
    maintenancetest::writeSystemEntries();
    const auto root = openRoot();
    ASSERT_NE(root, nullptr);
    // The last argument tells the shared check that this page has no Select All on the left. The
    // lambda is how the check lets the page catch up after its clicks.
    maintenancetest::expectNoPaneTickedAndEachBoxCycles(*root, root->hostingWindow()->featureInfo()->categoryInfo,
                                                        [] { drainMain(); }, false);
    choose(*root, 1);
    const auto table = root->categoryTableView.lock();
    std::dynamic_pointer_cast<DetailCategoryCellView>(table->viewAt(0, 1, true))->stateBtn.lock()->performClick();
    drainMain();
    shoot("Maintenance-CategoryTicked");
}

// The texts of every text field under `view`.
std::vector<std::string> textsUnder(const platform::View& view) {
    std::vector<std::string> texts;
    // Hidden views are walked as well, unlike in shownTexts. A text reported as missing is
    // therefore missing from the whole subtree, while one that is found may belong to a hidden
    // field.
    for (const auto& sub : view.subviews()) {
        if (const auto field = std::dynamic_pointer_cast<platform::TextField>(sub)) texts.push_back(field->stringValue());
        const auto more = textsUnder(*sub);
        texts.insert(texts.end(), more.begin(), more.end());
    }
    return texts;
}

// Compares whole strings: "212 Units" matches a field with exactly that text, not a longer line
// that contains it.
bool shows(const platform::View& view, const std::string& text) {
    const auto texts = textsUnder(view);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// View before any scan: the item lists say that no scan has run yet, never that nothing was found;
// after a scan a list left empty says that nothing was found.
// View names the bytes found from the start, none before a scan; the path line keeps 30 code units.
TEST_F(AlternateMaintenance, TheOverviewNamesItsTotalBeforeAnyScanAndCutsPathsAtThirtyUnits) {
    // No scan has run yet, so the total is that of 0 bytes and the button still names it in
    // brackets.
    ASSERT_TRUE(openOverview());
    const auto viewTitle = [&] { return overview->viewBtn.lock()->attributedTitle().string(); };
    EXPECT_EQ(viewTitle(), AlternateStyling::displayText("View") + "(" + ByteCount::fileText(0) + ")");
    // The launcher stores the scan's reports here instead of scanning, so the test decides when
    // progress and the end arrive. It stays empty until the scan has really been launched, hence
    // the wait.
    std::optional<ScanReports> held;
    overview->launcher = holdingLauncher(held);
    overview->scanAction();
    ASSERT_TRUE(pumpUntil([&] { return held.has_value(); }));
    const auto path = overview->scanPath.lock();
    // The two cases lie on either side of the limit: 30 letters pass unchanged, and 31 become the
    // first 30 followed by three dots.
    for (const auto& [reported, shownPath] : std::vector<std::pair<std::string, std::string>>{
             {std::string(30, 'p'), std::string(30, 'p')}, {std::string(31, 'q'), std::string(30, 'q') + "..."}}) {
        held->progress(reported, 0);
        ASSERT_TRUE(pumpUntil([&] { return path->stringValue() == shownPath; })) << path->stringValue();
    }
    // Ends the held scan, so the test does not finish with one still running on the page.
    held->done({});
    ASSERT_TRUE(pumpUntil([&] { return overview->flow().look() == ScanFlow::Look::finished; }));
}

// In another language the scan's own moves title the button "Stop" and "Rescan" as the settings
// table words them; View comes translated, and the next drawing of the screen translates "Rescan".
TEST_F(AlternateMaintenance, TheScansMovesTitleTheScanButtonUntranslated) {
    // Holds the scan open to read the button in the middle of it. SettingInfo::valueOf gives the
    // wording the scan itself sets, and AlternateStyling::displayText the translated one.
    ASSERT_TRUE(openOverview());
    SwitchLanguageService::changeLanguage("ja");
    drainMain();
    const auto scanTitle = [&] { return overview->scanBtn.lock()->attributedTitle().string(); };
    std::optional<ScanReports> held;
    overview->launcher = holdingLauncher(held);
    overview->scanAction();
    ASSERT_TRUE(pumpUntil([&] { return held.has_value(); }));
    EXPECT_EQ(scanTitle(), SettingInfo::valueOf("Stop"));
    held->done({});
    ASSERT_TRUE(pumpUntil([&] { return overview->flow().look() == ScanFlow::Look::finished; }));
    EXPECT_EQ(scanTitle(), SettingInfo::valueOf("Rescan"));
    EXPECT_EQ(overview->viewBtn.lock()->attributedTitle().string(),
              AlternateStyling::displayText("View") + "(" + ByteCount::fileText(0) + ")");
    // Draws the page again, which replaces the wording left by the scan. The inequality below
    // shows that the two wordings differ in this language, so the check before it can tell them
    // apart.
    overview->setView();
    EXPECT_EQ(scanTitle(), AlternateStyling::displayText("Rescan"));
    EXPECT_NE(scanTitle(), SettingInfo::valueOf("Rescan"));
    shoot("Maintenance-Overview-Japanese-Scanned");
    SwitchLanguageService::changeLanguage("en");
    drainMain();
}

// Compares the texts of empty lists before and after the first scan, using one entry in the user's
// folder and none in the system-wide one.
TEST_F(AlternateMaintenance, BeforeTheFirstScanTheListsSayNoScanHasRun) {
    writeFile(Locations::autostart() + "/notes.desktop", 300);
    ASSERT_TRUE(openOverview());
    // Opened without pressing Scan, so the page has categories but no results behind them.
    const auto root = view();
    ASSERT_NE(root, nullptr);
    // The scroll view stays the same object across both visits, so it can be searched again after
    // the rescan.
    const auto list = root->detailScrollView.lock();
    for (const int row : {0, 1}) {
        choose(*root, row);
        EXPECT_TRUE(shows(*list, "No scan has run yet: press Scan to look for these items.")) << row;
        EXPECT_FALSE(shows(*list, "Nothing of this kind was found.")) << row;
    }
    shoot("Maintenance-BeforeTheFirstScan");
    root->backAction();
    platform::EventSimulator::click(*overview->scanBtn.lock());
    ASSERT_TRUE(pumpUntil([&] { return overview->flow().look() == ScanFlow::Look::finished; }));
    shoot("Maintenance-Overview");
    ASSERT_EQ(view(), root);
    choose(*root, 0);
    // The scan has found the one entry of the first category, so no text about a missing scan may
    // remain. The second category was scanned and is empty, which calls for the other wording.
    EXPECT_FALSE(shows(*list, "No scan has run yet: press Scan to look for these items."));
    choose(*root, 1);
    EXPECT_TRUE(shows(*list, "Nothing of this kind was found."));
}

// The utility categories show no size (their titles take its room) and keep their box as it is
// when clicked; each shows this skin's own pane, which carries its own buttons, and the bottom
// button is for the items only.
TEST_F(AlternateMaintenance, UtilityPanesFollowTheirCategory) {
    // Visits the three utility panes in turn, then a category without a pane, then all of them
    // again in Japanese.
    writeFile(Locations::autostart() + "/notes.desktop", 300);
    const auto root = openRoot();
    ASSERT_NE(root, nullptr);
    const auto table = root->categoryTableView.lock();
    auto& categories = root->hostingWindow()->featureInfo()->categoryInfo;
    for (const CategoryKind kind : {CategoryKind::Battery, CategoryKind::Sleep, CategoryKind::DNS}) {
        const int row = rowOf(*root, kind);
        const auto cell = std::dynamic_pointer_cast<DetailCategoryCellView>(table->viewAt(0, row));
        ASSERT_NE(cell, nullptr) << row;
        EXPECT_TRUE(cell->sizeTextField.lock()->isHidden()) << row;
        // The box state and the category's state share one set of values, which lets a single
        // number be compared with both after the click.
        const int64_t before = categories[static_cast<std::size_t>(row)].state;
        cell->stateBtn.lock()->performClick();
        drainMain();
        EXPECT_EQ(categories[static_cast<std::size_t>(row)].state, before) << row;
        // The cell is fetched again, because the click may have drawn the row anew. What counts is
        // the box now on show, not the one that was clicked.
        EXPECT_EQ(std::dynamic_pointer_cast<DetailCategoryCellView>(table->viewAt(0, row))->stateBtn.lock()->state(),
                  before)
            << row;
    }
    EXPECT_FALSE(std::dynamic_pointer_cast<DetailCategoryCellView>(table->viewAt(0, 0))->sizeTextField.lock()->isHidden());

    choose(*root, rowOf(*root, CategoryKind::Battery));
    EXPECT_EQ(root->currentPane(), 1);
    EXPECT_FALSE(root->panes()->view()->isHidden());
    EXPECT_TRUE(root->cleanBtn.lock()->isHidden());
    // The dividers beside the hidden search field and button go with them.
    EXPECT_TRUE(root->line4.lock()->isHidden());
    EXPECT_TRUE(root->line5.lock()->isHidden());
    const auto battery = root->panes()->pane<VelmoraMaintenanceBatteryViewController>(1);
    ASSERT_NE(battery, nullptr);
    // From the fixture's readings: 45000 of 50000 is 90 %, shown with two decimals. The 212 below
    // is its cycle_count.
    EXPECT_EQ(battery->percentTextField.lock()->stringValue(), "90.00%");
    EXPECT_TRUE(shows(*battery->batteryInfoCustomView, "212 Units"));
    EXPECT_TRUE(shows(*battery->batteryInfoCustomView, "Good"));
    EXPECT_TRUE(battery->refreshing());
    shoot("Maintenance-BatteryPane");

    choose(*root, rowOf(*root, CategoryKind::Sleep));
    EXPECT_EQ(root->currentPane(), 2);
    EXPECT_TRUE(root->cleanBtn.lock()->isHidden());
    EXPECT_TRUE(root->line5.lock()->isHidden());
    // Choosing another category must stop the battery pane's refresh, or it would go on reading
    // files for a pane that nobody sees.
    EXPECT_FALSE(battery->refreshing()) << "the hidden pane reads no more";
    const auto sleep = root->panes()->pane<VelmoraMaintenanceSleepViewController>(2);
    ASSERT_NE(sleep, nullptr);
    EXPECT_EQ(sleep->popUpBtn.lock()->itemTitles(),
              (std::vector<std::string>{"15 Minu", "30 Minu", "1 H", "2 H", "5 H", "Permanently"}));
    EXPECT_EQ(sleep->popUpBtn.lock()->titleOfSelectedItem(), "15 Minu");
    // The label holds seconds: 15 minutes are 15 × 60 = 900.
    EXPECT_EQ(sleep->sleepTimer.lock()->stringValue(), "900") << "what the pop-up shows";
    // Both buttons' titles read on their backgrounds in either look (the Stop button is white in both).
    const auto luminance = [](const platform::Color& c) {
        const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
    };
    for (const auto& [look, appearance] : std::vector<std::pair<std::string, platform::Appearance>>{
             {"Light", platform::Appearance::aqua()}, {"Dark", platform::Appearance::darkAqua()}}) {
        window->setAppearance(appearance);
        UIInfo::setColorModel(look);
        sleep->viewWillAppear();
        for (const auto& button : {sleep->sleepBtn.lock(), sleep->stopSleepBtn.lock()}) {
            const auto ink = button->attributedTitle().attributes(0).foregroundColor;
            const auto paper = std::static_pointer_cast<platform::ButtonCell>(button->cell())->backgroundColor;
            // Either colour may be unset, and both are dereferenced right below, so the test has
            // to stop here in that case.
            ASSERT_TRUE(ink && paper) << look;
            const double lighter = std::max(luminance(*ink), luminance(*paper)),
                         darker = std::min(luminance(*ink), luminance(*paper));
            // Contrast is the lighter value plus 0.05 over the darker plus 0.05. Black on white
            // gives 1.05 / 0.05 = 21, two equal colours give 1, and 3 is the least accepted here.
            EXPECT_GE((lighter + 0.05) / (darker + 0.05), 3.0) << look << ": " << button->attributedTitle().string();
        }
    }
    window->setAppearance(platform::Appearance::aqua());
    UIInfo::setColorModel("Light");
    sleep->viewWillAppear();
    shoot("Maintenance-SleepPane");

    choose(*root, rowOf(*root, CategoryKind::DNS));
    EXPECT_EQ(root->currentPane(), 3);
    EXPECT_TRUE(root->cleanBtn.lock()->isHidden());
    const auto dns = root->panes()->pane<VelmoraMaintenanceDNSViewController>(3);
    ASSERT_NE(dns, nullptr);
    EXPECT_EQ(dns->featureInfoTextField.lock()->stringValue(),
              "(1) lnability to connect to some websites. \n(2) Network slows down randomly. \n(3) Use if any of the "
              "related issues occur.");
    shoot("Maintenance-DNSPane");

    // A category of no pane's kind shows none and offers no button.
    categories[1].type = CategoryKind::Default;
    choose(*root, 1);
    EXPECT_EQ(root->currentPane(), -1);
    EXPECT_EQ(root->panes()->selectedTabViewItemIndex(), 3);
    EXPECT_TRUE(root->cleanBtn.lock()->isHidden());
    // With no pane to act for, the call just has to return without harm. The type is put back
    // straight after it, because later steps and tests use the same table.
    root->bottomAction();
    categories[1].type = CategoryKind::Clean;

    SwitchLanguageService::changeLanguage("ja");
    drainMain();
    choose(*root, rowOf(*root, CategoryKind::Battery));
    EXPECT_TRUE(shows(*battery->batteryInfoCustomView, SwitchLanguageService::getLocalString("Good")));
    // The blank belongs to the looked-up text " Units", so a translation decides for itself
    // whether one stands between the number and the unit.
    EXPECT_TRUE(shows(*battery->batteryInfoCustomView, "212" + SwitchLanguageService::getLocalString(" Units")));
    shoot("Maintenance-BatteryPane-Japanese");
    choose(*root, rowOf(*root, CategoryKind::Sleep));
    // The durations read whole in the person's language, and each still keeps the machine awake for
    // its own time.
    const auto durations = sleep->popUpBtn.lock();
    EXPECT_EQ(durations->itemTitles(),
              (std::vector<std::string>{"15分", "30分", "1時間", "2時間", "5時間", "無期限"}));
    // The seconds must not be worked out from the translated title. The fourth choice, index 3,
    // still gives 2 × 3600 = 7200.
    EXPECT_EQ(sleep->sleepTimer.lock()->stringValue(), "900");
    durations->chooseItem(3);
    EXPECT_EQ(sleep->sleepTimer.lock()->stringValue(), "7200");
    durations->chooseItem(0);
    shoot("Maintenance-SleepPane-Japanese");
    choose(*root, rowOf(*root, CategoryKind::DNS));
    // With no size beside it, the DNS row's Japanese title keeps to one line.
    const auto dnsRow = std::dynamic_pointer_cast<DetailCategoryCellView>(
        root->categoryTableView.lock()->viewAt(0, rowOf(*root, CategoryKind::DNS)));
    ASSERT_NE(dnsRow, nullptr);
    EXPECT_EQ(dnsRow->titleTextField.lock()->lines().size(), 1u);
    shoot("Maintenance-DNSPane-Japanese");
    choose(*root, 0);
    EXPECT_FALSE(root->cleanBtn.lock()->isHidden());
    shoot("Maintenance-ItemPane-Japanese");
    SwitchLanguageService::changeLanguage("en");
    drainMain();
}

// The DNS pane's own button: each press one flush (type 32, module -1), each answer one alert with
// the title as it stands and the helper's reason, and no time recorded.
// A utility pane fills the right side; in a larger window it widens as the items would, its content
// keeping the pane's middle.
TEST_F(AlternateMaintenance, AUtilityPaneWidensWithItsWindowAndKeepsItsContentInTheMiddle) {
    // Measures the panes in the page's own coordinates, first at the original size and then in a
    // larger view.
    const auto root = openRoot();
    ASSERT_NE(root, nullptr);
    choose(*root, rowOf(*root, CategoryKind::Battery));
    const auto battery = root->panes()->pane<VelmoraMaintenanceBatteryViewController>(1);
    ASSERT_NE(battery, nullptr);
    const auto panes = root->panes()->view();
    // Frames are relative to each view's parent, so views from different parents are brought into
    // the root view's coordinates before they are compared.
    const auto inPage = [&](const platform::View& view) { return view.convertRectTo(view.bounds(), root->view().get()); };
    // The panes take the right side beside the categories, between the bars, and no more: the
    // dividers beside and under them still show, and the sleep pane's paragraphs end inside the window.
    const platform::Rect page = root->view()->bounds();
    // On a page of 1000 by 700 this would be a rectangle at 301, 71 that is 699 wide and 532 high.
    // It would reach the right edge and end at 603, leaving 97 above it.
    EXPECT_EQ(inPage(*panes), (platform::Rect{301, 71, page.width() - 301, page.height() - 70 - 96 - 2}));
    for (const auto& divider : {root->line2.lock(), root->line6.lock()}) {
        ASSERT_NE(divider, nullptr);
        EXPECT_FALSE(divider->isHidden());
        EXPECT_FALSE(inPage(*panes).intersects(inPage(*divider))) << inPage(*divider).origin.x;
    }
    const auto sleep = root->panes()->pane<VelmoraMaintenanceSleepViewController>(2);
    ASSERT_NE(sleep, nullptr);
    choose(*root, rowOf(*root, CategoryKind::Sleep));
    EXPECT_LE(inPage(*sleep->descTextField.lock()).maxX(), page.maxX());
    // The battery pane is shown again before the width is taken, so the figures after resizing
    // belong to the pane that is on show.
    choose(*root, rowOf(*root, CategoryKind::Battery));
    const double width = panes->frame().width();

    root->view()->setFrameSize({root->view()->frame().width() + 300, root->view()->frame().height() + 200});
    // All of the 300 added goes to the panes, so the column of categories keeps its width.
    EXPECT_EQ(panes->frame().width(), width + 300);
    EXPECT_EQ(battery->view()->frame().width(), width + 300);
    // Half a unit is allowed, since a centred view may land on a rounded position.
    EXPECT_NEAR(inPage(*battery->percentTextField.lock()).midX(), inPage(*panes).midX(), 0.5);
}

// Answers the helper's requests by hand, to check how presses, requests and alerts match up on
// success, on failure and in another language.
TEST_F(AlternateMaintenance, EachFlushOfTheDNSPaneIsOneRequestAndOneAlert) {
    writeFile(Locations::autostart() + "/notes.desktop", 300);
    const auto root = openRoot();
    ASSERT_NE(root, nullptr);
    // Starts without a recorded date, so its absence at the end shows that the flushes wrote none.
    platform::UserDefaults::standard()->removeObject(DnsFlushRun::dateKey);
    choose(*root, rowOf(*root, CategoryKind::DNS));
    const auto dns = root->panes()->pane<VelmoraMaintenanceDNSViewController>(3);
    ASSERT_NE(dns, nullptr);
    std::vector<std::shared_ptr<DeleteFilesProgressProtocol>> pending;
    // Keeps each receiver and answers nothing yet. An empty folder list with type 32 marks the
    // request as a flush.
    dns->setSender([&](const Folders& folders, std::shared_ptr<DeleteFilesProgressProtocol> receiver, int64_t type) {
        EXPECT_EQ(type, 32);
        EXPECT_TRUE(folders.empty());
        pending.push_back(std::move(receiver));
    });
    const auto flush = dns->flushDNSBtn.lock();
    flush->performClick();
    // The second press comes while the first is unanswered. It is kept rather than sent or lost:
    // one request is pending now, and the next goes out after the first has been answered.
    flush->performClick();
    EXPECT_TRUE(flush->isEnabled());
    ASSERT_EQ(pending.size(), 1u);
    // Each answer raises a modal alert, so the button that closes it is chosen before finished is
    // called.
    platform::ModalHost::shared().pressButton(0);
    pending[0]->finished(true, {}, -1);
    ASSERT_TRUE(pumpUntil([&] { return pending.size() == 2; }));
    platform::ModalHost::shared().pressButton(0);
    // A failed flush carries its reason as the key of the map, with no address behind it.
    pending[1]->finished(false, {{"no resolver cache", {}}}, -1);
    ASSERT_TRUE(pumpUntil([&] { return platform::ModalHost::shared().questions().size() >= 2; }));
    const auto& asked = platform::ModalHost::shared().questions();
    EXPECT_EQ(asked[asked.size() - 2], "Clean Succes");
    EXPECT_EQ(asked.back(), "Clean Error");
    EXPECT_FALSE(platform::UserDefaults::standard()->object(DnsFlushRun::dateKey).has_value());

    // The helper's reason is said in the page's language.
    SwitchLanguageService::changeLanguage("ja");
    drainMain();
    flush->performClick();
    // Nothing is outstanding any more, so this press sends its request at once and no pumping is
    // needed.
    ASSERT_EQ(pending.size(), 3u);
    platform::ModalHost::shared().pressButton(0);
    // The helper's reason arrives in English whatever the page's language, and the page translates
    // it for the alert's details.
    pending[2]->finished(false, {{"resolvectl is not installed: there is no systemd-resolved cache to flush here.", {}}}, -1);
    ASSERT_TRUE(pumpUntil([&] { return platform::ModalHost::shared().details().size() >= 3; }));
    EXPECT_EQ(platform::ModalHost::shared().details().back(),
              "resolvectl がインストールされていません：ここには消去する systemd-resolved のキャッシュがありません。");
    SwitchLanguageService::changeLanguage("en");
    drainMain();
}

std::string contentsOf(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Signal 0 delivers nothing and merely asks whether the process can be signalled. The guard
// matters because kill reads 0 and negative numbers as process groups, not as one process.
bool alive(pid_t pid) { return pid > 0 && ::kill(pid, 0) == 0; }

// Reads numbers until the first thing that isn't one. A missing file gives an empty list, so it
// can be polled before the first process has started.
std::vector<pid_t> pidsIn(const std::string& path) {
    std::ifstream in(path);
    std::vector<pid_t> pids;
    for (pid_t pid = 0; in >> pid;) pids.push_back(pid);
    return pids;
}

// The keep-awake pane's own buttons: a duration from the pop-up, Sleep (disabled until Stop)
// holding the machine awake for it, Stop ending the run; a second Sleep ends the first run (one
// lock at a time), and the single window's closing ends the last.
TEST_F(AlternateMaintenance, TheSleepPaneKeepsAwakeForItsDurationAndClosingTheWindowStopsIt) {
    // Runs the pane's buttons against real child processes, so that an ended run is checked by its
    // process being gone and not just by the page's own flag.
    writeFile(Locations::autostart() + "/notes.desktop", 300);
    const auto root = openRoot();
    ASSERT_NE(root, nullptr);
    // A stand-in for systemd-inhibit that notes its pid and its arguments, then takes the lock.
    const testsupport::TempDir dir;
    const std::string pids = dir / "pids", args = dir / "args";
    // The script drops leading arguments that begin with two dashes and then runs the rest with
    // exec. exec keeps the process number, so the number noted first is also that of the command
    // holding the lock. Each run adds one line to the pids file.
    platform::ProgramPaths::replace(
        "systemd-inhibit", testsupport::writeScript(dir / "inhibit", "echo $$ >> '" + pids + "'\necho \"$@\" >> '" +
                                                                         args + "'\nwhile [ \"${1#--}\" != \"$1\" ]; do "
                                                                         "shift; done\nexec \"$@\""));
    choose(*root, rowOf(*root, CategoryKind::Sleep));
    const auto sleep = root->panes()->pane<VelmoraMaintenanceSleepViewController>(2);
    ASSERT_NE(sleep, nullptr);
    const auto popUp = sleep->popUpBtn.lock();
    // "Permanently" is a very large count of seconds, one below the largest signed 64-bit number.
    // The last choice, 2 × 3600 = 7200, is the one the run below uses.
    const std::pair<const char*, const char*> choices[] = {
        {"Permanently", "9223372036854775806"}, {"15 Minu", "900"}, {"2 H", "7200"}};
    const auto titles = popUp->itemTitles();
    for (const auto& [title, seconds] : choices) {
        popUp->chooseItem(static_cast<std::size_t>(std::find(titles.begin(), titles.end(), title) - titles.begin()));
        EXPECT_EQ(sleep->sleepTimer.lock()->stringValue(), seconds) << title;
    }
    // A new choice has to take the mark off the one before, so after three choices just "2 H" is
    // marked.
    for (std::size_t i = 0; i < popUp->numberOfItems(); ++i)
        EXPECT_EQ(popUp->item(i)->state, popUp->item(i)->title == "2 H" ? platform::stateOn : platform::stateOff);
    // A title that matches none of the choices falls back to 60 seconds. The small h is enough to
    // miss "2 H".
    EXPECT_EQ(VelmoraMaintenanceSleepViewController::secondsOf("2 h"), 60) << "titles are compared exactly";

    const auto sleepButton = sleep->sleepBtn.lock();
    sleepButton->performClick();
    EXPECT_FALSE(sleepButton->isEnabled());
    // The program starts after the click has returned, while the button is disabled at once, so
    // just the former needs a wait.
    ASSERT_TRUE(pumpUntil([] { return KeepAwakeRun::isSleep(); }));
    EXPECT_NE(contentsOf(args).find("7200"), std::string::npos);
    sleep->stopSleepBtn.lock()->performClick();
    EXPECT_TRUE(sleepButton->isEnabled());
    EXPECT_FALSE(KeepAwakeRun::isSleep());

    sleepButton->performClick();
    // Two lines in the file mean that a second process was started. isSleep alone could not tell a
    // new run from the old one.
    ASSERT_TRUE(pumpUntil([&] { return pidsIn(pids).size() == 2 && KeepAwakeRun::isSleep(); }));
    sleep->stopSleepBtn.lock()->performClick();
    sleepButton->performClick();
    ASSERT_TRUE(pumpUntil([&] { return pidsIn(pids).size() == 3 && KeepAwakeRun::isSleep(); }));
    const auto started = pidsIn(pids);
    // Both stopped processes may need a moment to end and be collected, hence the pumping. The
    // third must still be alive, so stopping the second did not reach the run started after it.
    EXPECT_TRUE(pumpUntil([&] { return !alive(started[0]) && !alive(started[1]); }));
    EXPECT_TRUE(alive(started[2]));
    shoot("Maintenance-SleepPane-Sleeping");

    // Shown again, the pane starts from its first choice, as its pop-up shows.
    choose(*root, rowOf(*root, CategoryKind::DNS));
    choose(*root, rowOf(*root, CategoryKind::Sleep));
    EXPECT_EQ(sleep->popUpBtn.lock()->titleOfSelectedItem(), "15 Minu");
    EXPECT_EQ(sleep->sleepTimer.lock()->stringValue(), "900");

    // Nobody has pressed Stop, so the closing itself has to end the third process.
    window->close();
    EXPECT_TRUE(pumpUntil([] { return !KeepAwakeRun::isSleep(); }));
    EXPECT_FALSE(alive(started[2]));
    // The replacement is process-wide and its script lies in a temporary folder, so it is taken
    // back before the test ends.
    platform::ProgramPaths::restore("systemd-inhibit");
}

// The battery pane reads its rows again every second while shown, and a language change lays it
// out again with one refresh timer, not another.
TEST_F(AlternateMaintenance, TheBatteryRowsAreReadEverySecondWithOneTimer) {
    writeFile(Locations::autostart() + "/notes.desktop", 300);
    const auto root = openRoot();
    ASSERT_NE(root, nullptr);
    // Installed after the scan has finished and before the pane is chosen. The scan's waits thus
    // run in real time, while the pane's refresh is scheduled on a clock that the test moves.
    const auto clock = std::make_shared<platform::ManualClock>();
    platform::Clock::setDefaultClock(clock);
    choose(*root, rowOf(*root, CategoryKind::Battery));
    // The number of timers with the pane shown is the reference for the rest of the test. A layout
    // that added a timer without ending the old one would raise it.
    const std::size_t scheduled = clock->pendingCount();
    EXPECT_GE(scheduled, 1u);
    const auto battery = root->panes()->pane<VelmoraMaintenanceBatteryViewController>(1);
    ASSERT_NE(battery, nullptr);
    for (const std::string language : {"ja", "en"}) {
        SwitchLanguageService::changeLanguage(language);
        drainMain();
        EXPECT_TRUE(shows(*battery->batteryInfoCustomView, SwitchLanguageService::getLocalString("Current Capacity") + " :"))
            << language;
        EXPECT_EQ(clock->pendingCount(), scheduled) << language;
    }
    EXPECT_TRUE(shows(*battery->batteryInfoCustomView, "45 mAh"));
    // The reading is in thousandths of a milliampere-hour: 45000 shows as 45 mAh, and 40000 must
    // show as 40 mAh after the next refresh.
    std::ofstream(Locations::systemPath("/sys") + "/class/power_supply/BAT0/charge_now") << "40000\n";
    // One second on the manual clock makes the refresh due, and the drain runs it. The count
    // afterwards is unchanged, so the refresh goes on with a single timer.
    clock->advance(std::chrono::seconds(1));
    drainMain();
    EXPECT_TRUE(shows(*battery->batteryInfoCustomView, "40 mAh"));
    EXPECT_EQ(clock->pendingCount(), scheduled);
    // Gives the default clock back, since timers of later tests would otherwise wait on one that
    // nobody advances.
    platform::Clock::setDefaultClock(nullptr);
}

}  // namespace
}  // namespace sweepora
