#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <vector>

#include "Platform/AppKit/Qt/ScratchImage.h"

using namespace platform;

namespace {

// Groups nested two deep in a window painted again and again, after another window's groups filled
// the pool: the window painted now draws into the same two images every time.
TEST(ScratchImage, TheWindowPaintedNowKeepsItsImagesWhateverCameBefore) {
    {
        std::vector<std::unique_ptr<ScratchImage>> earlier;
        for (int i = 0; i < 6; ++i) earlier.push_back(std::make_unique<ScratchImage>(QSize(98, 64)));
    }
    const auto nestedPair = [] {
        ScratchImage outer(QSize(46, 60));
        ScratchImage inner(QSize(46, 60));
        return std::pair(outer.image().cacheKey(), inner.image().cacheKey());
    };
    nestedPair();
    const auto first = nestedPair();
    for (int repaint = 0; repaint < 3; ++repaint) {
        const auto again = nestedPair();
        EXPECT_TRUE((again == first || again == std::pair(first.second, first.first))) << repaint;
    }
}

}  // namespace
