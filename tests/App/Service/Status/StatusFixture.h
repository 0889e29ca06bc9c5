#pragma once
#include <gtest/gtest.h>

#include <string>

#include "App/Service/Status/StatusSources.h"
#include "App/Service/Status/VolumeInfo.h"
#include "tests/Support/TempDir.h"

namespace sweepora::test {

// Fixture /proc and /sys trees as the status engine's sources, and every named place below the
// same temporary folder, while it lives.
class StatusFixture : public ::testing::Test {
protected:
    StatusFixture() {
        StatusSources::setRoots({dir.mkdir("proc"), dir.mkdir("sys")});
        setenv("SWEEPORA_ROOT", dir.mkdir("root").c_str(), 1);
        VolumeInfo::reset();
    }
    ~StatusFixture() override {
        StatusSources::setRoots({});
        unsetenv("SWEEPORA_ROOT");
        VolumeInfo::reset();
    }
    std::string proc(const std::string& file, const std::string& text) { return dir.write("proc/" + file, text); }
    std::string sys(const std::string& file, const std::string& text) { return dir.write("sys/" + file, text); }

    testsupport::TempDir dir;
};

}  // namespace sweepora::test
