/*
 * Drives the hide feature through its real screens on the Qt backend, from the toolkit page to an
 * overview, a passcode window and a list of hidden or encrypted files. The fixture opens these in
 * that order, and the list is reached once the passcode window has accepted an entry. Passcode
 * checks and file steps answer asynchronously, so the helpers pump the main queue until the screen
 * reports itself idle before anything is asserted. The tests then compare what the screens show
 * with the bytes on disk and with the alerts logged by the modal host. The passcode window, the
 * service's passcode, the alert log and the language are reached through shared state, which is
 * put back between tests.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "App/Alternate/Hide/VelmoraHiddenHideViewController.h"
#include "App/Alternate/Hide/VelmoraHiddenOverViewController.h"
#include "App/Alternate/Hide/VelmoraHideScenes.h"
#include "App/Alternate/Hide/VelmoraHideSetPasscodeViewController.h"
#include "App/Alternate/Hide/VelmoraHideSetPasscodeWindowController.h"
#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Alternate/Shell/VelmoraMainTabViewController.h"
#include "App/Alternate/Shell/VelmoraRouter.h"
#include "App/Alternate/Toolkit/VelmoraToolKitMainViewController.h"
#include "App/Screens/Hide/HideDetailOutlineViewCell.h"
#include "App/Screens/Lists/DetailCategoryDD.h"
#include "App/Service/Hide/HideService.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Text/ByteCount.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/MainBtnView.h"
#include "Platform/AppKit/EventSimulator.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/URL.h"
#include "tests/App/Alternate/Support/AlternateFixture.h"

namespace sweepora {
namespace {

namespace fs = std::filesystem;

// Serves both as the key of the button in the toolkit page's btnDict and as the index of the same
// feature in featureInfo, so the two have to stay in step.
constexpr int hideButton = 5;

// Reads in binary so that encrypted content comes back byte for byte. A path that can't be opened
// gives an empty string, the same as an empty file, which is why the tests ask fs::exists when
// they mean that a file is gone.
std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test gets a new toolkit page in a shown tab container and starts without an open passcode
// window. The helpers build on one another: openOverview, then a passcode window opened by the
// overview, then confirm, then shownList.
class AlternateHide : public test::AlternateFixture {
protected:
    // The backend comes first because the controllers and their window are built on it. The scenes
    // have to be registered before a click asks for one, and the key cost is set before any
    // passcode is entered.
    void SetUp() override {
        platform::QtBackend::install();
        VelmoraHideScenes::registerAll();
        HideService::setKeyCost({1, 8192});
        platform::ModalHost::shared().reset();
        toolkit = std::make_shared<VelmoraToolKitMainViewController>();
        // The toolkit page sits at index 2 with the first two places left empty, which matches
        // modelInfo.at(2) in the tests. The transition from 0 to 2 then makes it the selected tab
        // without an animation.
        tabs = shownContainer({nullptr, nullptr, toolkit});
        tabs->transtionViewController(0, 2, platform::transitionNone);
    }
    void TearDown() override {
        // The local copy keeps the controller alive while its window closes. The shared holder is
        // emptied afterwards, so the next test makes its own window instead of finding this one
        // with its form already filled or switched.
        if (const auto shown = VelmoraHideSetPasscodeWindowController::windowController()) shown->window()->close();
        VelmoraHideSetPasscodeWindowController::windowController().reset();
        HideService::clearPassword();
        platform::ModalHost::shared().reset();
        platform::QtBackend::uninstall();
    }

    // Goes through a simulated click, so the button's wiring is tested along with the screen. The
    // cast gives null when the click led to some other tab.
    std::shared_ptr<VelmoraHiddenOverViewController> openOverview() {
        platform::EventSimulator::click(*toolkit->btnDict.at(hideButton));
        return std::dynamic_pointer_cast<VelmoraHiddenOverViewController>(tabs->selectedViewController());
    }
    // Null as long as no passcode window has been made, and also when its content is a different
    // controller. A closed window still answers here, because closing does not empty the shared
    // holder.
    std::shared_ptr<VelmoraHideSetPasscodeViewController> passcodeScreen() {
        const auto shown = VelmoraHideSetPasscodeWindowController::windowController();
        return shown ? std::dynamic_pointer_cast<VelmoraHideSetPasscodeViewController>(
                           shown->window()->contentViewController())
                     : nullptr;
    }
    // Types `passcode` into the shown state's masked fields and confirms.
    void confirm(const std::string& passcode) {
        // Needs a passcode window opened beforehand, since the screen is used without a null
        // check.
        const auto screen = passcodeScreen();
        // Brings the form to its current state before typing. All three masked fields are then
        // filled, so one helper serves both forms: the first entry uses a passcode and its
        // confirmation, a later one the single field.
        screen->viewWillAppear();
        for (const auto& field : {screen->fisrtEnterSercurePasscodeLabel, screen->firstReenterSercurePasscodeLabel,
                                  screen->defaultSecureTextField})
            field->setStringValue(passcode);
        confirmed(*screen);
    }
    // Confirms and waits for the answer, which the engine gives off the main thread.
    static void confirmed(VelmoraHideSetPasscodeViewController& screen) {
        // Waiting has to pump the main queue, because a plain blocking wait on this thread would
        // keep an answer posted there from ever running. After 30 seconds a failure is recorded
        // and the test goes on. Nothing is typed here, so a test can fill the fields in its own
        // way first.
        screen.confirmAction();
        EXPECT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return !screen.confirming(); }, std::chrono::seconds(30)));
    }
    // The hidden items tab shown, once the steps it asked for have answered.
    std::shared_ptr<VelmoraHiddenHideViewController> shownList() {
        // Null when the passcode was refused and another tab is still selected. Callers that
        // aren't sure of the outcome check for that.
        const auto list = std::dynamic_pointer_cast<VelmoraHiddenHideViewController>(tabs->selectedViewController());
        if (list) settle(*list);
        return list;
    }
    // Has to follow every step that touches files. Until items is no longer busy, the entries and
    // the files on disk may still show the state before the step.
    static void settle(const VelmoraHiddenHideViewController& list) {
        EXPECT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return !list.items.busy(); }, std::chrono::seconds(30)));
    }
    std::string userFile(const std::string& name, const std::string& content) {
        const auto path = platform::Locations::home() + "/Documents/" + name;
        fs::create_directories(fs::path(path).parent_path());
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the path is handed to a screen. An existing file of that name is replaced.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    // The hidden items tab of `kind` behind a new passcode, with `files` (name, content) added.
    std::shared_ptr<VelmoraHiddenHideViewController> listWith(int kind,
                                                              const std::vector<std::pair<std::string, std::string>>& files) {
        // Kind 0 opens the Hide list and 1 the Encrypt list. The files are added one at a time,
        // each settled before the next, so a later file never meets a list that is still busy.
        const auto overview = openOverview();
        overview->showWindow(kind);
        confirm("passcode");
        const auto list = shownList();
        for (const auto& [name, content] : files) {
            list->processURL({platform::URL::fileURLWithPath(userFile(name, content))});
            list->hideAction();
            settle(*list);
        }
        return list;
    }
    // Refers to the modal host's own log, so it grows as alerts come up. A test that counts alerts
    // after a long setup resets the host first.
    static const std::vector<std::string>& alerts() { return platform::ModalHost::shared().questions(); }

    std::shared_ptr<VelmoraToolKitMainViewController> toolkit;
    std::shared_ptr<VelmoraMainTabViewController> tabs;
};

// Checks the overview's texts in two languages, then that going back and opening it again returns
// the same controller.
TEST_F(AlternateHide, TheOverviewShowsTheFeatureAndGoesBack) {
    const auto overview = openOverview();
    ASSERT_NE(overview, nullptr);
    const auto& feature = toolkit->modelInfo.at(2)->featureInfo.at(hideButton);
    EXPECT_EQ(overview->titleTextField->stringValue(), AlternateStyling::displayText(feature.title));
    EXPECT_EQ(overview->hideBtn->attributedTitle().string(), AlternateStyling::displayText("Hide"));
    EXPECT_EQ(overview->encryBtn->attributedTitle().string(), AlternateStyling::displayText("Encrypt"));
    const auto english = overview->hideBtn->attributedTitle().string();
    // The new titles arrive through the main queue, hence the drain before they are read.
    // Comparing with the saved English text shows that the title really changed, which a
    // comparison with displayText alone would not prove.
    SwitchLanguageService::changeLanguage("ja");
    drainMain();
    EXPECT_NE(overview->hideBtn->attributedTitle().string(), english) << "a language change lays the page out again";
    EXPECT_EQ(overview->hideBtn->attributedTitle().string(), AlternateStyling::displayText("Hide"));
    EXPECT_EQ(overview->backTitle->stringValue(), AlternateStyling::displayText("Back"));
    // The language is set for the whole process, so it goes back to English before later checks
    // and tests compare English texts.
    SwitchLanguageService::changeLanguage("en");
    overview->backAction();
    EXPECT_EQ(tabs->selectedViewController(), toolkit);
    EXPECT_EQ(openOverview(), overview) << "opened once";
}

// Follows one passcode through both kinds of list: set it, encrypt a file in place, be refused
// once, then hide, show, hide again and reset another file. Both kinds share one window and one
// list tab, and what differs is the kind they are switched to.
TEST_F(AlternateHide, OnePasscodeWindowOpensTheChosenListAndFilesAreHiddenShownAndReset) {
    const auto overview = openOverview();
    overview->hideAction();
    const auto window = VelmoraHideSetPasscodeWindowController::windowController();
    ASSERT_NE(window, nullptr);
    EXPECT_DOUBLE_EQ(window->window()->alphaValue, 0.98);
    // Asking for the other kind while the window is open keeps that window and changes the kind
    // from 0 to 1. The confirmation below therefore opens the Encrypt list, although the Hide
    // button opened the window.
    overview->encryptAction();
    EXPECT_EQ(VelmoraHideSetPasscodeWindowController::windowController(), window) << "one window";
    EXPECT_EQ(HidePasscodeForm::kind, 1);
    EXPECT_EQ(passcodeScreen()->controller.lock(), overview);

    confirm("new passcode");
    EXPECT_TRUE(alerts().empty());
    const auto list = shownList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->currentKind, HideKind::Encrypt);
    EXPECT_EQ(list->windowDelegate(), overview->windowDelegate());
    EXPECT_FALSE(window->window()->isVisible());
    EXPECT_TRUE(HideService::hadHidePlist());

    const auto encrypted = userFile("notes.txt", "notes");
    list->processURL({platform::URL::fileURLWithPath(encrypted)});
    list->hideAction();
    settle(*list);
    ASSERT_EQ(list->currentEntries().size(), 1u);
    EXPECT_NE(bytesOf(encrypted), "notes") << "encrypted where it lies";

    list->backHomeAction();
    EXPECT_EQ(tabs->selectedViewController(), overview);
    // Going back from the list to the overview does not skip the passcode: choosing a list asks
    // for it again. A wrong one leaves one alert and the overview in place, and the right one then
    // leads to the same list controller, now switched to Hide.
    overview->hideAction();
    EXPECT_EQ(HidePasscodeForm::kind, 0);
    confirm("wrong");
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts().back(), "Enter Password Error");
    EXPECT_EQ(tabs->selectedViewController(), overview);
    confirm("new passcode");
    ASSERT_EQ(shownList(), list) << "the tab is found again";
    EXPECT_EQ(list->currentKind, HideKind::Hide);
    EXPECT_TRUE(list->currentEntries().empty()) << "the Hide list is the other kind's";

    const auto hidden = userFile("photo.jpg", "pixels");
    list->processURL({platform::URL::fileURLWithPath(hidden)});
    list->hideAction();
    settle(*list);
    // Hiding takes the file away from its own path, while encrypting above left a file there with
    // other bytes. That is why this check asks for existence and the earlier one compares content.
    EXPECT_FALSE(fs::exists(hidden));
    ASSERT_EQ(list->currentEntries().size(), 1u);
    auto row = std::dynamic_pointer_cast<HideDetailOutlineViewCell>(list->detailOutlineView->viewAt(0, 0, true));
    ASSERT_NE(row, nullptr);
    // setState moves the box without calling its action, so the action is called by hand and reads
    // the state just set. Off shows the file at its own path, and on hides it again.
    row->watchPathBtn->setState(platform::stateOff);
    row->watchPathAction(*row->watchPathBtn);
    settle(*list);
    EXPECT_EQ(bytesOf(hidden), "pixels") << "shown";
    // The row is fetched again after the list has settled, because the cell held before may no
    // longer be the one that stands for the entry.
    row = std::dynamic_pointer_cast<HideDetailOutlineViewCell>(list->detailOutlineView->viewAt(0, 0, true));
    row->watchPathBtn->setState(platform::stateOn);
    row->watchPathAction(*row->watchPathBtn);
    settle(*list);
    EXPECT_FALSE(fs::exists(hidden)) << "hidden again";

    // A state of 1 ticks the entry, and the reset works on ticked entries. The alert count stays
    // at the 1 left by the wrong passcode, so a reset that succeeds adds no alert of its own.
    list->currentEntries()[0]->state = 1;
    list->cleanAction();
    settle(*list);
    EXPECT_EQ(alerts().size(), 1u);
    EXPECT_EQ(bytesOf(hidden), "pixels");
    EXPECT_TRUE(list->currentEntries().empty());

    // Leaving the hider lets go of the passcode: the list opens again only through the window.
    list->backHomeAction();
    overview->backAction();
    EXPECT_FALSE(HideService::hasPassword());
}

// Walks the one window through its two forms. Status 0 asks for a new passcode and its
// confirmation, and status 1 asks for the passcode that exists. The second round shows what
// survives closing: the screen, the shadow strip and the choice of plain text, but not the typed
// text.
TEST_F(AlternateHide, ThePasscodeWindowShowsEachStateInItsOwnTitleLessLook) {
    const auto overview = openOverview();
    overview->hideAction();
    const auto screen = passcodeScreen();
    const auto window = screen->view()->window();
    EXPECT_EQ(screen->topLabel->stringValue(), "Set Password");
    EXPECT_EQ(screen->firstEnterDescLabel->stringValue(), "Please set a password to protect your privacy.");
    EXPECT_EQ(screen->firstEnterPasscodeTextField->stringValue(), "Enter Password :");
    EXPECT_EQ(screen->fisrtReenterPasscodeTextField->stringValue(), "Confirm Password :");
    EXPECT_FALSE(screen->firstEnterPasscodeCustomView->isHidden());
    EXPECT_TRUE(screen->defaultView->isHidden());
    EXPECT_EQ(HidePasscodeForm::status, 0);
    EXPECT_FALSE(screen->fisrtEnterSercurePasscodeLabel->isHidden());
    EXPECT_TRUE(screen->firstEnterPasscodeLabel->isHidden());
    EXPECT_FALSE(window->titleVisible);
    EXPECT_TRUE(window->titlebarAppearsTransparent);
    EXPECT_TRUE(window->isMovableByWindowBackground);
    EXPECT_EQ(window->styleMask() & (platform::windowStyleFullSizeContentView | platform::windowStyleTitled |
                                     platform::windowStyleClosable),
              platform::windowStyleFullSizeContentView | platform::windowStyleTitled | platform::windowStyleClosable)
        << "the full-size bit is added to the scene's bits";
    EXPECT_EQ(window->title(), "Hide Password");
    EXPECT_DOUBLE_EQ(screen->confirmBtn->layer()->cornerRadius(), 20.0);
    EXPECT_EQ(screen->topView->layer()->backgroundColor(), UIInfo::nsColor("hide_top_view_color"));
    const auto strip = screen->darkTopShadowView;
    ASSERT_NE(strip, nullptr);
    const auto panel = screen->firstEnterPasscodeCustomView->frame();
    // The strip lies along the panel's top edge, with y counted from the bottom. In a panel 200
    // high it would start at 192 and end at 200.
    EXPECT_EQ(strip->frame(), (platform::Rect{0, panel.height() - 8, panel.width(), 8}));
    EXPECT_EQ(strip->superview(), screen->firstEnterPasscodeCustomView);

    // Typed masked, the confirmation shown plain: its eye turns its own row only.
    screen->fisrtEnterSercurePasscodeLabel->setStringValue(" a b ");
    window->makeFirstResponder(screen->firstReenterSercurePasscodeLabel);
    screen->firstReenterSercurePasscodeLabel->setStringValue(" a b ");
    screen->firstReenterShowOrHideAction();
    EXPECT_FALSE(screen->firstReenterPasscodeLabel->isHidden());
    EXPECT_EQ(screen->firstReenterPasscodeLabel->stringValue(), " a b ");
    EXPECT_TRUE(screen->firstEnterPasscodeLabel->isHidden()) << "the first input stays masked";
    screen->firstEnterShowOrHideAction();
    EXPECT_FALSE(screen->firstEnterPasscodeLabel->isHidden());
    EXPECT_EQ(screen->firstEnterPasscodeLabel->stringValue(), " a b ");
    // Uses confirmed rather than confirm, which would refill the masked fields and lay the form
    // out again, losing the mix of plain and masked fields set up above.
    confirmed(*screen);
    ASSERT_NE(shownList(), nullptr);
    EXPECT_FALSE(window->isVisible());

    // Leaving the overview drops the passcode held for the session, but the stored one remains, so
    // the window now comes up in its second form.
    overview->backAction();
    openOverview()->hideAction();
    EXPECT_EQ(passcodeScreen(), screen) << "the same screen again";
    EXPECT_EQ(screen->topLabel->stringValue(), "Enter Password");
    EXPECT_EQ(screen->defaultDescTextField->stringValue(), "Please enter your password.");
    EXPECT_TRUE(screen->firstEnterPasscodeCustomView->isHidden());
    EXPECT_FALSE(screen->defaultView->isHidden());
    EXPECT_EQ(HidePasscodeForm::status, 1);
    EXPECT_EQ(screen->darkTopShadowView, strip) << "made once";
    EXPECT_EQ(strip->superview(), screen->defaultView) << "moved into the shown panel";
    EXPECT_FALSE(screen->defaultTextField->isHidden()) << "the plain variant chosen before";
    EXPECT_EQ(screen->defaultTextField->stringValue(), "") << "emptied on closing";
    // The field being edited when the window closed is put away with its panel: no confirmation.
    window->makeFirstResponder(screen->defaultTextField);
    EXPECT_TRUE(alerts().empty());

    SwitchLanguageService::changeLanguage("ja");
    drainMain();
    EXPECT_EQ(screen->topLabel->stringValue(), AlternateStyling::displayText("Enter Password"));
    EXPECT_NE(screen->topLabel->stringValue(), "Enter Password");
    EXPECT_EQ(window->title(), AlternateStyling::displayText("Hide Password"));
    SwitchLanguageService::changeLanguage("en");
    // Typed into the plain field, since the second form kept the plain look chosen earlier and its
    // masked field is not the one on show.
    screen->defaultTextField->setStringValue(" a b ");
    confirmed(*screen);
    EXPECT_TRUE(alerts().empty()) << "the passcode is used exactly as typed";
    EXPECT_NE(shownList(), nullptr);
}

// Three files of two types are encrypted, so the first type has two rows and the second has one.
// The selected size is a sum over all types, while the group box on the right follows just the
// rows of the type being shown.
TEST_F(AlternateHide, TheSizeBarAddsUpTheTicksOfEveryTypeAndASearchNarrowsOnlyTheRows) {
    const auto list = listWith(1, {{"notes.txt", "notes"}, {"talk.txt", "a longer talk"}, {"song.mp3", "la la la"}});
    const auto home = platform::Locations::home() + "/Documents/";
    ASSERT_EQ(list->currentEntries().size(), 2u);
    EXPECT_EQ(list->featureTextField->stringValue(), "Encrypt");
    EXPECT_EQ(list->hideBtn->attributedTitle().string(), "Encrypt");
    EXPECT_EQ(list->cleanSizeTextField->stringValue(), "Selected " + ByteCount::fileText(0));

    // A type row's box ticks its whole type and shows it.
    auto cell = std::dynamic_pointer_cast<DetailCategoryCellView>(list->categoryTableView->viewAt(0, 1, true));
    ASSERT_TRUE(cell);
    auto box = cell->stateBtn.lock();
    // sendAction runs the box's action without moving its state, so the state a click would have
    // left is set first. Mixed counts as a tick here: the song's entry ends with state 1.
    box->setState(platform::stateMixed);
    box->sendAction();
    EXPECT_EQ(list->currentCategoryIndex(), 1);
    ASSERT_EQ(list->currentEntries().size(), 1u);
    EXPECT_EQ(list->currentEntries()[0]->state, 1);
    EXPECT_EQ(list->rightDetailBtn->state(), platform::stateOn);
    EXPECT_EQ(list->rightDetailSelectTextField->stringValue(), "Deselect All");
    // Measured on disk, because the encrypted file need not be as long as the text written into
    // it.
    const auto song = static_cast<std::int64_t>(fs::file_size(home + "song.mp3"));
    EXPECT_EQ(list->cleanSizeTextField->stringValue(), "Selected " + ByteCount::fileText(song));

    // Ticks of another type add up too; the box and the group follow the rows shown.
    list->typeDD->shouldSelectRow(*list->categoryTableView, 0);
    auto row = std::dynamic_pointer_cast<HideDetailOutlineViewCell>(list->detailOutlineView->viewAt(0, 0, true));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->watchPathBtn->onStateImage, "HideSelect");
    EXPECT_EQ(row->watchPathBtn->offStateImage, "HideUnSelect");
    EXPECT_TRUE(row->bgView) << "the rows are the standard skin's, on their own plate";
    row->checkBtn->setState(platform::stateOn);
    row->checkBtn->sendAction();
    const auto notes = static_cast<std::int64_t>(fs::file_size(home + "notes.txt"));
    EXPECT_EQ(list->cleanSizeTextField->stringValue(), "Selected " + ByteCount::fileText(notes + song));
    // One of the two text files is ticked, so the group box is mixed and the type's status is -1.
    // With both ticked it would be fully on.
    EXPECT_EQ(list->rightDetailBtn->state(), platform::stateMixed);
    EXPECT_EQ(list->typeDD->nFilterCategories[0]->status, -1);

    // The search ignores case, and the title it finds carries no extension: "TALK" matches
    // talk.txt, listed as "talk".
    list->searchField->setStringValue("TALK");
    list->searchAction();
    ASSERT_EQ(list->detailDD->filterFiles.size(), 1u);
    EXPECT_EQ(list->detailDD->filterFiles[0]->title, "talk");
    EXPECT_EQ(list->typeDD->nFilterCategories.size(), 3u) << "every type stays listed";
    EXPECT_EQ(list->cleanSizeTextField->stringValue(), "Selected " + ByteCount::fileText(notes + song))
        << "hidden rows still count";

    SwitchLanguageService::changeLanguage("ja");
    drainMain();
    EXPECT_EQ(list->featureTextField->stringValue(), AlternateStyling::displayText("Encrypt"));
    EXPECT_EQ(list->backBtn->attributedTitle().string(), AlternateStyling::displayText("Back"));
    EXPECT_NE(list->backBtn->attributedTitle().string(), "Back");
    SwitchLanguageService::changeLanguage("en");

    // Finds a tab by the key the router builds from the feature's title and the controller's name.
    // The lookup uses at, so a tab that was never registered throws instead of giving a wrong
    // index.
    const auto overview = std::dynamic_pointer_cast<VelmoraHiddenOverViewController>(tabs->children().at(
        static_cast<std::size_t>(VelmoraMainTabViewController::tabDictIndex().at(VelmoraRouter::screenKey(
            list->windowDelegate()->featureInfo()->title, "VelmoraHiddenOverViewController")))));
    platform::EventSimulator::click(*list->homeBtn);
    EXPECT_EQ(tabs->selectedViewController(), overview);
    EXPECT_EQ(tabs->children().at(
                  static_cast<std::size_t>(VelmoraMainTabViewController::tabDictIndex().at(VelmoraRouter::screenKey(
                      list->windowDelegate()->featureInfo()->title, "VelmoraHiddenHideViewController")))),
              list)
        << "the hidden items stay a tab";
}

// A hidden file shown again lies at its own path, not in the vault: its size counts there and its
// type is not taken for half ticked.
TEST_F(AlternateHide, AShownHiddenFileCountsWhereItLies) {
    // The file is added and then shown, which leaves showOrHide false while the entry stays on the
    // list. Its size must now be read at its own path.
    const auto list = listWith(0, {{"photo.jpg", "pixels"}});
    auto row = std::dynamic_pointer_cast<HideDetailOutlineViewCell>(list->detailOutlineView->viewAt(0, 0, true));
    ASSERT_TRUE(row);
    row->watchPathBtn->setState(platform::stateOff);
    row->watchPathAction(*row->watchPathBtn);
    settle(*list);
    ASSERT_FALSE(list->currentEntries()[0]->showOrHide);
    list->rightDetailBtn->setState(platform::stateOn);
    list->rightDetailAllClickAction();
    EXPECT_EQ(list->typeDD->nFilterCategories[0]->status, 1);
    // The word "pixels" is 6 bytes long, and the file is back in plain form, so the selected size
    // is exactly that.
    EXPECT_EQ(list->cleanSizeTextField->stringValue(), "Selected " + ByteCount::fileText(6));
}

// A switch whose file step fails says so under "Fail", and the row keeps what the list holds.
TEST_F(AlternateHide, ASwitchThatCannotShowItsFileSaysFail) {
    const auto list = listWith(0, {{"lost.txt", "gone soon"}});
    ASSERT_EQ(list->currentEntries().size(), 1u);
    // Removing the stored copy leaves the entry with nothing to bring back, which makes the next
    // switch fail in its file step.
    const auto stored = list->currentEntries()[0]->encryptPath;
    ASSERT_TRUE(fs::remove(stored));
    // Empties the log after the setup, so the count of 1 below belongs to the switch alone.
    platform::ModalHost::shared().reset();
    auto row = std::dynamic_pointer_cast<HideDetailOutlineViewCell>(list->detailOutlineView->viewAt(0, 0, true));
    ASSERT_TRUE(row);
    row->watchPathBtn->setState(platform::stateOff);
    row->watchPathAction(*row->watchPathBtn);
    settle(*list);
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts().back(), "Fail");
    // The box was turned off, but the entry still counts as hidden, because a failed step must not
    // change what the list holds.
    EXPECT_TRUE(list->currentEntries()[0]->showOrHide);
}

// Reset takes every ticked entry: an encrypted file shown already is clear where it lies, and its
// entry leaves the list with the others.
TEST_F(AlternateHide, ResetTakesATickedShownFileOffTheList) {
    // Two encrypted files are added and the first is shown, so the reset meets one entry that is
    // already clear and one that still has to be decrypted. Both must end with their original
    // words and leave the list.
    const auto list = listWith(1, {{"open.txt", "clear words"}, {"shut.txt", "sealed words"}});
    ASSERT_EQ(list->currentEntries().size(), 2u);
    const auto open = list->currentEntries()[0];
    auto row = std::dynamic_pointer_cast<HideDetailOutlineViewCell>(list->detailOutlineView->viewAt(0, 0, true));
    ASSERT_TRUE(row);
    row->watchPathBtn->setState(platform::stateOff);
    row->watchPathAction(*row->watchPathBtn);
    settle(*list);
    for (const auto& info : list->currentEntries()) info->state = 1;
    list->cleanAction();
    settle(*list);
    EXPECT_TRUE(list->currentEntries().empty());
    const auto home = platform::Locations::home() + "/Documents/";
    EXPECT_EQ(bytesOf(home + "open.txt"), "clear words");
    EXPECT_EQ(bytesOf(home + "shut.txt"), "sealed words");
}

}  // namespace
}  // namespace sweepora
