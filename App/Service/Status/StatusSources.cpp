#include "App/Service/Status/StatusSources.h"

#include <cstdio>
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

void StatusSources::report(const char* level, const char* file, const std::string& operation,
                           const std::string& detail) {
    std::printf("%s - %s:%s - %s\n", level, file, operation.c_str(), detail.c_str());
    std::fflush(stdout);
}

}  // namespace sweepora
