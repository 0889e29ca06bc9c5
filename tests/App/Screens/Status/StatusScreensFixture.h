#pragma once
#include "App/Screens/Status/Popover/BarGraphs.h"
#include "App/Screens/Status/StatusScenes.h"
#include "tests/App/Screens/Status/StatusMachine.h"
#include "tests/App/Shell/Support/ShellFixture.h"

namespace sweepora::test {

// The shell's fixture with the status scenes registered, on a fixture machine with a manual clock.
class StatusScreensFixture : public ShellFixture, protected StatusMachine {
protected:
    StatusScreensFixture() {
        StatusScenes::registerAll();
        BatteryView::batteryIsOpen = true;
    }
};

}  // namespace sweepora::test
