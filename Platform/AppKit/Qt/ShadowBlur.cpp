#include "Platform/AppKit/Qt/ShadowBlur.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

std::vector<float> gaussianKernel(double sigma, int reach) {
    std::vector<float> kernel(static_cast<std::size_t>(2 * reach + 1));
    double sum = 0;
    for (int i = -reach; i <= reach; ++i) sum += kernel[static_cast<std::size_t>(i + reach)] = float(std::exp(-0.5 * i * i / (sigma * sigma)));
    for (auto& weight : kernel) weight = float(weight / sum);
    return kernel;
}

// One pass of the separable blur over rows (`across` true) or columns, from `in` to `out`.
void blurPass(const std::vector<float>& in, std::vector<float>& out, int width, int height, const std::vector<float>& kernel,
              bool across) {
    const int reach = int(kernel.size() / 2);
    const int length = across ? width : height, lines = across ? height : width;
    const std::size_t step = across ? 1 : std::size_t(width), lineStep = across ? std::size_t(width) : 1;
    for (int line = 0; line < lines; ++line) {
        const std::size_t base = std::size_t(line) * lineStep;
        for (int at = 0; at < length; ++at) {
            float total = 0;
            const int from = std::max(0, at - reach), to = std::min(length - 1, at + reach);
            for (int k = from; k <= to; ++k) total += in[base + std::size_t(k) * step] * kernel[std::size_t(k - at + reach)];
            out[base + std::size_t(at) * step] = total;
        }
    }
}

}  // namespace

ShadowMask blurredShadowMask(const QPainterPath& path, double sigma, const QRect& within) {
    // Three standard deviations hold all but a fraction of a percent of the blur.
    const int reach = sigma > 0 ? int(std::ceil(3 * sigma)) : 0;
    const QRect area =
        path.boundingRect().toAlignedRect().adjusted(-reach, -reach, reach, reach).intersected(within.adjusted(-reach, -reach, reach, reach));
    if (area.isEmpty()) return {};
    QImage alpha(area.size(), QImage::Format_Alpha8);
    alpha.fill(0);
    {
        QPainter painter(&alpha);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(-area.topLeft());
        painter.fillPath(path, Qt::black);
    }
    if (reach == 0) return {alpha, area.topLeft()};
    const int width = area.width(), height = area.height();
    std::vector<float> values(std::size_t(width) * std::size_t(height)), scratch(values.size());
    for (int y = 0; y < height; ++y) {
        const uchar* row = alpha.constScanLine(y);
        for (int x = 0; x < width; ++x) values[std::size_t(y) * std::size_t(width) + std::size_t(x)] = row[x];
    }
    const auto kernel = gaussianKernel(sigma, reach);
    blurPass(values, scratch, width, height, kernel, true);
    blurPass(scratch, values, width, height, kernel, false);
    for (int y = 0; y < height; ++y) {
        uchar* row = alpha.scanLine(y);
        for (int x = 0; x < width; ++x)
            row[x] = uchar(std::clamp(std::lround(values[std::size_t(y) * std::size_t(width) + std::size_t(x)]), 0L, 255L));
    }
    return {alpha, area.topLeft()};
}

}  // namespace platform
