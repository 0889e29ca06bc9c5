#include <sys/stat.h>

#include <string>

#include <gtest/gtest.h>

#include "tests/Integration/Display/driver/NtfsStick.h"
#include "tests/Integration/Display/driver/Person.h"
#include "tests/Support/ChildProgram.h"

namespace {

using roadtest::Control;
using roadtest::Person;
using roadtest::Road;
using roadtest::Snapshot;
using roadtest::World;

// Through the single window, with the real helper installed: the toolkit page's NTFS button, the
// overview's Write, and the volume window it opens. The person's stick, which the desktop mounted
// under /media/<login> from a device node the person may not read, is listed; Eject asks which
// volume; Write has the helper make the stick writable where it is mounted, its files the person's.
// A stick the other bundle's NTFS tool left writable at its mount point is listed by its own name,
// and Eject has the helper let it go, as it lets go the stick it made writable, once no program
// reads it: while one does, Eject keeps it and says so.
TEST(DisplayRoad, APersonOpensTheNtfsVolumeWindowOfTheSingleWindowInEachLookAndLanguage) {
    const roadtest::NtfsStick stick;
    if (!stick.lacking().empty()) GTEST_SKIP() << stick.lacking();
    ASSERT_EQ(stick.refused(), "") << "the stick could not be made";
    const roadtest::WritableStick left("Left");
    ASSERT_EQ(left.refused(), "") << "the other stick could not be made";
    roadtest::walkEachPass(
        "alternate-ntfs",
        [&](World& world) {
            stick.plugInAgain(world);
            left.mountAt(world.world() + "/mnt/NTFS", world.user());
        },
        [&](Person& person, World& world) {
            // Nothing of the write stays mounted in the world, which goes after this pass.
            const struct Unplug {
                const roadtest::NtfsStick& stick;
                const roadtest::WritableStick& left;
                ~Unplug() {
                    stick.unplug();
                    left.unmount();
                }
            } unplug{stick, left};
            Road& road = person.road();
            road.click("ToolKit", Road::kindAndText("sweepora::MainBtnView", person.text("ToolKit")));
            road.click("NTFS", Road::kindAndText("sweepora::MainBtnView", person.text("NTFS")));
            road.waitFor("the NTFS overview", [&](const Snapshot& s) {
                return bool(s.find(Road::kindAndText("sweepora::WatchBtnView", person.text("Write"))));
            });
            road.step("ntfs-overview");
            road.click("Write", Road::kindAndText("sweepora::WatchBtnView", person.text("Write")));
            const auto inVolumeWindow = [](const Snapshot& s, const Control& c) {
                const auto* shown = s.window(c.window);
                return shown && shown->isKey && s.windows.size() > 1;
            };
            road.waitFor("the stick in the volume window", [&](const Snapshot& s) {
                return s.find([&](const Control& c) { return inVolumeWindow(s, c) && c.text == person.text("Type"); }) &&
                       s.find([&](const Control& c) { return inVolumeWindow(s, c) && c.text == stick.name(); }) &&
                       s.find([&](const Control& c) { return inVolumeWindow(s, c) && c.text == left.name(); });
            });
            road.step("volume-window");

            road.click("Eject", Road::kindAndText("sweepora::WatchBtnView", person.text("Eject")));
            road.waitFor("the question",
                         [&](const Snapshot& s) { return bool(s.find(person.shown("Please Choose Disk"))); });
            road.step("choose-disk");
            road.click("the alert's button",
                       [&](const Control& c) { return c.kind == "qt::button" && c.text == person.text("OK"); });
            const Snapshot back = road.waitFor("the alert gone", [&](const Snapshot& s) {
                return !s.find(person.shown("Please Choose Disk")) && s.windows.size() == 2;
            });
            const auto write = back.find([&](const Control& c) {
                return inVolumeWindow(back, c) && c.kind == "sweepora::WatchBtnView" && c.text == person.text("Write");
            });
            ASSERT_TRUE(write) << back.describeKeyWindow();
            road.click(*write);
            road.waitFor("the stick writable", [&](const Snapshot&) { return !stick.mountedReadOnly(); });
            road.waitFor("the stick said writable", [&](const Snapshot& s) {
                return bool(s.find([&](const Control& c) { return inVolumeWindow(s, c) && c.text == person.text("Yes"); }));
            });
            road.step("after-write");
            struct stat top {};
            ASSERT_EQ(::stat(stick.mountPoint().c_str(), &top), 0);
            EXPECT_EQ(top.st_uid, world.user()) << "the writable stick is not the person's";
            EXPECT_EQ(roadtest::contentsOf(stick.mountPoint() + "/holiday.jpg"), "a photo");
            // The stick left writable is let go by the helper, which made its mount.
            const std::string ntfsMountPoint = world.world() + "/mnt/NTFS";
            road.click("the stick left writable", Road::text(left.name()));
            road.click("Eject", Road::kindAndText("sweepora::WatchBtnView", person.text("Eject")));
            road.waitFor("the stick let go", [&](const Snapshot&) { return !left.isMountedAt(ntfsMountPoint); });
            road.waitFor("the stick no longer listed", [&](const Snapshot& s) {
                return !s.find(Road::text(left.name())) &&
                       s.find([&](const Control& c) { return inVolumeWindow(s, c) && c.text == stick.name(); });
            });
            road.step("left-stick-ejected");
            // The stick written where the desktop had it is root's mount now, which the person may
            // not unmount: Eject has the helper, which made it, let it go.
            const auto writtenStick = [&](const Snapshot& s) {
                return s.find([&](const Control& c) { return inVolumeWindow(s, c) && c.text == stick.name(); });
            };
            // While a program reads a file on it, Eject lets nothing go and says so.
            {
                testsupport::ChildProgram reader(
                    {"/bin/sh", "-c", "exec 3<\"$0\"; echo held; exec cat", stick.mountPoint() + "/holiday.jpg"});
                ASSERT_EQ(reader.line(), "held");
                road.click(*writtenStick(
                    road.waitFor("the written stick", [&](const Snapshot& s) { return bool(writtenStick(s)); })));
                road.click("Eject", Road::kindAndText("sweepora::WatchBtnView", person.text("Eject")));
                road.waitFor("the busy stick kept", [&](const Snapshot& s) {
                    return s.find(person.shown("Eject failed: the disk is busy or you may not eject it.")) &&
                           writtenStick(s);
                });
                road.step("busy-stick-kept");
                EXPECT_NE(stick.mounts(), "") << "the stick was let go while read";
                EXPECT_EQ(roadtest::contentsOf(stick.mountPoint() + "/holiday.jpg"), "a photo");
                road.click("the alert's button",
                           [&](const Control& c) { return c.kind == "qt::button" && c.text == person.text("OK"); });
            }
            road.click(*writtenStick(
                road.waitFor("the written stick", [&](const Snapshot& s) { return bool(writtenStick(s)); })));
            road.click("Eject", Road::kindAndText("sweepora::WatchBtnView", person.text("Eject")));
            road.waitFor("the written stick let go", [&](const Snapshot&) { return stick.mounts().empty(); });
            road.waitFor("the written stick no longer listed", [&](const Snapshot& s) {
                return !writtenStick(s) &&
                       !s.find(person.shown("Eject failed: the disk is busy or you may not eject it."));
            });
            road.step("written-stick-ejected");
            // Closed with its frame's close button where a window manager draws one.
            if (person.pass().windowManager) person.closeWithFrameButton();
        },
        roadtest::Bundle::sweeporaWithHelper);
}

}  // namespace
