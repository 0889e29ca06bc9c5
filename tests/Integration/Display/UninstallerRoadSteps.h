#pragma once
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/Integration/Display/driver/Person.h"

namespace roadtest {

// With the leftover folder ".config/Notes" opened: one file of it ticked and cleaned goes alone, the
// folder staying with what was not ticked.
inline void cleanOneFileOfTheOpenedLeftover(Person& person, Road& road, const std::string& home) {
    person.tickBeside("window.json", "1");
    road.step("leftover-file-ticked");
    person.cleanAndConfirm();
    road.step("leftover-file-cleaned");
    EXPECT_FALSE(std::filesystem::exists(home + ".config/Notes/window.json"));
    EXPECT_TRUE(std::filesystem::exists(home + ".config/Notes/settings.json")) << "the folder stays with what was not ticked";
}

}  // namespace roadtest
