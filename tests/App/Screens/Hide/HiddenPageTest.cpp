/*
 * Drives the hide screen as a user would, with dropped files, switch clicks, searches, sorts,
 * resizes and page changes, and checks what the page shows against what lies on disk. The fixture
 * sets a passcode, puts the page in a window and lets it appear before a test body starts. Work
 * the page asks for is answered later on the main queue, so a test pumps that queue before it
 * looks at rows or files. Alerts go through the shared modal host, where a test can put its own
 * handler to record them or to choose an answer. Leaving the page and coming back makes it read
 * the list from disk again, which the tests on damaged and older lists rely on.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "App/Screens/Hide/HiddenHideViewController.h"
#include "App/Screens/Hide/HideDetailOutlineViewCell.h"
#include "App/Screens/Hide/HideAddLabelViewController.h"
#include "App/Screens/Lists/DetailCategoryDD.h"
#include "App/Service/Hide/HideService.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/OffsetCells.h"
#include "Platform/AppKit/Alert.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/ManualClock.h"
#include "Platform/System/SealedFiles.h"
#include "tests/App/Screens/Hide/HideScreensFixture.h"
#include "tests/App/UI/Support/HeldIcon.h"
#include "tests/App/UI/Support/WindowEdges.h"

namespace sweepora {
namespace {

namespace fs = std::filesystem;

// Holds a page that is already open for the Hide kind, on a list that starts without entries. The
// window is kept as a member so that it lives as long as the page under test.
class HiddenPage : public test::HideScreensFixture {
protected:
    // The passcode is set before the page exists, because appearing opens the list and needs it.
    // The final settle waits for that opening, so a test body starts with the list loaded and the
    // page idle.
    HiddenPage() {
        HideService::setPassword("page passcode");
        page = std::make_shared<HiddenHideViewController>();
        page->setCurrentKind(HideKind::Hide);
        window = windowFor(page);
        page->viewWillAppear();
        settle();
    }

    // Waits for the answers of the steps the page asked for, as the main queue brings them.
    void settle() {
        // Pumping runs the queued answers on this thread; merely sleeping would leave them
        // undelivered. After 30 seconds the expectation fails, so a lost answer shows up as a
        // failed test and not as a hang.
        EXPECT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return !page->items.busy(); }, std::chrono::seconds(30)));
    }

    // Two steps, as on screen: the drop picks the file, then the action hides what is picked. The
    // pick stays after a successful add, so a later hideAction works on the same file again.
    void add(const std::string& path) {
        page->processURL({platform::URL::fileURLWithPath(path)});
        page->hideAction();
        settle();
    }
    // Clicks the row's show/hide switch into `state`.
    void flip(int index, platform::ControlState state) {
        const auto cell = row(index);
        // The state is set by hand first because the action is called directly, without a real
        // click to change the button. The action reads the switch as it stands after the click:
        // off shows the file in clear, on hides it.
        cell->watchPathBtn->setState(state);
        cell->watchPathAction(*cell->watchPathBtn);
        settle();
    }

    std::shared_ptr<HideDetailOutlineViewCell> row(int index) {
        // The cell is looked up anew on each call, so a test sees the row as it is after a reload.
        // A cell of another class gives null, which callers can assert on.
        return std::dynamic_pointer_cast<HideDetailOutlineViewCell>(page->detailOutlineView->viewAt(0, index, true));
    }

    std::shared_ptr<HiddenHideViewController> page;
    std::shared_ptr<platform::Window> window;
};

TEST_F(HiddenPage, TheFirstVisitMakesTheListAndShowsThreeEmptyTypes) {
    // The fixture created no list itself, so finding one here shows that opening the page made it.
    EXPECT_TRUE(HideService::hadHidePlist());
    ASSERT_EQ(page->typeDD->nFilterCategories.size(), 3u);
    EXPECT_EQ(page->currentCategoryIndex(), 0);
    // The three types are listed although they hold nothing; the outline beside them shows the
    // entries of the selected type, the first one, and so has no rows.
    EXPECT_EQ(page->detailOutlineView->numberOfRows(), 0);
    EXPECT_EQ(page->featureTextField->stringValue(), "Hide");
    EXPECT_EQ(page->cleanBtnBg->layer()->cornerRadius(), 15);
    EXPECT_EQ(page->hideBtnBg->layer()->cornerRadius(), 15);
    EXPECT_EQ(page->view()->layer()->backgroundColor(), platform::Color::clear());
}

TEST_F(HiddenPage, ALanguageChangeWhileShownRelabelsThePage) {
    // The page stays on screen during the change, so it has to relabel itself without another
    // viewWillAppear. Going back to English checks the other direction, and that the rounded
    // corners and the clear background outlast both changes.
    SwitchLanguageService::changeLanguage("de");
    EXPECT_EQ(page->featureTextField->stringValue(), "Verbergen");
    EXPECT_EQ(page->typeDD->nFilterCategories.size(), 3u);
    SwitchLanguageService::changeLanguage("en");
    EXPECT_EQ(page->featureTextField->stringValue(), "Hide");
    EXPECT_EQ(page->cleanBtnBg->layer()->cornerRadius(), 15);
    EXPECT_EQ(page->hideBtnBg->layer()->cornerRadius(), 15);
    EXPECT_EQ(page->view()->layer()->backgroundColor(), platform::Color::clear());
}

TEST_F(HiddenPage, ADroppedFileIsHiddenListedShownAndReset) {
    const auto file = userFile("notes.txt", "my notes");
    add(file);
    EXPECT_TRUE(alerts().empty());
    // Hiding takes the file away from its own path; the tests below use its presence there to tell
    // shown from hidden.
    EXPECT_FALSE(fs::exists(file));
    ASSERT_EQ(page->detailOutlineView->numberOfRows(), 1);
    auto cell = row(0);
    ASSERT_TRUE(cell);
    // The title is the file name without its extension, so "notes.txt" is listed as "notes". Other
    // tests look entries up by this shorter name.
    EXPECT_EQ(cell->titleTextField->stringValue(), "notes");
    EXPECT_EQ(cell->watchPathBtn->state(), platform::stateOn);

    flip(0, platform::stateOff);
    EXPECT_TRUE(alerts().empty());
    EXPECT_TRUE(fs::exists(file)) << "shown in clear";
    flip(0, platform::stateOn);
    EXPECT_FALSE(fs::exists(file)) << "hidden again";

    // A state of 1 ticks the entry, and the clean action gives back what is ticked. The entry was
    // hidden again just above, so the reset has a file to restore.
    page->currentEntries()[0]->state = 1;
    page->cleanAction();
    settle();
    EXPECT_TRUE(alerts().empty());
    EXPECT_TRUE(fs::exists(file));
    // Unlike switching it off, which shows the file but keeps its row, a reset also takes the
    // entry off the list.
    EXPECT_EQ(page->detailOutlineView->numberOfRows(), 0);
}

TEST_F(HiddenPage, ADroppedFileShowsItsIconAsItComes) {
    testsupport::HeldIcon held;
    // The shared check gets the page as two lambdas, one that drops a path and one that returns
    // the image view, so it needs to know nothing about this screen.
    testsupport::expectIconsAsTheyCome(
        held, [&](const std::string& path) { page->processURL({platform::URL::fileURLWithPath(path)}); },
        [&] { return page->destinationImageView; }, "File", userFile("plain.txt", "words"));
}

TEST_F(HiddenPage, HideWithoutAFileOrWithAListedOneSaysWhyInTheUsersLanguage) {
    std::vector<std::string> said;
    // Title and text are joined into one string so that a single comparison covers both and their
    // order. The handler returns an empty optional, which means it picks no answer of its own.
    platform::ModalHost::shared().setHandler([&](const platform::ModalHost::Request& request) {
        if (request.alert) said.push_back(request.alert->messageText + ": " + request.alert->informativeText);
        return std::optional<platform::ModalHost::Answer>();
    });
    // Nothing has been dropped yet, so this gives the first message, the request to choose a file.
    page->hideAction();
    const auto file = userFile("twice.txt", "twice");
    add(file);
    ASSERT_EQ(page->currentSelectURL, file) << "adding leaves the file picked";
    // The picked file is already on the list, so hiding it once more is refused as a duplicate.
    // The same call is repeated below in Japanese to show that the reason follows the current
    // language.
    page->hideAction();
    settle();
    SwitchLanguageService::changeLanguage("ja");
    page->hideAction();
    settle();
    SwitchLanguageService::changeLanguage("en");
    // Five steps lead to three messages: the add in between succeeded and said nothing.
    EXPECT_EQ(said,
              (std::vector<std::string>{"Fail: Please add or choose file.", "Fail: The file has hidden or encrypted.",
                                        "失敗: このファイルはすでに非表示または暗号化されています。"}));
    // Two refused attempts after the one that worked leave a single entry.
    EXPECT_EQ(page->hiddenService->infos.size(), 1u);
}

// Dropped together, a folder ends the batch: nothing is picked and the file after it is not looked
// at. Each file is typed by what it holds, not only by its name.
TEST_F(HiddenPage, AFolderEndsADroppedBatchAndFilesAreTypedByTheirContent) {
    const auto folder = userFile("album/track.mp3", "x");
    const auto after = userFile("after.txt", "after");
    // The order of the three carries the test: the first file could be picked, the folder then
    // clears that pick, and the last file must not replace it. Its title is checked too, since a
    // pick would show there.
    page->processURL({platform::URL::fileURLWithPath(userFile("before.txt", "before")),
                      platform::URL::fileURLWithPath(fs::path(folder).parent_path().string()),
                      platform::URL::fileURLWithPath(after)});
    EXPECT_EQ(page->currentSelectURL, std::nullopt);
    EXPECT_NE(page->addFileTitleTextField->stringValue(), "after.txt");
    // One alert for the whole batch, the one for the folder.
    ASSERT_EQ(alerts().size(), 1u);

    // An MP3 without a name that says so: its ID3 header makes it music.
    std::string tune = "ID3\x03";
    // resize keeps the four bytes already there and fills up with zeros to 2048, so the file has a
    // header at its start and no sound data behind it.
    tune.resize(2048, '\0');
    add(userFile("voice-memo", tune));
    add(userFile("holiday.mkv", "\x1A\x45\xDF\xA3"));
    add(userFile("readme.txt", "text"));
    std::map<std::string, HideType> types;
    // Keyed by title, so the comparison does not depend on the order in which the entries are
    // kept. The three titles must differ, or one would overwrite another.
    for (const auto& info : page->hiddenService->infos) types[info->title] = info->type;
    EXPECT_EQ(types, (std::map<std::string, HideType>{
                         {"voice-memo", HideType::music}, {"holiday", HideType::video}, {"readme", HideType::file}}));
}

TEST_F(HiddenPage, ADamagedListIsSaidWhenThePageOpens) {
    add(userFile("first.txt", "first"));
    // Read in binary and closed before the same path is opened for writing below.
    std::ifstream list(HideService::hidePath(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(list)), std::istreambuf_iterator<char>());
    list.close();
    // Flips the lowest bit of one byte near the end. The length stays the same, so the damage can
    // be found only by checking the content.
    bytes[bytes.size() - 20] ^= 1;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the page reads the list again.
    std::ofstream(HideService::hidePath(), std::ios::binary | std::ios::trunc) << bytes;
    // Leaving and coming back makes the page open the list from disk; without it the entries
    // already in memory would hide the damage.
    page->viewWillDisappear();
    page->viewDidDisappear();
    page->viewWillAppear();
    settle();
    ASSERT_FALSE(alerts().empty());
    EXPECT_EQ(alerts().back(), "Hide");
}

TEST_F(HiddenPage, AnOlderListIsAskedAboutAndOpensOnlyWhenTheUserAgrees) {
    add(userFile("first.txt", "first"));
    // Keeps the list as it was with one entry. The second file is added afterwards, which makes
    // these bytes an older state of the same list.
    std::ifstream list(HideService::hidePath(), std::ios::binary);
    const std::string old((std::istreambuf_iterator<char>(list)), std::istreambuf_iterator<char>());
    list.close();
    add(userFile("second.txt", "second"));
    // The backup is replaced along with the list, so neither of the two still holds the newer
    // state.
    for (const auto& path : {HideService::hidePath(), HideService::hideBackupPath()})
        std::ofstream(path, std::ios::binary | std::ios::trunc) << old;

    // The refusal comes first because it must leave the question open: the second round expects to
    // be asked again, and then agrees. Second button means no, first button means yes.
    for (const auto answer : {platform::alertSecondButtonReturn, platform::alertFirstButtonReturn}) {
        std::vector<std::string> asked;
        platform::ModalHost::shared().setHandler([&](const platform::ModalHost::Request& request) {
            if (request.alert) asked.push_back(request.alert->informativeText);
            platform::ModalHost::Answer chosen;
            chosen.response = answer;
            return std::optional(chosen);
        });
        page->viewWillDisappear();
        page->viewDidDisappear();
        page->viewWillAppear();
        settle();
        ASSERT_FALSE(asked.empty());
        EXPECT_NE(asked[0].find("older"), std::string::npos) << asked[0];
        const bool agreed = answer == platform::alertFirstButtonReturn;
        // The old list names only the first file, yet two rows are expected after agreeing, so the
        // second file is found again from its stored copy. After a refusal the page stays empty
        // and unloaded.
        EXPECT_EQ(page->detailOutlineView->numberOfRows(), agreed ? 2 : 0) << "kept closed, or opened with nothing lost";
        EXPECT_EQ(page->items.loaded(), agreed);
    }
}

TEST_F(HiddenPage, AFailedShowIsReportedAndTheSwitchGoesBack) {
    const auto file = userFile("photo.jpg", "pixels");
    add(file);
    // The path is taken before the switch is clicked, so that the stored copy can be cut by one
    // byte while the entry still counts as hidden.
    const auto stored = page->currentEntries()[0]->encryptPath;
    fs::resize_file(stored, fs::file_size(stored) - 1);  // cut: no longer opens
    flip(0, platform::stateOff);
    ASSERT_EQ(alerts().size(), 1u);
    // The click set the switch to off, so finding it on again shows that the failed step put it
    // back.
    EXPECT_EQ(row(0)->watchPathBtn->state(), platform::stateOn);
    // showOrHide is true while the file is hidden, so a failed show must leave it true in the
    // model as well as in the switch.
    EXPECT_TRUE(page->currentEntries()[0]->showOrHide);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(HiddenPage, FoldersAreRefusedAndASearchFiltersACopy) {
    const auto folder = platform::Locations::home() + "/Documents/folder";
    fs::create_directories(folder);
    page->processURL({platform::URL::fileURLWithPath(folder)});
    ASSERT_EQ(alerts().size(), 1u);
    // A refused folder leaves nothing picked, so a following hideAction would have nothing to work
    // on.
    EXPECT_FALSE(page->currentSelectURL);

    add(userFile("alpha.txt", "a"));
    add(userFile("beta.txt", "b"));
    ASSERT_EQ(page->detailOutlineView->numberOfRows(), 2);
    // Upper case on purpose: "ALP" has to find "alpha", so the search ignores case, while "beta"
    // drops out.
    page->searchField->setStringValue("ALP");
    page->searchAction();
    EXPECT_EQ(page->detailOutlineView->numberOfRows(), 1);
    EXPECT_EQ(page->categoryTableView->numberOfRows(), 3) << "every type stays listed";
    EXPECT_EQ(page->hiddenService->infos.size(), 2u) << "the model's lists are untouched";
    EXPECT_EQ(page->hiddenService->typeInfos[0]->hideInfo.size(), 2u);
    // An empty search text brings both rows back, which works because the filter ran on a copy and
    // the model kept its two entries.
    page->searchField->setStringValue("");
    page->searchAction();
    EXPECT_EQ(page->detailOutlineView->numberOfRows(), 2);
}

TEST_F(HiddenPage, TheLabelSheetAddsALabelAndRefusesTheSameOne) {
    auto sheet = std::make_shared<HideAddLabelViewController>();
    // The sheet works on the page's own service, so the label it adds can be read from the page's
    // service below.
    sheet->hideServie = page->hiddenService;
    windowFor(sheet);
    sheet->viewWillAppear();
    EXPECT_EQ(sheet->addBtn->layer()->cornerRadius(), 10);
    const auto cell = std::dynamic_pointer_cast<CenterBtnCellView>(sheet->addBtn->cell());
    ASSERT_TRUE(cell && cell->backgroundColor);
    EXPECT_EQ(*cell->backgroundColor, platform::Color::rgba(116 / 255.0, 24 / 255.0, 116 / 255.0));
    EXPECT_EQ(sheet->addBtn->attributedTitle().string(), "OK");
    sheet->labelTextField->setStringValue("Travel");
    sheet->addAction();
    ASSERT_EQ(page->hiddenService->labelInfos.size(), 1u);
    EXPECT_EQ(sheet->labelTableView->numberOfRows(), 1);
    // The same label is asked for a second time. This sheet reports a refusal in its title field
    // and not in an alert, so that is where the text is looked for.
    sheet->addAction();
    EXPECT_EQ(sheet->titleTextField->stringValue(), "Add Fail!had same the hide label on plist");
}

TEST_F(HiddenPage, APreviewIsAClearCopyThatGoesWithThePanel) {
    add(userFile("preview.txt", "look at me"));
    auto cell = row(0);
    // The click only asks for the preview. tempPath stays empty until the clear copy has been
    // made, so it serves as the sign that the answer has come.
    cell->titleTextField->mouseDown(platform::Event{});
    // Made on the vault queue.
    ASSERT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return cell->titleTextField->tempPath.has_value(); },
                                                       std::chrono::seconds(30)));
    // Copied out now, because closing the panel empties tempPath and the path is still needed to
    // check that the file is gone.
    const auto preview = *cell->titleTextField->tempPath;
    std::ifstream in(preview);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "look at me");
    EXPECT_TRUE(platform::PreviewPanel::shared().isVisible());
    platform::PreviewPanel::shared().orderOut();
    EXPECT_FALSE(fs::exists(preview));
    EXPECT_FALSE(cell->titleTextField->tempPath);
}

// The cover hides the list while the page comes and goes; once shown, the drop bar opens and the
// cover goes. Every appearance ends the same way, however often the page comes back.
TEST_F(HiddenPage, TheHeaderPanesCoverThePageWhileItComesAndGoes) {
    // Time moves only when the test advances this clock, so the half-second opening can be stopped
    // at an exact point. It is installed after the fixture has already shown the page.
    const auto clock = std::make_shared<platform::ManualClock>();
    platform::Clock::setDefaultClock(clock);
    const auto heights = [&] {
        std::vector<double> h;
        for (std::size_t i = 0; i < 3; ++i) h.push_back(page->pane(i)->frame().height());
        return h;
    };
    const auto step = [&](std::chrono::milliseconds by) {
        clock->advance(by);
        // Advancing moves the animation on, and draining then runs what it queued. Uncovering the
        // list is such a queued block, so without the drain the cover would stay.
        platform::MainQueue::shared().drain();
    };
    // Cover, list and drop bar, in pane order. Both states fill the same height: 0 + 439 + 80 =
    // 519 and 519 + 0 + 0 = 519.
    const std::vector<double> shown{0, 439, 80}, away{519, 0, 0};
    EXPECT_EQ(heights(), shown) << "a page shown without its transition is usable";
    // The list's own parts, laid out once: every visit shows them so, the headings above the lists.
    const std::vector<std::shared_ptr<platform::View>> parts{page->backBtn, page->searchField, page->categoryScrollView,
                                                             page->detailScrollView};
    std::vector<platform::Rect> laidOut;
    for (const auto& part : parts) laidOut.push_back(part->frame());
    EXPECT_TRUE(page->pane(0)->isHidden());
    page->viewDidAppear();
    step(std::chrono::milliseconds(600));
    EXPECT_EQ(heights(), shown) << "appearing again without leaving keeps the bar open";

    for (int visit = 0; visit < 2; ++visit) {
        page->viewWillDisappear();
        // No step is needed before this check: covering is not animated, so the list is out of
        // sight as soon as the page starts to leave.
        EXPECT_EQ(heights(), away) << "covered at once, visit " << visit;
        EXPECT_FALSE(page->pane(0)->isHidden());
        page->viewWillDisappear();
        EXPECT_EQ(heights(), away) << "leaving twice keeps it covered";
        page->viewWillAppear();
        page->viewDidAppear();
        // 250 of the 500 milliseconds have gone, so the bar stands somewhere between 0 and 80. The
        // 300 added below make 550, past the end.
        step(std::chrono::milliseconds(250));
        EXPECT_GT(heights()[2], 0) << "the drop bar opens over half a second";
        EXPECT_LT(heights()[2], 80);
        EXPECT_EQ(heights()[1], 0) << "the list stays covered meanwhile";
        step(std::chrono::milliseconds(300));
        EXPECT_EQ(heights(), shown) << "visit " << visit;
        EXPECT_TRUE(page->pane(0)->isHidden());
        for (std::size_t i = 0; i < parts.size(); ++i)
            EXPECT_EQ(parts[i]->frame(), laidOut[i]) << "visit " << visit << ", part " << i;
    }

    // Leaving before the bar is open leaves the page covered.
    page->viewWillDisappear();
    // Appears and leaves after 100 milliseconds, with the bar still opening. The 600 that follow
    // would finish the opening if it were still running, so unchanged heights show that leaving
    // stopped it.
    page->viewDidAppear();
    step(std::chrono::milliseconds(100));
    page->viewWillDisappear();
    step(std::chrono::milliseconds(600));
    EXPECT_EQ(heights(), away);
    EXPECT_FALSE(page->pane(0)->isHidden());

    // Leaving between the bar's opening and the queued uncovering leaves it covered too.
    page->viewDidAppear();
    // The clock is advanced without a drain, so the bar is open but the uncovering still waits on
    // the main queue. The page leaves in that gap, and the block that runs afterwards must do
    // nothing.
    clock->advance(std::chrono::milliseconds(600));
    page->viewWillDisappear();
    platform::MainQueue::shared().drain();
    EXPECT_EQ(heights(), away);
    EXPECT_FALSE(page->pane(0)->isHidden());
    // The clock is shared by the whole process, so it is put back to keep later tests from running
    // on time that stands still.
    platform::Clock::setDefaultClock(nullptr);
}

// A larger window gives its room to the lists; the drop bar keeps its height and, with the sort, the
// search and the actions, keeps to the right edge.
TEST_F(HiddenPage, ALargerWindowWidensTheListsAndKeepsTheBarAndTheActionsInPlace) {
    const std::vector<std::shared_ptr<platform::View>> atRight{page->sortBtn, page->searchField, page->cleanBtn,
                                                               page->hideBtn};
    // Distances are measured before the resize and compared after it, so the test fixes no
    // positions of its own and checks only that they do not change.
    std::vector<double> fromRight;
    for (const auto& view : atRight) fromRight.push_back(test::fromRightEdge(*view));
    const double items = page->detailScrollView->frame().width(), types = page->categoryScrollView->frame().height(),
                 dropArea = page->addFileDestinationView->frame().width();
    // The field's rectangle is converted to window coordinates, where y grows upward. The content
    // height minus its upper edge is therefore the gap above it.
    const double searchFromTop = window->contentView()->bounds().height() -
                                 page->searchField->convertRectTo(page->searchField->bounds(), nullptr).maxY();

    // The origin stays, so the extra 300 by 200 goes to the right and the top. The width must turn
    // up in the entry list and the drop area, the height in the type list.
    window->setFrame({window->frame().origin, {window->frame().width() + 300, window->frame().height() + 200}});
    EXPECT_EQ(page->detailScrollView->frame().width(), items + 300);
    EXPECT_EQ(page->categoryScrollView->frame().height(), types + 200);
    EXPECT_EQ(page->pane(2)->frame().height(), 80) << "the drop bar keeps its height";
    EXPECT_EQ(page->addFileDestinationView->frame().width(), dropArea + 300);
    for (std::size_t i = 0; i < atRight.size(); ++i) EXPECT_EQ(test::fromRightEdge(*atRight[i]), fromRight[i]) << i;
    EXPECT_EQ(window->contentView()->bounds().height() -
                  page->searchField->convertRectTo(page->searchField->bounds(), nullptr).maxY(),
              searchFromTop);
}

TEST_F(HiddenPage, TheSortPopUpOrdersTheRowsByNameAndKeepsTheOrderAcrossReloads) {
    // Added in neither order and with one capital letter, so the unsorted, ascending and
    // descending results all differ.
    for (const auto* name : {"b.txt", "C.txt", "a.txt"}) add(userFile(name, name));
    const auto titles = [&] {
        std::vector<std::string> shown;
        for (int i = 0; i < page->detailOutlineView->numberOfRows(); ++i) shown.push_back(row(i)->titleTextField->stringValue());
        return shown;
    };
    const auto choose = [&](const std::string& title) {
        const auto titles = page->sortBtn->itemTitles();
        // The position is looked up from the title, so the same helper works after a language
        // change. The title must be present; otherwise the index would lie one past the last item.
        page->sortBtn->chooseItem(static_cast<std::size_t>(std::find(titles.begin(), titles.end(), title) - titles.begin()));
    };
    EXPECT_EQ(page->sortBtn->itemTitles(), (std::vector<std::string>{"Name", "Ascending", "Descending"}));
    EXPECT_EQ(titles(), (std::vector<std::string>{"b", "C", "a"})) << "unsorted until the user chooses";

    choose("Name");
    // Capitals sort before small letters here, so "C" comes ahead of "a" and "b".
    EXPECT_EQ(titles(), (std::vector<std::string>{"C", "a", "b"}));
    choose("Descending");
    EXPECT_EQ(titles(), (std::vector<std::string>{"b", "a", "C"}));
    // Key and direction are ticked separately: choosing Descending leaves Name ticked and takes
    // the tick from Ascending only.
    EXPECT_EQ(page->sortBtn->item(0)->state, platform::stateOn);
    EXPECT_EQ(page->sortBtn->item(1)->state, platform::stateOff);
    EXPECT_EQ(page->sortBtn->item(2)->state, platform::stateOn);

    // Of the three titles just "a" contains the text. Clearing the search then rebuilds the full
    // list, which must come back in the descending order chosen before.
    page->searchField->setStringValue("a");
    page->searchAction();
    EXPECT_EQ(titles(), (std::vector<std::string>{"a"}));
    page->searchField->setStringValue("");
    page->searchAction();
    EXPECT_EQ(titles(), (std::vector<std::string>{"b", "a", "C"})) << "a search keeps the chosen order";
    SwitchLanguageService::changeLanguage("de");
    EXPECT_EQ(page->sortBtn->itemTitles(), (std::vector<std::string>{"Name", "Aufsteigend", "Absteigend"}));
    // Chosen by its German title, it sorts as Ascending does, so the order hangs on the item and
    // not on its English text.
    choose("Aufsteigend");
    EXPECT_EQ(titles(), (std::vector<std::string>{"C", "a", "b"}));
    SwitchLanguageService::changeLanguage("en");
    EXPECT_EQ(page->sortBtn->itemTitles(), (std::vector<std::string>{"Name", "Ascending", "Descending"}));
}

TEST_F(HiddenPage, ATypeBoxTicksTheWholeTypeAndSelectsIt) {
    add(userFile("song.mp3", "la la"));
    add(userFile("notes.txt", "words"));
    // The types are listed with files at 0 and music at 1. The page starts on row 0, so ticking
    // the box in row 1 also has to change the selection.
    const auto musicRow = 1;
    auto cell = std::dynamic_pointer_cast<DetailCategoryCellView>(page->categoryTableView->viewAt(0, musicRow, true));
    ASSERT_TRUE(cell);
    // The cell keeps only a weak reference to its box, so it is locked for the time of the click.
    auto box = cell->stateBtn.lock();
    box->setState(platform::stateMixed);
    box->sendAction();
    EXPECT_EQ(page->currentCategoryIndex(), musicRow);
    ASSERT_EQ(page->currentEntries().size(), 1u);
    EXPECT_EQ(page->currentEntries()[0]->state, 1) << "mixed after the click counts as on";
    EXPECT_EQ(page->rightDetailBtn->state(), platform::stateOn);
    const auto face = std::dynamic_pointer_cast<platform::GradientLayer>(row(0)->bgView->layer());
    ASSERT_TRUE(face) << "a ticked row lies on the select gradient";
    EXPECT_EQ(face->colors(), UIInfo::nsGradualColor("detail_detail_select_row_gradual"));
    // Index 0 holds notes.txt, which must stay unticked when the music type is ticked.
    EXPECT_EQ(page->hiddenService->typeInfos[0]->hideInfo[0]->state, 0) << "the other type is untouched";
    const auto ticked = page->cleanSizeTextField->stringValue();
    EXPECT_NE(ticked, "Selection Zero KB");
    // The line sums the ticked entries of every type, which Reset takes, whichever type is shown.
    page->changeType(0);
    // The page now shows the type with nothing ticked. The size line must still read the same,
    // because the ticked song in the other type counts.
    page->checkSize();
    EXPECT_EQ(page->cleanSizeTextField->stringValue(), ticked);
    // A type's status follows its entries: 1 for music, whose one entry is ticked, and 0 for
    // files, where none is.
    EXPECT_EQ(page->hiddenService->typeInfos[1]->status, 1);
    EXPECT_EQ(page->hiddenService->typeInfos[0]->status, 0);
}

}  // namespace
}  // namespace sweepora
