#include "App/Service/Junk/EmailJunkService.h"

#include "App/Service/Junk/JunkWalks.h"
#include "Platform/Foundation/PropertyList.h"

namespace sweepora {
namespace {

// Takes the files whose path holds one of the attachment folders; the folders on the way are walked.
FolderServices::Filter attachmentsFilter(std::vector<std::string> suffixes) {
    return [suffixes = std::move(suffixes)](const URLResourceValues& url, platform::DirectoryEnumerator*) {
        auto path = url.path();
        auto isDirectory = url.isDirectory();
        if (!path || !isDirectory || *isDirectory) return false;
        for (const std::string& suffix : suffixes)
            if (path->find(suffix) != std::string::npos) return true;
        return false;
    };
}

// The attachment files below the Mail data folder; only the first root holds that folder.
JunkWalks::CategoryWalk attachmentsWalk(std::vector<platform::URL> roots) {
    if (roots.size() > 1) roots.resize(1);
    std::vector<std::string> suffixes;
    if (!roots.empty())
        for (const std::string& id : EmailJunkService::getMailAttachmentsDirectoryId(roots.front()))
            suffixes.push_back("/" + id + "/Data/Attachments");
    return {.roots = std::move(roots), .options = JunkWalks::deep(), .filter = attachmentsFilter(std::move(suffixes))};
}

}  // namespace

void EmailJunkService::scanEmailJunk(FeatureInfo featureInfo, const std::string& version,
                                     FolderServices::Progress progress, FolderServices::ShowPercent showPercent,
                                     SingleDone singleDone, ScanDone done, platform::DispatchQueue dispatch) {
    JunkScan::scanVersion(featureInfo, version, {{"pro", scanProEmailJunk}}, std::move(progress),
                          std::move(showPercent), std::move(singleDone), std::move(done), std::move(dispatch));
}

void EmailJunkService::scanProEmailJunk(const FeatureInfo& featureInfo, FolderServices::Progress progress,
                                        FolderServices::ShowPercent showPercent, SingleDone singleDone,
                                        ScanDone done, platform::DispatchQueue dispatch) {
    auto scan = JunkScan::start(featureInfo, std::move(singleDone), std::move(done));
    for (size_t i = 0; i < featureInfo.categoryInfo.size(); ++i) {
        const bool attachments = featureInfo.categoryInfo[i].type == CategoryKind::EmailAttachment;
        dispatch.async([=] {
            JunkWalks::CategoryWalk walk{JunkWalks::roots(scan->feature(), i)};
            if (attachments) walk = attachmentsWalk(std::move(walk.roots));
            scan->walk(i, walk, progress, showPercent);
        });
    }
}

std::vector<std::string> EmailJunkService::getMailAttachmentsDirectoryId(const platform::URL& url) {
    std::vector<std::string> ids;
    auto plist = platform::PropertyList::readFile(url.appendingPathComponent("PersistenceInfo.plist").path());
    const auto* top = plist ? plist->asDictionary() : nullptr;
    if (!top) return ids;
    for (const auto& [key, value] : *top) {
        if (key.find("VersionDirectoryIdentifiers") == std::string::npos) continue;
        const auto* inner = value.asDictionary();
        if (!inner) continue;
        for (const auto& [innerKey, innerValue] : *inner)
            if (auto id = innerValue.asString()) ids.push_back(*id);
    }
    return ids;
}

}  // namespace sweepora
