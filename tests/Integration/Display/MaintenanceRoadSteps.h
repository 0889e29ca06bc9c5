#pragma once
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "tests/Integration/Display/driver/Person.h"

namespace roadtest {

// The switch on the row that shows `name` (its title line).
inline Road::Matcher switchOnRowOf(const Snapshot& shot, const std::string& name) {
    const auto label = shot.find(Road::text(name));
    return [label](const Control& c) {
        if (!label || c.identifier != "switch" || c.window != label->window) return false;
        return std::abs((c.y + c.height / 2) - (label->y + label->height / 2)) < label->height + 4;
    };
}

// Clicks the switch of the entry `name` and waits until it shows `wanted` ("On", "Off").
inline void flip(Road& road, const std::string& name, const std::string& wanted) {
    const auto shot = road.waitFor("the entry", [&](const Snapshot& s) { return bool(s.find(Road::text(name))); });
    road.click("the entry's switch", switchOnRowOf(shot, name));
    road.waitFor("the switch " + wanted, [&](const Snapshot& s) {
        const auto toggle = s.find(switchOnRowOf(s, name));
        return toggle && toggle->toolTip == wanted;
    });
}

// In the single window: the ToolKit page, its Maintenance button, Scan, then View.
inline void scanAndViewMaintenanceInSingleWindow(Person& person) {
    Road& road = person.road();
    road.click("the ToolKit page", person.shown("ToolKit"));
    road.click("Maintenance", [&](const Control& c) {
        return c.kind.find("Btn") != std::string::npos && c.text == person.text("Maintenance");
    });
    road.click("Scan", person.shown("Scan"));
    road.click(road.waitForControl(
        "View",
        [&](const Control& c) {
            return c.kind == "sweepora::WatchBtnView" && c.text.rfind(person.text("View") + "(", 0) == 0;
        },
        std::chrono::seconds(60)));
}

}  // namespace roadtest
