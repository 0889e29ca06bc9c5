#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Service/Maintenance/HelperAnswer.h"
#include "Platform/Foundation/Date.h"

namespace sweepora {

// The DNS pane's flush, without a view: the helper flushes the resolver's cache; only its success
// counts as one, and records the time unless asked not to. A flush asked for while one runs waits for it, then runs.
// Main thread only.
class DnsFlushRun {
public:
    static constexpr const char* dateKey = "Lumivex Clean DNS Date";

    struct Outcome {
        bool flushed = false;
        // Why not: the helper's words, or why it could not be installed or reached (a text key).
        std::string failure;
    };
    using Done = std::function<void(const Outcome& outcome)>;

    using Sender = HelperAnswer::Sender;

    // Whether a successful flush records its time.
    enum class Record { date, nothing };

    explicit DnsFlushRun(Sender sender = HelperAnswer::throughBroker(), Record record = Record::date)
        : sender_(std::move(sender)), record_(record) {}

    // Sends the flush, or queues it behind the one in flight; `done` hears its outcome.
    void flush(Done done);
    bool running() const { return running_; }

    // The time of the last successful flush; none when nothing (or something else) is stored.
    static std::optional<platform::Date> lastFlush();
    // That time as "yyyy-MM-dd HH:mm:ss" in local time; "" when there is none.
    static std::string lastFlushText();

private:
    void send();
    void answered(const HelperAnswer::Outcome& answer);

    Sender sender_;
    Record record_;
    bool running_ = false;
    std::vector<Done> waiting_;
    std::vector<Done> inFlight_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace sweepora
