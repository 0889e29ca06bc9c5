#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/Integration/Display/driver/Road.h"
#include "tests/Integration/Display/driver/Texts.h"
#include "tests/Support/AsUser.h"
#include "tests/Support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using roadtest::Control;
using roadtest::Road;
using roadtest::Snapshot;

// How one pass looks: the look forced through the environment and the language of the session.
struct Pass {
    std::string name;
    std::string look;      // SWEEPORA_APPEARANCE
    std::string language;  // a column of the text table
    std::string locale;
    bool windowManager;
};

std::string contentsOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A throwaway user's world: a home with caches, stale temporary files and a trash, links opened
// into a file instead of a browser.
class World {
public:
    World() : user_(61000 + ::getpid() % 1000) {
        fs::permissions(dir_.path(), fs::perms(0755));
        home_ = dir_.mkdir("world/home/" + std::to_string(user_));
        runtime_ = dir_.mkdir("runtime");
        const std::string browser =
            dir_.write("bin/browser", "#!/bin/sh\necho \"$@\" >> \"$XDG_RUNTIME_DIR/opened\"\n");
        ::chmod(browser.c_str(), 0755);
        write(".local/share/applications/road-browser.desktop",
              "[Desktop Entry]\nType=Application\nName=Road\nExec=" + browser + " %u\n");
        write(
            ".config/mimeapps.list",
            "[Default "
            "Applications]\nx-scheme-handler/http=road-browser.desktop\nx-scheme-handler/https=road-browser.desktop\n");
        for (const char* name : {"alpha", "beta", "gamma"})
            write(std::string(".cache/road-") + name + "/data.bin", std::string(4000, 'c'));
        for (const char* name : {"stale-one.tmp", "stale-two.tmp"}) {
            const std::string file = dir_.write(std::string("world/tmp/") + name, std::string(3000, 't'));
            const std::time_t old = std::time(nullptr) - 3 * 86400;
            const timespec times[2] = {{old, 0}, {old, 0}};
            ::utimensat(AT_FDCWD, file.c_str(), times, 0);
        }
        ::chmod((dir_ / "world/tmp").c_str(), 01777);
        for (const char* name : {"old-letter.txt", "old-photo.png", "old-notes.txt"}) {
            write(std::string(".local/share/Trash/files/") + name, std::string(5000, 'x'));
            write(std::string(".local/share/Trash/info/") + name + ".trashinfo",
                  std::string("[Trash Info]\nPath=/home/someone/") + name + "\nDeletionDate=2026-01-02T03:04:05\n");
        }
        write("Documents/secret-plan.txt", "the plan, in plain words\n");
        ::chmod((home_ + "/Documents/secret-plan.txt").c_str(), 0640);
        testsupport::chownTree(dir_ / "world", user_);
        testsupport::chownTree(runtime_, user_);
        ::chmod(runtime_.c_str(), 0700);
    }
    uid_t user() const { return user_; }
    const std::string& home() const { return home_; }
    std::string world() const { return dir_ / "world"; }
    const std::string& runtime() const { return runtime_; }
    std::string output() const { return dir_ / "app.out"; }
    std::string write(const std::string& relative, const std::string& contents) const {
        return dir_.write("world/home/" + std::to_string(user_) + "/" + relative, contents);
    }

private:
    testsupport::TempDir dir_;
    uid_t user_;
    std::string home_, runtime_;
};

class DisplayRoad {
public:
    DisplayRoad(roadtest::XSession& session, const Pass& pass)
        : pass_(pass),
          text_(pass.language),
          app_(ROAD_APP, world_.user(),
               {{"DISPLAY", session.name()},
                {"SWEEPORA_ROOT", world_.world()},
                {"HOME", world_.home()},
                {"XDG_RUNTIME_DIR", world_.runtime()},
                {"SWEEPORA_TEST_PROBE", world_.runtime() + "/probe"},
                {"XDG_DATA_DIRS", "/usr/share"},
                {"LANG", pass.locale},
                {"LANGUAGE", pass.language},
                {"SWEEPORA_APPEARANCE", pass.look},
                {"QT_QPA_PLATFORM", "xcb"}},
               world_.output()),
          road_(session, roadtest::AppProbe(world_.runtime() + "/probe"), ROAD_SHOTS, pass.name) {}

