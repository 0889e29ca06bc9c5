/*
 * Feeds fixed /proc and /sys texts to System and SystemStatusService and compares the machine
 * figures and chart rows they give. Processor usage needs a System object, because it is the
 * difference between two readings and the object holds the earlier one; the other figures come
 * from static calls that read the fixture's files. The service turns such figures into named rows
 * in percent, whose order the tests rely on when they index them. Missing sources must lead to
 * empty results or marker values, in some cases with one log line.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "App/Service/Status/System.h"
#include "App/Service/Status/SystemStatusService.h"
#include "Platform/System/SystemLog.h"
#include "tests/App/Service/Status/StatusFixture.h"

namespace sweepora {
namespace {

class MachineStatisticsTest : public test::StatusFixture {
protected:
    // user nice system idle iowait irq softirq steal
    void ticks(const std::string& counters) { proc("stat", "cpu  " + counters + " 0 0\ncpu0 " + counters + "\n"); }
};

TEST_F(MachineStatisticsTest, CpuSharesCoverTheIntervalBetweenTwoReadingsOfAValue) {
    System system;
    ticks("1000 0 500 8000 500 0 0 0");
    EXPECT_FALSE(system.usageCPU()) << "a first reading would measure since boot";
    // Interrupt time counts as system (20 + 5 + 5) and waiting for a disk counts as idle (80 +
    // 20), which gives 200 ticks in all.
    ticks("1060 10 520 8080 520 5 5 0");  // 60 user, 10 nice, 30 system, 100 idle
    const auto usage = system.usageCPU();
    ASSERT_TRUE(usage);
    // The total is a number of ticks, while the four shares are percentages of it: 60 of 200 is
    // 30.
    EXPECT_DOUBLE_EQ(usage->total, 200);
    EXPECT_DOUBLE_EQ(usage->user, 30);
    EXPECT_DOUBLE_EQ(usage->system, 15);
    EXPECT_DOUBLE_EQ(usage->idle, 50);
    EXPECT_DOUBLE_EQ(usage->nice, 5);
    // An unchanged reading leaves a total of zero, which no share can be divided by.
    ticks("1060 10 520 8080 520 5 5 0");
    EXPECT_FALSE(system.usageCPU()) << "no tick passed";
    // User falls from 1060 to 1000. The difference would be negative, so no value is given, but
    // the reading is still stored.
    ticks("1000 10 520 9000 520 5 5 0");
    EXPECT_FALSE(system.usageCPU()) << "a counter went backwards";
    // Measured from the backwards reading: 10 user and 90 idle ticks make 10 %.
    ticks("1010 10 520 9090 520 5 5 0");
    const auto after = system.usageCPU();
    ASSERT_TRUE(after) << "the backwards reading is the base of the next";
    EXPECT_DOUBLE_EQ(after->user, 10);

    // The service takes a reading of its own from the same object, so it needs new ticks after the
    // last usageCPU() call.
    const auto rows = SystemStatusService::getCPUInfo(system);
    EXPECT_TRUE(rows.empty());  // nothing moved since the last reading
    // 10 user, 10 system and 80 idle ticks pass, 100 in all, so each count is also its percentage.
    ticks("1020 10 530 9170 520 5 5 0");
    const auto named = SystemStatusService::getCPUInfo(system);
    ASSERT_EQ(named.size(), 4u);
    EXPECT_EQ(named[0], (StatusRow{"System", 10}));
    EXPECT_EQ(named[1], (StatusRow{"User", 10}));
    EXPECT_EQ(named[2], (StatusRow{"Idle", 80}));
    EXPECT_EQ(named[3].name, "Nice");
}

// The figures agree with free(1): on this machine's meminfo, `free -b` (procps-ng 4.0, with the file
// bound over /proc/meminfo) printed total 25270341632, used 3009064960, free 396591104 and available
// 22261276672. Used is Wired + Active + Compressed; Free is its free; Inactive is the rest, the memory
// given back on demand; the five make the whole memory.
TEST_F(MachineStatisticsTest, MemoryFiguresAgreeWithFree) {
    proc("meminfo",
         "MemTotal:       24678068 kB\nMemFree:          387296 kB\nMemAvailable:   21739528 kB\n"
         "Buffers:          381328 kB\nCached:         20523284 kB\nActive:         15159332 kB\n"
         "Inactive:        7852324 kB\nActive(anon):    2031740 kB\nActive(file):   13127592 kB\n"
         "Unevictable:       49152 kB\nZswap:            262144 kB\nAnonPages:       2132400 kB\n"
         "Shmem:             13908 kB\nSlab:            1213580 kB\nSReclaimable:     862464 kB\n"
         "SUnreclaim:       351116 kB\nKernelStack:       18944 kB\nPageTables:       31560 kB\n");
    // Used is total minus available: 25270341632 - 22261276672 = 3009064960.
    constexpr double total = 25270341632, used = 3009064960, free = 396591104, available = 22261276672;
    constexpr double gigabyte = 1024.0 * 1024 * 1024;
    EXPECT_DOUBLE_EQ(System::physicalMemory() * gigabyte, total);
    EXPECT_DOUBLE_EQ(System::physicalMemory(System::Unit::Megabyte), total / 1024 / 1024);
    const auto usage = System::memoryUsage();
    EXPECT_NEAR(usage.free * gigabyte, free, 1);
    EXPECT_NEAR((usage.wired + usage.active + usage.compressed) * gigabyte, used, 1);
    EXPECT_NEAR(usage.available * gigabyte, available, 1);
    EXPECT_NEAR(usage.inactive * gigabyte, available - free, 1);
    // Active is taken from AnonPages. The much larger Active line also counts cached file pages,
    // which would show reclaimable memory as used.
    EXPECT_NEAR(usage.active * gigabyte, 2132400.0 * 1024, 1);  // the processes' own pages
    EXPECT_NEAR(usage.compressed * gigabyte, 262144.0 * 1024, 1);

    const auto rows = SystemStatusService::getMemoryInfo();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[4].name, "Free");
    // The rows pass on shares rounded to hundredths, hence the tolerances here and below.
    EXPECT_NEAR(rows[4].size, free / total * 100, 0.01);  // 1.57 %, as free shows it
    // Rows 0, 1 and 3 are the used ones; row 2 is Inactive, which belongs to the available memory.
    EXPECT_NEAR(rows[0].size + rows[1].size + rows[3].size, used / total * 100, 0.02);
}

TEST_F(MachineStatisticsTest, MemoryRowsAreSharesOfThePhysicalMemory) {
    struct Case {
        double wired, active, inactive, compressed, free, physical, freeRow;
    };
    // Free is normally what the four others leave: 16 - 12 = 4, or 25 %. With 18 of 16 in use the
    // remainder would be negative, so the given free figure is shown instead, 1 / 16 = 6.25 %.
    for (const Case& c : {Case{4, 4, 2, 2, 1, 16, 25},   // the remainder, not the free figure
                          Case{8, 4, 2, 2, 1, 16, 0},    // used figures fill the memory
                          Case{10, 4, 2, 2, 1, 16, 6.25}}) {  // more than the memory: the free figure
        const auto rows = SystemStatusService::memoryRows(c.wired, c.active, c.inactive, c.compressed, c.free, c.physical);
        ASSERT_EQ(rows.size(), 5u);
        EXPECT_EQ(rows[0], (StatusRow{"Wired", c.wired / 16 * 100}));
        EXPECT_EQ(rows[2].name, "Inactive");
        EXPECT_EQ(rows[4], (StatusRow{"Free", c.freeRow}));
    }
    // A physical size of zero would be the divisor of each share, so no rows are made.
    EXPECT_TRUE(SystemStatusService::memoryRows(1, 1, 1, 1, 1, 0).empty()) << "no physical memory read";
    EXPECT_TRUE(SystemStatusService::getMemoryInfo().empty()) << "no meminfo";
}

// The shares of one chart add up to exactly 100.00: each is rounded to hundredths one way and the
// largest takes the rest, also when the counters cover more than the whole.
TEST_F(MachineStatisticsTest, TheSharesOfOneChartAddUpToOneHundred) {
    struct Case {
        std::vector<double> in, out;
    };
    // Three thirds round to 33.33 each, 99.99 together, and the first of the equal largest rows
    // takes the missing 0.01. When the sum is 101.04, the shares are scaled first: 25 / 101.04
    // gives 24.74, and the largest becomes 100 - 24.74 - 12.37 - 1.03 = 61.86. All zeros stay
    // zero, since there is no whole to scale to.
    for (const Case& c : {Case{{100.0 / 3, 100.0 / 3, 100.0 / 3}, {33.34, 33.33, 33.33}},
                          Case{{12.345, 50.005, 37.65}, {12.35, 50.0, 37.65}},
                          Case{{62.5, 25, 12.5, 1.04}, {61.86, 24.74, 12.37, 1.03}},  // 101.04 read
                          Case{{0, 0}, {0, 0}}}) {
        std::vector<StatusRow> rows;
        for (double share : c.in) rows.push_back({"row", share});
        const auto shown = SystemStatusService::sharesOfOneHundred(rows);
        ASSERT_EQ(shown.size(), c.out.size());
        // Summed as whole hundredths, because adding the doubles could miss 100 by a rounding
        // error.
        long hundredths = 0;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_DOUBLE_EQ(shown[i].size, c.out[i]) << i;
            hundredths += std::lround(shown[i].size * 100);
        }
        EXPECT_EQ(hundredths, c.in[0] > 0 ? 10000 : 0);
    }
    // Used figures beyond the memory still give a chart of 100.
    proc("meminfo", "MemTotal: 16777216 kB\nMemFree: 1048576 kB\nActive: 13631488 kB\nInactive: 4194304 kB\n");
    // The file lists 13 GiB active, 4 GiB inactive and 1 GiB free against a total of 16 GiB.
    long hundredths = 0;
    for (const auto& row : SystemStatusService::getMemoryInfo()) hundredths += std::lround(row.size * 100);
    EXPECT_EQ(hundredths, 10000);
}

TEST_F(MachineStatisticsTest, CoresLoadUptimeModelAndNames) {
    // The first line sums up all processors and must not be counted; only the numbered ones make
    // the 4.
    proc("stat", "cpu 1 1 1 1\ncpu0 1 1 1 1\ncpu1 1 1 1 1\ncpu2 1 1 1 1\ncpu3 1 1 1 1\n");
    // Four processors share the core ids 0 and 1, so two physical cores are expected.
    proc("cpuinfo", "processor: 0\ncore id: 0\nprocessor: 1\ncore id: 1\nprocessor: 2\ncore id: 0\nprocessor: 3\ncore id: 1\n");
    proc("loadavg", "1.50 0.25 0.00 1/200 77\n");
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit, and the fraction is dropped.
    proc("uptime", "90061.7 1.0\n");
    EXPECT_EQ(System::logicalCores(), 4);
    EXPECT_EQ(System::physicalCores(), 2);
    EXPECT_EQ(System::loadAverage(), (std::vector<double>{1.5, 0.25, 0.0}));
    const auto up = System::uptime();
    EXPECT_EQ((std::vector<std::int64_t>{up.days, up.hrs, up.mins, up.secs}), (std::vector<std::int64_t>{1, 1, 1, 1}));
    EXPECT_EQ(System::uptimeOf(59).secs, 59);
    // The thread count is the number after the slash in loadavg's "1/200".
    EXPECT_EQ(System::processCounts().threadCount, 200);
    // Must come before the product name is written, as the next reading already prefers that file.
    EXPECT_EQ(System::model(), System::platform()) << "no DMI name: the architecture";
    sys("devices/virtual/dmi/id/product_name", "Workstation 7\n");
    EXPECT_EQ(System::model(), "Workstation 7");
    EXPECT_EQ(SystemStatusService::getModelData().first, "Workstation 7");
    EXPECT_EQ(System::unitFromBytes(1024), System::Unit::Kilobyte);
    // Only an exact unit size maps to a unit; nothing is rounded to the nearest one.
    EXPECT_FALSE(System::unitFromBytes(1000));
    EXPECT_EQ(System::thermalLevelFrom("Not Published"), System::ThermalLevel::NotPublished);
    // The names must match exactly, including the space and the capital letter.
    EXPECT_FALSE(System::thermalLevelFrom("NotPublished"));
    EXPECT_FALSE(System::thermalLevelFrom("normal"));
}

TEST_F(MachineStatisticsTest, MachFactorIsWhatTheProcessorsCanStillTake) {
    proc("stat", "cpu 1 1 1 1\ncpu0 1 1 1 1\ncpu1 1 1 1 1\ncpu2 1 1 1 1\ncpu3 1 1 1 1\n");
    proc("loadavg", "1.50 4.00 7.00 1/200 77\n");
    // Below the processor count the factor is what is left, 4 - 1.5 = 2.5. From the count upwards
    // it is processors / (load + 1), so a load of exactly 4 gives 4 / 5 and not 0.
    EXPECT_EQ(System::machFactor(), (std::vector<double>{2.5, 4.0 / 5, 4.0 / 8}));
    // An empty file has no loads to work from: three zeros come back, and the failure is logged
    // once.
    proc("loadavg", "");
    platform::SystemLog::Capture log;
    EXPECT_EQ(System::machFactor(), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(MachineStatisticsTest, CPUPowerLimitReadsFrequencyCapsOnlineProcessorsAndTheGroupsShare) {
    struct Case {
        const char* online;
        std::vector<std::pair<const char*, const char*>> frequencies;  // scaling_max_freq, cpuinfo_max_freq
        const char* group;
        const char* cpuMax;
        double speed;
        std::int64_t count;
        double scheduler;
    };
    // -1 stands for a figure that cannot be read. Speeds of 100 % and 50 % average to 75. A quota
    // of 150000 per 100000 is 1.5 processors, which is 50 % of the three online in "0,2-3". "max"
    // and a group without a cpu.max file both mean no limit, so 100. Without the online list all
    // three figures are -1, even though frequencies and a group are there.
    const Case cases[] = {
        {"0-3\n", {{"3000000", "3000000"}, {"1500000", "3000000"}}, "0::/app.slice\n", "max 100000\n", 75, 4, 100},
        {"0,2-3\n", {}, "0::/app.slice\n", "150000 100000\n", -1, 3, 50},
        {"0-1\n", {{"2000000", "2000000"}}, "0::/\n", nullptr, 100, 2, 100},
        {"0-1\n", {{"2000000", "2000000"}}, nullptr, nullptr, 100, 2, -1},
        {nullptr, {{"2000000", "2000000"}}, "0::/\n", nullptr, -1, -1, -1},
    };
    for (const auto& c : cases) {
        // A fresh tree for each case, since files left by the case before would answer for sources
        // that this one leaves out.
        testsupport::TempDir tree;
        StatusSources::setRoots({tree.mkdir("proc"), tree.mkdir("sys")});
        if (c.online) tree.write("sys/devices/system/cpu/online", c.online);
        for (std::size_t i = 0; i < c.frequencies.size(); ++i) {
            const std::string cpu = "sys/devices/system/cpu/cpu" + std::to_string(i) + "/cpufreq/";
            tree.write(cpu + "scaling_max_freq", c.frequencies[i].first);
            tree.write(cpu + "cpuinfo_max_freq", c.frequencies[i].second);
        }
        if (c.group) tree.write("proc/self/cgroup", c.group);
        // The limit lies below the path that the cgroup file names, so the reader has to combine
        // the two.
        if (c.cpuMax) tree.write("sys/fs/cgroup/app.slice/cpu.max", c.cpuMax);
        platform::SystemLog::Capture log;
        const auto limit = System::CPUPowerLimit();
        const std::string label = c.online ? c.online : "none";
        EXPECT_DOUBLE_EQ(limit.processorSpeed, c.speed) << label;
        EXPECT_EQ(limit.processorCount, c.count) << label;
        EXPECT_DOUBLE_EQ(limit.schedulerTime, c.scheduler) << label;
        EXPECT_EQ(log.lines().size(), c.online ? 0u : 1u) << "an error line only when nothing is online";
    }
}

}  // namespace
}  // namespace sweepora
