#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "App/Model/Kinds.h"
#include "App/Screens/Lists/DetailCategoryDD.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "Platform/AppKit/ControlState.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/Foundation/Locations.h"

namespace sweepora::maintenancetest {

// Two system-wide autostart entries, "agent" of a package and "admin" of none.
inline void writeSystemEntries() {
    namespace fs = std::filesystem;
    using platform::Locations;
    const std::string system = Locations::systemPath("/etc/xdg/autostart");
    fs::create_directories(system);
    fs::create_directories(Locations::packageFileLists());
    std::ofstream(system + "/agent.desktop") << std::string(200, 'x');
    std::ofstream(system + "/admin.desktop") << std::string(100, 'x');
    std::ofstream(Locations::packageFileLists() + "/at-spi2-core.list")
        << "/etc/xdg/autostart\n/etc/xdg/autostart/agent.desktop\n";
}

// On a maintenance screen of either skin, scanned over writeSystemEntries() (category 1 the system
// entries): the battery, keep-awake and DNS boxes are never ticked, and every other box shows the
// state of what its click ticks (not the package's entry), so each click moves it on: off, on, off.
// A screen with the left Select All (`selectAll`) has it cycle too; the other shows none.
template <class Root>
void expectNoPaneTickedAndEachBoxCycles(Root& root, const std::vector<CategoryInfo>& categories,
                                        const std::function<void()>& drain, bool selectAll = true) {
    const auto table = root.categoryTableView.lock();
    const auto boxOf = [&](int row) {
        return std::dynamic_pointer_cast<DetailCategoryCellView>(table->viewAt(0, row, true))->stateBtn.lock();
    };
    const auto panesUnticked = [&](const char* when) {
        for (std::size_t row = 0; row < categories.size(); ++row) {
            if (!isUtilityKind(categories[row].type)) continue;
            EXPECT_EQ(categories[row].state, 0) << when << " " << categories[row].title;
            EXPECT_EQ(boxOf(static_cast<int>(row))->state(), 0) << when << " " << categories[row].title;
        }
    };
    panesUnticked("after the scan");
    const auto every = root.leftCategoryBtn.lock();
    EXPECT_EQ(every->isHidden(), !selectAll);
    EXPECT_EQ(root.leftCategorySelectTextField.lock()->isHidden(), !selectAll);
    EXPECT_EQ(every->state(), platform::stateOff);
    for (const int expected : {platform::stateOn, platform::stateOff, platform::stateOn, platform::stateOff}) {
        if (!selectAll) break;
        every->performClick();
        drain();
        EXPECT_EQ(every->state(), expected);
        EXPECT_EQ(categories[1].state, expected == platform::stateOn ? 1 : 0);
        panesUnticked("after Select All");
    }
    for (const int expected : {1, 0}) {
        boxOf(1)->performClick();
        drain();
        EXPECT_EQ(categories[1].state, expected);
        if (selectAll) {
            EXPECT_EQ(every->state(), expected == 1 ? platform::stateOn : platform::stateOff);
        }
        EXPECT_EQ(boxOf(1)->state(), expected);
    }
    // A pane's box clicked stays as it is.
    for (std::size_t row = 2; row < categories.size(); ++row) boxOf(static_cast<int>(row))->performClick();
    drain();
    panesUnticked("after their clicks");
}

}  // namespace sweepora::maintenancetest
