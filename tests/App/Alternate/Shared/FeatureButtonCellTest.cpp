#include <gtest/gtest.h>

#include "App/Alternate/Shared/VelmoraMainBtnView.h"
#include "Platform/AppKit/AttributedString.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/GraphicsContext.h"
#include "Platform/AppKit/Image.h"
#include "tests/App/Alternate/Support/AlternateFixture.h"

namespace sweepora {
namespace {

using FeatureButtonCellTest = test::AlternateFixture;

// The image stays at (53, 30) at the size the layout gave it, wherever the layout put it; the title
// is drawn where the layout puts it, a rectangle of negative size as its positive equivalent.
TEST_F(FeatureButtonCellTest, TheImageHasAFixedOriginAndTheTitleStaysInPlace) {
    platform::Button control({{0, 0}, {178, 152}});
    platform::RecordingGraphicsContext context(true);
    platform::GraphicsContext::Scope scope(&context);
    VelmoraMainBtnView cell;
    const auto image = platform::Image::named("On");
    ASSERT_NE(image, nullptr);
    for (const platform::Rect laidOut : {platform::Rect{{10, 10}, {72, 72}}, platform::Rect{{90, 4}, {40, 30}}})
        cell.drawImage(*image, laidOut, control);
    cell.drawTitle(platform::AttributedString("Hide"), {{70, 110}, {40, 20}}, control);
    cell.drawTitle(platform::AttributedString("Hide"), {{110, 130}, {-40, -20}}, control);
    const auto images = context.records(platform::RecordingGraphicsContext::Kind::drawImage);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].rect, (platform::Rect{{53, 30}, {72, 72}}));
    EXPECT_EQ(images[1].rect, (platform::Rect{{53, 30}, {40, 30}}));
    const auto texts = context.records(platform::RecordingGraphicsContext::Kind::drawText);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].rect.origin.y, 110) << "the title does not move";
    EXPECT_EQ(texts[1].rect.origin.y, 110);
}

}  // namespace
}  // namespace sweepora
