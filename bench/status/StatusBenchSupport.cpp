#include "bench/status/StatusBenchSupport.h"

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "App/Screens/Status/StatusScenes.h"
#include "App/Shell/Start/ShellScenes.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/Foundation/Bundle.h"

namespace bench {

void prepareHeadlessApplication() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::string root = (std::filesystem::temp_directory_path() / "sweepora-status-bench-XXXXXX").string();
    if (!mkdtemp(root.data())) std::abort();
    setenv("SWEEPORA_ROOT", root.c_str(), 1);
    platform::Bundle::setMainBundlePath(STATUS_BENCH_BUNDLE);
    platform::QtBackend::install();
    sweepora::ShellScenes::registerAll();
    sweepora::StatusScenes::registerAll();
}

double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace bench
