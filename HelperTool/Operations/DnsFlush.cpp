#include "HelperTool/Operations/DnsFlush.h"

#include "HelperTool/Operations/TextChecks.h"
#include "HelperTool/Operations/TrustedProgram.h"

namespace sweepora {

DnsFlush::Answer DnsFlush::flush() {
    platform::ProcessOptions options;
    options.timeout = std::chrono::seconds(30);
    platform::ProcessResult ran = TrustedProgram::run("resolvectl", {"flush-caches"}, options);
    if (ran.succeeded() && ran.standardOutput.empty()) return {true, {}};
    bool readable = !ran.standardOutput.empty() && isValidUtf8(ran.standardOutput);
    return {false, {{readable ? ran.standardOutput : std::string("Error"), {}}}};
}

void DnsFlush::flushDNS(const std::shared_ptr<ProgressSink>& progress, std::int64_t moduleIndex) {
    Answer answer = flush();
    if (progress) progress->finished(answer.result, answer.folders, moduleIndex);
}

}  // namespace sweepora
