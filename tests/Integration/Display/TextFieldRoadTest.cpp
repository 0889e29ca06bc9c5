#include <string>

#include <gtest/gtest.h>

#include "tests/Integration/Display/driver/Person.h"

namespace {

using roadtest::Control;
using roadtest::Person;
using roadtest::Road;
using roadtest::Snapshot;
using roadtest::World;

// In the single window's passcode window: a passcode typed, mended with the arrow and Home keys
// where the caret is, then shown in plain text by the eye button, mended again and made longer
// than the field.
TEST(DisplayRoad, APersonMendsAPasscodeAtTheCaretInEachLookAndLanguage) {
    roadtest::walkEachPass(
        "text-field", [](World&) {},
        [](Person& person, World&) {
            Road& road = person.road();
            road.click("ToolKit", Road::kindAndText("sweepora::MainBtnView", person.text("ToolKit")));
            road.click("Hide", Road::kindAndText("sweepora::MainBtnView", person.text("Hide")));
            road.click("the Hide choice", Road::kindAndText("sweepora::WatchBtnView", person.text("Hide")));
            road.waitFor("the passcode window", [&](const Snapshot& s) { return s.windows.size() > 1; });
            const Snapshot sheet = road.probe().snapshot().value_or(Snapshot{});
            const auto inKeyWindow = [&](const Control& c) {
                const auto* w = sheet.window(c.window);
                return w && w->isKey;
            };
            const auto field = sheet.find([&](const Control& c) {
                return inKeyWindow(c) && c.kind == "platform::TextField" && c.text.empty() && c.width > 100;
            });
            ASSERT_TRUE(field) << sheet.describeKeyWindow();
            road.click(*field);
            road.type("pass-42");
            road.key("Left");
            road.key("Left");
            road.type("x");
            road.key("Home");
            road.type("<");
            const auto edited = [&](const std::string& value) {
                return [&, value](const Snapshot& s) {
                    return bool(
                        s.find([&](const Control& c) { return c.kind == "platform::TextField" && c.text == value; }));
                };
            };
            road.waitFor("the mended passcode", edited("<pass-x42"));
            road.step("passcode-mended");

            const auto eye = sheet.find([&](const Control& c) {
                return inKeyWindow(c) && c.kind == "platform::Button" && c.x > field->x + field->width &&
                       c.y < field->y + field->height && c.y + c.height > field->y;
            });
            ASSERT_TRUE(eye) << sheet.describeKeyWindow();
            road.click(*eye);
            road.click(*field);  // the plain twin, in the same place
            road.key("End");
            road.key("Left");
            road.key("BackSpace");
            road.type("4!");
            road.waitFor("the passcode in plain text, added to", edited("<pass-x4!2"));
            road.step("passcode-shown");

            // Wider than the field: the line scrolls to keep the caret in sight, at either end.
            const std::string more = "-and-a-much-longer-tail-that-runs-past-the-edge";
            road.key("End");
            road.type(more);
            road.waitFor("the long passcode", edited("<pass-x4!2" + more));
            road.step("passcode-scrolled");
            road.key("Home");
            road.type("0");
            road.waitFor("the long passcode's new start", edited("0<pass-x4!2" + more));
            road.step("passcode-scrolled-back");
        },
        roadtest::Bundle::sweepora);
}

}  // namespace