    void mainWindowAndPages();
    void systemJunk();
    void home();
    void trashBins();
    void maintenance();
    void vault();
    void output() const { std::cout << contentsOf(world_.output()); }
    // What the sanitizers of the debug build said, if anything.
    bool sanitizersSpoke() const {
        const std::string said = contentsOf(world_.output());
        return said.find("Sanitizer") != std::string::npos || said.find("runtime error:") != std::string::npos;
    }
    int quit() { return app_.quit(); }

private:
    Road::Matcher shown(const std::string& english) const { return Road::text(text_(english)); }
    // Opens a clean feature from the main window's Clean page, scans and views the result.
    void scanAndView(const std::string& feature);
    void tickBeside(const std::string& label, const std::string& wanted);
    void cleanAndConfirm();
    Pass pass_;
    roadtest::Texts text_;
    World world_;
    roadtest::LaunchedApp app_;
    Road road_;
};

void DisplayRoad::mainWindowAndPages() {
    const Snapshot first =
        road_.waitFor("the main window", [&](const Snapshot& s) { return bool(s.find(shown("Clean"))); });
    ASSERT_FALSE(first.windows.empty());
    EXPECT_EQ(first.windows.front().isDark, pass_.look == "Dark");
    // The content begins below the menu bar.
    for (const auto& w : first.windows) EXPECT_GE(w.contentY, w.menuBarBottom) << w.title;
    road_.waitFor("the status page", [&](const Snapshot& s) { return bool(s.find(shown("CPU"))); });
    road_.step("status-page");
    road_.click("the ToolKit page", shown("ToolKit"));
    road_.step("toolkit-page");
    road_.click("the Clean page", shown("Clean"));
    road_.step("clean-page");
}

void DisplayRoad::scanAndView(const std::string& feature) {
    road_.click(feature, [&](const Control& c) { return c.kind == "sweepora::MainBtnView" && c.text == text_(feature); });
    road_.waitFor(feature + "'s window", [&](const Snapshot& s) {
        return s.find([&](const Control& c) { return c.text == text_("Scan"); }).has_value();
    });
    road_.step(feature + "-scan-page");
    road_.click("Scan", shown("Scan"));
    road_.click(road_.waitForControl("View", shown("View"), std::chrono::seconds(60)));
    road_.waitFor("the result", [&](const Snapshot& s) {
        return bool(s.find([&](const Control& c) { return c.kind == "platform::Button" && c.text == text_("Clean"); }));
    });
    road_.step(feature + "-result");
}

void DisplayRoad::tickBeside(const std::string& label, const std::string& wanted) {
    const Snapshot now =
        road_.waitFor("a box beside " + label, [&](const Snapshot& s) { return bool(s.boxBeside(label)); });
    const auto box = now.boxBeside(label);
    ASSERT_TRUE(box) << "no box beside " << label;
    road_.click(*box);
    road_.waitFor(
        label + " " + wanted,
        [&](const Snapshot& s) {
            const auto ticked = s.boxBeside(label);
            return ticked && ticked->state == wanted;
        },
        std::chrono::seconds(5));
}

void DisplayRoad::cleanAndConfirm() {
    road_.click("Clean", [&](const Control& c) { return c.kind == "platform::Button" && c.text == text_("Clean"); });
    road_.waitFor("the confirmation", [&](const Snapshot& s) { return bool(s.find(shown("Confirm"))); });
    road_.step("confirmation");
    road_.click("Confirm", [&](const Control& c) { return c.kind == "qt::button" && c.text == text_("Confirm"); });
    road_.waitFor("the clean's end", [&](const Snapshot& s) { return !s.find(shown("Confirm")); });
}

void DisplayRoad::systemJunk() {
    scanAndView("System Junk");
    tickBeside(text_("Temporary Files"), "0");
    road_.step("category-unticked");
    road_.click("Cache Files", Road::text(text_("Cache Files")));
    tickBeside("road-alpha", "1");
    tickBeside("road-gamma", "1");
    road_.step("items-ticked");
    cleanAndConfirm();
    road_.step("cleaned");
    const std::string caches = world_.home() + "/.cache/";
    EXPECT_FALSE(fs::exists(caches + "road-alpha"));
    EXPECT_TRUE(fs::exists(caches + "road-beta/data.bin"));
    EXPECT_FALSE(fs::exists(caches + "road-gamma"));
    EXPECT_TRUE(fs::exists(world_.world() + "/tmp/stale-one.tmp"));
    EXPECT_TRUE(fs::exists(world_.world() + "/tmp/stale-two.tmp"));
}

