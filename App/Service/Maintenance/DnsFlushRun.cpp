#include "App/Service/Maintenance/DnsFlushRun.h"

#include <ctime>

#include "Platform/Foundation/UserDefaults.h"

namespace sweepora {

void DnsFlushRun::flush(Done done) {
    waiting_.push_back(std::move(done));
    if (!running_) send();
}

void DnsFlushRun::send() {
    inFlight_ = std::move(waiting_);
    waiting_.clear();
    running_ = true;
    std::weak_ptr<bool> alive = alive_;
    sender_({}, HelperAnswer::make([this, alive](const HelperAnswer::Outcome& answer) {
                if (alive.lock()) answered(answer);
            }),
            static_cast<int64_t>(OperationType::dns));
}

void DnsFlushRun::answered(const HelperAnswer::Outcome& answer) {
    running_ = false;
    Outcome outcome{answer.result && answer.unreached.empty(), {}};
    if (outcome.flushed) {
        if (record_ == Record::date)
            platform::UserDefaults::standard()->set(dateKey, platform::PlistValue(std::chrono::system_clock::now()));
    } else if (!answer.unreached.empty()) {
        outcome.failure = answer.unreached;
    } else if (!answer.folders.empty()) {
        outcome.failure = answer.folders.begin()->first;
    }
    for (const Done& done : std::exchange(inFlight_, {}))
        if (done) done(outcome);
    if (!waiting_.empty()) send();
}

std::optional<platform::Date> DnsFlushRun::lastFlush() {
    const auto value = platform::UserDefaults::standard()->object(dateKey);
    return value ? value->asDate() : std::nullopt;
}

std::string DnsFlushRun::lastFlushText() {
    const auto date = lastFlush();
    if (!date) return "";
    const std::time_t time = std::chrono::system_clock::to_time_t(*date);
    std::tm local{};
    localtime_r(&time, &local);
    char text[32];
    return std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) ? text : "";
}

}  // namespace sweepora
