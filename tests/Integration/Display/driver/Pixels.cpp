/*
 * Judges drawn text by lightness alone, with the pixel at (0, 0) as bare ground, so that corner
 * must be free of ink.
 */
#include "tests/Integration/Display/driver/Pixels.h"

#include <QColor>
#include <algorithm>
#include <cstdlib>

namespace roadtest::Pixels {

namespace {

// The weights add up to 10000, so pure white gives 255 and black 0.
int lightness(QRgb pixel) { return (qRed(pixel) * 2126 + qGreen(pixel) * 7152 + qBlue(pixel) * 722) / 10000; }

}  // namespace

int contrastWithCorner(const QImage& image) {
    if (image.isNull()) return 0;
    const int ground = lightness(image.pixel(0, 0));
    int most = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) most = std::max(most, std::abs(lightness(image.pixel(x, y)) - ground));
    return most;
}

int textLines(const QImage& image) {
    if (image.isNull()) return 0;
    const int ground = lightness(image.pixel(0, 0));
    int lines = 0, band = 0;
    // One pass beyond the last row, which never reads a pixel and finds no ink, closes a band that
    // touches the bottom edge.
    for (int y = 0; y <= image.height(); ++y) {
        bool ink = false;
        for (int x = 0; y < image.height() && x < image.width() && !ink; ++x)
            ink = std::abs(lightness(image.pixel(x, y)) - ground) > 80;
        if (ink) {
            ++band;
            continue;
        }
        if (band >= 3) ++lines;
        band = 0;
    }
    return lines;
}

}  // namespace roadtest::Pixels
