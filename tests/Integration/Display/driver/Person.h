#pragma once
#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/Integration/Display/driver/InstalledHelper.h"
#include "tests/Integration/Display/driver/Road.h"
#include "tests/Integration/Display/driver/Texts.h"
#include "tests/Support/TempDir.h"

namespace roadtest {

// How high a feature window's top bar is, in content pixels.
constexpr double topBarHeight = 70;

// Which product bundle a road runs: the standard skin's, or the Sweepora bundle's single window,
// alone or with its real broker and root helper installed for the road's user (as root only).
enum class Bundle { standard, standardWithHelper, sweepora, sweeporaWithHelper };

// How one pass looks: the look forced through the environment and the language of the session.
struct Pass {
    std::string name;
    std::string look;      // SWEEPORA_APPEARANCE
    std::string language;  // a column of the text table
    std::string locale;
    bool windowManager;
    // The look comes from the user's GTK settings instead, which a road may change while it runs.
    bool lookFromDesktop = false;
};

// Where a pass's look comes from.
enum class LookFrom { environment, desktopSettings };

// A throwaway user's world: a home (links opened into a file instead of a browser) and a runtime
// folder below a fixture root, handed to the user when the application starts.
class World {
public:
    World();
    // The user every world of this process gives its home to.
    static uid_t userOfThisRoad();
    uid_t user() const { return user_; }
    const std::string& home() const { return home_; }
    std::string world() const { return dir_ / "world"; }
    const std::string& runtime() const { return runtime_; }
    std::string output() const { return dir_ / "app.out"; }
    // `contents` at `relative` below the home.
    std::string write(const std::string& relative, const std::string& contents) const;
    // `contents` at `relative` below the fixture root, as the system sees it from "/".
    std::string writeBelowRoot(const std::string& relative, const std::string& contents) const;
    void handOver() const;
    // A script that the application finds as the outside program `name` in the system folders, in a
    // mount namespace of its own (as root only): the host's folders stay as they are.
    std::string standIn(const std::string& name, const std::string& body) const;
    // The folder of the stand-ins; "" when there are none.
    std::string standIns() const;
    // The user picks a dark or a light GTK theme: the settings file is written (made when missing).
    void chooseDesktopTheme(bool dark) const;

private:
    testsupport::TempDir dir_;
    uid_t user_;
    std::string home_, runtime_;
};

// A person at the application: it started on the session as the world's user, the road they walk,
// and the steps every feature's road shares.
class Person {
public:
    // Its screenshots are named "<roadName>-<pass>-NN-<step>.png".
    Person(XSession& session, const std::string& roadName, const Pass& pass, const World& world,
           Bundle bundle = Bundle::standard);

    Road& road() { return road_; }
    const Pass& pass() const { return pass_; }
    std::string text(const std::string& english) const { return text_(english); }
    Road::Matcher shown(const std::string& english) const { return Road::text(text_(english)); }
    // A screen's Clean button: below the window's top bar, whose module button a clean window titles
    // Clean too.
    Road::Matcher cleanButton() const;

    // The main window up, in the pass's look, its content below the menu bar.
    void mainWindow();
    // Back to the main window from a feature's window.
    void home();
    // The main window's ToolKit page.
    void toolKit();
    // Opens a feature's window from its button on the main window.
    void open(const std::string& feature);
    // Closes the key window with the close button that the window manager draws on its frame.
    void closeWithFrameButton();
    // Opens a feature from its button on the main window, scans and views the result.
    void scanAndView(const std::string& feature);
    // Scans from the feature's open window and views the result.
    void scanOpenedAndView(const std::string& feature);
    // On a single window scan screen whose Scan was just pressed (or Rescan, where View reads "View"
    // alone until the scan reports): its View button once the scan has ended, its title holding
    // `figure` ("View(8 KB)").
    Control viewOnceScanned(const std::string& figure = "");
    void tickBeside(const std::string& label, const std::string& wanted);
    // Opens the list row titled `title` by its triangle and waits for `inside`, a row it holds;
    // answers the snapshot that shows it.
    Snapshot openRow(const std::string& title, const std::string& inside);
    // Names `name` in the open panel that is coming up and chooses it.
    void chooseInOpenPanel(const std::string& name);
    // In a result screen: `word` in the search field in place of what it held, then Return; waits
    // until `listed` is shown and `hidden` is not.
    void search(const std::string& word, const std::string& listed, const std::string& hidden);
    // During a search: the right Select All is off and a click on it changes nothing; the box of
    // every category takes clicks unless `everyCategoryLocked`, when it is off and says why.
    void selectAllDuringSearch(bool everyCategoryLocked);
    // On a result page that folds its window's top bar: the bar goes, the page in its place, and the
    // page's search field shows (step "header-folded").
    void seeTheHeaderFold();
    // The page's Back: its scan page, with the window's top bar there again (step "header-back").
    void backToTheHeader();
    // Both, then View on the scan page: the bar folds away again.
    void seeTheHeaderFoldAndComeBack();
    // Answers what the confirmation showed.
    Snapshot cleanAndConfirm();
    // Waits for `question` and answers it with Confirm.
    void confirm(const std::string& question);
    // Presses the alert's button that `button` matches, once the alert takes input.
    void pressAlertButton(const Road::Matcher& button);
    // Waits for an alert whose title `title` matches and whose text holds `why` (a text of the
    // table), takes its picture as `step` and dismisses it.
    void toldWhy(const Road::Matcher& title, const std::string& why, const std::string& step);
    // Waits for a notice on the page that says `why` (a text of the table), with no spinner left,
    // and takes its picture as `step`; a long reason wraps onto the lines it needs, at least
    // `lines` of them, rather than being cut to the field's first line or two.
    void toldWhyOnPage(const std::string& why, int lines, const std::string& step);
    // Clicks the drop area of the shown page and chooses `path` in the open panel it brings.
    void chooseThroughDropArea(const std::string& path);
    // In the single window: the ToolKit page, then `feature`'s button on it.
    void openFromToolKitPage(const std::string& feature);

    // Quits the application and checks it ended well and the sanitizers said nothing.
    void quit();
    // Starts the application once more with `arguments`, as a file manager's action does: the later
    // launch hands them to the running one and ends.
    void launchAgain(const std::vector<std::string>& arguments);

private:
    Pass pass_;
    Texts text_;
    const World& world_;
    Bundle bundle_;
    std::unique_ptr<InstalledHelper> helper_;  // outlives the application
    LaunchedApp app_;
    Road road_;
};

// `walk` once in each look and language (Light and Dark with a window manager, Japanese on the bare
// server), each on a fresh display and a fresh world that `furnish` fills first.
// With LookFrom::desktopSettings the look is the user's GTK theme: the dark pass starts with a dark
// one, the others with no settings file at all.
void walkEachPass(const std::string& roadName, const std::function<void(World&)>& furnish,
                  const std::function<void(Person&, World&)>& walk, Bundle bundle = Bundle::standard,
                  LookFrom lookFrom = LookFrom::environment);

std::string contentsOf(const std::string& path);
// The MD5 digest of `path` as a person would check it, with the system's own tool.
std::string md5Of(const std::string& path);

}  // namespace roadtest
