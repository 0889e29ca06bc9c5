#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/Integration/Display/driver/Person.h"
#include "tests/Platform/Archive/Support/CraftedArchive.h"

namespace {

namespace fs = std::filesystem;
using roadtest::Control;
using roadtest::Person;
using roadtest::Road;
using roadtest::Snapshot;
using roadtest::World;

void furnishArchives(World& world) {
    testsupport::write7z(world.home() + "/Photos.rar", {{"one.jpg", "one"}, {"album/two.jpg", "two"}});
    world.write("Letters/letter.txt", "dear\n");
    world.write("Music.library", "a library\n");
}

// The drop area of the archive page: a click opens the panel, where the person names the item.
void chooseItem(Person& person, const std::string& path) {
    person.road().click("the drop area", [](const Control& c) { return c.kind == "sweepora::DestinationView"; });
    person.chooseInOpenPanel(path);
}

Road::Matcher actionButton(const Person& person, const std::string& title) {
    return [title = person.text(title)](const Control& c) { return c.kind == "sweepora::BtnView" && c.text == title; };
}

// From the ToolKit page: the archive page extracts a RAR archive into a new folder beside it
// through its extraction window, packs a file into a new archive beside it, then offers to pack an
// item whose extension merely holds "rar".
TEST(DisplayRoad, APersonExtractsAndPacksOnTheArchivePageInEachLookAndLanguage) {
    roadtest::walkEachPass("archive", furnishArchives, [](Person& person, World& world) {
        Road& road = person.road();
        person.toolKit();
        person.open("Unarchiver");
        road.step("archive-page");

        chooseItem(person, world.home() + "/Photos.rar");
        road.waitFor("the extraction path",
                     [&](const Snapshot& s) { return bool(s.find(Road::text(world.home() + "/Photos"))); });
        road.step("archive-chosen");
        road.click("Decompression", actionButton(person, "Decompression"));
        // The window says where the archive went, then closes.
        road.waitFor("the extraction's message", [&](const Snapshot& s) {
            return fs::exists(world.home() + "/Photos/album/two.jpg") &&
                   s.find(Road::text(person.text("Extracted into") + " " + world.home() + "/Photos"));
        });
        road.step("extracted-message");
        road.key("Return");
        road.waitFor("the extraction's end", [&](const Snapshot& s) {
            return s.windows.size() == 2 && !s.find(Road::text(world.home() + "/Photos"));
        });
        road.step("extracted");
        EXPECT_EQ(roadtest::contentsOf(world.home() + "/Photos/one.jpg"), "one");

        chooseItem(person, world.home() + "/Letters/letter.txt");
        const std::string archive = world.home() + "/Letters/0letter.txt.rar";
        road.waitFor("the packing path", [&](const Snapshot& s) { return bool(s.find(Road::text(archive))); });
        road.click("Compression", actionButton(person, "Compression"));
        road.waitFor("the packing's end",
                     [&](const Snapshot& s) { return bool(s.find(person.shown("Compress Successfully"))); });
        road.step("packed");
        road.key("Return");
        road.waitFor("the message closed",
                     [&](const Snapshot& s) { return !s.find(person.shown("Compress Successfully")); });
        EXPECT_EQ(roadtest::contentsOf(archive).rfind("Rar!\x1a\x07\x01", 0), 0u) << "a RAR 5.0 archive";

        // An item whose extension merely holds "rar" is packed, not taken for an archive.
        chooseItem(person, world.home() + "/Music.library");
        road.waitFor("the library's packing path", [&](const Snapshot& s) {
            return s.find(Road::text(world.home() + "/0Music.library.rar")) && s.find(actionButton(person, "Compression"));
        });
        road.step("library-to-pack");
    });
}

}  // namespace
