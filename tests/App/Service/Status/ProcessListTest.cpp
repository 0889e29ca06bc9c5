#include <gtest/gtest.h>

#include "App/Service/Status/ProcessAPI.h"
#include "Platform/System/ProcessTable.h"
#include "tests/App/Service/Status/StatusFixture.h"

namespace sweepora {
namespace {

class ProcessListTest : public test::StatusFixture {
protected:
    void process(int pid, const std::string& name, unsigned utime, unsigned stime) {
        proc(std::to_string(pid) + "/stat", std::to_string(pid) + " (" + name + ") R 1 1 1 0 -1 0 0 0 0 0 " +
                                                std::to_string(utime) + " " + std::to_string(stime) +
                                                " 0 0 20 0 1 0 10 1000 25 0\n");
        proc(std::to_string(pid) + "/status", "Uid:\t0\t0\t0\t0\n");
    }
};

TEST_F(ProcessListTest, CpuSharesCoverTheIntervalBetweenTwoListings) {
    const double tick = 1.0 / static_cast<double>(platform::ProcessTable::ticksPerSecond());
    ProcessAPI api;
    proc("uptime", "100.0 0\n");
    process(10, "busy", 0, 0);
    process(20, "idle", 5, 5);
    auto first = api.list();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_FALSE(first[0].cpuShare) << "no interval yet";
    EXPECT_EQ(first[0].command, "busy");
    EXPECT_EQ(first[0].status, 'R');
    EXPECT_EQ(first[1].residentBytes % 25, 0u);

    proc("uptime", "102.0 0\n");
    const unsigned oneSecondOfTicks = static_cast<unsigned>(platform::ProcessTable::ticksPerSecond());
    process(10, "busy", oneSecondOfTicks, 0);  // one second of processor time in two seconds
    process(20, "idle", 5, 5);
    process(30, "new", 50, 0);
    auto second = api.list();
    ASSERT_EQ(second.size(), 3u);
    EXPECT_NEAR(*second[0].cpuShare, 50, tick * 100);
    EXPECT_EQ(second[1].cpuShare, 0);
    EXPECT_FALSE(second[2].cpuShare) << "a process first seen has no share yet";

    proc("uptime", "104.0 0\n");
    process(10, "reused", 1, 0);  // the pid now belongs to a new process with fewer ticks
    EXPECT_FALSE(api.list()[0].cpuShare);

    EXPECT_FALSE(api.list()[0].cpuShare) << "no time passed";
}

TEST_F(ProcessListTest, CpuTypesOfTheExecutables) {
    EXPECT_EQ(CPU_TYPE_X86_64, 16777223);
    EXPECT_EQ(CPU_TYPE_I386, CPU_TYPE_X86);
    EXPECT_EQ(ProcessAPI::archOfElfMachine(62), CPU_TYPE_X86_64);
    EXPECT_EQ(ProcessAPI::archOfElfMachine(183), CPU_TYPE_ARM64);
    EXPECT_EQ(ProcessAPI::archOfElfMachine(-1), CPU_TYPE_ANY);
}

}  // namespace
}  // namespace sweepora
