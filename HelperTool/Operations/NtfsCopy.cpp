/*
 * Runs rsync as the requesting user to put one file on the mounted NTFS volume, and turns the
 * outcome into a single answer key. copy makes the checks, then waits for rsync to end;
 * moveFileToNTFS wraps it and reports once, after that.
 */
#include "HelperTool/Operations/NtfsCopy.h"

#include "HelperTool/Operations/RequestKey.h"
#include "HelperTool/Operations/TextChecks.h"
#include "HelperTool/Operations/TrustedProgram.h"

namespace sweepora {
namespace {

NtfsCopy::Answer answer(const char* key, bool result) { return {result, {{key, {}}}}; }

}  // namespace

NtfsCopy::Answer NtfsCopy::copy(const Folders& folder, const Requester& requester, std::function<bool()> peerLeft) const {
    std::string file;
    for (const auto& [key, marks] : folder)
        if (marks.empty() || (marks.front() != -2 && marks.front() != -3)) file = key;
    // A relative operand such as "host:path" would make rsync reach out to another machine.
    if (!isPlainPath(file) || !settings_.mountAt(settings_.ntfsMountPoint)) return answer("False", false);
    platform::ProcessOptions bounds;
    bounds.timeout = settings_.copyTimeout;
    bounds.cancelled = std::move(peerLeft);
    platform::ProcessResult ran =
        TrustedProgram::runAs(requester, "rsync", {"-v", "--progress", "--", file, settings_.ntfsMountPoint}, bounds);
    // Tested before the exit status, so unreadable output gives this answer even when rsync
    // succeeded.
    if (!isValidUtf8(ran.standardOutput)) return answer("Unkown", false);
    // Exit status 0 is not enough: with no recursive option rsync skips a folder and still exits
    // with 0. The percentage is printed because of --progress.
    bool copied = ran.succeeded() && ran.standardOutput.find("100%") != std::string::npos;
    return copied ? answer("Finish", true) : answer("False", false);
}

void NtfsCopy::moveFileToNTFS(const Folders& folder, const Requester& requester,
                              const std::shared_ptr<ProgressSink>& progress, std::int64_t moduleIndex,
                              std::function<bool()> peerLeft) const {
    Answer result = copy(folder, requester, std::move(peerLeft));
    if (progress) progress->finished(result.result, result.folders, moduleIndex);
}

}  // namespace sweepora
