#pragma once
#include <algorithm>
#include <string>

#include <QColor>
#include <QImage>

#include "tests/Integration/Display/driver/Person.h"

namespace roadtest {

// A soft blob over a gradient at `name` below the home; the same seed draws the same scene at any
// size, so two sizes of one seed are similar pictures.
inline void picture(const World& world, const std::string& name, int seed, int width) {
    const int height = width * 3 / 4;
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double u = double(x) / width, v = double(y) / height;
            const double cx = seed == 1 ? 0.3 : 0.7, cy = seed == 1 ? 0.6 : 0.3;
            const double d = ((u - cx) * (u - cx) + (v - cy) * (v - cy)) / 0.06;
            const int level = std::clamp(int(60 + 120 * (seed == 1 ? u : v) + 120 / (1 + d * d)), 0, 255);
            image.setPixelColor(x, y, QColor(level, 255 - level, level / 2));
        }
    const std::string path = world.write(name, "");
    image.save(QString::fromStdString(path), "PNG");
}

}  // namespace roadtest
