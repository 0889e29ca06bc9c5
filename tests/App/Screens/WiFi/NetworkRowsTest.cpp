#include <gtest/gtest.h>

#include "App/Screens/WiFi/Flow/NetworkRows.h"
#include "tests/App/Screens/WiFi/FakeReadings.h"

namespace sweepora {
namespace {

TEST(NetworkRows, ClassesTheSignalByStrictBounds) {
    const std::pair<std::string, std::string> cases[] = {
        {"-52", "-52 (Good)"},
        {"-79", "-79 (Good)"},
        {"-80", "-80 (Not Good)"},
        {"-149", "-149 (Not Good)"},
        {"-150", "-150 (Bad)"},
        {"-200", "-200 (Bad)"},
        {"", "Unkown"},
        {"-70 dBm", "Unkown"},
        {"weak", "Unkown"},
        {"-7.5", "Unkown"},
    };
    for (const auto& [reading, shown] : cases) EXPECT_EQ(NetworkRows::signalText(reading), shown) << reading;
}

TEST(NetworkRows, EachRowShowsItsReadingOrUnknown) {
    wifitest::FakeReadings readings;
    for (const auto& key : NetworkRows::keys())
        EXPECT_EQ(NetworkRows::value(key, readings).text, key == "Connecting Device" ? "0" : "Unkown") << key;
    EXPECT_EQ(NetworkRows::value("Channel", readings).text, "Unkown");

    readings.ip = "192.168.1.5";
    readings.dBm = "-67";
    readings.mask = "255.255.255.0";
    readings.router = " 192.168.1.1";
    readings.hardware = "02:00:00:00:00:01";
    readings.segment = {{"192.168.1.1", "192.168.1.9"}, {"The sweep took too long"}};
    const std::map<std::string, std::string> shown{{"IP", "192.168.1.5"},
                                                   {"Signal", "-67 (Good)"},
                                                   {"Subnet Mask", "255.255.255.0"},
                                                   {"Gateway", " 192.168.1.1"},
                                                   {"Mac Address", "02:00:00:00:00:01"},
                                                   {"Connecting Device", "2"}};
    for (const auto& key : NetworkRows::keys()) EXPECT_EQ(NetworkRows::value(key, readings).text, shown.at(key)) << key;
    EXPECT_EQ(NetworkRows::value("Connecting Device", readings).notices, readings.segment.notices);
}

}  // namespace
}  // namespace sweepora
