/*
 * Gives the status benches an application that needs no display, and a measure of the processor
 * time it uses. Preparation makes a temporary root and publishes it in the environment before it
 * sets the bundle, the backend and the scenes; the folder is deleted at normal exit. The battery
 * fixture is written below that same root, so preparation has to come first.
 */
#include "bench/status/StatusBenchSupport.h"

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "App/Screens/Status/StatusScenes.h"
#include "App/Service/Status/StatusSources.h"
#include "App/Shell/Start/ShellScenes.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/Foundation/Bundle.h"

namespace bench {

namespace {

// First called before the exit handler is registered, so the string is destroyed only after that
// handler has used it.
std::string& temporaryRoot() {
    static std::string root;
    return root;
}

}  // namespace

void prepareHeadlessApplication() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::string& root = temporaryRoot();
    root = (std::filesystem::temp_directory_path() / "sweepora-status-bench-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's in place, so root names the real folder from
    // here on.
    if (!mkdtemp(root.data())) std::abort();
    setenv("SWEEPORA_ROOT", root.c_str(), 1);
    // A run leaves nothing of its places behind.
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(temporaryRoot(), ignored);
    });
    platform::Bundle::setMainBundlePath(STATUS_BENCH_BUNDLE);
    platform::QtBackend::install();
    sweepora::ShellScenes::registerAll();
    sweepora::StatusScenes::registerAll();
}

// Needs SWEEPORA_ROOT to be set. The charge is 2300000 of 4000000, or 57.5 %, and lasts 2.3 hours
// at the current given; processor figures still come from the real /proc.
void useFixtureBattery() {
    const std::filesystem::path sys = std::filesystem::path(std::getenv("SWEEPORA_ROOT")) / "fixture-sys";
    const auto battery = sys / "class/power_supply/BAT0";
    std::filesystem::create_directories(battery);
    for (const auto& [file, value] : std::vector<std::pair<std::string, std::string>>{
             {"type", "Battery"}, {"status", "Discharging"}, {"charge_now", "2300000"},
             {"charge_full", "4000000"}, {"current_now", "1000000"}})
        std::ofstream(battery / file) << value << "\n";
    sweepora::StatusSources::setRoots({"/proc", sys.string()});
}

double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Joins whole seconds and microseconds: 2 s and 500000 µs give 2.5.
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace bench
