#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Service/WiFi/SpeedTest.h"
#include "Platform/Dispatch/DispatchSourceTimer.h"

namespace sweepora {

// A speed page's work without its views, for both skins: the joined network's name and the
// information rows read off the main thread, again every `refreshInterval` while the page is shown;
// one sweep of the local network at a time (while one runs, its row shows the last count and the
// running sweep's answer fills the row shown when it ends); the speed test; and the notice of why
// there are no readings or no result. Main thread only; every report comes on the main queue.
// The name is read off the main thread too, as the system's network manager may be slow to answer.
// The notice is said because a test that failed to run, a sweep that was refused or a computer with
// no wireless interface would otherwise look like a network that measured nothing.
class NetworkSpeedFlow : public std::enable_shared_from_this<NetworkSpeedFlow> {
public:
    static constexpr std::chrono::seconds refreshInterval{300};

    struct Display {
        // The page lays its rows out again and calls read().
        std::function<void()> refreshDue;
        // The joined network's name, "Unkown" when it has none.
        std::function<void(const std::string& name)> nameRead;
        // The value of row `row` (in the order of NetworkRows::keys()).
        std::function<void(std::size_t row, const std::string& text)> valueRead;
        // What the page says below its figures, as text keys to translate and join; none to hide it.
        std::function<void(const std::vector<std::string>& notice)> noticeChanged;
        std::function<void(const SpeedTestResult& result)> resultRead;
        // The speed test started (true) or ended (false): the page's button follows.
        std::function<void(bool running)> testRunning;

        // Wraps `apply(page, values...)` into a report that does nothing once `page` is gone.
        template <class Page>
        static auto whilePageLives(std::weak_ptr<Page> page) {
            return [page](auto apply) {
                return [page, apply](const auto&... values) {
                    if (const auto self = page.lock()) apply(*self, values...);
                };
            };
        }
    };

    static std::shared_ptr<NetworkSpeedFlow> make(Display display);

    // The page was shown: the refresh timer runs. The page reads once itself.
    void shown();
    // The page went: the timer stops.
    void hidden();
    bool refreshing() const { return timer_ && !timer_->isCancelled(); }

    // Reads the name and every row again; what an earlier read still reports is dropped.
    void read();
    // Starts the speed test; nothing while one runs.
    void testSpeed();
    const std::shared_ptr<SpeedTest>& speedTest() const { return speedTest_; }
    // The notice as it stands, in text keys; after a failed test, the program's own words follow as it
    // printed them, which no table translates.
    std::vector<std::string> notice() const;
    // `notice` as one line: each key through `translate`, joined by spaces; "" for none.
    static std::string noticeText(const std::vector<std::string>& notice,
                                  const std::function<std::string(const std::string&)>& translate);

private:
    explicit NetworkSpeedFlow(Display display) : display_(std::move(display)) {}
    void showResult(const SpeedTestResult& result);
    void testEnded(SpeedTestEnd end, const std::string& said);
    void announceNotice();

    Display display_;
    std::optional<platform::DispatchSourceTimer> timer_;
    std::shared_ptr<SpeedTest> speedTest_ = SpeedTest::make();
    // Why there are no readings, the last test's trouble and what the last sweep said (text keys).
    std::string readingsNotice_, testNotice_;
    std::string testSaid_;  // the program's own words on its failure, shown untranslated after the notice
    std::vector<std::string> sweepNotices_;
    bool sweeping_ = false;
    std::string lastDevices_ = "Calculating";
    unsigned generation_ = 0;
};

}  // namespace sweepora
