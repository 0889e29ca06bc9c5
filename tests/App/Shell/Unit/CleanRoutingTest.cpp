/*
 * Checks the static lookups that route a feature title and a scan state to a tab of the clean
 * pages, together with the conversion of states from and to their text. No window or fixture is
 * needed, because the functions under test are static.
 */
#include <gtest/gtest.h>

#include "App/Shell/Base/CleanSuperViewController.h"

namespace sweepora {
namespace {

using Status = CleanSuperViewController::statusEnum;

TEST(CleanRoutingTest, TheTabOfEveryScanAndResultPage) {
    // A title alone does not pick the tab: "Large & Old Files" gives 4 in the scan state and 6 in
    // the detail state. A pair without a page gives nullopt, as does a title spelled differently,
    // here "and" for "&".
    const std::vector<std::tuple<std::string, Status, std::optional<int>>> cases{
        {"System Junk", Status::scan, 0},     {"iTunes Junk", Status::scan, 0},
        {"iPhoto Junk", Status::scan, 4},     {"Large & Old Files", Status::scan, 4},
        {"Trash Bins", Status::detail, 1},    {"Email Junk", Status::detail, 1},
        {"Duplicate Finder", Status::detail, 5}, {"Large & Old Files", Status::detail, 6},
        {"Similar Photo", Status::detail, 7}, {"System Junk", Status::scanning, std::nullopt},
        {"Large and Old Files", Status::scan, std::nullopt},
    };
    for (const auto& [title, state, tab] : cases) EXPECT_EQ(CleanSuperViewController::tabIndex(title, state), tab) << title;
    EXPECT_EQ(CleanSuperViewController::ViewDictionary().size(), 16u);
    // The text must match exactly: the doubled n belongs to the key, and the usual spelling finds
    // no state.
    EXPECT_EQ(CleanSuperViewController::status("Cleanning"), Status::cleanning);
    EXPECT_EQ(CleanSuperViewController::status("Cleaning"), std::nullopt);
    EXPECT_EQ(CleanSuperViewController::rawValue(Status::scanDone), "ScanDone");
}

}  // namespace
}  // namespace sweepora
