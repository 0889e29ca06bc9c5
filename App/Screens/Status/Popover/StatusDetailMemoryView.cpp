/*
 * Draws the battery charge as moving water in a circle. The battery tick turns a reading into a
 * mean water height and a colour band and stores both; the animation tick advances two phases,
 * traces a path for each around that height and puts the stored colours on the layers. So a new
 * reading reaches the water with the next animation tick, while the border and the label change at
 * once.
 */
#include "App/Screens/Status/Popover/StatusDetailMemoryView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/ShapeLayer.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

using platform::Color;

namespace {

Color rgb(int red, int green, int blue, double alpha = 1) { return Color::rgba(red / 255.0, green / 255.0, blue / 255.0, alpha); }

const std::vector<Color>& topBand() {
    static const std::vector<Color> colours{rgb(145, 76, 145), rgb(152, 128, 197), rgb(164, 182, 184)};
    return colours;
}

}  // namespace

// The shorter side of the frame gives both dimensions, so that half the width as corner radius
// makes a circle: a 120 by 100 frame becomes 100 by 100 with a radius of 50.
StatusDetailMemoryView::StatusDetailMemoryView(platform::Rect frame)
    : View({frame.origin, {std::min(frame.width(), frame.height()), std::min(frame.width(), frame.height())}}),
      waveShapeColorT(topBand()) {
    setWantsLayer(true);
    const auto own = layer();
    own->setCornerRadius(bounds().width() / 2);
    own->setMasksToBounds(true);
    own->setBorderColor(rgb(249, 205, 173, 0.9));
    own->setBorderWidth(1);

    waveShapeLayer_ = platform::ShapeLayer::make();
    waveShapeLayer_->setFrame(bounds());
    waveShapeLayer_->setFillColor(waveShapeColor);
    waveShapeLayer_->setPath(platform::BezierPath());
    waveShapeLayerT_ = platform::ShapeLayer::make();
    waveShapeLayerT_->setFrame(bounds());
    // A mask works by its opacity, so an opaque colour lets the gradient through at full strength;
    // the white itself is not seen.
    waveShapeLayerT_->setFillColor(Color::white());
    waveShapeLayerT_->setPath(platform::BezierPath());
    // The second wave is only the gradient's mask: the gradient shows through its shape.
    gradientLayer_ = platform::GradientLayer::make();
    gradientLayer_->setFrame(bounds());
    gradientLayer_->setLocations(std::vector<double>{0.3, 0.5, 1.0});
    gradientLayer_->setStartPoint({0, 1});
    gradientLayer_->setEndPoint({0, 0});
    gradientLayer_->setColors(waveShapeColorT);
    gradientLayer_->setMask(waveShapeLayerT_);
    own->addSublayer(waveShapeLayer_);
    own->addSublayer(gradientLayer_);
}

void StatusDetailMemoryView::showLabel(const std::string& text) {
    if (!titleTextField_) {
        titleTextField_ = platform::TextField::label("");
        titleTextField_->setFrame({{bounds().midX() - 50, bounds().midY() - 10}, {100, 20}});
        titleTextField_->setWantsLayer(true);
        titleTextField_->backgroundColor = Color::clear();
        addSubview(titleTextField_);
    }
    platform::TextAttributes attributes;
    // The water is pale in either look: while it stands over the label, the label takes the ink that
    // reads on it rather than the page's text colour.
    labelInk_ = labelUnderWater();
    attributes.foregroundColor =
        UIInfo::textColor(UIInfo::nsMyUI(labelInk_ ? "status_wave_title_font" : "maintanence_battery_title_font"));
    attributes.font = FontExtension::barChartLegendSizeTextFont();
    attributes.paragraphStyle = platform::ParagraphStyle{platform::TextAlignment::center,
                                                         platform::LineBreakMode::byTruncatingTail};
    titleTextField_->setAttributedStringValue(platform::AttributedString(text, attributes));
}

// hasBattery_ is empty until the first call and then keeps the result of open(), so a failed open
// is not tried again. isAnimating() keeps a repeated call from starting a second pair of timers.
void StatusDetailMemoryView::start() {
    if (!hasBattery_) {
        hasBattery_ = battery_.open() == Battery::kIOReturnSuccess;
        if (!*hasBattery_) showLabel(SwitchLanguageService::getLocalString("No Battery"));
    }
    if (!*hasBattery_ || isAnimating()) return;
    waveTime_ = RefreshTimer::scheduled(std::chrono::milliseconds(50), [this] { getCurrentWave(); });
    batteryTimer_ = RefreshTimer::scheduled(std::chrono::seconds(1), [this] { updateHeight(); });
}

