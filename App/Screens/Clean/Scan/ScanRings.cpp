#include "App/Screens/Clean/Scan/ScanRings.h"

#include <string>

#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Widgets/DrawCyclesView.h"
#include "App/UI/Widgets/ScanAnimationView.h"
#include "Platform/AppKit/BezierPath.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/ShapeLayer.h"

namespace sweepora::ScanRings {

namespace {

// A ring of width `line` inscribed in a square of side `side` centred in the host.
void ring(platform::View& host, double side, double line, const std::string& key) {
    const auto bounds = host.bounds();
    const platform::Rect frame{bounds.midX() - side / 2, bounds.midY() - side / 2, side, side};
    auto view = std::make_shared<DrawCyclesView>(frame);
    host.addSubview(view);
    view->drawGradientCycle({{0, 0}, frame.size}, UIInfo::nsGradualColor(key), line, side / 2);
}

// A filled disc of diameter `side` centred in the host, its gradient top to bottom.
void disc(platform::View& host, double side, const std::string& key, std::vector<double> stops) {
    const auto bounds = host.bounds();
    const platform::Rect frame{bounds.midX() - side / 2, bounds.midY() - side / 2, side, side};
    auto layer = UIUtil::getLayer(frame, UIInfo::nsGradualColor(key), std::move(stops));
    auto mask = platform::ShapeLayer::make();
    mask->setFrame({{0, 0}, frame.size});
    mask->setPath(platform::BezierPath::oval({{0, 0}, frame.size}));
    layer->setMask(mask);
    host.setWantsLayer(true);
    host.layer()->addSublayer(layer);
}

}  // namespace

std::shared_ptr<ScanAnimationView> build(platform::View& host) {
    host.setWantsLayer(true);
    for (const auto& layer : std::vector(host.layer()->sublayers())) layer->removeFromSuperlayer();
    for (const auto& view : std::vector(host.subviews())) view->removeFromSuperview();
    const double side = std::min(host.bounds().width(), host.bounds().height());
    disc(host, side - 8, "clean_junkfile_externalCycle_gradual", {0, 1});
    ring(host, side, 3, "clean_junkfile_externalcycleedge_gradual");
    ring(host, side - 8, 2, "clean_junkfile_externalCycleEdge1_gradual");
    disc(host, side - 60, "clean_junkfile_middleCycle_gradual", {0, 1});
    ring(host, side - 60, 3, "clean_junkfile_middleEdgeCycle_gradual");
    disc(host, side - 124, "clean_junkfile_smallCycle_gradual", {0, 0.7, 1});
    ring(host, side - 124, 2, "clean_junkfile_smallEdgeCycle_gradual");
    const auto bounds = host.bounds();
    const double ringSide = side - 84;
    auto progress = std::make_shared<ScanAnimationView>(
        platform::Rect{bounds.midX() - ringSide / 2, bounds.midY() - ringSide / 2, ringSide, ringSide});
    host.addSubview(progress);
    progress->origianDraw({{0, 0}, {ringSide, ringSide}}, UIInfo::nsGradualColor("clean_junkfile_scanCycle_gradual"), 10,
                          ringSide / 2 - 8);
    return progress;
}

std::shared_ptr<platform::GradientLayer> backdrop(Backdrop look, const platform::Rect& bounds) {
    const char* key = look == Backdrop::setUp      ? "clean_junkfile_btnbg_gradual"
                      : look == Backdrop::scanning ? "clean_junkfile_btnbg_stop_gradual"
                                                   : "clean_junkfile_btnbg_scandone_gradual";
    auto layer = UIUtil::getLayer(bounds, UIInfo::nsGradualColor(key), {0, 1}, {0, 0}, {1, 0});
    layer->setMasksToBounds(true);
    layer->setCornerRadius(20);
    return layer;
}

}  // namespace sweepora::ScanRings
