#include "App/Service/WiFi/SpeedTest.h"

#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/Process.h"
#include "Platform/Foundation/Utf8.h"

namespace sweepora {

std::shared_ptr<SpeedTest> SpeedTest::make() { return std::shared_ptr<SpeedTest>(new SpeedTest()); }

bool SpeedTest::running() const {
    std::lock_guard lock(mutex_);
    return running_;
}

std::chrono::milliseconds SpeedTest::deadline() const {
    std::lock_guard lock(mutex_);
    return deadline_;
}

void SpeedTest::setDeadline(std::chrono::milliseconds deadline) {
    std::lock_guard lock(mutex_);
    deadline_ = deadline;
}

std::optional<SpeedTestResult> SpeedTest::parseLine(std::string_view line) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon + 1 == line.size()) return std::nullopt;
    std::string text(line.substr(colon + 1));
    if (line.find("Download:") != std::string_view::npos)
        return SpeedTestResult{SpeedTestResult::Field::download, text};
    if (line.find("Upload:") != std::string_view::npos) return SpeedTestResult{SpeedTestResult::Field::upload, text};
    if (line.find("ms") != std::string_view::npos) return SpeedTestResult{SpeedTestResult::Field::delay, text};
    return std::nullopt;
}

std::string SpeedTest::lastLine(std::string_view text) {
    constexpr std::size_t longest = 200;  // a page has room for a line, not a trace
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (const std::size_t end = text.rfind('\n'); end != std::string_view::npos) text.remove_prefix(end + 1);
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    if (text.size() <= longest) return std::string(text);
    // Cut before a character, never inside one.
    const std::string_view kept = text.substr(0, longest);
    return std::string(kept.substr(0, platform::utf8::wholeCharactersEnd(kept))) + "…";
}

std::string SpeedTest::text(SpeedTestEnd end) {
    switch (end) {
        case SpeedTestEnd::finished:
            return "";
        case SpeedTestEnd::failed:
            return "The speed test failed.";
        case SpeedTestEnd::timedOut:
            return "The speed test took too long and was stopped.";
        case SpeedTestEnd::missingProgram:
            return "The speed-test program speedtest-cli is not installed.";
        case SpeedTestEnd::alreadyRunning:
            return "A speed test is already running.";
    }
    return {};
}

void SpeedTest::start(Events events) {
    std::chrono::milliseconds deadline;
    {
        std::lock_guard lock(mutex_);
        if (running_) {
            if (events.ended) events.ended(SpeedTestEnd::alreadyRunning, {});
            return;
        }
        running_ = true;
        deadline = deadline_;
    }
    platform::DispatchQueue::global().async([self = shared_from_this(), events = std::move(events), deadline] {
        std::string pending;   // the part of a line read so far
        std::string lastSaid;  // the last line of output that was no result
        auto lineDone = [&](std::string_view line) {
            if (auto result = parseLine(line)) {
                if (events.result) events.result(*result);
            } else if (const std::string said = lastLine(line); !said.empty()) {
                lastSaid = said;
            }
        };
        platform::ProcessOptions options;
        options.timeout = deadline;
        options.standardOutputRead = [&](std::string_view piece) {
            pending.append(piece);
            for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
                lineDone(std::string_view(pending).substr(0, end));
        };
        const platform::ProcessResult run = platform::Process::runProgram(program, {"--simple"}, options);
        if (!pending.empty()) lineDone(pending);
        SpeedTestEnd end = SpeedTestEnd::finished;
        std::string said;
        if (run.launchError) {
            end = SpeedTestEnd::missingProgram;
        } else if (run.timedOut) {
            end = SpeedTestEnd::timedOut;
        } else if (run.exitStatus != 0) {
            end = SpeedTestEnd::failed;
            said = lastLine(run.standardError);
            if (said.empty()) said = lastSaid;
        }
        {
            std::lock_guard lock(self->mutex_);
            self->running_ = false;
        }
        if (events.ended) events.ended(end, said);
    });
}

}  // namespace sweepora