void StatusDetailMemoryView::stop() {
    invalidate(waveTime_);
    invalidate(batteryTimer_);
}

float StatusDetailMemoryView::surface(double x, double phase) const {
    const float a = static_cast<float>(300 / (2 * bounds().width()));
    const float b = static_cast<float>(x * std::numbers::pi / 180);
    const float c = static_cast<float>(phase * std::numbers::pi / 270);
    return 20.0f * std::sin(a * b - c) + static_cast<float>(waveHeights);
}

// Samples both waves at the label's centre; before a battery has been opened the answer is false,
// whatever the heights.
bool StatusDetailMemoryView::labelUnderWater() const {
    if (!hasBattery_.value_or(false)) return false;
    const double x = bounds().midX();
    return std::max(surface(x, offset), surface(x, offsetT)) >= bounds().midY();
}

platform::BezierPath StatusDetailMemoryView::wavePath(double phase, double startDivisor) const {
    // The circle clips the water at its edge: the surface is traced only that far.
    const double width = bounds().width();
    platform::BezierPath path;
    path.reserve(static_cast<std::size_t>(width) + 6);
    const double y0 = waveVolatility * std::sin(2 * std::numbers::pi * phase / startDivisor);
    path.moveTo({0, y0});
    float last = 0;
    // Starts a hair right of 0, as (0, y0) is already the first point; the step between the two is
    // upright at the edge and adds no visible area.
    for (double x = 0.000001; x < width; x += 1.0) {
        last = surface(x, phase);
        path.lineTo({x, last});
    }
    path.lineTo({width, last});
    path.lineTo({width, 0});
    path.lineTo({0, 0});
    path.lineTo({0, y0});
    path.closePath();
    return path;
}

// Leaving the window ends the timers; entering one does not start them again, which takes another
// start().
void StatusDetailMemoryView::viewDidMoveToWindow() {
    platform::View::viewDidMoveToWindow();
    if (!window()) stop();
}

bool StatusDetailMemoryView::isShowing() const {
    const auto shownIn = window();
    return !isHiddenOrHasHiddenAncestor() && (!shownIn || shownIn->isVisible());
}

void StatusDetailMemoryView::getCurrentWave() {
    // Returns before the phases move, so the waves resume where they stood.
    if (!isShowing()) return;
    offset += waveSpeed;
    offsetT += waveSpeedT;
    waveShapeLayer_->setPath(wavePath(offset, 2 * bounds().width()));
    waveShapeLayerT_->setPath(wavePath(offsetT, bounds().width()));
    waveShapeLayer_->setFillColor(waveShapeColor);
    gradientLayer_->setColors(waveShapeColorT);
    // labelInk_ holds the ink last used, so the label is styled anew only when the water crosses
    // its middle, not on each tick.
    if (titleTextField_ && labelUnderWater() != labelInk_) showLabel(titleTextField_->stringValue());
}

double StatusDetailMemoryView::level(double chargePercent) { return std::min(chargePercent + 4, 100.0); }

// The limits apply to the raised level, lower bound included: a charge of 15 gives p = 19 and red,
// a charge of 16 gives p = 20 and the next band.
StatusDetailMemoryView::Band StatusDetailMemoryView::band(double p) {
    if (p < 20) return {rgb(239, 130, 127), {rgb(215, 6, 1), rgb(215, 6, 1), rgb(215, 6, 1)}};
    if (p < 40) return {rgb(253, 225, 200, 0.8), {rgb(254, 188, 164), rgb(251, 195, 139), rgb(246, 209, 104)}};
    if (p < 80) return {rgb(200, 243, 198, 0.8), {rgb(116, 225, 163), rgb(64, 226, 140), rgb(0, 227, 174)}};
    return {rgb(189, 149, 189, 0.8), topBand()};
}

void StatusDetailMemoryView::updateHeight() {
    const auto current = battery_.currentCapacity(), maximum = battery_.maxCapactiy();
    // A maximum of 0 gives no level: the gauge keeps what it shows.
    if (!current || !maximum || *maximum <= 0) return;
    const double p = level(static_cast<double>(*current) / static_cast<double>(*maximum) * 100);
    // A charge of 80 gives p = 84 and a mean height of 59; with the swing of 20 the surface runs
    // between 39 and 79.
    waveHeights = p - 25;
    const Band chosen = band(p);
    waveShapeColor = chosen.wave;
    waveShapeColorT = chosen.gradient;
    layer()->setBorderColor(chosen.wave);
    // The label gives the charge itself; the level above is raised a little so a low charge still shows.
    if (const auto charge = Battery::chargePercent(*current, *maximum)) showLabel(std::to_string(*charge) + "%");
}

}  // namespace sweepora
