/*
 * Collects the folders a feature's scan would start from and finds the first one the system
 * refuses to list.
 */
#include "App/Screens/Clean/Flow/AccessProbe.h"

#include <system_error>

#include "App/Service/Finders/SimilarService.h"
#include "App/Service/Scan/Service.h"
#include "Platform/Foundation/FileManager.h"

namespace sweepora::AccessProbe {

std::vector<std::string> roots(const FeatureInfo& featureInfo) {
    std::vector<std::string> folders;
    for (const auto& category : featureInfo.categoryURL)
        for (const auto& root : category.url) folders.push_back(Service::handleURLToString(root.url));
    // This folder is not among the category roots; added last, it is also tried last.
    if (featureInfo.kind == FeatureKind::Similar) folders.push_back(SimilarService::path());
    return folders;
}

std::optional<std::string> unreadableFolder(const std::vector<std::string>& folders) {
    for (const auto& folder : folders) {
        if (folder.empty()) continue;
        // A fresh code for each folder, so one folder's failure cannot be read as the next one's.
        std::error_code error;
        platform::FileManager::contentsOfDirectory(folder, &error);
        // Other errors, such as a missing folder, pass as readable.
        if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted) return folder;
    }
    return std::nullopt;
}

bool probes(int64_t finder) { return finder >= 1 && finder <= 4; }

}  // namespace sweepora::AccessProbe
