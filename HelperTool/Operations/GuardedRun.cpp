#include "HelperTool/Operations/GuardedRun.h"

#include "HelperTool/Operations/RequestKey.h"
#include "Shared/TimeCountdown.h"

#include <algorithm>
#include <utility>

namespace sweepora {
namespace {

std::vector<std::string> sortedKeys(const Folders& request) {
    std::vector<std::string> keys;
    keys.reserve(request.size());
    for (const auto& entry : request) keys.push_back(entry.first);  // a std::map is sorted already
    return keys;
}

}  // namespace

GuardedRun::GuardedRun(const Folders& request, std::size_t leadingCount,
                       std::shared_ptr<ProgressSink> progress, std::int64_t moduleIndex,
                       const RunLimits& limits)
    : request_(request),
      keys_(sortedKeys(request)),
      leadingCount_(leadingCount),
      progress_(std::move(progress)),
      moduleIndex_(moduleIndex),
      limits_(limits),
      countdown_(std::make_shared<TimeCountdown>(limits.clock)),
      reply_(request) {}

std::shared_ptr<GuardedRun> GuardedRun::start(const Folders& request, std::size_t leadingCount,
                                              std::shared_ptr<ProgressSink> progress,
                                              std::int64_t moduleIndex, const RunLimits& limits) {
    std::shared_ptr<GuardedRun> run(
        new GuardedRun(request, leadingCount, std::move(progress), moduleIndex, limits));
    run->restartCountdown();
    return run;
}

void GuardedRun::restartCountdown() {
    std::weak_ptr<GuardedRun> weak = weak_from_this();
    countdown_->startTimeOut(limits_.outTime, [weak](std::int64_t) {
        if (std::shared_ptr<GuardedRun> run = weak.lock()) run->finishRemaining(ErrorKind::overTime);
    });
}

bool GuardedRun::goesOnAfterStop() {
    if (!isOpen()) return false;
    if (!limits_.stop || !limits_.stop->load()) return true;
    finishRemaining(ErrorKind::stop);
    endCountdown();
    return false;
}

bool GuardedRun::begin(std::size_t position) {
    if (!goesOnAfterStop()) return false;
    countdown_->currentFinder = static_cast<std::int64_t>(position);
    progressed();
    return true;
}

void GuardedRun::progressed() {
    // The first tick comes at once, so a count of 2 means a second has passed since the start.
    if (countdown_->currentTime() >= 2) restartCountdown();
}

bool GuardedRun::isOpen() {
    {
        std::lock_guard lock(mutex_);
        if (finished_) return false;
    }
    if (!limits_.peerLeft || !limits_.peerLeft()) return true;
    abandon();
    return false;
}

void GuardedRun::abandon() {
    {
        std::lock_guard lock(mutex_);
        finished_ = true;
    }
    endCountdown();
}

void GuardedRun::settle(std::size_t position, ErrorKind code, std::int64_t size) {
    const std::string& key = keys_.at(position);
    {
        std::lock_guard lock(mutex_);
        if (finished_) return;
        reply_[key] = replyValue(request_.at(key), leadingCount_, code);
        unsettledFrom_ = std::max(unsettledFrom_, position + 1);
        if (code != ErrorKind::success) result_ = false;
    }
    // Callbacks go out after the lock is released, so a slow receiver never holds up the countdown.
    if (code == ErrorKind::success && progress_) progress_->processed(key, size, moduleIndex_);
}

void GuardedRun::finishRemaining(ErrorKind code) {
    Folders answer;
    {
        std::lock_guard lock(mutex_);
        if (finished_) return;
        finished_ = true;
        for (std::size_t position = unsettledFrom_; position < keys_.size(); ++position)
            reply_[keys_[position]] = replyValue(request_.at(keys_[position]), leadingCount_, code);
        answer = std::move(reply_);  // closed: nothing settles any more
    }
    if (progress_) progress_->finished(false, answer, moduleIndex_);
}

void GuardedRun::forEachPath(ErrorKind badKey, const EntryWork& work) {
    for (std::size_t position = 0; position < keys_.size(); ++position) {
        if (!begin(position)) return;
        std::optional<std::string> path = pathOfRequestKey(keys_[position]);
        std::optional<Outcome> outcome = path ? work(keys_[position], *path) : Outcome{badKey};
        if (!outcome) return;  // answered over time meanwhile
        settle(position, outcome->code, outcome->size);
    }
    finish();
}

void GuardedRun::finish() {
    Folders answer;
    bool result;
    {
        std::lock_guard lock(mutex_);
        if (finished_) return;
        finished_ = true;
        answer = std::move(reply_);  // closed: nothing settles any more
        result = result_;
    }
    if (progress_) progress_->finished(result, answer, moduleIndex_);
    endCountdown();
}

void GuardedRun::endCountdown() {
    // The countdown has no stop: a restart with no time left ends it at its first tick, so an
    // answered run leaves no timer and no tick lines behind.
    countdown_->startTimeOut(0, {});
}

}  // namespace sweepora
