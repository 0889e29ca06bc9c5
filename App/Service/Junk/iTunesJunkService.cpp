#include "App/Service/Junk/iTunesJunkService.h"

#include "App/Service/Junk/JunkWalks.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/PropertyList.h"

namespace sweepora {

void iTunesJunkService::scaniTunesJunk(FeatureInfo featureInfo, const std::string& version,
                                       FolderServices::Progress progress, FolderServices::ShowPercent showPercent,
                                       SingleDone singleDone, ScanDone done, platform::DispatchQueue dispatch) {
    JunkScan::scanVersion(featureInfo, version, {{"pro", scanProiTunesJunk}}, std::move(progress),
                          std::move(showPercent), std::move(singleDone), std::move(done), std::move(dispatch));
}

void iTunesJunkService::scanProiTunesJunk(const FeatureInfo& featureInfo, FolderServices::Progress progress,
                                          FolderServices::ShowPercent showPercent, SingleDone singleDone,
                                          ScanDone done, platform::DispatchQueue dispatch) {
    auto scan = JunkScan::start(featureInfo, std::move(singleDone), std::move(done));
    for (size_t i = 0; i < featureInfo.categoryInfo.size(); ++i)
        dispatch.async([=] { scan->walk(i, {JunkWalks::roots(scan->feature(), i)}, progress, showPercent, rename); });
}

// The backup folder is found by its place in the data folder, which on Linux has no
// "Application Support" in its name. Its Info.plist is read in place: a copy of it beside the
// application's data served nothing, and a copy left behind made every later scan of that backup
// keep the folder's name.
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
