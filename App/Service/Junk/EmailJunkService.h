#pragma once
#include "App/Model/FeatureInfo.h"
#include "App/Service/Junk/JunkScan.h"
#include "App/Service/Scan/Service.h"
#include "Platform/Dispatch/DispatchQueue.h"

#include <string>
#include <vector>

namespace sweepora {

// Scans the Mail junk: the attachment files below the Mail data folder (EmailAttachment categories)
// and the direct entries of every other category's roots.
class EmailJunkService : public Service {
public:
    // Marks the scan started; category jobs run on `dispatch`; progress, showPercent (one category's
    // share), singleDone and done (once, after the last category) come on the main queue. Only "pro"
    // has a scan; another version reports every category empty.
    static void scanEmailJunk(FeatureInfo featureInfo, const std::string& version, FolderServices::Progress progress,
                              FolderServices::ShowPercent showPercent, SingleDone singleDone, ScanDone done,
                              platform::DispatchQueue dispatch);
    static void scanProEmailJunk(const FeatureInfo& featureInfo, FolderServices::Progress progress,
                                 FolderServices::ShowPercent showPercent, SingleDone singleDone, ScanDone done,
                                 platform::DispatchQueue dispatch);

    // The string values of every top-level dictionary of <url>/PersistenceInfo.plist whose key contains
    // "VersionDirectoryIdentifiers"; empty when the file is missing or unreadable.
    static std::vector<std::string> getMailAttachmentsDirectoryId(const platform::URL& url);
};

}  // namespace sweepora
