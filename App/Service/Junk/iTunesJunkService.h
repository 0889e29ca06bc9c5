#pragma once
#include "App/Model/FeatureInfo.h"
#include "App/Service/Junk/JunkScan.h"
#include "App/Service/Scan/Service.h"
#include "Platform/Dispatch/DispatchQueue.h"

#include <string>

namespace sweepora {

// Scans the device backups: the direct entries of each category's roots; an entry inside the device
// backup folder is named after the device from its backup's Info.plist, read in place.
class iTunesJunkService : public Service {
public:
    // The frame of EmailJunkService::scanEmailJunk. Only "pro" has a scan; another version reports every
    // category empty.
    static void scaniTunesJunk(FeatureInfo featureInfo, const std::string& version, FolderServices::Progress progress,
                               FolderServices::ShowPercent showPercent, SingleDone singleDone, ScanDone done,
                               platform::DispatchQueue dispatch);
    static void scanProiTunesJunk(const FeatureInfo& featureInfo, FolderServices::Progress progress,
                                  FolderServices::ShowPercent showPercent, SingleDone singleDone, ScanDone done,
                                  platform::DispatchQueue dispatch);

    // Gives a node inside the backup folder the "Display Name" of its Info.plist ("" when the plist
    // has none); a node whose plist is missing or unreadable keeps its title. Writes nothing.
    static void rename(DetailInfo& node);
};

}  // namespace sweepora
