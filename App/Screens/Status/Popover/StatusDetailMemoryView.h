#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Screens/Status/Common/RefreshTimer.h"
#include "App/Service/Status/Battery.h"
#include "Platform/AppKit/Color.h"
#include "Platform/AppKit/View.h"

namespace platform {
class GradientLayer;
class ShapeLayer;
class TextField;
}  // namespace platform

namespace sweepora {

// The battery's charge as water in a circle: two sine waves running at different speeds, the first
// filled with the charge band's colour, the second showing the band's gradient through it. Its
// layers are made once; it animates (20 ticks a second) and re-reads the battery (every second)
// only between start() and stop(), and stops when it leaves its window. A tick while nothing shows it
// (the gauge hidden, its window ordered out) makes no frame: twenty paths a second for the life of
// the process, with the popover closed, would keep a processor awake on battery power for nothing.
// The water's level is not the charge (it stands at charge + 4 - 25 points, so a half-charged
// battery fills under a third of the circle), so the label in the middle says the charge; without a
// battery it says there is none, where an empty circle would read as a flat battery.
class StatusDetailMemoryView : public platform::View {
public:
    explicit StatusDetailMemoryView(platform::Rect frame);

    // Opens the battery on the first call; starts the two timers when there is one.
    void start();
    void stop();
    bool isAnimating() const { return waveTime_.has_value() && waveTime_->isValid(); }

    void getCurrentWave();  // the animation tick
    void viewDidMoveToWindow() override;
    void updateHeight();    // the battery tick

    double waveHeights = 30;
    double offset = 300;
    double offsetT = 0;
    platform::Color waveShapeColor = platform::Color::rgba(252 / 255.0, 157 / 255.0, 154 / 255.0, 0.5);
    std::vector<platform::Color> waveShapeColorT;

    struct Band {
        platform::Color wave;
        std::vector<platform::Color> gradient;
    };
    // p = charge + 4, limited to 100; the band that p falls in.
    static double level(double chargePercent);
    static Band band(double p);

    const std::shared_ptr<platform::ShapeLayer>& waveShapeLayer() const { return waveShapeLayer_; }
    const std::shared_ptr<platform::TextField>& titleTextField() const { return titleTextField_; }

private:
    // The charge (or the absence of a battery) in the middle.
    void showLabel(const std::string& text);
    platform::BezierPath wavePath(double phase, double startDivisor) const;
    // The height of a wave's surface at `x` (single precision, as the path's points).
    float surface(double x, double phase) const;
    // Whether either wave stands over the middle of the label now.
    bool labelUnderWater() const;
    bool isShowing() const;

    static constexpr double waveVolatility = 5;
    static constexpr double waveSpeed = 5;
    static constexpr double waveSpeedT = 3;

    std::shared_ptr<platform::ShapeLayer> waveShapeLayer_;
    std::shared_ptr<platform::ShapeLayer> waveShapeLayerT_;
    std::shared_ptr<platform::GradientLayer> gradientLayer_;
    std::shared_ptr<platform::TextField> titleTextField_;
    Battery battery_;
    std::optional<bool> hasBattery_;
    bool labelInk_ = false;  // the label shows the ink for the water
    std::optional<RefreshTimer> waveTime_;
    std::optional<RefreshTimer> batteryTimer_;
};

}  // namespace sweepora
