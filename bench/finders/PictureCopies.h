#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Platform/Imaging/RGBAImage.h"

namespace benchfinders {

// A picture drawn at any size: `brightness` scales its levels, `crop` (a fraction of each side)
// cuts its borders.
using Draw = std::function<platform::RGBAImage(int width, int height, double brightness, double crop)>;

// Writes `stem`_orig.png and the six copies that count as the same picture (resized, re-encoded as
// JPEG at quality 30-60, brighter, cropped by 1 %, a JPEG copy at 25-50 % of the size, a small date
// stamp in a corner, lighter and darker by 10-20 % of the range, contrast raised and lowered by
// 15-30 %) under `root`; their sizes and qualities come from `copies`. Returns the names.
std::vector<std::string> writeCopies(const std::string& root, const std::string& stem, const Draw& draw,
                                     std::mt19937_64& copies);

// Writes `image` as PNG at root/name; returns the name.
std::string savePNG(const std::string& root, const std::string& name, const platform::RGBAImage& image);

}  // namespace benchfinders
