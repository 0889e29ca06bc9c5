#include "App/Service/Maintenance/KeepAwakeRun.h"

#include <vector>

#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/ProgramPaths.h"
#include "Platform/System/KeepAwake.h"

namespace sweepora {

namespace {

std::string& inhibitProgram() {
    static std::string name = "systemd-inhibit";
    return name;
}

}  // namespace

const std::vector<std::string>& KeepAwakeRun::tickMask() {
    static const std::vector<std::string> labels{"Never", "30", "1h", "2h", "4h", "8h", "12h", "24h", "48h", "Always"};
    return labels;
}

int64_t KeepAwakeRun::secondsOf(int64_t position) {
    // The later positions last as their labels say: 12, 24 and 48 hours.
    static constexpr int64_t seconds[] = {0, 1800, 3600, 7200, 14400, 28800, 43200, 86400, 172800, always};
    return position >= 0 && position < 10 ? seconds[position] : 0;
}

KeepAwakeRun& KeepAwakeRun::shared() {
    static KeepAwakeRun run;
    return run;
}

KeepAwakeRun::KeepAwakeRun() = default;

KeepAwakeRun::~KeepAwakeRun() {
    ++generation_;
    if (keepAwake_) keepAwake_->stop();
}

void KeepAwakeRun::setInhibitProgram(std::string path) { inhibitProgram() = std::move(path); }

bool KeepAwakeRun::start() {
    if (seconds_ == 0) return false;
    stop();
    failure_.clear();
    const uint64_t generation = ++generation_;
    const auto path = platform::ProgramPaths::pathFor(inhibitProgram());
    if (!path) {
        finished(generation, "systemd-inhibit is not installed");
        return true;
    }
    std::optional<std::chrono::seconds> duration;
    if (seconds_ != always) duration = std::chrono::seconds(seconds_);
    // A report that arrives after this run object went is dropped.
    auto onMain = [this, generation, alive = std::weak_ptr<void>(alive_)](std::function<void(KeepAwakeRun&)> step) {
        platform::DispatchQueue::main().async([this, generation, alive, step = std::move(step)] {
            if (alive.lock() && generation == generation_) step(*this);
        });
    };
    keepAwake_ = platform::KeepAwake::start(
        *path, duration,
        {[onMain] {
             onMain([](KeepAwakeRun& run) {
                 run.isSleep_ = true;
                 if (run.changed) run.changed();
             });
         },
         [onMain, generation](const std::string& why) {
             onMain([generation, why](KeepAwakeRun& run) { run.finished(generation, why); });
         },
         [onMain, generation] { onMain([generation](KeepAwakeRun& run) { run.finished(generation, ""); }); }});
    return true;
}

void KeepAwakeRun::stop() {
    ++generation_;  // what the stopped run still reports is dropped
    if (keepAwake_) keepAwake_->stop();
    keepAwake_.reset();
    const bool was = isSleep_;
    isSleep_ = false;
    if (was && changed) changed();
}

void KeepAwakeRun::finished(uint64_t generation, const std::string& failure) {
    if (generation != generation_) return;
    keepAwake_.reset();
    isSleep_ = false;
    failure_ = failure;
    if (changed) changed();
}

}  // namespace sweepora
