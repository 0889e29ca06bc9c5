// sweepora-uninstall: runs the uninstaller's application scan and leftover search headless and
// prints what it would offer as JSON (each application, its path, its leftovers with their sizes).
//   sweepora-uninstall [ROOT] [--regular] [--per-application]
// ROOT is a redirect root whose home/<login> is the home folder searched (as tests and fixtures lay
// it out); without it the user's own home is read. Nothing is removed. --per-application searches
// each application's leftovers with a listing of its own, for comparing with the scan's single
// listing per folder.
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "App/Service/Uninstaller/UninstallFolderInfo.h"
#include "App/Service/Uninstaller/UninstallerService.h"
#include "Platform/Dispatch/DispatchQueue.h"

using namespace sweepora;

namespace {

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    std::string version = "pro";
    bool perApplication = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--regular")
            version = "regular";
        else if (argument == "--per-application")
            perApplication = true;
        else if (!argument.empty() && argument[0] == '/')
            ::setenv("SWEEPORA_ROOT", argument.c_str(), 1);
        else {
            std::cerr << "usage: sweepora-uninstall [ROOT] [--regular] [--per-application]\n";
            return 2;
        }
    }
    FeatureInfo feature;
    feature.finder = 8;
    std::optional<FeatureInfo> result;
    const auto started = std::chrono::steady_clock::now();
    UninstallerService::scanUninstallerSoftware(
        feature, version, {}, {}, {}, [&](const FeatureInfo& found, int64_t) { result = found; },
        platform::DispatchQueue::concurrent("scanDispatch"));
    platform::DispatchQueue::pumpMainUntil([&] { return result.has_value(); }, std::chrono::hours(1));
    if (!result) return 1;
    const double scanSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    nlohmann::json applications = nlohmann::json::array();
    std::size_t differing = 0;
    double perApplicationSeconds = 0;
    for (const auto& category : result->categoryInfo) {
        if (category.details.empty()) continue;
        const std::string path = category.details.front()->url.path();
        nlohmann::json leftovers = nlohmann::json::array();
        std::set<std::string> listed;
        for (const auto& item : category.details) {
            if (item->kind == DetailKind::Package || item->url.path() == path) continue;
            leftovers.push_back({{"path", item->url.path()}, {"size", item->size}});
            listed.insert(item->url.path());
        }
        if (perApplication) {
            const auto begun = std::chrono::steady_clock::now();
            const auto own = version == "pro" ? UninstallFolderInfo::matchAppInfoList(path)
                                              : UninstallFolderInfo::matchRegularAppInfoList(path);
            perApplicationSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
            if (own != listed) ++differing;
        }
        applications.push_back(
            {{"application", category.title}, {"path", path}, {"size", category.size}, {"leftovers", leftovers}});
    }
    nlohmann::json report{{"engine", "sweepora"},
                          {"version", version},
                          {"seconds", scanSeconds},
                          {"peak_kb", peakKilobytes()},
                          {"applications", applications}};
    if (perApplication) {
        report["per_application_seconds"] = perApplicationSeconds;
        report["per_application_differing"] = differing;
    }
    std::cout << report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return 0;
}
