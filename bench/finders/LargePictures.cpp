// Large pictures as cameras and scanners write them: 4000 x 3000 scenes, each saved as a palette
// PNG and as a progressive JPEG, the two of a scene counting as one picture.
#include <QImage>
#include <QImageWriter>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>

#include "bench/finders/FixtureGenerator.h"

namespace benchfinders {

namespace {

constexpr int largeWidth = 4000, largeHeight = 3000;

// A smooth scene of two crossing waves over a gradient, its colours and directions from `random`.
QImage largeScene(std::mt19937_64& random) {
    std::uniform_real_distribution<double> uniform(0, 1);
    const double fx = 2 + 6 * uniform(random), fy = 2 + 6 * uniform(random), turn = 6.28 * uniform(random);
    const double base[3] = {60 + 140 * uniform(random), 60 + 140 * uniform(random), 60 + 140 * uniform(random)};
    QImage image(largeWidth, largeHeight, QImage::Format_RGB32);
    for (int y = 0; y < largeHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < largeWidth; ++x) {
            const double u = double(x) / largeWidth, v = double(y) / largeHeight;
            const double wave = 40 * std::sin(fx * u * 6.28 + turn) + 40 * std::cos(fy * v * 6.28 - turn);
            int level[3];
            for (int c = 0; c < 3; ++c) level[c] = std::clamp(int(base[c] + wave * (c + 1) / 2 - 50 * u), 0, 255);
            row[x] = qRgb(level[0], level[1], level[2]);
        }
    }
    return image;
}

}  // namespace

Truth generateLargePictures(const std::string& rootText, const LargeShape& shape) {
    const std::filesystem::path root(rootText);
    std::filesystem::create_directories(root);
    std::mt19937_64 random(shape.seed);
    Truth truth;
    for (int i = 0; i < shape.bases; ++i) {
        const QImage scene = largeScene(random);
        const std::string stem = "large_" + std::to_string(i);
        QImageWriter palette(QString::fromStdString((root / (stem + "_palette.png")).string()), "png");
        palette.write(scene.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither));
        QImageWriter progressive(QString::fromStdString((root / (stem + "_progressive.jpg")).string()), "jpeg");
        progressive.setProgressiveScanWrite(true);
        progressive.setQuality(85);
        progressive.write(scene);
        truth.groups.push_back({stem + "_palette.png", stem + "_progressive.jpg"});
    }
    return truth;
}

}  // namespace benchfinders
