/*
 * Fills the path into an 8-bit coverage image, copies that into floats, blurs along rows and then
 * along columns with one kernel, and rounds back to bytes. The area is cut down before anything is
 * allocated, so the work follows the visible part of the shadow. The mask travels with its device
 * position because its own pixels start at zero.
 */
#include "Platform/AppKit/Qt/ShadowBlur.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

// Pixel values of a width × height area, row after row.
struct Plane {
    int width = 0, height = 0;
    std::vector<float> values;
    float& at(int x, int y) { return values[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// Gives 2 * reach + 1 weights with the centre at index `reach`, divided by their sum so that a
// flat area keeps its value. `sigma` must not be zero.
std::vector<float> gaussianKernel(double sigma, int reach) {
    std::vector<float> kernel;
    double sum = 0;
    for (int i = -reach; i <= reach; ++i) {
        kernel.push_back(float(std::exp(-0.5 * i * i / (sigma * sigma))));
        sum += kernel.back();
    }
    for (auto& weight : kernel) weight = float(weight / sum);
    return kernel;
}

// One pass of the separable blur, along rows (`alongRows`) or along columns.
Plane blurred(Plane& in, const std::vector<float>& kernel, bool alongRows) {
    const int reach = int(kernel.size() / 2);
    Plane out{in.width, in.height, std::vector<float>(in.values.size())};
    for (int y = 0; y < in.height; ++y) {
        for (int x = 0; x < in.width; ++x) {
            const int at = alongRows ? x : y, length = alongRows ? in.width : in.height;
            float total = 0;
            // Beyond the edges counts as zero: at position 0 with reach 3, only weights 3 to 6 are
            // used.
            for (int k = std::max(0, at - reach); k <= std::min(length - 1, at + reach); ++k)
                total += (alongRows ? in.at(k, y) : in.at(x, k)) * kernel[std::size_t(k - at + reach)];
            out.at(x, y) = total;
        }
    }
    return out;
}

}  // namespace

ShadowMask blurredShadowMask(const QPainterPath& path, double sigma, const QRect& within) {
    // Three standard deviations hold all but a fraction of a percent of the blur.
    const int reach = sigma > 0 ? int(std::ceil(3 * sigma)) : 0;
    // Parts of the path up to `reach` pixels outside `within` still bleed into it; sigma 2 gives
    // 6.
    const QRect reachable = within.adjusted(-reach, -reach, reach, reach);
    const QRect area = path.boundingRect().toAlignedRect().adjusted(-reach, -reach, reach, reach).intersected(reachable);
    if (area.isEmpty()) return {};
    QImage alpha(area.size(), QImage::Format_Alpha8);
    alpha.fill(0);
    {
        // The block ends the painter before the pixels are read.
        QPainter painter(&alpha);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(-area.topLeft());
        painter.fillPath(path, Qt::black);
    }
    if (reach == 0) return {alpha, area.topLeft()};
    Plane plane{area.width(), area.height(), std::vector<float>(std::size_t(area.width()) * std::size_t(area.height()))};
    for (int y = 0; y < plane.height; ++y)
        for (int x = 0; x < plane.width; ++x) plane.at(x, y) = alpha.constScanLine(y)[x];
    const auto kernel = gaussianKernel(sigma, reach);
    Plane across = blurred(plane, kernel, true);
    Plane done = blurred(across, kernel, false);
    for (int y = 0; y < plane.height; ++y)
        for (int x = 0; x < plane.width; ++x)
            alpha.scanLine(y)[x] = uchar(std::clamp(std::lround(done.at(x, y)), 0L, 255L));
    return {alpha, area.topLeft()};
}

}  // namespace platform
