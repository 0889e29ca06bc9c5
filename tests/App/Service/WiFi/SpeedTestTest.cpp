#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "App/Service/WiFi/SpeedTest.h"
#include "WiFiWorld.h"

namespace {

using sweepora::SpeedTest;
using sweepora::SpeedTestEnd;
using sweepora::SpeedTestResult;
using Field = SpeedTestResult::Field;

// One run's callbacks, waited for.
struct RunWatch {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<SpeedTestResult> results;
    std::vector<SpeedTestEnd> ends;
    std::string said;

    SpeedTest::Events events() {
        return {[this](const SpeedTestResult& result) {
                    std::lock_guard lock(mutex);
                    results.push_back(result);
                },
                [this](SpeedTestEnd end, const std::string& words) {
                    std::lock_guard lock(mutex);
                    ends.push_back(end);
                    said = words;
                    changed.notify_all();
                }};
    }
    bool waitEnd(std::size_t count = 1) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(30), [&] { return ends.size() >= count; });
    }
};

TEST(SpeedTest, LineParser) {
    const std::pair<const char*, std::optional<SpeedTestResult>> cases[] = {
        {"Ping: 20.123 ms", SpeedTestResult{Field::delay, " 20.123 ms"}},
        {"Download: 93.45 Mbit/s\r", SpeedTestResult{Field::download, " 93.45 Mbit/s"}},
        {"Upload: 10.11 Mbit/s", SpeedTestResult{Field::upload, " 10.11 Mbit/s"}},
        {"Retrieving speedtest.net configuration...", std::nullopt},
        {"Download:", std::nullopt},
    };
    for (const auto& [line, result] : cases) EXPECT_EQ(SpeedTest::parseLine(line), result) << line;
}

// What a failure said: its last line that holds anything, trimmed, and never cut inside a character.
TEST(SpeedTest, LastLineOfWhatTheProgramSaid) {
    std::string longLine;
    for (int i = 0; i < 150; ++i) longLine += "é";  // two bytes each: the 200th byte starts none
    const std::pair<std::string, std::string> cases[] = {
        {"first\n  ERROR: timed out \r\n\n", "ERROR: timed out"},
        {"only", "only"},
        {" \n\t\n", ""},
        {longLine, longLine.substr(0, 200) + "…"},
        {"x" + longLine, "x" + longLine.substr(0, 198) + "…"},
    };
    for (const auto& [text, line] : cases) EXPECT_EQ(SpeedTest::lastLine(text), line) << text;
}

TEST(SpeedTest, ReadsResultsLineByLineAsTheyCome) {
    wifitest::WiFiWorld world;
    // Each result arrives in pieces, with a pause inside a line.
    world.fakeProgram("speedtest-cli",
                      "[ \"$1\" = --simple ] || exit 3\n"
                      "printf 'Ping: 20.1'; sleep 0.2; printf ' ms\\nDown'; sleep 0.2\n"
                      "printf 'load: 93.4 Mbit/s\\nUpload: 9.8 Mbit/s'");
    auto test = SpeedTest::make();
    RunWatch run;
    test->start(run.events());
    ASSERT_TRUE(run.waitEnd());
    EXPECT_EQ(run.results,
              (std::vector<SpeedTestResult>{
                  {Field::delay, " 20.1 ms"}, {Field::download, " 93.4 Mbit/s"}, {Field::upload, " 9.8 Mbit/s"}}));
    EXPECT_EQ(run.ends, std::vector<SpeedTestEnd>{SpeedTestEnd::finished});
    EXPECT_FALSE(test->running());
}

// Whatever goes wrong, the run ends exactly once, so the page can give its button back; a failure
// brings the program's own last words on it: its errors, else its output.
TEST(SpeedTest, EveryFailureEndsTheRun) {
    wifitest::WiFiWorld world;
    struct Case {
        const char* body;
        SpeedTestEnd end;
        std::string said;
        std::size_t results = 0;
    };
    const Case cases[] = {
        {"echo 'Retrieving speedtest.net configuration...'; echo 'Cannot retrieve speedtest configuration'; exit 1",
         SpeedTestEnd::failed, "Cannot retrieve speedtest configuration"},
        {"echo 'Cannot retrieve speedtest configuration'\n"
         "printf 'ERROR: <urlopen error [Errno -2] Name or service not known>\\n\\n' >&2; exit 1",
         SpeedTestEnd::failed, "ERROR: <urlopen error [Errno -2] Name or service not known>"},
        {"echo 'Ping: 20 ms'; exit 1", SpeedTestEnd::failed, "", 1},
        {"sleep 60", SpeedTestEnd::timedOut, ""},
        {nullptr, SpeedTestEnd::missingProgram, ""}};
    for (const Case& c : cases) {
        if (c.body)
            world.fakeProgram("speedtest-cli", c.body);
        else
            platform::ProgramPaths::replace("speedtest-cli", world.path() + "/no-such-program");
        auto test = SpeedTest::make();
        test->setDeadline(std::chrono::milliseconds(300));
        RunWatch run;
        test->start(run.events());
        ASSERT_TRUE(run.waitEnd());
        EXPECT_EQ(run.ends, std::vector<SpeedTestEnd>{c.end});
        EXPECT_EQ(run.said, c.said);
        EXPECT_EQ(run.results.size(), c.results);
        EXPECT_FALSE(test->running());
    }
}

TEST(SpeedTest, OneRunAtATime) {
    wifitest::WiFiWorld world;
    world.fakeProgram("speedtest-cli", "sleep 0.5; echo 'Ping: 1 ms'");
    auto test = SpeedTest::make();
    RunWatch first, second;
    test->start(first.events());
    test->start(second.events());
    ASSERT_TRUE(second.waitEnd());
    EXPECT_EQ(second.ends, std::vector<SpeedTestEnd>{SpeedTestEnd::alreadyRunning});
    ASSERT_TRUE(first.waitEnd());
    EXPECT_EQ(first.ends, std::vector<SpeedTestEnd>{SpeedTestEnd::finished});
}

}  // namespace
