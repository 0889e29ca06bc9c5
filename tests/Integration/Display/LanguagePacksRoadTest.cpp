#include <string>

#include <gtest/gtest.h>

#include "tests/Integration/Display/driver/Person.h"
#include "tests/Integration/Display/driver/Texts.h"

namespace {

using roadtest::Control;
using roadtest::Person;
using roadtest::Road;
using roadtest::Snapshot;
using roadtest::Texts;
using roadtest::World;

// An application a vendor's folder under /opt holds, translated into French and Japanese.
void furnish(World& world) {
    for (const char* language : {"en", "fr", "ja"})
        world.writeBelowRoot(std::string("opt/road-vendor/RoadNotes.app/Contents/Resources/") + language +
                                 ".lproj/Localizable.strings",
                             "\"Hello\" = \"Hello\";\n");
}

// The application switched to Japanese, whatever the session's language: System Junk's Language
// Packs name the row after the application, not after the vendor's folder, and offer its French
// but not its Japanese, which the person reads.
TEST(DisplayRoad, APersonReadingTheApplicationInJapaneseKeepsItsJapaneseLanguagePack) {
    roadtest::walkEachPass("language-packs", furnish, [](Person& person, World&) {
        Road& road = person.road();
        if (person.pass().language != "ja")
            road.chooseFromMenu({person.text("Settings"), person.text("Language"), "日本語"});
        const Texts ja("ja");
        road.click("the Clean page", Road::kindAndText("sweepora::BtnView", ja("Clean")));
        road.click("System Junk", [&](const Control& c) {
            return c.kind.find("Btn") != std::string::npos && c.kind != "sweepora::CheckBtn" &&
                   c.text == ja("System Junk");
        });
        road.click("Scan", Road::text(ja("Scan")));
        road.click(road.waitForControl("View", Road::text(ja("View")), std::chrono::seconds(60)));
        road.click("Language Packs", Road::text(ja("Language Packs")));
        const Snapshot rows = road.waitFor("the application's row",
                                           [](const Snapshot& s) { return bool(s.find(Road::text("RoadNotes.app"))); });
        EXPECT_FALSE(rows.find(Road::text("road-vendor"))) << "the row is named after the vendor's folder";
        const Snapshot inside = person.openRow("RoadNotes.app", "fr.lproj");
        road.step("language-packs");
        EXPECT_FALSE(inside.find(Road::text("ja.lproj"))) << "the language the person reads is offered";
        EXPECT_FALSE(inside.find(Road::text("en.lproj")));
    });
}

}  // namespace
