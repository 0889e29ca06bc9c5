/*
 * Drives the battery reader against power supply files written into a temporary /sys tree, and
 * checks what it derives from them. Each test writes the files, opens a reader, then compares its
 * figures; rewriting a file between two calls shows that values are read at the call and not kept
 * from the opening. One test uses the System reader instead, to pin down how a failed reading is
 * logged.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "App/Service/Status/Battery.h"
#include "App/Service/Status/System.h"
#include "Platform/System/SystemLog.h"
#include "tests/App/Service/Status/StatusFixture.h"

namespace sweepora {
namespace {

class BatteryTest : public test::StatusFixture {
protected:
    void battery(const std::string& file, const std::string& value) { sys("class/power_supply/BAT0/" + file, value + "\n"); }
};

TEST_F(BatteryTest, NoBatteryIsNotFoundAndReadsNothing) {
    // A mains adapter is a power supply too, so the type decides here, not the presence of an
    // entry.
    sys("class/power_supply/AC/type", "Mains\n");
    Battery reader;
    platform::SystemLog::Capture log;
    testing::internal::CaptureStdout();
    EXPECT_EQ(reader.open(), Battery::kIOReturnNotFound);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(log.lines().empty()) << "a machine without a battery is no fault";
    EXPECT_FALSE(reader.isOpen());
    EXPECT_FALSE(reader.charge());
    EXPECT_FALSE(reader.currentCapacity());
    EXPECT_FALSE(reader.timeRemainingFormatted());
    EXPECT_FALSE(reader.isCharging());
}

// A reader that fails says so in the system log, naming what failed; nothing goes to standard output.
TEST_F(BatteryTest, AFailedReadingIsAnErrorLineOfTheLogThatSaysWhatFailed) {
    platform::SystemLog::Capture log;
    testing::internal::CaptureStdout();
    System system;
    // No stat file exists in the fixture's proc tree, so the counters cannot be read.
    EXPECT_FALSE(system.usageCPU());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("[System.cpp:"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("usageCPU() - the processor counters cannot be read"), std::string::npos);
}

TEST_F(BatteryTest, OpensOnceAndReadsAfreshFromChargeFigures) {
    battery("type", "Battery");
    battery("status", "Discharging");
    battery("charge_now", "57000");
    battery("charge_full", "100000");
    battery("charge_full_design", "110000");
    battery("cycle_count", "123");
    battery("temp", "301");
    Battery reader;
    ASSERT_EQ(reader.open(), Battery::kIOReturnSuccess);
    // A second open without a close is refused with its own code, and the reader goes on working.
    EXPECT_EQ(reader.open(), Battery::kIOReturnStillOpen);
    // 57000 * 100 / 100000 is exactly 57, whereas 0.57 * 100 in floating point falls just below 57
    // and would be cut to 56.
    EXPECT_EQ(reader.charge(), 57) << "computed in integers";
    // The files hold µAh and the reader gives mAh, so 57000 becomes 57 and the design figure
    // 110000 becomes 110.
    EXPECT_EQ(reader.currentCapacity(), 57);
    EXPECT_EQ(reader.designCapacity(), 110);
    EXPECT_EQ(reader.cycleCount(), 123);
    EXPECT_FALSE(reader.designCycleCount());
    // The file counts tenths of a degree, and each unit is rounded up after conversion: 30.1 °C
    // gives 31, 86.18 °F gives 87 and 303.25 K gives 304.
    EXPECT_EQ(reader.temperature(), 31);
    EXPECT_EQ(reader.temperature(Battery::TemperatureUnit::Fahrenheit), 87);
    EXPECT_EQ(reader.temperature(Battery::TemperatureUnit::Kelvin), 304);
    EXPECT_FALSE(reader.timeRemaining()) << "no rate, no time file: unknown";
    battery("current_now", "28500");  // µA: two hours of the 57000 µAh left
    EXPECT_EQ(reader.timeRemainingFormatted(), "2:00");
    // The kernel's own estimate wins over the computed one: 7500 seconds are 125 minutes, although
    // the current still says two hours.
    battery("time_to_empty_now", "7500");
    EXPECT_EQ(reader.timeRemainingFormatted(), "2:05");
    battery("status", "Full");
    EXPECT_FALSE(reader.timeRemaining());
    EXPECT_TRUE(reader.isCharged());
    EXPECT_TRUE(reader.isACPowered());
    battery("charge_now", "29000");
    battery("charge_full", "0");
    EXPECT_FALSE(reader.charge()) << "a zero maximum gives no value";
    EXPECT_EQ(reader.close(), Battery::kIOReturnSuccess);
    EXPECT_FALSE(reader.isOpen());
    EXPECT_EQ(reader.open(), Battery::kIOReturnSuccess);
}

TEST_F(BatteryTest, EnergyFiguresBecomeChargeOverTheDesignVoltage) {
    battery("type", "Battery");
    battery("status", "Charging");
    battery("energy_now", "23100000");   // µWh
    battery("energy_full", "46200000");
    battery("voltage_min_design", "11550000");  // µV
    battery("power_now", "11550000");   // µW: two hours to full
    Battery reader;
    ASSERT_EQ(reader.open(), Battery::kIOReturnSuccess);
    // Energy divided by voltage gives charge: 23.1 Wh / 11.55 V is 2 Ah, and 46.2 Wh gives 4 Ah.
    EXPECT_EQ(reader.currentCapacity(), 2000);
    EXPECT_EQ(reader.maxCapactiy(), 4000);
    EXPECT_EQ(reader.charge(), 50);
    EXPECT_TRUE(reader.isCharging());
    // While charging, the time covers the missing energy: 46.2 - 23.1 = 23.1 Wh at 11.55 W.
    EXPECT_EQ(reader.timeRemaining(), 120);
}

TEST_F(BatteryTest, ChargeAndTimeFormats) {
    // 86.42 % is cut down to 86.
    EXPECT_EQ(Battery::chargePercent(4321, 5000), 86);
    EXPECT_EQ(Battery::chargePercent(5000, 5000), 100);
    EXPECT_EQ(Battery::chargePercent(29, 100), 29);
    EXPECT_FALSE(Battery::chargePercent(10, 0));
    EXPECT_EQ(Battery::formatMinutes(59), "0:59");
    EXPECT_EQ(Battery::formatMinutes(60), "1:00");
    EXPECT_EQ(Battery::formatMinutes(65535), "1092:15");
}

TEST_F(BatteryTest, ABatteryThatGoesAwayReadsNothing) {
    battery("type", "Battery");
    // Without charge or energy figures, the percentage comes from the capacity file.
    battery("capacity", "80");
    Battery reader;
    ASSERT_EQ(reader.open(), Battery::kIOReturnSuccess);
    EXPECT_EQ(reader.charge(), 80);
    // The reader is still open here, so an open reader alone does not promise a value.
    std::filesystem::remove_all(dir / "sys/class/power_supply/BAT0");
    EXPECT_FALSE(reader.charge());
}

}  // namespace
}  // namespace sweepora
