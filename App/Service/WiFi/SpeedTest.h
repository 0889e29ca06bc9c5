#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora {

// One result of the speed-test program.
struct SpeedTestResult {
    enum class Field { download, upload, delay };
    Field field;
    std::string text;  // as printed after the line's first colon, leading blank and unit kept
    bool operator==(const SpeedTestResult&) const = default;
};

enum class SpeedTestEnd {
    finished,        // the program ended by itself (whatever it printed)
    failed,          // it ended with a failure status
    timedOut,        // it was stopped at the deadline
    missingProgram,  // it is not installed or could not be started
    alreadyRunning,  // another run of this tester was under way: nothing started
};

// Runs the outside speed-test program ("speedtest-cli --simple") and reads its output line by
// line as it comes. One run at a time per tester.
class SpeedTest : public std::enable_shared_from_this<SpeedTest> {
public:
    struct Events {
        // Each result as its line arrives, in order.
        std::function<void(const SpeedTestResult&)> result;
        // Exactly once per start, after every result; with a failure, the program's own last words
        // on it (its last line of errors, else of output), as it printed them.
        std::function<void(SpeedTestEnd, const std::string& said)> ended;
    };

    static std::shared_ptr<SpeedTest> make();

    // Starts a run on a worker thread and returns at once; both callbacks come on that worker
    // (move to the main queue yourself). A start while a run is under way ends at once with
    // alreadyRunning.
    void start(Events events);
    bool running() const;
    // start() for a screen: each result and the end go to `owner`'s `result` and `ended` on the main
    // queue, while it lives.
    template <class Owner>
    void startForMain(const std::shared_ptr<Owner>& owner, void (Owner::*result)(const SpeedTestResult&),
                      void (Owner::*ended)(SpeedTestEnd, const std::string&));

    std::chrono::milliseconds deadline() const;
    void setDeadline(std::chrono::milliseconds deadline);

    // The program and its arguments.
    static constexpr const char* program = "speedtest-cli";
    // The result a line carries: "Download:", "Upload:" or "ms" marks it, the text follows its
    // first colon; nothing for other lines.
    static std::optional<SpeedTestResult> parseLine(std::string_view line);
    // The last line of `text` that holds anything, trimmed, and cut at a length a page can show.
    static std::string lastLine(std::string_view text);
    // A fixed English text for the page.
    static std::string text(SpeedTestEnd end);

private:
    SpeedTest() = default;
    mutable std::mutex mutex_;
    bool running_ = false;
    std::chrono::milliseconds deadline_{std::chrono::minutes(2)};
};

template <class Owner>
void SpeedTest::startForMain(const std::shared_ptr<Owner>& owner, void (Owner::*result)(const SpeedTestResult&),
                             void (Owner::*ended)(SpeedTestEnd, const std::string&)) {
    const std::weak_ptr<Owner> weak = owner;
    start({
        .result =
            [weak, result](const SpeedTestResult& shown) {
                platform::DispatchQueue::main().async([weak, result, shown] {
                    if (const auto self = weak.lock()) ((*self).*result)(shown);
                });
            },
        .ended =
            [weak, ended](SpeedTestEnd end, const std::string& said) {
                platform::DispatchQueue::main().async([weak, ended, end, said] {
                    if (const auto self = weak.lock()) ((*self).*ended)(end, said);
                });
            },
    });
}

}  // namespace sweepora
