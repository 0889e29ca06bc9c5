#include "tests/Integration/Display/driver/SlowIcons.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <utility>

#include <gtest/gtest.h>

#include "tests/Integration/Display/driver/FileDrag.h"

namespace roadtest {

namespace {

std::string encoded(const QImage& image, const char* format, bool progressive = false) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return buffer.data().toStdString();
}

// A progressive JPEG that takes its decoder many seconds at any size asked: its last scan, a
// refinement of every block, repeated. Small on disk (about 90 KB).
std::string slowJpeg() {
    QImage image(4096, 4096, QImage::Format_Grayscale8);
    image.fill(128);
    const std::string bytes = encoded(image, "jpeg", true);
    const auto lastScan = bytes.rfind("\xFF\xDA"), end = bytes.rfind("\xFF\xD9");
    std::string slow = bytes.substr(0, end);
    for (int i = 0; i < 1200; ++i) slow += bytes.substr(lastScan, end - lastScan);
    return slow + "\xFF\xD9";
}

void put16(std::string& out, std::uint16_t value) {
    out += char(value & 0xFF);
    out += char(value >> 8);
}
void put32(std::string& out, std::uint32_t value) {
    put16(out, std::uint16_t(value & 0xFFFF));
    put16(out, std::uint16_t(value >> 16));
}

// An ICO whose 65,535 entries all point at one 256 x 256 picture: every entry is decoded to find
// the size asked for.
std::string manyPictureIco() {
    constexpr std::uint32_t count = 65535, side = 256;
    constexpr std::uint32_t pixels = side * side * 4, mask = side * side / 8;
    std::string ico;
    put16(ico, 0);
    put16(ico, 1);
    put16(ico, std::uint16_t(count));
    const std::uint32_t offset = 6 + 16 * count;
    for (std::uint32_t i = 0; i < count; ++i) {
        ico += std::string(4, '\0');  // 256 x 256, no palette
        put16(ico, 1);
        put16(ico, 32);
        put32(ico, 40 + pixels + mask);
        put32(ico, offset);
    }
    put32(ico, 40);
    put32(ico, side);
    put32(ico, side * 2);  // the picture and its mask
    put16(ico, 1);
    put16(ico, 32);
    ico += std::string(24, '\0');
    for (std::uint32_t i = 0; i < side * side; ++i) ico += std::string("\x40\x80\xC0\xFF", 4);
    return ico + std::string(mask, '\0');
}

std::string entry(const std::string& name, const std::string& icon) {
    return "[Desktop Entry]\nType=Application\nName=" + name + "\nIcon=" + icon + "\n";
}

bool isDropArea(const Control& c) { return c.kind.find("DestinationView") != std::string::npos; }

// The red square's side in `shown`, 0 when there is none.
int redSide(const QImage& shown) {
    int left = shown.width(), right = -1, top = shown.height(), bottom = -1;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            if (c.red() < 200 || c.green() > 60 || c.blue() > 60) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    if (right < 0 || std::abs((right - left) - (bottom - top)) > 2) return 0;
    return std::max(right - left, bottom - top) + 1;
}

// The icon's red square in the key window's drop area: its side and the side of the picture that
// shows it (0, 0 when none shows it).
std::pair<int, int> redIcon(Road& road, const Snapshot& s) {
    const auto area = s.find(isDropArea);
    if (!area) return {0, 0};
    for (const auto& c : s.all([&](const Control& c) {
             return c.window == area->window && c.kind.find("ImageView") != std::string::npos &&
                    c.x < area->x + area->width && area->x < c.x + c.width && c.y < area->y + area->height &&
                    area->y < c.y + c.height;
         }))
        if (const int side = redSide(road.pixelsOf(c))) return {side, int(std::min(c.width, c.height))};
    return {0, 0};
}

}  // namespace

void furnishSlowIcons(const World& world) {
    const std::string jpeg = world.write("Pictures/viewer.jpg", slowJpeg());
    world.write("Desktop/Viewer.desktop", entry("Viewer", jpeg));
    const std::string ico = world.write("Pictures/player.ico", manyPictureIco());
    world.write("Desktop/Player.desktop", entry("Player", ico));
    // As icons are: its square within transparent margins, three quarters of its side.
    QImage red(128, 128, QImage::Format_ARGB32);
    red.fill(Qt::transparent);
    for (int y = 16; y < 112; ++y)
        for (int x = 16; x < 112; ++x) red.setPixelColor(x, y, Qt::red);
    const std::string png = world.write("Pictures/editor.png", encoded(red, "png"));
    world.write("Desktop/Editor.desktop", entry("Editor", png));
    world.write("Desktop/Notes.txt", "a plain note\n");
}

std::string slowIconEntry(const World& world, const std::string& name) {
    return world.home() + "/Desktop/" + name;
}

void dropAndSeeTheIcon(Road& road, const World& world, const std::string& step, const Taken& taken) {
    dragFileIn(road, slowIconEntry(world, "Editor.desktop"), step);
    const auto editor = taken("Editor.desktop");
    std::pair<int, int> icon;
    const auto asLarge = [&] { return std::abs(icon.first - icon.second * 3 / 4) <= 3; };
    road.waitFor("the entry's icon in the drop area", [&](const Snapshot& s) {
        if (!s.find(editor)) return false;
        icon = redIcon(road, s);
        return icon.first > 0 && asLarge();
    });
    EXPECT_TRUE(asLarge()) << "an icon " << icon.first << " pixels wide in a picture of " << icon.second;
    road.step(step + "-icon");
}

void dropWhileItsIconDecodes(Road& road, const World& world, const std::string& step, const std::string& slow,
                             const Taken& taken) {
    dragFileIn(road, slowIconEntry(world, slow), step);
    const auto dropped = taken(slow);
    road.waitFor("the dropped " + slow, [&](const Snapshot& s) { return bool(s.find(dropped)); });
    // Only a picture: the icon's decode may end (given up) between a step's two looks at the screen.
    road.shootScreen(step + "-taken");
    // The window takes another drop while that icon still decodes.
    dragFileIn(road, slowIconEntry(world, "Notes.txt"), step + "-again");
    const auto notes = taken("Notes.txt");
    road.waitFor("the dropped notes", [&](const Snapshot& s) { return bool(s.find(notes)); });
}

void dropEntriesOn(Road& road, const World& world, const std::string& step, const std::string& slow,
                   const Taken& taken) {
    dropAndSeeTheIcon(road, world, step, taken);
    dropWhileItsIconDecodes(road, world, step, slow, taken);
}

}  // namespace roadtest
