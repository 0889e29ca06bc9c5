/*
 * Turns swipes over the module pages into module changes. The current module and the module count
 * come from the top bar, which also carries out the move, so button and page change together.
 */
#include "App/Shell/MainWindow/BottomTabViewController.h"

#include "App/Shell/MainWindow/ModuleSwipe.h"
#include "App/Shell/MainWindow/RootMainViewController.h"
#include "App/Shell/MainWindow/TopMainViewController.h"
#include "Platform/AppKit/View.h"

namespace sweepora {

void BottomTabViewController::viewWillAppear() {
    platform::TabViewController::viewWillAppear();
    // Opaque whatever the window's own translucency.
    view()->setAlphaValue(1.0);
}

void BottomTabViewController::scrollWheel(const platform::Event& event) {
    platform::TabViewController::scrollWheel(event);
    const auto top = std::dynamic_pointer_cast<TopMainViewController>(RootMainViewController::topMainViewController);
    if (!top) return;
    const int current = top->currentBtnFinder;
    // No target means the event does not lead to another module, and the top bar is left alone.
    if (const auto next = ModuleSwipe::target(event, current, static_cast<int>(top->modelInfo.size())))
        top->updateBtn(current, *next);
}

}  // namespace sweepora
