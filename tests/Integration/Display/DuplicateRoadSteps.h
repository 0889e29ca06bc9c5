#pragma once
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "tests/Integration/Display/driver/Person.h"

namespace roadtest {

// The box of a copy's row in an opened group: the last row with that name, as the group's own row,
// titled like one of its copies, comes first.
inline std::optional<Control> copyBox(const Snapshot& s, const std::string& name) {
    const auto rows = s.all(Road::text(name));
    return rows.empty() ? std::nullopt : s.boxBeside(rows.back());
}

// Two folders holding the same two files under other names, the first folder's notes the oldest copy.
inline const std::string albumNotes = "Shared/Albums/Trip/notes.bin", backupFolder = "Shared/Backup/Trip copy";

inline void furnishFolderCopies(World& world) {
    namespace fs = std::filesystem;
    const auto contents = [](char fill) { return std::string(600 * 1024, fill); };  // above the smallest size
    const auto monthAgo = fs::file_time_type::clock::now() - std::chrono::hours(24 * 30);
    fs::last_write_time(world.write(albumNotes, contents('n')), monthAgo);
    world.write("Shared/Albums/Trip/map.bin", contents('m'));
    world.write(backupFolder + "/notes copy.bin", contents('n'));
    world.write(backupFolder + "/map copy.bin", contents('m'));
}

// The content size of the key window.
inline std::pair<int, int> keyContentSize(const Snapshot& s) {
    for (const auto& w : s.windows)
        if (w.isKey && !w.isDialog) return {w.contentWidth, w.contentHeight};
    return {0, 0};
}

// The person ticks the oldest copy of the notes, then the other folder, which holds the notes' last
// unticked copy: the copies in that folder show going with it, the notes they ticked are unticked
// so that a copy stays, and the page says so with the copy's path. Zoomed, the boxes stay; in the
// other language, chosen live, an untick of a copy the folder takes is taken back and said in it.
// The clean takes the folder and keeps the notes.
inline void tickAFolderOverAnotherGroupsLastCopy(Person& person, World& world) {
    Road& road = person.road();
    // A group's row bears the name of whichever of its copies comes first.
    const auto openGroup = [&](const std::string& one, const std::string& other) {
        const Snapshot listed = road.waitFor("the group of " + one, [&](const Snapshot& s) {
            return s.find(Road::text(one)) || s.find(Road::text(other));
        });
        const bool first = bool(listed.find(Road::text(one)));
        person.openRow(first ? one : other, first ? other : one);
    };
    openGroup("notes.bin", "notes copy.bin");
    openGroup("map.bin", "map copy.bin");
    openGroup("Trip", "Trip copy");
    const auto box = [](const std::string& name) {
        return [name](const Snapshot& s) { return copyBox(s, name); };
    };
    const auto state = [&](const std::string& name, const std::string& wanted) {
        return [=](const Snapshot& s) {
            const auto found = box(name)(s);
            return found && found->state == wanted;
        };
    };
    const auto click = [&](const std::string& name) {
        road.click(*box(name)(road.waitFor("the row of " + name, [&](const Snapshot& s) { return bool(box(name)(s)); })));
    };
    click("notes.bin");
    road.waitFor("the notes ticked", state("notes.bin", "1"));
    click("Trip copy");

    const auto title = person.shown("One Copy Stays");
    // The copy's path on a line of its own, below the sentence.
    const std::string said = person.text("One copy you ticked is unticked, so that its group keeps a copy:"),
                      path = world.home() + "/" + albumNotes;
    road.waitFor("told which copy was unticked", [&](const Snapshot& s) {
        return s.find(title) && s.find([&](const Control& c) {
            return c.text.rfind(said, 0) == 0 && c.text.size() == said.size() + 1 + path.size() &&
                   c.text.ends_with(path);
        });
    });
    road.step("unticked-copy-said");
    person.pressAlertButton([&](const Control& c) { return c.kind == "qt::button" && c.text == person.text("OK"); });
    road.waitFor("the alert gone", [&](const Snapshot& s) { return !s.find(title); });
    const auto folderGoing = [&](const Snapshot& s) {
        return state("notes copy.bin", "1")(s) && state("map copy.bin", "1")(s) && state("notes.bin", "0")(s);
    };
    road.waitFor("the folder's copies going with it", folderGoing);
    road.step("folder-copies-going");

    const auto before = keyContentSize(*road.probe().snapshot());
    road.chooseFromMenu({person.text("Window"), person.text("Zoom")});
    road.waitFor("the zoomed window with its boxes", [&](const Snapshot& s) {
        return keyContentSize(s).first > before.first && folderGoing(s);
    });
    road.step("folder-copies-going-zoomed");
    road.chooseFromMenu({person.text("Window"), person.text("Zoom")});
    road.waitFor("the window back", [&](const Snapshot& s) { return keyContentSize(s) == before; });

    const bool english = person.pass().language == "en";
    const Texts other(english ? "ja" : "en");
    road.chooseFromMenu({person.text("Settings"), person.text("Language"), english ? "日本語" : "English"});
    road.waitFor("the page in the other language",
                 [&](const Snapshot& s) { return bool(s.find(Road::text(other("Select All")))); });
    click("notes copy.bin");
    const auto goesTitle = Road::text(other("Goes With Its Folder"));
    const std::string why = other("A copy inside a ticked folder goes with it and stays ticked: untick the folder to keep the copy.");
    road.waitFor("told the copy goes with its folder", [&](const Snapshot& s) {
        return s.find(goesTitle) && s.find([&](const Control& c) { return c.text.find(why) != std::string::npos; });
    });
    road.step("goes-with-folder-said");
    person.pressAlertButton([&](const Control& c) { return c.kind == "qt::button" && c.text == other("OK"); });
    road.waitFor("the alert gone", [&](const Snapshot& s) { return !s.find(goesTitle); });
    road.waitFor("the copy still going", folderGoing);
    road.chooseFromMenu({other("Settings"), other("Language"), english ? "English" : "日本語"});
    road.waitFor("the page in its language again",
                 [&](const Snapshot& s) { return bool(s.find(person.shown("Select All"))); });

    person.cleanAndConfirm();
    road.step("cleaned");
    EXPECT_FALSE(std::filesystem::exists(world.home() + "/" + backupFolder));
    EXPECT_TRUE(std::filesystem::exists(world.home() + "/" + albumNotes));
    EXPECT_TRUE(std::filesystem::exists(world.home() + "/Shared/Albums/Trip/map.bin"));
}

}  // namespace roadtest
