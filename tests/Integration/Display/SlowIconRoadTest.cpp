#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <string>

#include <gtest/gtest.h>

#include "tests/Integration/Display/driver/FileDrag.h"
#include "tests/Integration/Display/driver/Person.h"

namespace {

using roadtest::Control;
using roadtest::Person;
using roadtest::Road;
using roadtest::Snapshot;
using roadtest::World;

// A progressive JPEG that takes its decoder many seconds at any size asked: its last scan, a
// refinement of every block, repeated. Small on disk (about 90 KB).
std::string slowJpeg() {
    QImage image(4096, 4096, QImage::Format_Grayscale8);
    image.fill(128);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(image);
    const std::string bytes = buffer.data().toStdString();
    const auto lastScan = bytes.rfind("\xFF\xDA"), end = bytes.rfind("\xFF\xD9");
    std::string slow = bytes.substr(0, end);
    for (int i = 0; i < 1200; ++i) slow += bytes.substr(lastScan, end - lastScan);
    return slow + "\xFF\xD9";
}

// An application's desktop entry whose Icon= is that picture.
void furnish(World& world) {
    const std::string icon = world.write("Pictures/viewer.jpg", slowJpeg());
    world.write("Desktop/Viewer.desktop", "[Desktop Entry]\nType=Application\nName=Viewer\nIcon=" + icon + "\n");
}

// An entry dropped on the shredder while its icon decodes: the drop ends and the entry shows at
// once with the drop area's picture, and the window answers, the icon still on its way.
TEST(DisplayRoad, AnItemWhoseIconDecodesSlowlyIsTakenAtOnceInEachLookAndLanguage) {
    roadtest::walkEachPass("slow-icon", furnish, [](Person& person, World& world) {
        Road& road = person.road();
        person.toolKit();
        person.open("FileManager");
        road.click("Crush File", person.shown("Crush File"));
        road.click("the shredder's title", person.shown("File Shredder"));
        roadtest::dragFileIn(road, world.home() + "/Desktop/Viewer.desktop", "shredder");
        road.waitFor("the dropped entry", [](const Snapshot& s) { return bool(s.find(Road::text("Viewer.desktop"))); });
        road.step("entry-dropped");
        road.click("Crush", person.shown("Crush"));
        road.waitFor("the question", [&](const Snapshot& s) { return bool(s.find(person.shown("Shred the chosen item?"))); });
        road.step("asked");
        person.pressAlertButton([&](const Control& c) { return c.kind == "qt::button" && c.text == person.text("Cancel"); });
        road.waitFor("the question gone", [&](const Snapshot& s) { return !s.find(person.shown("Shred the chosen item?")); });
    });
}

}  // namespace
