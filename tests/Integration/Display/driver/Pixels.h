#pragma once
#include <QImage>

namespace roadtest::Pixels {

// How far the lightness of any pixel of `image` is from that of its top-left corner (the ground
// it is drawn on), 0 to 255: what a glyph stands out by.
int contrastWithCorner(const QImage& image);

// How many lines of text `image` shows: bands of rows holding pixels that stand out from the
// top-left corner, with rows of bare ground between them (bands under three rows are left out).
int textLines(const QImage& image);

}  // namespace roadtest::Pixels
