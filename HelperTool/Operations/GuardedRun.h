#pragma once

#include "HelperTool/Operations/OperationCodes.h"
#include "HelperTool/Operations/ProgressSink.h"

#include "Platform/Dispatch/Clock.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sweepora {

class TimeCountdown;

/// Limits of a request that works through its entries under a watchdog.
struct RunLimits {
    std::int64_t outTime = 20;                  ///< seconds without progress before over time
    std::shared_ptr<platform::Clock> clock;     ///< times the countdown (null: the default clock)
    const std::atomic<bool>* stop = nullptr;    ///< the helper's stop flag, read at each step
    std::function<bool()> peerLeft;             ///< whether the requester is gone (null: it stays)
};

/// The state of one delete or shred request: its entries in ascending key order, the reply, and a
/// countdown that guards progress. Exactly one answer goes out, from whichever end comes first:
/// the normal end, the stop flag or the countdown. The countdown restarts whenever the work makes
/// progress, so only a run that stalls is answered over time: a fixed limit failed every large
/// clean that was still removing. Once that answer is out the run is closed and the worker removes
/// nothing more, since the requester keeps every entry answered over time in its list and a file
/// removed after it would vanish from disk while the list still shows it. An entry settled before
/// the answer keeps its code. A run whose requester left is closed too, unanswered: nobody would
/// hear the rest, and root's work for a requester who is gone is work for nobody.
class GuardedRun : public std::enable_shared_from_this<GuardedRun> {
public:
    /// `leadingCount`: how many of an entry's first integers its reply value repeats before the code.
    static std::shared_ptr<GuardedRun> start(const Folders& request, std::size_t leadingCount,
                                             std::shared_ptr<ProgressSink> progress,
                                             std::int64_t moduleIndex, const RunLimits& limits);

    const std::vector<std::string>& keys() const { return keys_; }

    /// What the work on one entry came to.
    struct Outcome {
        ErrorKind code;
        std::int64_t size = 0;
    };
    /// The work on one entry, given its key and the path it names; nothing when the run was answered
    /// meanwhile.
    using EntryWork = std::function<std::optional<Outcome>(const std::string& key, const std::string& path)>;
    /// Works through the entries in order until the run is answered: an entry whose key names no path
    /// is settled with `badKey`, every other with what `work` made of its path; then finish().
    void forEachPath(ErrorKind badKey, const EntryWork& work);
    /// The hooks of a removal or an overwrite on the platform: it goes on while the run is open, and
    /// each of its steps is progress, and so is each step of a walk that reads before it removes.
    template <typename Hooks>
    Hooks hooks() {
        const auto goesOn = [this] { return goesOnAfterStop(); };
        const auto movedOn = [this] { progressed(); };
        if constexpr (requires(Hooks hooks) { hooks.progressed; })
            return Hooks{goesOn, movedOn, movedOn};
        else
            return Hooks{goesOn, movedOn};
    }

    /// Whether the worker should handle entry `position`: false once the run is answered; when the
    /// stop flag is set, answers every entry from here on with `stop` and returns false.
    bool begin(std::size_t position);
    /// Work on the current entry moved on; restarts the countdown (at most once a tick).
    void progressed();
    /// Whether the run is still unanswered and its requester still there; closes it, unanswered,
    /// once the requester left.
    bool isOpen();
    /// The same, and when the stop flag is set answers every entry from the current one on with
    /// `stop` and returns false: a step of an entry's work (a MiB hashed) ends it promptly.
    bool goesOnAfterStop();
    /// Settles entry `position` with `code`; a success is reported to the sink with `size`.
    void settle(std::size_t position, ErrorKind code, std::int64_t size = 0);
    /// The normal end: answers with the result unless an answer went out already.
    void finish();

private:
    GuardedRun(const Folders& request, std::size_t leadingCount, std::shared_ptr<ProgressSink> progress,
               std::int64_t moduleIndex, const RunLimits& limits);
    void restartCountdown();
    void endCountdown();
    // Closes the run with no answer.
    void abandon();
    // Answers false with every entry not yet settled marked `code`; nothing once answered.
    void finishRemaining(ErrorKind code);

    const Folders request_;
    const std::vector<std::string> keys_;
    const std::size_t leadingCount_;
    const std::shared_ptr<ProgressSink> progress_;
    const std::int64_t moduleIndex_;
    const RunLimits limits_;
    std::shared_ptr<TimeCountdown> countdown_;

    mutable std::mutex mutex_;  // guards the fields below
    Folders reply_;
    bool result_ = true;
    bool finished_ = false;
    std::size_t unsettledFrom_ = 0;  // entries before this one have their codes
};

}  // namespace sweepora