// Maintenance from the ToolKit page: scan, view, each utility pane, and the user's autostart entry
// removed from the disk.
void DisplayRoad::maintenance() {
    const std::string entry = world_.write(".config/autostart/road-notes.desktop", "[Desktop Entry]\nName=Notes\n");
    testsupport::chownTree(world_.home() + "/.config", world_.user());
    road_.click("the ToolKit page", shown("ToolKit"));
    road_.click("Maintenance",
                [&](const Control& c) { return c.text == text_("Maintenance") && c.kind != "platform::TextField"; });
    road_.waitFor("Maintenance's window", [&](const Snapshot& s) { return bool(s.find(shown("Scan"))); });
    road_.step("maintenance-scan-page");
    road_.click("Scan", shown("Scan"));
    road_.click(road_.waitForControl("View", shown("View"), std::chrono::seconds(60)));
    road_.waitFor("the items", [&](const Snapshot& s) { return bool(s.find(Road::text("road-notes.desktop"))); });
    road_.step("maintenance-items");
    for (const char* pane : {"Battery", "Sleep", "Flush DNS Cache"}) {
        road_.click(pane, shown(pane));
        road_.step(std::string("maintenance-") + pane);
    }
    road_.click("User Autostart", shown("User Autostart"));
    road_.waitFor("the items again", [&](const Snapshot& s) { return bool(s.find(Road::text("road-notes.desktop"))); });
    cleanAndConfirm();
    road_.step("maintenance-cleaned");
    EXPECT_FALSE(fs::exists(entry));
}

void DisplayRoad::home() {
    road_.click("Home", [](const Control& c) { return c.kind == "sweepora::HomeBackView"; });
    road_.waitFor("the main window", [&](const Snapshot& s) {
        return s.windows.size() == 1 && s.find(shown("ToolKit")) && s.windows.front().isKey;
    });
}

void DisplayRoad::trashBins() {
    home();
    scanAndView("Trash Bins");
    tickBeside(text_("Trash"), "0");
    road_.step("trash-unticked");
    tickBeside("old-letter.txt", "1");
    tickBeside("old-photo.png", "1");
    road_.step("trash-items-ticked");
    cleanAndConfirm();
    road_.step("trash-cleaned");
    const std::string trash = world_.home() + "/.local/share/Trash/";
    for (const char* gone : {"old-letter.txt", "old-photo.png"}) {
        EXPECT_FALSE(fs::exists(trash + "files/" + gone)) << gone;
        EXPECT_FALSE(fs::exists(trash + "info/" + gone + ".trashinfo")) << gone;
    }
    EXPECT_TRUE(fs::exists(trash + "files/old-notes.txt"));
    EXPECT_TRUE(fs::exists(trash + "info/old-notes.txt.trashinfo"));
}

