#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "App/Model/Earlier/EarlierModules.h"
#include "App/Model/Earlier/Services.h"
#include "App/Model/Language.h"
#include "App/Service/Earlier/CleanProtocol.h"
#include "App/Service/Scan/FolderInfo.h"

namespace sweepora {

// The earlier application-junk scanner on module 3 of the earlier table: Mail attachments, device
// backups and the language packs of the applications. Scans walk on the calling thread; every
// report and the final store into the table are posted to the main queue.
class ApplicationJunkService : public Services {
public:
    using Progress = FolderInfo::Progress;
    using ShowPercent = FolderInfo::ShowPercent;
    using Done = std::function<void()>;

    static constexpr std::int64_t moduleIndex = 3;

    static void scan(Progress progress, ShowPercent showPercent, Done done);
    // A category without a folder of its own uses the platform's place for it: Linux keeps mail
    // and device backups in no one fixed folder.
    static void scanMail(Category& category, const Progress& progress, const ShowPercent& showPercent);
    static void scaniTunes(Category& category, const Progress& progress, const ShowPercent& showPercent);
    // The language packs of every applications folder (Linux has no single /Applications, but the
    // system's and the user's); each folder is an equal share.
    static void scanLanguages(Category& category, const Progress& progress, const ShowPercent& showPercent);
    static void cleanModule(std::shared_ptr<CleanProtocol> cleanController);

    // The image name of a language folder's name without its suffix.
    static std::string changeLanguageBriefly(const std::string& name);
};

namespace ApplicationJunkFolderInfo {

using NodeList = std::pair<std::vector<FolderInfoPtr>, std::int64_t>;

// The files below each account folder whose path holds "Attachments", by Mail's persistence file in
// `url` (a folder URL text ending in "/").
NodeList getMailInfoList(const FolderUrl& url, const FolderInfo::Progress& progress,
                         const FolderInfo::ShowPercent& showPercent);
// One node per backup folder in `url` that holds an "Info.plist", named and dated by it.
NodeList getiTunesInfoList(const FolderUrl& url, const FolderInfo::Progress& progress,
                           const FolderInfo::ShowPercent& showPercent);
// One node per application in the folder `curl` that holds a non-empty language folder of a
// language the user does not use, those folders as its children.
NodeList getLanguagesInfoList(const std::string& curl, const FolderInfo::Progress& progress,
                              const FolderInfo::ShowPercent& showPercent);
// One application's node with its removable language folders (those named in `languageFolders`);
// size 0 when it has none.
FolderInfoPtr matchLanguage(const platform::URL& url, const std::set<std::string>& languageFolders);
// The language-pack table of the junk scanners.
std::vector<Language> getLanguagePacks();

}  // namespace ApplicationJunkFolderInfo
}  // namespace sweepora
