#pragma once
#include <algorithm>
#include <cmath>
#include <optional>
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
        return toggle && toggle->state == (wanted == "On" ? "1" : "0");
    });
}

// In the single window: the ToolKit page and its Maintenance button.
inline void openMaintenanceInSingleWindow(Person& person) {
    Road& road = person.road();
    road.click("the ToolKit page", person.shown("ToolKit"));
    road.click("Maintenance", [&](const Control& c) {
        return c.kind.find("Btn") != std::string::npos && c.text == person.text("Maintenance");
    });
}

// The maintenance page's Select All over the categories: the leftmost box labelled Select All or
// Deselect All.
inline std::optional<Control> categoriesSelectAll(const Snapshot& shot, Person& person) {
    const auto labels = shot.all([&](const Control& c) {
        return c.kind == "platform::TextField" &&
               (c.text == person.text("Select All") || c.text == person.text("Deselect All"));
    });
    const auto left =
        std::min_element(labels.begin(), labels.end(), [](const Control& a, const Control& b) { return a.x < b.x; });
    return left == labels.end() ? std::nullopt : shot.boxBeside(*left);
}

// The categories' Select All clicked twice ticks every entry a tick reaches, then none; the
// battery, keep-awake and DNS rows, which no clean acts on, stay unticked.
inline void selectAllThenNone(Person& person, const std::string& step) {
    Road& road = person.road();
    for (const std::string wanted : {"1", "0"}) {
        const auto shot = road.waitFor("the categories' Select All",
                                       [&](const Snapshot& s) { return bool(categoriesSelectAll(s, person)); });
        road.click(*categoriesSelectAll(shot, person));
        const Snapshot after = road.waitFor(
            "Select All " + wanted,
            [&](const Snapshot& s) {
                const auto box = categoriesSelectAll(s, person);
                return box && box->state == wanted;
            },
            std::chrono::seconds(5));
        road.step(step + "-" + wanted);
        for (const char* pane : {"Battery", "Sleep", "Flush DNS Cache"}) {
            const auto box = after.boxBeside(person.text(pane));
            EXPECT_TRUE(box && box->state == "0") << pane << " is ticked";
        }
    }
}

// Over the items of a category before the feature's first scan.
inline void toldNoScanYet(Person& person, const std::string& step) {
    person.road().waitForControl("no scan yet", person.shown("No scan has run yet: press Scan to look for these items."));
    person.road().step(step);
}

// In the single window: the ToolKit page, its Maintenance button, Scan, then View.
inline void scanAndViewMaintenanceInSingleWindow(Person& person) {
    Road& road = person.road();
    openMaintenanceInSingleWindow(person);
    road.click("Scan", person.shown("Scan"));
    road.click(person.viewOnceScanned());
}

}  // namespace roadtest
