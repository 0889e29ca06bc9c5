/*
 * Builds the popover's content in code and keeps it fresh while it is on screen. The root view
 * owns the subviews and the controller keeps weak outlets, so a use locks its outlet first and
 * skips a view that is gone. Each appearance sets colours and texts, redraws the graphs once,
 * replaces the timers and starts the gauge; disappearance stops the timers and the gauge.
 */
#include "App/Screens/Status/Popover/StatusViewController.h"

#include "App/Screens/Status/Popover/BarGraphs.h"
#include "App/Screens/Status/Popover/StatusDetailMemoryView.h"
#include "App/Shell/MainWindow/RootMainWindowController.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

using platform::Rect;

namespace {

// The outlet is weak, so the graph must be among the root's subviews before the local pointer
// goes. A graph takes the full width and 100 points of height from `y` up.
template <typename Graph>
std::shared_ptr<Graph> place(platform::View& root, std::weak_ptr<Graph>& outlet, double y) {
    auto graph = std::make_shared<Graph>(Rect{{0, y}, {StatusViewController::width, 100}});
    root.addSubview(graph);
    outlet = graph;
    return graph;
}

}  // namespace

void StatusViewController::loadView() {
    auto root = platform::View::make({{0, 0}, {width, height}});
    root->setWantsLayer(true);
    auto ripple = std::make_shared<StatusDetailMemoryView>(Rect{{52, 470}, {100, 100}});
    root->addSubview(ripple);
    rippleView = ripple;
    auto title = platform::TextField::label("");
    title->setFrame({{176, 506}, {260, 28}});
    root->addSubview(title);
    memoryLable = title;
    // The origins are 100 apart, the graphs' own height, so the four fill 60 to 460 without a gap,
    // below the gauge at 470 and above the button, which ends at 50.
    place(*root, cpuView, 360);
    place(*root, memoryView, 260);
    place(*root, dbView, 160);
    place(*root, batteryView, 60);
    auto button = platform::Button::make({{width / 2 - 90, 18}, {180, 32}});
    button->setBordered(false);
    button->setWantsLayer(true);
    button->layer()->setCornerRadius(16);
    // The controller owns the view and through it the button; a strong capture would close a cycle
    // and keep them all alive.
    button->action = [weak = weak_from_this()](platform::Control&) {
        if (const auto self = std::dynamic_pointer_cast<StatusViewController>(weak.lock())) self->showMainWindow();
    };
    root->addSubview(button);
    optimizeBtn = button;
    setView(root);
}

void StatusViewController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    // The loop variable `graph` comes into scope only in the body, so the calls in the list reach
    // the member function.
    for (const auto& graph : {graph("disk"), graph("memory"), graph("cpu"), graph("battery")})
        if (graph) graph->textColor = platform::Color::black();
}

void StatusViewController::viewDidAppear() {
    platform::ViewController::viewDidAppear();
    // The theme may have changed while the popover was closed.
    view()->layer()->setBackgroundColor(UIInfo::nsColor("status_bg_color"));
    if (const auto title = memoryLable.lock())
        UIUtil::setTextAttribute(*title, GraphView::label("Sweepora"), UIInfo::nsMyUI("status_computer_title_font"));
    if (const auto button = optimizeBtn.lock())
        UIUtil::setBtnAttribute(*button, GraphView::label("Open Sweepora"), UIInfo::nsMyUI("status_review_button_font"));
    // What the graphs show when the popover opens; the timers refresh them from then on. The graphs
    // read their figures on a refresh, not while painting, so without this the popover would open on
    // empty graphs for up to five seconds.
    for (const std::string tag : {"cpu", "memory", "disk", "battery"}) startTimer(tag);
    // Makes a timer callback with its own copy of the tag and a weak controller, so a timer
    // neither keeps the controller alive nor calls one that is gone.
    const auto tick = [weak = weak_from_this()](std::string tag) {
        return [weak, tag] {
            if (const auto self = std::dynamic_pointer_cast<StatusViewController>(weak.lock())) self->startTimer(tag);
        };
    };
    using std::chrono::milliseconds;
    // A second appearance with no disappearance between them would otherwise overwrite timers not
    // yet invalidated.
    stopTimers();
    cpuTimer = RefreshTimer::scheduled(milliseconds(2000), tick("cpu"));
    memoryTimer = RefreshTimer::scheduled(milliseconds(2000), tick("memory"));
    dbTimer = RefreshTimer::scheduled(milliseconds(5000), tick("disk"));
    batteryTimer = RefreshTimer::scheduled(milliseconds(5000), tick("battery"));
    if (const auto ripple = rippleView.lock()) ripple->start();
}

void StatusViewController::viewDidDisappear() {
    platform::ViewController::viewDidDisappear();
    stopTimers();
    if (const auto ripple = rippleView.lock()) ripple->stop();
}

void StatusViewController::stopTimers() {
    invalidate(memoryTimer);
    invalidate(cpuTimer);
    invalidate(dbTimer);
    invalidate(batteryTimer);
}

// Null for an unknown tag and also for a graph whose view is gone.
std::shared_ptr<GraphView> StatusViewController::graph(const std::string& tag) const {
    if (tag == "cpu") return cpuView.lock();
    if (tag == "disk") return dbView.lock();
    if (tag == "battery") return batteryView.lock();
    if (tag == "memory") return memoryView.lock();
    return nullptr;
}

void StatusViewController::startTimer(const std::string& tag) {
    if (const auto shown = graph(tag)) shown->redraw();
}

void StatusViewController::showMainWindow() {
    bool found = false;
    // The loop goes on after a match, so each window with this identifier comes forward; the root
    // controller is asked only when there is none.
    for (const auto& window : platform::Application::shared().windows()) {
        if (window->identifier != "RootMainWindowController") continue;
        window->makeKeyAndOrderFront();
        found = true;
    }
    if (!found) RootMainWindowController::showMainWindow();
}

}  // namespace sweepora
