#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/Integration/Display/driver/Person.h"

namespace {

namespace fs = std::filesystem;
using roadtest::Control;
using roadtest::Person;
using roadtest::Road;
using roadtest::Snapshot;
using roadtest::World;

// Above the finder's default smallest size of 512 KiB.
std::string contents(char fill) { return std::string(600 * 1024, fill); }

const std::vector<std::string> reports{"Shared/report.bin", "Shared/Backup/report.bin", "Shared/Old/report copy.bin"};
const std::vector<std::string> photos{"Shared/Backup/photo.jpg", "Shared/Pictures/photo.jpg"};
// Copies of both, outside the folder the person chooses.
const std::vector<std::string> outside{"Documents/report.bin", "Documents/photo.jpg"};

// In the chosen folder a group of three copies, a group of two and a file with no copy; no two of
// its folders hold the same.
void furnishDuplicates(World& world) {
    for (const auto& name : reports) world.write(name, contents('r'));
    for (const auto& name : photos) world.write(name, contents('p'));
    world.write("Shared/Pictures/alone.bin", contents('u'));
    world.write(outside[0], contents('r'));
    world.write(outside[1], contents('p'));
}

int present(const World& world, const std::vector<std::string>& names) {
    int count = 0;
    for (const auto& name : names) count += fs::exists(world.home() + "/" + name);
    return count;
}

// From the Clean page: the duplicate finder scans the folder the person chooses, select-all ticks
// every copy but one of each group, and after the clean each group has exactly one copy left.
TEST(DisplayRoad, APersonKeepsOneCopyOfEachDuplicateInEachLookAndLanguage) {
    roadtest::walkEachPass("duplicates", furnishDuplicates, [](Person& person, World& world) {
        Road& road = person.road();
        road.click("the Clean page", person.shown("Clean"));
        person.open("Duplicate Finder");
        // The panel opens where the next scan would look, the home, so the name alone finds it.
        road.click("Select Scan Path", person.shown("Select Scan Path"));
        person.chooseInOpenPanel("Shared");
        person.scanOpenedAndView("Duplicate Finder");
        road.waitFor("the groups", [](const Snapshot& s) { return bool(s.find(Road::text("report.bin"))); });
        // One copy of each group stays unticked, so the box shows a part ticked.
        person.tickBeside(person.text("Select All"), "-1");
        road.step("all-ticked");
        const Snapshot asked = person.cleanAndConfirm();
        road.step("cleaned");
        std::string kept = person.text("Copies kept: %@. A clean never removes every copy of a group.");
        kept.replace(kept.find("%@"), 2, "2");
        EXPECT_TRUE(asked.find([&](const Control& c) {
            return c.kind == "qt::label" && c.text.find(kept) != std::string::npos;
        })) << asked.describeKeyWindow();
        EXPECT_EQ(present(world, reports), 1);
        EXPECT_EQ(present(world, photos), 1);
        EXPECT_EQ(present(world, {"Shared/Pictures/alone.bin"}), 1);
        EXPECT_EQ(present(world, outside), 2) << "only the chosen folder is scanned";
    });
}

// A film of 6 MB, a disk image over 100 MB (sparse) and a small note the finder passes over.
void furnishLargeFiles(World& world) {
    world.write("films/holiday.mkv", std::string(6 * 1024 * 1024, 'f'));
    fs::resize_file(world.write("disks/backup.iso", ""), 101 * 1024 * 1024);
    world.write("notes/todo.txt", "milk\n");
}

// From the Clean page: the large and old files finder scans the home, the person ticks the film in
// its band and cleans it, and only the film leaves the disk.
TEST(DisplayRoad, APersonCleansALargeFileInEachLookAndLanguage) {
    roadtest::walkEachPass("large-files", furnishLargeFiles, [](Person& person, World& world) {
        Road& road = person.road();
        road.click("the Clean page", person.shown("Clean"));
        person.scanAndView("Large & Old Files");
        road.click("the 5 MB to 100 MB band", person.shown("5 MB to 100 MB"));
        person.tickBeside("holiday.mkv", "1");
        road.step("film-ticked");
        person.cleanAndConfirm();
        road.step("cleaned");
        EXPECT_FALSE(fs::exists(world.home() + "/films/holiday.mkv"));
        EXPECT_EQ(present(world, {"disks/backup.iso", "notes/todo.txt"}), 2);
    });
}

}  // namespace
