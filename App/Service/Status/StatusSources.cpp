/*
 * Holds the process-wide kernel roots that the status readers look under, and writes their log
 * lines. One mutex guards the roots; roots() hands out a copy, so a later setRoots() does not
 * alter what a reader already holds.
 */
#include "App/Service/Status/StatusSources.h"

#include <mutex>

namespace sweepora {
namespace {

std::mutex mutex;
platform::KernelRoots& current() {
    static platform::KernelRoots roots;
    return roots;
}

}  // namespace

platform::KernelRoots StatusSources::roots() {
    std::lock_guard lock(mutex);
    return current();
}

void StatusSources::setRoots(platform::KernelRoots roots) {
    std::lock_guard lock(mutex);
    current() = std::move(roots);
}

void StatusSources::report(platform::SystemLog::Level level, const std::string& operation, const std::string& detail,
                           std::source_location where) {
    platform::SystemLog::write(level, operation + " - " + detail, where);
}

}  // namespace sweepora
