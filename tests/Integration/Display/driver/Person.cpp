/*
 * Plays a person using the application on an X display: it lays out a home, launches the
 * application as that home's user, and turns steps such as scanning, ticking or confirming into
 * clicks and keys. walkEachPass() ties it together: for each look and language it starts a
 * display, furnishes a new World, builds a Person, which launches the application, and runs the
 * walk between mainWindow() and quit(). The application answers in its own time, so steps wait for
 * a Snapshot that shows the expected state before they act or return. Labels are mostly looked up
 * through text_, which lets one walk serve both languages.
 */
#include "tests/Integration/Display/driver/Person.h"

#include <algorithm>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "tests/Integration/Display/driver/Pixels.h"
#include "tests/Support/AsUser.h"

namespace roadtest {

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty, so the searches for sanitizer messages find nothing
// in it.
std::string contentsOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string md5Of(const std::string& path) {
    std::string digest(32, '\0');
    if (FILE* out = ::popen(("md5sum -- '" + path + "'").c_str(), "r")) {
        // md5sum prints the 32 hexadecimal digits first, so reading 32 bytes leaves out the file
        // name. For a file it cannot read it prints nothing here, and the digest shrinks to an
        // empty string.
        digest.resize(std::fread(digest.data(), 1, digest.size(), out));
        ::pclose(out);
    }
    return digest;
}

// Gives a number from 61000 to 61999: process 12345 gets 61345. Roads running side by side get
// different users unless their process numbers differ by a multiple of 1000.
uid_t World::userOfThisRoad() { return 61000 + ::getpid() % 1000; }

World::World() : user_(userOfThisRoad()) {
    // The application runs as another user, who has to pass through this folder to reach its home.
    fs::permissions(dir_.path(), fs::perms(0755));
    home_ = dir_.mkdir("world/home/" + std::to_string(user_));
    runtime_ = dir_.mkdir("runtime");
    // Stands in for a browser: each address it is given is added as a line to "opened" in the
    // runtime folder, where a road can read it.
    const std::string browser = dir_.write("bin/browser", "#!/bin/sh\necho \"$@\" >> \"$XDG_RUNTIME_DIR/opened\"\n");
    ::chmod(browser.c_str(), 0755);
    write(".local/share/applications/road-browser.desktop",
          "[Desktop Entry]\nType=Application\nName=Road\nExec=" + browser + " %u\n");
    // Names the script's desktop entry as the default for both web schemes, so links are handed to
    // it.
    write(".config/mimeapps.list",
          "[Default "
          "Applications]\nx-scheme-handler/http=road-browser.desktop\nx-scheme-handler/https=road-browser.desktop\n");
}

std::string World::write(const std::string& relative, const std::string& contents) const {
    return dir_.write("world/home/" + std::to_string(user_) + "/" + relative, contents);
}

// `relative` starts at the world's root, which the application gets as SWEEPORA_ROOT, not at the
// home as in write().
std::string World::writeBelowRoot(const std::string& relative, const std::string& contents) const {
    return dir_.write("world/" + relative, contents);
}

std::string World::standIn(const std::string& name, const std::string& body) const {
    const std::string script = testsupport::writeScript(dir_ / ("stand-ins/" + name), body);
    fs::permissions(dir_ / "stand-ins", fs::perms(0755));
    return script;
}

// An empty answer means that standIn() was not called; walkEachPass() asks for root when it is not
// empty.
std::string World::standIns() const { return fs::exists(dir_ / "stand-ins") ? dir_ / "stand-ins" : ""; }

// Has to be written before the launch. It decides the look when the pass leaves
// SWEEPORA_APPEARANCE empty.
void World::chooseDesktopTheme(bool dark) const {
    write(".config/gtk-3.0/settings.ini",
          std::string("[Settings]\ngtk-theme-name=Adwaita") + (dark ? "-dark" : "") + "\n");
}

// What this process wrote belongs to its own user until now. The runtime folder is closed to
// everyone else, as XDG demands of it.
void World::handOver() const {
    testsupport::chownTree(world(), user_);
    testsupport::chownTree(runtime_, user_);
    ::chmod(runtime_.c_str(), 0700);
}

namespace {

bool withHelper(Bundle bundle) { return bundle == Bundle::standardWithHelper || bundle == Bundle::sweeporaWithHelper; }

// There may be no key window for a moment, for instance while one closes and another is not yet
// focused; callers have to allow for the empty answer.
std::optional<ShownWindow> keyWindow(const Snapshot& snapshot) {
    for (const auto& w : snapshot.windows)
        if (w.isKey) return w;
    return std::nullopt;
}

// `helper` belongs to the caller and is filled at the first launch that needs one. Later launches
// find it there and start the same installed bundle instead of laying out another.
LaunchedApp launch(XSession& session, const Pass& pass, const World& world, Bundle bundle,
                   std::unique_ptr<InstalledHelper>& helper, const std::vector<std::string>& arguments = {},
                   const std::string& output = {}) {
    world.handOver();
    if (withHelper(bundle) && !helper)
        helper = std::make_unique<InstalledHelper>(world, bundle == Bundle::standardWithHelper);
    // An installed helper brings its own bundle, so its application comes before the plain builds.
    // Every folder the application is told of lies in `world`, except the system's /usr/share.
    return LaunchedApp(helper                       ? helper->application()
                       : bundle == Bundle::sweepora ? ROAD_SWEEPORA_APP
                                                    : ROAD_APP,
                       world.user(),
                       {{"DISPLAY", session.name()},
                        {"SWEEPORA_ROOT", world.world()},
                        {"HOME", world.home()},
                        {"XDG_RUNTIME_DIR", world.runtime()},
                        {"SWEEPORA_TEST_PROBE", world.runtime() + "/probe"},
                        {"XDG_DATA_DIRS", "/usr/share"},
                        {"LANG", pass.locale},
                        {"LANGUAGE", pass.language},
                        {"SWEEPORA_APPEARANCE", pass.lookFromDesktop ? "" : pass.look},
                        {"QT_QPA_PLATFORM", "xcb"}},
                       output.empty() ? world.output() : output, arguments, world.standIns());
}

}  // namespace

// launch() fills helper_ while app_ is being initialised, so the class has to declare helper_
// before app_. The text table and the world also have to be there before the steps use them.
Person::Person(XSession& session, const std::string& roadName, const Pass& pass, const World& world, Bundle bundle)
    : pass_(pass),
      text_(pass.language),
      world_(world),
      bundle_(bundle),
      app_(launch(session, pass, world, bundle, helper_)),
      road_(session, AppProbe(world.runtime() + "/probe"), ROAD_SHOTS, roadName + "-" + pass.name) {}

void Person::launchAgain(const std::vector<std::string>& arguments) {
    // A file of its own, so that the first application's output, which quit() examines, is not
    // mixed with this one's.
    const std::string output = world_.output() + "-later";
    LaunchedApp later = launch(road_.session(), pass_, world_, bundle_, helper_, arguments, output);
    // Waits up to ten seconds, 500 times 20 ms. A second instance that stays open is a failure,
    // not something to wait for.
    for (int i = 0; i < 500 && later.isRunning(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(later.isRunning()) << "a later launch hands its request over and ends";
    EXPECT_EQ(contentsOf(output).find("Sanitizer"), std::string::npos) << pass_.name;
}

// The height test leaves out a button with the same text inside the top bar. The translated word
// is copied into the matcher, which can therefore be kept and used later.
Road::Matcher Person::cleanButton() const {
    return [clean = text_("Clean")](const Control& c) {
        return c.kind == "platform::Button" && c.text == clean && c.y >= topBarHeight;
    };
}

void Person::mainWindow() {
    // Key, so the window manager has placed it: a click on a window still being mapped is lost. A
    // start on a loaded machine gets a minute.
    const Snapshot first = road_.waitFor(
        "the main window",
        [&](const Snapshot& s) { return s.find(shown("Clean")) && !s.windows.empty() && s.windows.front().isKey; },
        std::chrono::seconds(60));
    // The checks below read the first window, which must exist.
    ASSERT_FALSE(first.windows.empty());
    // Holds for both ways of choosing the look, by the environment or by the desktop's settings.
    EXPECT_EQ(first.windows.front().isDark, pass_.look == "Dark");
    // The content begins below the menu bar.
    for (const auto& w : first.windows) EXPECT_GE(w.contentY, w.menuBarBottom) << w.title;
}

// Home is reached when one window is left, it is key and it shows ToolKit; a feature's window
// still closing keeps the wait going.
void Person::home() {
    road_.click("Home", [](const Control& c) { return c.kind == "sweepora::HomeBackView"; });
    road_.waitFor("the main window", [&](const Snapshot& s) {
        return s.windows.size() == 1 && s.find(shown("ToolKit")) && s.windows.front().isKey;
    });
}

void Person::toolKit() { road_.click("the ToolKit page", shown("ToolKit")); }

void Person::open(const std::string& feature) {
    // A CheckBtn can carry the feature's name too, and clicking it would tick a box instead of
    // opening the window.
    road_.click(feature, [&](const Control& c) {
        return c.kind.find("Btn") != std::string::npos && c.kind != "sweepora::CheckBtn" && c.text == text_(feature);
    });
    // A feature's window carries the feature's title as the module table has it.
    road_.waitFor(feature + "'s window", [&](const Snapshot& s) {
        // The title has to begin with the feature's name, translated or not. More than one window
        // is asked for because the main window stays open behind it.
        const auto key = keyWindow(s);
        return s.windows.size() > 1 && key && (key->title.find(text_(feature)) == 0 || key->title.find(feature) == 0);
    });
}

void Person::closeWithFrameButton() {
    // Without a snapshot an empty one is used, which has no key window, so the next check reports
    // it.
    const auto key = keyWindow(road_.probe().snapshot().value_or(Snapshot{}));
    ASSERT_TRUE(key) << "no key window to close";
    // Openbox draws the close button at the right end of the title bar, just above the client.
    const auto [x, y] = road_.session().origin(key->xWindow);
    // Ten pixels in from the right edge and ten above the client: with the origin at (100, 80),
    // contentX 0 and a width of 800, the click lands at (890, 70).
    road_.session().click(x + key->contentX + key->contentWidth - 10, y - 10);
    road_.waitFor("the window closed", [](const Snapshot& s) { return s.windows.size() == 1; });
}

void Person::scanAndView(const std::string& feature) {
    open(feature);
    scanOpenedAndView(feature);
}

// For a feature whose window is already open. View is pressed as soon as it appears, whereas
// viewOnceScanned() waits for the scan's end; the Clean button then shows that the result is
// there.
void Person::scanOpenedAndView(const std::string& feature) {
    road_.waitFor(feature + "'s scan page", [&](const Snapshot& s) {
        return s.find([&](const Control& c) { return c.text == text_("Scan"); }).has_value();
    });
    road_.step(feature + "-scan-page");
    road_.click("Scan", shown("Scan"));
    road_.click(road_.waitForControl("View", shown("View"), std::chrono::seconds(60)));
    road_.waitFor("the result", [&](const Snapshot& s) {
        return bool(s.find(cleanButton()));
    });
    road_.step(feature + "-result");
}

Control Person::viewOnceScanned(const std::string& figure) {
    // The text has to begin with the word and a bracket and contain the figure: for "12 MB",
    // "View(12 MB)" fits and a bare "View" does not.
    const auto view = [&](const Control& c) {
        return c.kind == "sweepora::WatchBtnView" && c.text.rfind(text_("View") + "(", 0) == 0 &&
               c.text.find(figure) != std::string::npos;
    };
    // View shows a running total while the scan runs, and pressed then it stops the scan: the result
    // would hold only what the walk had reached. The scan button reads Rescan again at the end, on
    // some screens as their settings table words it until the next drawing translates it.
    const auto rescan = [&](const Control& c) { return c.text == text_("Rescan") || c.text == "Rescan"; };
    // Both have to hold in the same snapshot: the figure alone may be a running total that happens
    // to match.
    road_.waitFor(
        "the scan's end with View " + figure, [&](const Snapshot& s) { return s.find(rescan) && s.find(view); },
        std::chrono::seconds(60));
    // The button is returned, not pressed; the caller clicks it when ready.
    return road_.waitForControl("View " + figure, view, std::chrono::seconds(60));
}

// Clicks once without looking at the state before, so `wanted` has to be the state that one click
// leads to. A box already in that state would be switched away from it and the wait would fail.
void Person::tickBeside(const std::string& label, const std::string& wanted) {
    const Snapshot now =
        road_.waitFor("a box beside " + label, [&](const Snapshot& s) { return bool(s.boxBeside(label)); });
    const auto box = now.boxBeside(label);
    ASSERT_TRUE(box) << "no box beside " << label << "\n" << now.describeKeyWindow();
    road_.click(*box);
    road_.waitFor(
        label + " " + wanted,
        [&](const Snapshot& s) {
            const auto ticked = s.boxBeside(label);
            return ticked && ticked->state == wanted;
        },
        std::chrono::seconds(5));
}

Snapshot Person::openRow(const std::string& title, const std::string& inside) {
    // Several labels may carry the title, so the first one whose row holds a triangle is taken.
    // The triangle must lie within the row's width: in a row from 20 to 420 one at 30 counts,
    // while one at 450 belongs to something beside it.
    const auto triangle = [&](const Snapshot& s) -> std::optional<Control> {
        // The triangle sits across the middle of the row, which the title need not.
        for (const auto& label : s.all(Road::text(title)))
            if (const auto row = s.rowAround(label))
                for (const auto& found : s.onRowOf(*row, Road::kindAndText("platform::DisclosureButton", "")))
                    if (found.x >= row->x && found.x + found.width <= row->x + row->width) return found;
        return std::nullopt;
    };
    const Snapshot now = road_.waitFor("the triangle of " + title, [&](const Snapshot& s) { return bool(triangle(s)); });
    // The wait ended on a snapshot with a triangle, so looking it up again in that same snapshot
    // finds it.
    road_.click(*triangle(now));
    return road_.waitFor(inside + " inside " + title, [&](const Snapshot& s) { return bool(s.find(Road::text(inside))); });
}

// `name` may be a whole path, as chooseThroughDropArea() passes it. The panel counts as closed
// once its field is gone from the snapshot.
void Person::chooseInOpenPanel(const std::string& name) {
    const auto field = [](const Control& c) { return c.kind == "qt::field"; };
    const Control typed = road_.waitForControl("the open panel's name field", field);
    road_.step("open-panel");
    road_.click(typed);
    road_.type(name);
    road_.key("Return");
    road_.waitFor("the open panel closed", [&](const Snapshot& s) { return !s.find(field); });
}

void Person::search(const std::string& word, const std::string& listed, const std::string& hidden) {
    road_.click("the search field", [](const Control& c) { return c.kind == "platform::SearchField"; });
    // The field is emptied first, or a second search would add its word to the earlier one.
    road_.key("a", true);
    road_.key("BackSpace");
    road_.type(word);
    road_.key("Return");
    // The wanted row alone proves nothing, since the unfiltered list shows it too; the other row
    // has to be gone as well.
    road_.waitFor(listed + " without " + hidden, [&](const Snapshot& s) {
        return s.find(Road::text(listed)) && !s.find(Road::text(hidden));
    });
}

// Checks that during a search the right box is disabled and ignores a click, and that the left one
// is enabled unless `everyCategoryLocked`.
void Person::selectAllDuringSearch(bool everyCategoryLocked) {
    // The two Select All boxes, left to right: the box of every category, then the right one.
    const auto boxes = [&](const Snapshot& s) {
        // A box's label changes with its state, so both wordings are gathered and then sorted by
        // position. With "Deselect All" at 40 and "Select All" at 300 the right box is found
        // first, and sorting puts it last again.
        std::vector<Control> found;
        for (const std::string label : {"Select All", "Deselect All"})
            for (const auto& text : s.all(shown(label)))
                if (const auto box = s.boxBeside(text)) found.push_back(*box);
        std::ranges::sort(found, {}, &Control::x);
        return found;
    };
    const Snapshot now =
        road_.waitFor("the two Select All boxes", [&](const Snapshot& s) { return boxes(s).size() >= 2; });
    const auto found = boxes(now);
    const auto every = found.front(), right = found.back();
    EXPECT_FALSE(right.enabled) << "the right Select All takes clicks during a search";
    EXPECT_EQ(every.enabled, !everyCategoryLocked) << now.describeKeyWindow();
    // Clicked although disabled: the state afterwards has to equal the one before.
    road_.click(right);
    // No change is expected, so there is no new state to wait for; the display is given time to
    // settle before the comparison.
    road_.settle();
    const auto after = road_.probe().snapshot();
    ASSERT_TRUE(after);
    EXPECT_EQ(boxes(*after).back().state, right.state) << "a click on the right Select All during a search";
    road_.step("searched-select-all");
}

namespace {

// Whether the key window shows its top bar (the holder a window's frame gives it).
bool showsTopBar(const Snapshot& s) {
    // Without a key window the answer is false as well, so seeTheHeaderFold() also asks for a
    // search field before it takes the header as folded.
    const auto key = keyWindow(s);
    return key && s.find([&](const Control& c) { return c.window == key->index && c.identifier == "TopBar"; });
}

}  // namespace

void Person::seeTheHeaderFold() {
    road_.waitFor("the header folded away", [](const Snapshot& s) {
        return !showsTopBar(s) && s.find([](const Control& c) { return c.kind == "platform::SearchField"; });
    });
    road_.step("header-folded");
}

void Person::backToTheHeader() {
    // The button is recognised by its translated tool tip, not by its text.
    road_.click("Back", [&](const Control& c) { return c.kind == "platform::Button" && c.toolTip == text_("Back"); });
    road_.waitFor("the header back with the scan page",
                  [&](const Snapshot& s) { return showsTopBar(s) && s.find(shown("View")); });
    road_.step("header-back");
}

// Goes from the result to the scan page and back, so the header has to fold a second time. It ends
// on the result, where it began.
void Person::seeTheHeaderFoldAndComeBack() {
    seeTheHeaderFold();
    backToTheHeader();
    road_.click("View", shown("View"));
    seeTheHeaderFold();
}

// Returns the snapshot taken while the dialog was open, so a road can check what was asked after
// the clean has ended.
Snapshot Person::cleanAndConfirm() {
    road_.click("Clean", cleanButton());
    const Snapshot asked =
        road_.waitFor("the confirmation", [&](const Snapshot& s) { return bool(s.find(shown("Confirm"))); });
    road_.step("confirmation");
    // The button's kind is asked for as well, since other controls may show the same word.
    road_.click("Confirm", [&](const Control& c) { return c.kind == "qt::button" && c.text == text_("Confirm"); });
    // The clean runs on the pool after the dialog goes: it has ended once its progress bar is gone too.
    road_.waitFor("the clean's end", [&](const Snapshot& s) {
        // Both are asked of one snapshot: the dialog's absence alone would be true while the clean
        // still runs.
        return !s.find(shown("Confirm")) &&
               !s.find([](const Control& c) { return c.kind == "platform::ProgressIndicator"; });
    });
    return asked;
}

// Answers a question that is already on its way and returns after the click, without waiting for
// what follows; the caller waits for the outcome.
void Person::confirm(const std::string& question) {
    road_.waitFor("the question", [&](const Snapshot& s) { return bool(s.find(shown(question))); });
    road_.step("asked");
    road_.click("Confirm", [&](const Control& c) { return c.kind == "qt::button" && c.text == text_("Confirm"); });
}

void Person::pressAlertButton(const Road::Matcher& button) {
    // Qt shows an alert before the window manager has placed and focused it: a press before then
    // lands on the window behind, which the alert blocks.
    road_.waitFor("the alert taking input", [&](const Snapshot& s) {
        // The button has to be enabled and in a dialog that is key, which a button in the blocked
        // window behind is not.
        return bool(s.find([&](const Control& c) {
            const auto* w = s.window(c.window);
            return w && w->isDialog && w->isKey && c.enabled && button(c);
        }));
    });
    road_.click("the alert's button", button);
}

// `why` is translated and may be part of a longer text, while `title` is matched separately in the
// same snapshot. Any Qt button will do to close the alert, so this suits alerts where the choice
// does not matter.
void Person::toldWhy(const Road::Matcher& title, const std::string& why, const std::string& step) {
    const auto saying = [wanted = text_(why)](const Control& c) { return c.text.find(wanted) != std::string::npos; };
    road_.waitFor(
        "told " + why, [&](const Snapshot& s) { return s.find(title) && s.find(saying); }, std::chrono::seconds(60));
    road_.step(step);
    pressAlertButton([](const Control& c) { return c.kind == "qt::button"; });
    road_.waitFor("the alert gone", [&](const Snapshot& s) { return !s.find(saying); });
}

void Person::toldWhyOnPage(const std::string& why, int lines, const std::string& step) {
    // Here the whole text has to match, unlike in toldWhy(), which looks for a part.
    const auto notice = Road::kindAndText("platform::TextField", text_(why));
    const Snapshot shot = road_.waitFor(
        "told " + why,
        [&](const Snapshot& s) {
            return s.find(notice) && !s.find([](const Control& c) { return c.kind == "platform::ProgressIndicator"; });
        },
        std::chrono::seconds(60));
    road_.step(step);
    // Counts the lines actually drawn. The text in the snapshot is complete even when the field
    // shows less of it, so a notice cut short is caught in the pixels.
    EXPECT_GE(Pixels::textLines(road_.pixelsOf(*shot.find(notice))), lines) << why << " in " << pass_.language;
}

// Clicking the area opens the panel, the way to choose a file without dragging it.
void Person::chooseThroughDropArea(const std::string& path) {
    road_.click("the drop area", [](const Control& c) { return c.kind.find("DestinationView") != std::string::npos; });
    chooseInOpenPanel(path);
}

void Person::openFromToolKitPage(const std::string& feature) {
    road_.click("ToolKit", Road::kindAndText("sweepora::MainBtnView", text_("ToolKit")));
    road_.click(feature, Road::kindAndText("sweepora::MainBtnView", text_(feature)));
}

void Person::quit() {
    // This is a wait status, not an exit code: an application ended by a signal fails the first
    // half of the check, one that returns an error the second.
    const int ended = app_.quit();
    EXPECT_TRUE(WIFEXITED(ended) && WEXITSTATUS(ended) == 0) << pass_.name << " ended with " << ended;
    // Read after the application has ended, because leaks are reported at exit.
    const std::string said = contentsOf(world_.output());
    // What the sanitizers of the debug build said, if anything.
    EXPECT_EQ(said.find("Sanitizer"), std::string::npos) << pass_.name;
    EXPECT_EQ(said.find("runtime error:"), std::string::npos) << pass_.name;
    // HasFailure() covers the whole test so far, so the output is also printed when an earlier
    // pass failed.
    if (::testing::Test::HasFailure()) std::cout << said;
}

void walkEachPass(const std::string& roadName, const std::function<void(World&)>& furnish,
                  const std::function<void(Person&, World&)>& walk, Bundle bundle, LookFrom lookFrom) {
    fs::create_directories(ROAD_SHOTS);
    for (Pass pass : {Pass{"light", "Light", "en", "C.UTF-8", true}, Pass{"dark", "Dark", "en", "C.UTF-8", true},
                      Pass{"japanese", "Light", "ja", "ja_JP.UTF-8", false}}) {
        // With the desktop's settings the look is withheld from the environment at launch, and the
        // theme file written below has to bring it about.
        pass.lookFromDesktop = lookFrom == LookFrom::desktopSettings;
        std::string why;
        auto session = XSession::start(why);
        // Skipping returns from this function, so the remaining passes are not walked either.
        if (!session) GTEST_SKIP() << "no X server can start here: " << why;
        if (pass.windowManager) {
            ASSERT_TRUE(session->startWindowManager()) << "openbox did not take the screen";
        }
        // A new world for each pass, so nothing one walk changed reaches the next. It is declared
        // after the session and before the person, so the person goes first, then the world, then
        // the display.
        World world;
        // A light pass writes no theme file. This comes before furnish(), which may therefore
        // replace the file.
        if (pass.lookFromDesktop && pass.look == "Dark") world.chooseDesktopTheme(true);
        furnish(world);
        if ((withHelper(bundle) || !world.standIns().empty()) && ::geteuid() != 0)
            GTEST_SKIP() << roadName << " installs a root helper or stand-in programs, which needs root";
        if (!world.standIns().empty()) {
            ASSERT_TRUE(fs::is_directory("/usr/local/sbin"))
                << "the stand-ins go over /usr/local/sbin, which is missing";
        }
        // The constructor launches the application, so the world has to be complete by now.
        Person person(*session, roadName, pass, world, bundle);
        person.mainWindow();
        walk(person, world);
        person.quit();
    }
}

}  // namespace roadtest
