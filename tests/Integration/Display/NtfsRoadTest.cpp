#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/Integration/Display/driver/FileDrag.h"
#include "tests/Integration/Display/driver/NtfsStick.h"
#include "tests/Integration/Display/driver/Person.h"
#include "tests/Integration/Display/driver/SlowIcons.h"
#include "tests/Support/ChildProgram.h"

namespace {

namespace fs = std::filesystem;
using roadtest::Control;
using roadtest::Person;
using roadtest::Road;
using roadtest::Snapshot;
using roadtest::World;

// From the ToolKit page, with the real helper installed: the NTFS tool finds its drivers, the disk
// browser lists the plugged-in disk with its photo, its header searches it and its select-all box,
// before any write, says why it ticks nothing; a Write with no file chosen is refused, and the disk
// is as it was; a chosen report is written onto the disk and listed there; a file dragged in from a
// file manager is chosen; the mounted-volume window asks which volume to eject. Another user's stick,
// writable at the NTFS mount point, is listed by its own name, and the first Write is refused while it
// is there, each stick left as it was; an item's box ticks at the first click, Delete with nothing
// ticked asks first and removes nothing; Unmount keeps the stick while a program writes on it, and
// says so, and then lets it go. Written again and let go elsewhere, the stick leaves the disk
// browser, whose Delete says why it deletes nothing.
TEST(DisplayRoad, APersonLooksAtAnNtfsDiskAndItsVolumesInEachLookAndLanguage) {
    const roadtest::NtfsStick stick;
    if (!stick.lacking().empty()) GTEST_SKIP() << stick.lacking();
    ASSERT_EQ(stick.refused(), "") << "the stick could not be made";
    const roadtest::WritableStick others("Theirs");
    ASSERT_EQ(others.refused(), "") << "the other stick could not be made";
    constexpr uid_t otherUser = 65534;
    const auto furnish = [&](World& world) {
        stick.plugInAgain(world);
        others.mountAt(world.world() + "/mnt/NTFS", otherUser);
        world.write("Documents/report.txt", "for the stick\n");
        world.write("Documents/notes.txt", "notes for the stick\n");
        roadtest::furnishSlowIcons(world);
    };
    roadtest::walkEachPass(
        "ntfs", furnish,
        [&](Person& person, World& world) {
            // Nothing of the write stays mounted in the world, which goes after this pass; the next
            // pass plugs the stick in again.
            const struct Unplug {
                const roadtest::NtfsStick& stick;
                const roadtest::WritableStick& others;
                ~Unplug() {
                    stick.unplug();
                    others.unmount();
                }
            } unplug{stick, others};
            Road& road = person.road();
            const std::string ntfsMountPoint = world.world() + "/mnt/NTFS";
            person.toolKit();
            person.open("NTFS");
            road.step("overview");
            road.click("Write", person.shown("Write"));
            // This road's own stick, whatever other disks are plugged in.
            road.click("the disk", Road::text(stick.name()));
            road.waitFor("its photo", [](const Snapshot& s) { return bool(s.find(Road::text("holiday.jpg"))); });
            road.step("disk-browser");
            // The header's search narrows the disk's items, whatever the letters' case; before any
            // write the select-all box says why nothing can be ticked, and stays off.
            person.search("beach", stick.name(), "holiday.jpg");
            road.step("searched");
            person.search("HOLIDAY", "holiday.jpg", "beach");
            const auto selectAll = [&](const Snapshot& s) { return s.boxBeside(person.text("Select All")); };
            road.click(*selectAll(road.waitFor("the select-all box", [&](const Snapshot& s) {
                return bool(selectAll(s));
            })));
            road.waitFor("why nothing is ticked",
                         [&](const Snapshot& s) { return bool(s.find(person.shown("Cann't Select Files"))); });
            road.step("select-all-refused");
            road.click("the alert's button",
                       [&](const Control& c) { return c.kind == "qt::button" && c.text == person.text("OK"); });
            road.waitFor("the box off", [&](const Snapshot& s) {
                const auto box = selectAll(s);
                return box && box->state == "0";
            });
            road.click("Write",
                       [&](const Control& c) { return c.kind == "sweepora::BtnView" && c.text == person.text("Write"); });
            road.waitFor("the refusal", [&](const Snapshot& s) { return bool(s.find(person.shown("Please Add Files"))); });
            road.step("no-file");
            road.click("the alert's button",
                       [&](const Control& c) { return c.kind == "qt::button" && c.text == person.text("OK"); });
            // A report chosen and written: the helper mounts the disk writable at the NTFS mount
            // point and copies the report there; the disk lists it beside the photo, the drop area
            // is idle again and the buttons come back.
            road.click("the drop area",
                       [](const Control& c) { return c.kind.find("DestinationView") != std::string::npos; });
            person.chooseInOpenPanel(world.home() + "/Documents/report.txt");
            road.waitFor("the chosen report", [](const Snapshot& s) { return bool(s.find(Road::text("report.txt"))); });
            // The other user's stick is listed by its own name, not its mount folder's; Write is
            // refused while it is at the NTFS mount point, and both sticks stay as they were.
            road.waitFor("their stick by its name",
                         [&](const Snapshot& s) { return bool(s.find(Road::text(others.name()))); });
            const auto write = [&](const Control& c) {
                return c.kind == "sweepora::BtnView" && c.text == person.text("Write");
            };
            road.click("Write", write);
            road.waitFor("why it is not writable", [&](const Snapshot& s) {
                return bool(s.find(
                    person.shown("Another disk is already writable. Unmount it first, then write to this one.")));
            });
            road.step("another-writable");
            EXPECT_TRUE(others.isMountedAt(ntfsMountPoint)) << "their stick was taken away";
            EXPECT_TRUE(stick.mountedReadOnly()) << "the person's stick left its place";
            road.click("the alert's button",
                       [&](const Control& c) { return c.kind == "qt::button" && c.text == person.text("OK"); });
            // They let theirs go; the person writes again.
            others.unmount();
            road.click("Write", write);
            // Their stick, let go, leaves the list too.
            road.waitFor("the write's end", [&](const Snapshot& s) {
                return s.find(person.shown("File Name")) &&
                       s.find([&](const Control& c) { return c.text == person.text("Write") && c.enabled; }) &&
                       !s.find(Road::text(others.name()));
            });
            // The search's word stays: the report shows once it is looked for.
            person.search("report", "report.txt", "holiday.jpg");
            road.step("written");
            EXPECT_EQ(roadtest::contentsOf(ntfsMountPoint + "/report.txt"), "for the stick\n");
            EXPECT_EQ(roadtest::contentsOf(ntfsMountPoint + "/holiday.jpg"), "a photo");
            // The report's box ticks at the first click and unticks at the second.
            const auto reportBox = [](const Snapshot& s) { return s.boxBeside("report.txt"); };
            for (const char* state : {"1", "0"}) {
                road.click(*reportBox(
                    road.waitFor("the report's box", [&](const Snapshot& s) { return bool(reportBox(s)); })));
                road.waitFor(std::string("the report's box at ") + state, [&](const Snapshot& s) {
                    const auto box = reportBox(s);
                    return box && box->state == state;
                });
            }
            road.step("ticked-and-unticked");
            // Delete with nothing ticked asks as for a selection; confirmed, it removes nothing.
            road.click("Delete",
                       [&](const Control& c) { return c.kind == "sweepora::BtnView" && c.text == person.text("Delete"); });
            road.waitFor("the question", [&](const Snapshot& s) {
                return bool(s.find(person.shown("Are you sure to delete files?")));
            });
            road.step("nothing-ticked");
            road.click("Confirm",
                       [&](const Control& c) { return c.kind == "qt::button" && c.text == person.text("Confirm"); });
            road.waitFor("the list again", [&](const Snapshot& s) {
                return !s.find(person.shown("Are you sure to delete files?")) &&
                       s.find([&](const Control& c) { return c.text == person.text("Delete") && c.enabled; });
            });
            EXPECT_EQ(roadtest::contentsOf(ntfsMountPoint + "/report.txt"), "for the stick\n");
            // While a program writes on the stick, Unmount lets nothing go and says why; the
            // program writes on, onto the stick.
            {
                testsupport::ChildProgram writer(
                    {"/bin/sh", "-c", "exec 3>>\"$0\"; echo held; while read l; do echo \"$l\" >&3; echo done; done",
                     ntfsMountPoint + "/report.txt"});
                ASSERT_EQ(writer.line(), "held");
                road.click("Unmount", person.shown("Unmount"));
                road.waitFor("the busy stick kept", [&](const Snapshot& s) {
                    return s.find(person.shown("Unmount failed: the disk is busy or you may not unmount it.")) &&
                           s.find(Road::text("report.txt"));
                });
                road.step("unmount-refused-while-written");
                writer.say("written on\n");
                EXPECT_EQ(writer.line(), "done");
                EXPECT_EQ(roadtest::contentsOf(ntfsMountPoint + "/report.txt"), "for the stick\nwritten on\n");
                road.click("the alert's button",
                           [&](const Control& c) { return c.kind == "qt::button" && c.text == person.text("OK"); });
            }
            // Unmount lets the written stick go: the helper takes its writable mount down.
            road.click("Unmount", person.shown("Unmount"));
            road.waitFor("the unmount's end", [&](const Snapshot& s) {
                return s.find(person.shown("Unmount finished! Please re-mount the disk on 'disk utility' tool.")) &&
                       !s.find(Road::text(stick.name()));
            });
            road.step("unmounted");
            EXPECT_EQ(stick.mounts(), "") << "the stick is still mounted";
            road.click("the alert's button",
                       [&](const Control& c) { return c.kind == "qt::button" && c.text == person.text("OK"); });
            // An entry's icon shows as large as the drop area's picture.
            roadtest::dropAndSeeTheIcon(road, world, "disk-browser", Road::text);
            // A file dragged in from a file manager is chosen as one named in the open panel is.
            roadtest::dragFileIn(road, world.home() + "/Documents/notes.txt", "disk-browser");
            road.waitFor("the dragged notes", [](const Snapshot& s) { return bool(s.find(Road::text("notes.txt"))); });
            road.step("notes-chosen");
            // Plugged in again, the stick is listed again; written, then let go elsewhere (as the
            // volume window's Eject does), it leaves the list with its files, and Delete says why it
            // has nothing to delete.
            stick.plugInAgain(world);
            road.click("the disk", Road::text(stick.name()));
            road.waitFor("its photo", [](const Snapshot& s) { return bool(s.find(Road::text("holiday.jpg"))); });
            road.click("Write", write);
            road.waitFor("the notes written", [&](const Snapshot&) {
                return roadtest::contentsOf(ntfsMountPoint + "/notes.txt") == "notes for the stick\n";
            });
            road.waitFor("the write's end", [&](const Snapshot& s) {
                return s.find(person.shown("File Name")) &&
                       s.find([&](const Control& c) { return c.text == person.text("Write") && c.enabled; });
            });
            stick.unplug();
            road.waitFor("the stick gone from the list", [&](const Snapshot& s) {
                return !s.find(Road::text(stick.name())) && !s.find(Road::text("holiday.jpg"));
            });
            road.step("let-go-elsewhere");
            road.click("Delete", [&](const Control& c) {
                return c.kind == "sweepora::BtnView" && c.text == person.text("Delete");
            });
            road.waitFor("why nothing is deleted",
                         [&](const Snapshot& s) { return bool(s.find(person.shown("Cann't Select File"))); });
            road.step("nothing-to-delete");
            road.click("the alert's button",
                       [&](const Control& c) { return c.kind == "qt::button" && c.text == person.text("OK"); });
            road.click("Back", [&](const Control& c) { return c.toolTip == person.text("Back"); });
            road.click("Eject", person.shown("Eject"));
            // The volume window's own texts stand as they are in every language.
            road.waitFor("the volume window", [&](const Snapshot& s) { return bool(s.find(Road::text("Writable"))); });
            road.step("volumes");
            road.click("Eject", [&](const Control& c) { return c.kind == "sweepora::WatchBtnView" && c.text == "Eject"; });
            road.waitFor("the question",
                         [&](const Snapshot& s) { return bool(s.find(Road::text("Please Choose Disk"))); });
            road.step("choose-disk");
            road.click("the alert's button",
                       [&](const Control& c) { return c.kind == "qt::button" && c.text == person.text("OK"); });
        },
        roadtest::Bundle::standardWithHelper);
}

}  // namespace
