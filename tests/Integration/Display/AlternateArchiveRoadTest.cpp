#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/Integration/Display/driver/Person.h"
#include "tests/Support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using roadtest::contentsOf;
using roadtest::Control;
using roadtest::Person;
using roadtest::Road;
using roadtest::Snapshot;
using roadtest::World;

const std::string taxesPassword = "road-pass-42";

// What `command` prints on its standard output.
std::string outputOf(const std::string& command) {
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
        ::pclose(pipe);
    }
    return output;
}

// A protected RAR archive made by the bundle's own writer (the password on its standard input), and
// a folder to pack.
void furnishArchives(World& world) {
    const auto item = world.write("Returns/Taxes.txt", "the taxes of the year\n");
    const auto archive = world.home() + "/Taxes.rar";
    const auto writer = testsupport::bundleDir() + "/Contents/Resources/CreateRAR";
    ASSERT_EQ(std::system(("printf '%s\\n' '" + taxesPassword + "' | '" + writer + "' a -ep1 -m0 -p -- '" + archive +
                           "' '" + item + "' >/dev/null")
                              .c_str()),
              0);
    world.write("Letters/letter.txt", "dear\n");
    world.write("Letters/old/older.txt", "dearest\n");
}

// The one empty, wide field of the window that shows `marker` (on the bare server a new window is
// not made key until it is clicked).
Control emptyFieldBeside(Road& road, const Road::Matcher& marker) {
    const auto fieldsOf = [&](const Snapshot& s) {
        const auto shown = s.find(marker);
        return shown ? s.all([&](const Control& c) {
            return c.window == shown->window && c.kind.find("Field") != std::string::npos && c.text.empty() &&
                   c.width > 100;
        })
                     : std::vector<Control>{};
    };
    const Snapshot shown =
        road.waitFor("an empty field beside the prompt", [&](const Snapshot& s) { return !fieldsOf(s).empty(); });
    const auto fields = fieldsOf(shown);
    EXPECT_EQ(fields.size(), 1u) << shown.describeKeyWindow();
    return fields.front();
}

Road::Matcher roundButton(const Person& person, const std::string& title) {
    return Road::kindAndText("sweepora::WatchBtnView", person.text(title));
}

// Through the single window's toolkit page and the archive landing: a protected RAR archive chosen
// in the open panel is extracted in this skin's extraction window after its password is typed on
// its card; then a file manager's "Compress to RAR" on a folder opens this skin's compress window,
// which packs it with a password and tells where the archive went.
TEST(DisplayRoad, APersonExtractsAndPacksThroughTheSingleWindowsArchiveWindowsInEachLookAndLanguage) {
    roadtest::walkEachPass(
        "alternate-archive", furnishArchives,
        [](Person& person, World& world) {
            Road& road = person.road();
            road.click("ToolKit", Road::kindAndText("sweepora::MainBtnView", person.text("ToolKit")));
            road.click("Unarchiver", Road::kindAndText("sweepora::MainBtnView", person.text("Unarchiver")));
            road.waitFor("the archive landing", [](const Snapshot& s) {
                return bool(s.find([](const Control& c) { return c.kind == "sweepora::DestinationView"; }));
            });
            road.step("archive-landing");

            road.click("the drop area", [](const Control& c) { return c.kind == "sweepora::DestinationView"; });
            person.chooseInOpenPanel(world.home() + "/Taxes.rar");
            road.waitFor("the extraction path",
                         [&](const Snapshot& s) { return bool(s.find(Road::text(world.home() + "/Taxes"))); });
            road.step("archive-chosen");
            road.click("Decompression", roundButton(person, "Decompression"));
            road.click(emptyFieldBeside(road, Road::text("Enter Password :")));
            road.type(taxesPassword);
            road.step("password-typed");
            road.click("Confirm", roundButton(person, "Confirm"));
            road.waitFor("the extraction's message", [&](const Snapshot& s) {
                return fs::exists(world.home() + "/Taxes/Taxes.txt") &&
                       s.find(Road::text(person.text("Extracted into") + " " + world.home() + "/Taxes"));
            });
            road.step("extracted-message");
            road.key("Return");
            road.waitFor("the extraction's end", [&](const Snapshot& s) {
                return fs::exists(world.home() + "/Taxes/Taxes.txt") && !s.find(Road::text("Enter Password :")) &&
                       !s.find(Road::text(world.home() + "/Taxes"));
            });
            road.step("extracted");
            EXPECT_EQ(contentsOf(world.home() + "/Taxes/Taxes.txt"), "the taxes of the year\n");

            person.launchAgain({"--service=CreateRAR", world.home() + "/Letters"});
            road.click(emptyFieldBeside(road, person.shown("Enter the passcode(can empty):")));
            road.type("letters-pass");
            road.step("compress-window");
            road.click("Compression", roundButton(person, "Compression"));
            const std::string archive = world.home() + "/Letters.rar";
            road.waitFor("the packing's result",
                         [&](const Snapshot& s) { return bool(s.find(person.shown("Compress Successfully"))); });
            road.step("packed");
            road.key("Return");
            road.waitFor("the compress window closed", [&](const Snapshot& s) {
                return !s.find(person.shown("Compress Successfully")) &&
                       !s.find(person.shown("Enter the passcode(can empty):"));
            });
            EXPECT_EQ(contentsOf(archive).rfind("Rar!\x1a\x07\x01", 0), 0u) << "a RAR 5.0 archive";
            const auto listed = outputOf("lsar '" + archive + "'");
            EXPECT_NE(listed.find("Letters/letter.txt"), std::string::npos) << listed;
            EXPECT_NE(listed.find("Letters/old/older.txt"), std::string::npos) << listed;
            EXPECT_EQ(contentsOf(archive).find("dear"), std::string::npos) << "the file data is encrypted";
        },
        roadtest::Bundle::sweepora);
}

}  // namespace
