#include <string>

#include <gtest/gtest.h>

#include "Shared/Messages/XPCServiceProtocol.h"
#include "tests/Integration/Display/driver/NtfsStick.h"
#include "tests/Integration/Display/driver/Person.h"

namespace {

using roadtest::Control;
using roadtest::Person;
using roadtest::Road;
using roadtest::Snapshot;
using roadtest::World;

// Through the single window: the toolkit page's NTFS button, the overview's Write, and the volume
// window it opens. The plugged-in disk sits on a loop device, which the system never calls
// removable, so the window lists it not; Eject asks which volume, Write leaves the disk as it was
// and, with no helper to be installed here, says why.
TEST(DisplayRoad, APersonOpensTheNtfsVolumeWindowOfTheSingleWindowInEachLookAndLanguage) {
    const roadtest::NtfsStick stick;
    if (!stick.lacking().empty()) GTEST_SKIP() << stick.lacking();
    ASSERT_EQ(stick.refused(), "") << "the stick could not be made";
    roadtest::walkEachPass(
        "alternate-ntfs", [](World&) {},
        [&](Person& person, World&) {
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
            const Snapshot opened = road.waitFor("the volume window", [&](const Snapshot& s) {
                return bool(
                    s.find([&](const Control& c) { return inVolumeWindow(s, c) && c.text == person.text("Type"); }));
            });
            EXPECT_FALSE(opened.find(Road::text(stick.name()))) << "a loop device is no removable disk";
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
            // This world cannot install the privileged helper: Write says the install's own reason.
            person.toldWhy(person.shown("Enable Failed"), sweepora::noAuthorizationAgentText, "after-write");
            EXPECT_TRUE(stick.mountedReadOnly());
            EXPECT_EQ(roadtest::contentsOf(stick.mountPoint() + "/holiday.jpg"), "a photo");
            // Closed with its frame's close button where a window manager draws one.
            if (person.pass().windowManager) person.closeWithFrameButton();
        },
        roadtest::Bundle::sweepora);
}

}  // namespace
