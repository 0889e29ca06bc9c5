#pragma once
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "App/Service/Status/StatusSources.h"
#include "App/Service/Status/VolumeInfo.h"
#include "Platform/Dispatch/Clock.h"
#include "Platform/Dispatch/ManualClock.h"
#include "tests/Support/TempDir.h"

namespace sweepora::test {

// While it lives: a fixture /proc and /sys tree as the status engine's sources (one processor,
// 16 GiB of memory, one disk, a battery three quarters full and charging) and a manual clock for
// the timers. Both skins' status screens are tested on it.
class StatusMachine {
public:
    StatusMachine() {
        platform::Clock::setDefaultClock(clock);
        machine.write("proc/stat", "cpu  1000 0 500 8000 0 0 0 0 0 0\ncpu0 1000 0 500 8000 0 0 0 0 0 0\n");
        machine.write("proc/cpuinfo", "processor: 0\ncore id: 0\n");
        machine.write("proc/meminfo",
                      "MemTotal: 16777216 kB\nMemFree: 10485760 kB\nMemAvailable: 12582912 kB\n"
                      "Active: 4194304 kB\nInactive: 2097152 kB\nAnonPages: 4194304 kB\n");
        machine.write("proc/self/mountinfo", "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n");
        battery("type", "Battery");
        battery("status", "Charging");
        battery("charge_now", "3000000");
        battery("charge_full", "4000000");
        StatusSources::setRoots({machine / "proc", machine / "sys"});
        VolumeInfo::reset();
    }
    ~StatusMachine() {
        platform::Clock::setDefaultClock(nullptr);
        StatusSources::setRoots({});
        VolumeInfo::reset();
    }
    StatusMachine(const StatusMachine&) = delete;
    StatusMachine& operator=(const StatusMachine&) = delete;

    void battery(const std::string& file, const std::string& value) {
        machine.write("sys/class/power_supply/BAT0/" + file, value + "\n");
    }
    void noBattery() { std::filesystem::remove_all(machine / "sys/class/power_supply"); }
    void advance(double seconds) {
        clock->advance(std::chrono::duration_cast<platform::Clock::Duration>(std::chrono::duration<double>(seconds)));
    }

    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    testsupport::TempDir machine;
};

}  // namespace sweepora::test
