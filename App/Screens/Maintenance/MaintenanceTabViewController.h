#pragma once
#include <map>
#include <cstddef>
#include <memory>

#include "App/Model/Kinds.h"
#include "Platform/AppKit/TabViewController.h"

namespace sweepora {

class MaintenanceBatteryViewController;
class MaintenanceDNSViewController;
class MaintenanceSleepViewController;

// The detail screen's right-hand panes, one per category kind: 0 the item list (the screen's own
// outline, so this tab is empty and the container hidden), 1 battery, 2 keep-awake, 3 DNS. The items
// stay in the result screens' shared list, whose ticks, search, sort and clean every result screen
// uses, rather than in a second copy of it inside a pane.
class MaintenanceTabViewController : public platform::TabViewController {
public:
    static const std::map<CategoryKind, int>& type();
    static constexpr int itemPane = 0, batteryPane = 1, sleepPane = 2, dnsPane = 3;

    // Makes the view and the four panes.
    void loadView() override;
    // Shows pane `tab` (the container hides itself for the item pane) and has it rebuild itself.
    void updateView(int tabSelectIndex);

    // The pane at `index` as a `Pane`; none when it is of another kind.
    template <class Pane>
    std::shared_ptr<Pane> pane(std::size_t index) const {
        const auto& items = tabViewItems();
        return index < items.size() ? std::dynamic_pointer_cast<Pane>(items[index].viewController) : nullptr;
    }
    std::shared_ptr<MaintenanceBatteryViewController> battery() const;
    std::shared_ptr<MaintenanceSleepViewController> sleep() const;
    std::shared_ptr<MaintenanceDNSViewController> dns() const;

protected:
    // The battery, keep-awake and DNS panes, in that order; a skin adds its own.
    virtual void addPanes();
};

}  // namespace sweepora
