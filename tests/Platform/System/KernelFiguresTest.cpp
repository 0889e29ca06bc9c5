/*
 * Writes small imitations of the kernel's proc and sys files into a temporary folder, hands that
 * folder to the readers as their root, and compares what they parse with known figures. Because
 * the root is an argument, most expectations hold on any machine. Two tests also touch the real
 * system: one looks for its own process in /proc, and the volume test measures the space of real
 * folders named in an invented mount table. Missing or damaged input is expected to give an empty
 * result rather than a partial one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "Platform/System/KernelFigures.h"
#include "Platform/System/PowerSupply.h"
#include "Platform/System/ProcessTable.h"
#include "Platform/System/Volumes.h"
#include "tests/Support/TempDir.h"

namespace platform {
namespace {

using testsupport::TempDir;

TEST(KernelFiguresTest, ReadsProcessorsLoadMemoryAndUptime) {
    TempDir proc;
    // The total line gives user 100, idle 800 and, as its eighth figure, steal 1; nice (5) is not
    // added to user. The logical count must come from cpu0 and cpu1 here, since cpuinfo below
    // lists three processors and the expected count is 2.
    proc.write("stat",
               "cpu  100 5 40 800 20 3 2 1 0 0\ncpu0 50 2 20 400 10 1 1 0 0 0\ncpu1 50 3 20 400 10 2 1 1 0 0\n"
               "intr 12345\nctxt 999\n");
    // Cores are told apart by physical id and core id together: (0,0), (0,0) and (0,1) make two.
    proc.write("cpuinfo",
               "processor\t: 0\nphysical id\t: 0\ncore id\t\t: 0\n\nprocessor\t: 1\nphysical id\t: 0\ncore id\t\t: 0\n\n"
               "processor\t: 2\nphysical id\t: 0\ncore id\t\t: 1\n");
    proc.write("loadavg", "0.52 0.58 0.59 2/873 12345\n");
    proc.write("meminfo", "MemTotal:       16384000 kB\nMemAvailable:    8192000 kB\nHugePages_Total:       0\n");
    proc.write("uptime", "93784.25 180000.00\n");

    const auto cpu = KernelFigures::cpuTimes(proc.path());
    ASSERT_TRUE(cpu);
    EXPECT_EQ(cpu->user, 100u);
    EXPECT_EQ(cpu->idle, 800u);
    EXPECT_EQ(cpu->steal, 1u);
    EXPECT_EQ(KernelFigures::logicalCpus(proc.path()), 2);
    EXPECT_EQ(KernelFigures::physicalCores(proc.path()), 2);  // three processors on two cores
    const auto load = KernelFigures::loadAverage(proc.path());
    ASSERT_TRUE(load);
    EXPECT_DOUBLE_EQ(load->five, 0.58);
    EXPECT_EQ(load->total, 873);
    const auto memory = KernelFigures::memInfo(proc.path());
    // Values marked kB are returned in bytes, here 16777216000, which does not fit in 32 bits,
    // hence the ull.
    EXPECT_EQ(memory.at("MemTotal"), 16384000ull * 1024);
    EXPECT_EQ(memory.at("HugePages_Total"), 0u);  // a count, not kB
    EXPECT_DOUBLE_EQ(*KernelFigures::uptimeSeconds(proc.path()), 93784.25);
}

TEST(KernelFiguresTest, MissingOrDamagedFilesGiveNothing) {
    TempDir proc;
    // Nothing has been written yet, so these calls meet missing files. Each reader has its own
    // empty answer: no value, an empty map, 0 or an empty string.
    EXPECT_FALSE(KernelFigures::cpuTimes(proc.path()));
    EXPECT_FALSE(KernelFigures::loadAverage(proc.path()));
    EXPECT_TRUE(KernelFigures::memInfo(proc.path()).empty());
    EXPECT_EQ(KernelFigures::logicalCpus(proc.path()), 0);
    proc.write("stat", "intr 1 2 3\n");
    EXPECT_FALSE(KernelFigures::cpuTimes(proc.path()));
    // Two averages without the third and the task counts reject the whole line, not just the
    // absent part.
    proc.write("loadavg", "0.5 0.5\n");
    EXPECT_FALSE(KernelFigures::loadAverage(proc.path()));
    EXPECT_EQ(KernelFigures::productName(proc.path()), "");
}

TEST(KernelFiguresTest, ProductNameLosesTrailingBlanks) {
    TempDir sys;
    sys.write("devices/virtual/dmi/id/product_name", "Workstation 15  \n");
    EXPECT_EQ(KernelFigures::productName(sys.path()), "Workstation 15");
}

// The tree grows step by step and each search sees everything written before it, so the order of
// the writes matters.
TEST(PowerSupplyTest, FindsTheMachinesBatteryNotADevicesOrAbsentOne) {
    TempDir sys;
    EXPECT_EQ(PowerSupply::findBattery(sys.path()), "");
    sys.write("class/power_supply/AC/type", "Mains\n");
    sys.write("class/power_supply/AC/online", "1\n");
    sys.write("class/power_supply/hidpp_battery_0/type", "Battery\n");
    sys.write("class/power_supply/hidpp_battery_0/scope", "Device\n");
    EXPECT_EQ(PowerSupply::findBattery(sys.path()), "");
    sys.write("class/power_supply/BAT0/type", "Battery\n");
    sys.write("class/power_supply/BAT0/present", "0\n");
    EXPECT_EQ(PowerSupply::findBattery(sys.path()), "");
    // BAT1 has no present file, which must not count as absent; only BAT0's explicit 0 does.
    sys.write("class/power_supply/BAT1/type", "Battery\n");
    const auto found = PowerSupply::findBattery(sys.path());
    EXPECT_EQ(found, sys / "class/power_supply/BAT1");

    sys.write("class/power_supply/BAT1/status", "Discharging\n");
    sys.write("class/power_supply/BAT1/energy_now", "41000000\n");
    sys.write("class/power_supply/BAT1/cycle_count", "312\n");
    const auto reading = PowerSupply::read(found, sys.path());
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->status, "Discharging");
    EXPECT_EQ(reading->energyNow, 41000000);
    EXPECT_EQ(reading->cycleCount, 312);
    EXPECT_FALSE(reading->chargeNow);
    // External power follows the online flag of AC, not the battery's status, which says
    // Discharging here.
    EXPECT_TRUE(reading->externalPower);
    EXPECT_FALSE(PowerSupply::read(sys / "class/power_supply/BAT9", sys.path()));
}

TEST(ProcessTableTest, ReadsEachProcessAndSkipsWhatCannotBeRead) {
    TempDir proc;
    // A name with blanks and a parenthesis, as a process may choose.
    proc.write("42/stat", "42 (my (odd) name) S 1 42 42 0 -1 4194304 100 0 0 0 250 50 0 0 20 0 1 0 500 "
                          "1000000 300 18446744073709551615 0 0 0 0\n");
    proc.write("42/status", "Name:\tmy (odd) name\nUid:\t1000\t1000\t1000\t1000\n");
    // The explicit length of 20 keeps the NUL bytes, at which a plain literal would be cut. The
    // NUL between arguments is read back as a blank and the last one is dropped.
    proc.write("42/cmdline", std::string("/usr/bin/odd\0--flag\0", 20));
    proc.write("7/stat", "7 (kworker/0:1) I 2 0 0 0 -1 69238880 0 0 0 0 3 4 0 0 20 0 1 0 9 0 0 0\n");
    proc.write("99/status", "Name:\tgone\n");  // ended before its stat was read
    proc.mkdir("self");
    const auto processes = ProcessTable::list(proc.path());
    ASSERT_EQ(processes.size(), 2u);
    // The order is by number: as text, 42 would come before 7. Process 7 has neither status nor
    // cmdline and is still listed, with 3 + 4 ticks.
    EXPECT_EQ(processes[0].pid, 7);
    EXPECT_EQ(processes[0].commandLine, "");
    EXPECT_EQ(processes[0].cpuTicks, 7u);
    EXPECT_EQ(processes[1].name, "my (odd) name");
    EXPECT_EQ(processes[1].state, 'S');
    EXPECT_EQ(processes[1].ppid, 1);
    EXPECT_EQ(processes[1].uid, 1000);
    EXPECT_EQ(processes[1].commandLine, "/usr/bin/odd --flag");
    EXPECT_EQ(processes[1].cpuTicks, 300u);
    // The stat line gives resident memory as 300 pages, so the byte count must be a multiple of
    // 300 whatever the page size is.
    EXPECT_EQ(processes[1].residentBytes % 300, 0u);
    EXPECT_GT(processes[1].residentBytes, 0u);
    // The count takes in 99, which the listing leaves out for want of a stat file; self is in
    // neither.
    EXPECT_EQ(ProcessTable::count(proc.path()), 3u);
}

TEST(ProcessTableTest, ReadsThisProcess) {
    // One listing of /proc races the processes that parallel tests start and end, so a few
    // listings are allowed to find this one whole.
    std::vector<ProcessEntry> processes;
    auto self = processes.end();
    // The end check comes first because self may point at no entry. Each new listing invalidates
    // the iterator, so the loop finds it again right after the assignment.
    const auto whole = [&] { return self != processes.end() && self->residentBytes > 0 && self->elfMachine != -1; };
    for (int attempt = 0; attempt < 20 && !whole(); ++attempt) {
        processes = ProcessTable::list("/proc");
        self = std::find_if(processes.begin(), processes.end(), [](const ProcessEntry& p) { return p.pid == getpid(); });
    }
    ASSERT_NE(self, processes.end());
    EXPECT_GT(self->residentBytes, 0u);
    EXPECT_NE(self->elfMachine, -1);
}

TEST(VolumesStorageTest, KeepsVolumesThatHoldFilesWithTheirSpace) {
    TempDir dir;
    const std::string data = dir.mkdir("data"), media = dir.mkdir("media/usb");
    // Kept are the root, the ext4 data folder and the nfs4 share; proc, cgroup2, the tmpfs on
    // /run, the squashfs image and the EFI partition are dropped.
    dir.write("mountinfo",
              "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
              "2 1 0:5 / /proc rw - proc proc rw\n"
              "3 1 0:6 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n"
              "4 1 0:7 / /run rw - tmpfs tmpfs rw\n"
              "5 1 7:3 / /snap/core/1 ro - squashfs /dev/loop3 ro\n"
              "6 1 8:2 / /boot/efi rw - vfat /dev/sda2 rw\n"
              "7 1 8:3 / " + data + " rw - ext4 /dev/sda3 rw\n"
              "8 1 0:9 / " + media + " rw - tmpfs tmpfs rw\n"
              "9 1 0:10 / /srv/share rw - nfs4 server:/share rw\n");
    const auto volumes = Volumes::storage(dir / "mountinfo", dir / "sys");
    std::vector<std::string> points;
    for (const auto& v : volumes) points.push_back(v.mountPoint);
    // A tmpfs counts only where removable media are mounted; the fixture's own folder is not one.
    EXPECT_EQ(points, (std::vector<std::string>{"/", data, "/srv/share"}));
    // Index 1 is the data folder, which really exists, so its figures depend on the disk and only
    // their bounds can be checked.
    EXPECT_GT(volumes[1].capacity, 0);
    EXPECT_LE(volumes[1].available, volumes[1].capacity);
    EXPECT_TRUE(Volumes::space(data));
    EXPECT_FALSE(Volumes::space(dir / "nowhere"));
}

}  // namespace
}  // namespace platform
