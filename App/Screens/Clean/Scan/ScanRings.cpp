#include "App/Screens/Clean/Scan/ScanRings.h"

#include <string>

#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Widgets/DrawCyclesView.h"
#include "App/UI/Widgets/ScanAnimationView.h"
#include "Platform/AppKit/BezierPath.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ShapeLayer.h"

namespace sweepora::ScanRings {

namespace {

// A frame of side `side` centred in the host.
platform::Rect centred(const platform::View& host, double side) {
    const auto bounds = host.bounds();
    return {bounds.midX() - side / 2, bounds.midY() - side / 2, side, side};
}

// A ring of width `line` inscribed in a square of side `side` centred in `host`.
std::shared_ptr<DrawCyclesView> ring(platform::View& host, double side, double line, const std::string& key) {
    const auto frame = centred(host, side);
    auto view = std::make_shared<DrawCyclesView>(frame);
    host.addSubview(view);
    view->drawGradientCycle({{0, 0}, frame.size}, UIInfo::nsGradualColor(key), line, side / 2);
    return view;
}

// A filled disc of diameter `side` centred in `host`, its gradient top to bottom.
void disc(platform::View& host, double side, const std::string& key, std::vector<double> stops) {
    const auto frame = centred(host, side);
    auto layer = UIUtil::getLayer(frame, UIInfo::nsGradualColor(key), std::move(stops));
    auto mask = platform::ShapeLayer::make();
    mask->setFrame({{0, 0}, frame.size});
    // A whole circle: an arc to π taken as degrees would leave every disc with a notch of three
    // degrees on its right.
    mask->setPath(platform::BezierPath::oval({{0, 0}, frame.size}));
    layer->setMask(mask);
    host.setWantsLayer(true);
    host.layer()->addSublayer(layer);
}

// A clear group of side `side` centred in `host`, casting a soft shadow around what it holds. Our
// renderer casts a layer's shadow from its bounds, or from its shadow path, never from what the
// layer draws: without the circle a clear group would cast a square shadow. For the same reason
// the middle group takes no circular mask: everything it holds lies within its circle already.
std::shared_ptr<DrawCyclesView> group(platform::View& host, double side, float shadowOpacity) {
    auto view = std::make_shared<DrawCyclesView>(centred(host, side));
    view->setWantsLayer(true);
    view->layer()->setBackgroundColor(platform::Color::clear());
    view->layer()->setShadowOffset({0, 0});
    view->layer()->setShadowOpacity(shadowOpacity);
    view->layer()->setShadowColor(platform::Color::black());
    view->layer()->setShadowRadius(5);
    view->layer()->setShadowPath(platform::BezierPath::oval({{10, 10}, {side - 20, side - 20}}));
    host.addSubview(view);
    return view;
}

}  // namespace

std::shared_ptr<ScanAnimationView> build(platform::View& host) {
    host.setWantsLayer(true);
    for (const auto& layer : std::vector(host.layer()->sublayers())) layer->removeFromSuperlayer();
    for (const auto& view : std::vector(host.subviews())) view->removeFromSuperview();
    // From the bottom: the two edge rings, the outer disc and the middle disc, then the middle
    // group (its ring and the progress ring) and the small group (its ring and disc) above them.
    // The outer rings by the host's shorter side, so that a host wider than tall does not cut them
    // off at its top and bottom.
    const double side = std::min(host.bounds().width(), host.bounds().height());
    ring(host, side - 2, 2, "clean_junkfile_externalCycleEdge1_gradual");
    ring(host, side, 0.5, "clean_junkfile_externalcycleedge_gradual");
    disc(host, side - 4, "clean_junkfile_externalCycle_gradual", {0, 1});
    disc(host, 2 * middleRadius, "clean_junkfile_middleCycle_gradual", {0, 1});
    auto middle = group(host, 2 * middleRadius + 20, 0.14f);
    ring(*middle, 2 * middleRadius, 1, "clean_junkfile_middleEdgeCycle_gradual");
    // Centred in the middle group whatever the host's size: placed by the host's bounds, it would
    // stand off the centre of the other rings in any host not 320 points wide.
    const auto ringFrame = centred(*middle, 2 * middleRadius + 20);
    auto progress = std::make_shared<ScanAnimationView>(ringFrame);
    middle->addSubview(progress);
    progress->origianDraw({{0, 0}, ringFrame.size}, UIInfo::nsGradualColor("clean_junkfile_scanCycle_gradual"),
                          progressLineWidth, progressRadius);
    auto small = group(host, 2 * smallRadius + 20, 0.12f);
    ring(*small, 2 * smallRadius, 1, "clean_junkfile_smallEdgeCycle_gradual");
    disc(*small, 2 * smallRadius, "clean_junkfile_smallCycle_gradual", {0, 0.7, 1});
    return progress;
}

std::shared_ptr<platform::Image> glyph(const std::string& image) {
    if (image.empty()) return nullptr;
    return platform::Image::named((UIInfo::colorModel() == "Dark" ? "rd" : "r") + image);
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
