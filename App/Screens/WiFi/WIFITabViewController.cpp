#include "App/Screens/WiFi/WIFITabViewController.h"

#include <memory>

#include "App/Screens/WiFi/WIFINetworkSpeedViewController.h"
#include "App/Screens/WiFi/WIFINetworkSweepingViewController.h"
#include "Platform/AppKit/View.h"

namespace sweepora {

void WIFITabViewController::loadView() {
    platform::ViewController::setView(platform::View::make({0, 0, 640, 330}));
    addChildTab(std::make_shared<WIFINetworkSpeedViewController>());
    addChildTab(std::make_shared<WIFINetworkSweepingViewController>());
}

void WIFITabViewController::transition(int oldInt, int toInt, unsigned option) {
    const auto& items = tabViewItems();
    const auto valid = [&](int index) { return index >= 0 && static_cast<std::size_t>(index) < items.size(); };
    if (!valid(oldInt) || !valid(toInt)) return;
    if (oldInt == toInt) return;  // the pane is already shown
    std::weak_ptr<WIFITabViewController> weak = sharedAs<WIFITabViewController>();
    platform::TabViewController::transition(items[static_cast<std::size_t>(oldInt)].viewController,
                                            items[static_cast<std::size_t>(toInt)].viewController, option, [weak, toInt] {
                                                if (const auto self = weak.lock())
                                                    self->setSelectedTabViewItemIndex(toInt);
                                            });
}

void WIFITabViewController::updateView(int toInt) {
    const auto& items = tabViewItems();
    if (toInt < 0 || static_cast<std::size_t>(toInt) >= items.size()) return;
    const auto& pane = items[static_cast<std::size_t>(toInt)].viewController;
    if (pane && pane->isViewLoaded()) pane->viewWillAppear();
}

}  // namespace sweepora
