#include "HelperTool/Operations/DnsFlush.h"

#include "HelperTool/Operations/TextChecks.h"
#include "HelperTool/Operations/TrustedProgram.h"

namespace sweepora {

namespace {

// Why the flush failed, in the program's own words where it gave any.
std::string reasonOf(const platform::ProcessResult& ran) {
    if (ran.launchError == std::errc::no_such_file_or_directory)
        return "resolvectl is not installed: there is no systemd-resolved cache to flush here.";
    for (const std::string* said : {&ran.standardOutput, &ran.standardError})
        if (!said->empty() && isValidUtf8(*said)) return *said;
    return "Error";
}

}  // namespace

DnsFlush::Answer DnsFlush::flush() {
    platform::ProcessOptions options;
    options.timeout = std::chrono::seconds(30);
    platform::ProcessResult ran = TrustedProgram::run("resolvectl", {"flush-caches"}, options);
    if (ran.succeeded() && ran.standardOutput.empty()) return {true, {}};
    return {false, {{reasonOf(ran), {}}}};
}

void DnsFlush::flushDNS(const std::shared_ptr<ProgressSink>& progress, std::int64_t moduleIndex) {
    Answer answer = flush();
    if (progress) progress->finished(answer.result, answer.folders, moduleIndex);
}

}  // namespace sweepora