void DisplayRoad::vault() {
    home();
    road_.click("the ToolKit page", shown("ToolKit"));
    road_.click("Hide",
                [&](const Control& c) { return c.text == text_("Hide") && c.kind.find("Btn") != std::string::npos; });
    road_.waitFor("the hider", [&](const Snapshot& s) { return s.windows.size() > 1; });
    road_.step("hider");
    road_.click("Hide", [&](const Control& c) { return c.kind == "sweepora::BtnView" && c.text == text_("Hide"); });
    road_.waitFor("the passcode sheet", [&](const Snapshot& s) { return s.windows.size() > 2; });
    road_.step("passcode-sheet");
    const Snapshot sheet = road_.probe().snapshot().value_or(Snapshot{});
    const auto fields = sheet.all([&](const Control& c) {
        const auto* w = sheet.window(c.window);
        return w && w->isKey && c.kind.find("Field") != std::string::npos && c.text.empty() && c.width > 100;
    });
    ASSERT_EQ(fields.size(), 2u) << sheet.describeKeyWindow();
    for (const auto& field : fields) {
        road_.click(field);
        road_.type("road-pass-42");
    }
    road_.step("passcode-typed");
    road_.click("Confirm", [&](const Control& c) { return c.kind == "sweepora::BtnView" && c.text == text_("Confirm"); });
    road_.waitFor("the hidden items page", [&](const Snapshot& s) { return s.windows.size() == 2; });
    road_.step("hidden-items");
    const std::string secret = world_.home() + "/Documents/secret-plan.txt";
    road_.click("the drop area", [](const Control& c) { return c.kind == "sweepora::DestinationView"; });
    const Control name =
        road_.waitForControl("the open panel's name field", [](const Control& c) { return c.kind == "qt::field"; });
    road_.step("open-panel");
    road_.click(name);
    road_.type(secret);
    road_.key("Return");
    road_.waitFor("the chosen file", [&](const Snapshot& s) { return bool(s.find(Road::text("secret-plan.txt"))); });
    road_.step("file-chosen");
    road_.click("Hide", [&](const Control& c) { return c.kind == "sweepora::BtnView" && c.text == text_("Hide"); });
    const auto hiddenRow = [](const Control& c) {
        return c.kind == "sweepora::HideDetailTitleTextField" && c.text == "secret-plan";
    };
    road_.waitFor("the hidden file", [&](const Snapshot& s) { return !fs::exists(secret) && s.find(hiddenRow); });
    road_.step("file-hidden");
    EXPECT_FALSE(fs::exists(secret));
    // The row's switch, right of its title, shows the file again.
    const Snapshot hidden = road_.probe().snapshot().value_or(Snapshot{});
    const auto title = hidden.find(hiddenRow);
    ASSERT_TRUE(title);
    const auto toggle = hidden.find([&](const Control& c) {
        return c.kind == "sweepora::CheckBtn" && c.x > title->x + title->width && c.y < title->y + title->height &&
               c.y + c.height > title->y;
    });
    ASSERT_TRUE(toggle) << hidden.describeKeyWindow();
    EXPECT_EQ(toggle->state, "1");
    road_.click(*toggle);
    road_.waitFor("the file shown again", [&](const Snapshot&) { return fs::exists(secret); });
    road_.step("file-shown");
    EXPECT_EQ(contentsOf(secret), "the plan, in plain words\n");
    struct stat status {};
    ASSERT_EQ(::stat(secret.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(status.st_uid, world_.user());
}

// A person's road through the standard-skin bundle on a real display, once in each look and
// language, on a window manager that decorates windows and on a bare server.
TEST(DisplayRoad, APersonCleansAndHidesOnTheDisplayInEachLookAndLanguage) {
    fs::create_directories(ROAD_SHOTS);
    for (const Pass& pass : {Pass{"light", "Light", "en", "C.UTF-8", true}, Pass{"dark", "Dark", "en", "C.UTF-8", true},
                             Pass{"japanese", "Light", "ja", "ja_JP.UTF-8", false}}) {
        std::string why;
        auto session = roadtest::XSession::start(why);
        if (!session) GTEST_SKIP() << "no X server can start here: " << why;
        if (pass.windowManager) {
            ASSERT_TRUE(session->startWindowManager()) << "openbox did not take the screen";
        }
        DisplayRoad road(*session, pass);
        road.mainWindowAndPages();
        road.systemJunk();
        road.trashBins();
        road.vault();
        const int ended = road.quit();
        EXPECT_TRUE(WIFEXITED(ended) && WEXITSTATUS(ended) == 0) << pass.name << " ended with " << ended;
        EXPECT_FALSE(road.sanitizersSpoke()) << pass.name;
        if (::testing::Test::HasFailure()) road.output();
    }
}

TEST(DisplayRoad, APersonLooksAfterTheAutostartEntriesOnTheDisplayInEachLook) {
    fs::create_directories(ROAD_SHOTS);
    for (const Pass& pass : {Pass{"maintenance-light", "Light", "en", "C.UTF-8", true},
                             Pass{"maintenance-dark-ja", "Dark", "ja", "ja_JP.UTF-8", true}}) {
        std::string why;
        auto session = roadtest::XSession::start(why);
        if (!session) GTEST_SKIP() << "no X server can start here: " << why;
        ASSERT_TRUE(session->startWindowManager()) << "openbox did not take the screen";
        DisplayRoad road(*session, pass);
        road.mainWindowAndPages();
        road.maintenance();
        const int ended = road.quit();
        EXPECT_TRUE(WIFEXITED(ended) && WEXITSTATUS(ended) == 0) << pass.name << " ended with " << ended;
        EXPECT_FALSE(road.sanitizersSpoke()) << pass.name;
        if (::testing::Test::HasFailure()) road.output();
    }
}

}  // namespace
