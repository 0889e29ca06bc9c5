#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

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
        // Exactly once per start, after every result.
        std::function<void(SpeedTestEnd)> ended;
    };

    static std::shared_ptr<SpeedTest> make();

    // Starts a run on a worker thread and returns at once; both callbacks come on that worker
    // (move to the main queue yourself). A start while a run is under way ends at once with
    // alreadyRunning.
    void start(Events events);
    bool running() const;

    std::chrono::milliseconds deadline() const;
    void setDeadline(std::chrono::milliseconds deadline);

    // The program and its arguments.
    static constexpr const char* program = "speedtest-cli";
    // The result a line carries: "Download:", "Upload:" or "ms" marks it, the text follows its
    // first colon; nothing for other lines.
    static std::optional<SpeedTestResult> parseLine(std::string_view line);
    // A fixed English text for the page.
    static std::string text(SpeedTestEnd end);

private:
    SpeedTest() = default;
    mutable std::mutex mutex_;
    bool running_ = false;
    std::chrono::milliseconds deadline_{std::chrono::minutes(2)};
};

}  // namespace sweepora
