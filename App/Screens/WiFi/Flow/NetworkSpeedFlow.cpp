#include "App/Screens/WiFi/Flow/NetworkSpeedFlow.h"

#include "App/Screens/WiFi/Flow/NetworkRows.h"
#include "App/Screens/WiFi/Flow/WiFiReadings.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora {

std::shared_ptr<NetworkSpeedFlow> NetworkSpeedFlow::make(Display display) {
    return std::shared_ptr<NetworkSpeedFlow>(new NetworkSpeedFlow(std::move(display)));
}

void NetworkSpeedFlow::shown() {
    hidden();
    timer_ = platform::DispatchSourceTimer::make(platform::DispatchQueue::main());
    timer_->setEventHandler([weak = weak_from_this()] {
        const auto self = weak.lock();
        if (self && self->display_.refreshDue) self->display_.refreshDue();
    });
    timer_->schedule(refreshInterval, refreshInterval);
    timer_->resume();
}

void NetworkSpeedFlow::hidden() {
    if (timer_) timer_->cancel();
}

void NetworkSpeedFlow::read() {
    const unsigned asked = ++generation_;
    sweepNotices_.clear();
    const std::weak_ptr<NetworkSpeedFlow> weak = weak_from_this();
    const auto readings = WiFiReadings::shared();
    // What a read found, shown unless a later read replaced it.
    const auto show = [weak, asked](std::function<void(NetworkSpeedFlow&)> apply) {
        platform::DispatchQueue::main().async([weak, asked, apply = std::move(apply)] {
            const auto self = weak.lock();
            if (self && self->generation_ == asked) apply(*self);
        });
    };
    platform::DispatchQueue::global().async([readings, show] {
        std::string name = readings->networkName().value_or(NetworkRows::unknown);
        std::string notice = readings->unavailable();
        show([name = std::move(name), notice = std::move(notice)](NetworkSpeedFlow& self) {
            if (self.display_.nameRead) self.display_.nameRead(name);
            self.readingsNotice_ = notice;
            self.announceNotice();
        });
    });
    const auto& keys = NetworkRows::keys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const bool sweep = keys[i] == "Connecting Device";
        if (sweep && sweeping_) {
            if (display_.valueRead) display_.valueRead(i, lastDevices_);
            continue;
        }
        sweeping_ = sweeping_ || sweep;
        platform::DispatchQueue::global().async([readings, show, weak, sweep, i, key = keys[i]] {
            auto value = NetworkRows::value(key, *readings);
            if (!sweep) {
                show([i, text = std::move(value.text)](NetworkSpeedFlow& self) {
                    if (self.display_.valueRead) self.display_.valueRead(i, text);
                });
                return;
            }
            platform::DispatchQueue::main().async([weak, i, value = std::move(value)] {
                const auto self = weak.lock();
                if (!self) return;
                self->sweeping_ = false;
                self->lastDevices_ = value.text;
                self->sweepNotices_ = value.notices;
                self->announceNotice();
                if (self->display_.valueRead) self->display_.valueRead(i, value.text);
            });
        });
    }
}

void NetworkSpeedFlow::testSpeed() {
    if (speedTest_->running()) return;
    testNotice_.clear();
    testSaid_.clear();
    announceNotice();
    if (display_.testRunning) display_.testRunning(true);
    // The tester calls back on its worker; the flow hears it on the main queue only.
    speedTest_->startForMain(shared_from_this(), &NetworkSpeedFlow::showResult, &NetworkSpeedFlow::testEnded);
}

void NetworkSpeedFlow::showResult(const SpeedTestResult& result) {
    if (display_.resultRead) display_.resultRead(result);
}

void NetworkSpeedFlow::testEnded(SpeedTestEnd end, const std::string& said) {
    if (end == SpeedTestEnd::alreadyRunning) return;  // the running test ends the run
    testNotice_ = end == SpeedTestEnd::finished ? "" : SpeedTest::text(end);
    testSaid_ = said;
    announceNotice();
    if (display_.testRunning) display_.testRunning(false);
}

std::vector<std::string> NetworkSpeedFlow::notice() const {
    if (!testNotice_.empty()) {
        if (testSaid_.empty()) return {testNotice_};
        return {testNotice_, testSaid_};
    }
    if (!readingsNotice_.empty()) return {readingsNotice_};
    return sweepNotices_;
}

std::string NetworkSpeedFlow::noticeText(const std::vector<std::string>& notice,
                                         const std::function<std::string(const std::string&)>& translate) {
    std::string text;
    for (const auto& said : notice) text += (text.empty() ? "" : " ") + translate(said);
    return text;
}

void NetworkSpeedFlow::announceNotice() {
    if (display_.noticeChanged) display_.noticeChanged(notice());
}

}  // namespace sweepora
