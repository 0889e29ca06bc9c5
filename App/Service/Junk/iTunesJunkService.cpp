#include "App/Service/Junk/iTunesJunkService.h"

#include "App/Service/Junk/JunkWalks.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/PropertyList.h"

namespace sweepora {

void iTunesJunkService::scaniTunesJunk(FeatureInfo featureInfo, const std::string& version,
                                       FolderServices::Progress progress, FolderServices::ShowPercent showPercent,
                                       SingleDone singleDone, ScanDone done, platform::DispatchQueue dispatch) {
    ScanStatus::set(featureInfo.finder, ScanState::start);
    if (version == "pro")
        scanProiTunesJunk(featureInfo, progress, showPercent, singleDone, done, dispatch);
    else
        JunkScan::start(featureInfo.finder, featureInfo.categoryInfo.size(), singleDone, done)->reportAllEmpty();
}

void iTunesJunkService::scanProiTunesJunk(const FeatureInfo& featureInfo, FolderServices::Progress progress,
                                          FolderServices::ShowPercent showPercent, SingleDone singleDone,
                                          ScanDone done, platform::DispatchQueue dispatch) {
    auto scan = JunkScan::start(featureInfo.finder, featureInfo.categoryInfo.size(), std::move(singleDone),
                                std::move(done));
    for (size_t i = 0; i < featureInfo.categoryInfo.size(); ++i) {
        const auto ci = static_cast<int64_t>(i);
        dispatch.async([=] {
            FolderServices::urlsInfoList(
                JunkWalks::roots(featureInfo, i), featureInfo.categoryInfo[i].state, JunkWalks::keys(true),
                JunkWalks::topLevel(), featureInfo.finder, progress,
                JunkScan::scaled(showPercent, scan->categoryCount()), JunkWalks::acceptAll,
                [scan, ci](const std::vector<RootResult>& details) {
                    auto [nodes, summary] = JunkScan::join(details);
                    for (const DetailInfoPtr& node : nodes) rename(*node);
                    scan->report(ci, std::move(nodes), std::move(summary));
                });
        });
    }
}

void iTunesJunkService::rename(DetailInfo& node) {
    const std::string backups = platform::Locations::deviceBackups() + "/";
    const std::string path = node.url.path();
    if (path.rfind(backups, 0) != 0) return;
    auto plist = platform::PropertyList::readFile(node.url.appendingPathComponent("Info.plist").path());
    const auto* info = plist ? plist->asDictionary() : nullptr;
    if (!info) return;
    auto name = info->find("Display Name");
    node.title = name == info->end() ? "" : name->second.asString().value_or("");
}

}  // namespace sweepora
