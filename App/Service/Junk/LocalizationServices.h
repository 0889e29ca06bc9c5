#pragma once
#include "App/Model/ChildrenInfos.h"
#include "App/Model/DetailInfo.h"
#include "App/Model/Language.h"
#include "App/Service/Scan/FolderServices.h"
#include "App/Service/Scan/URLResourceValues.h"
#include "Platform/Foundation/URL.h"

#include <string>
#include <utility>
#include <vector>

namespace sweepora {

// Finds the language resources inside applications that no language of the user needs: language
// folders (".lproj") anywhere below an application, and language-pack files ("locales/<id>.pak") of
// the application or of those one level down, of which one is always left. Locale data comes from
// LocaleWorld::current().
class LocalizationServices {
public:
    // Root entries that are never examined.
    static const std::vector<std::string> BLACK_LIST;
    // Identifiers added to the platform's known locale identifiers.
    static const std::vector<std::string> WHILE_LIST;

    // Every candidate language, sorted by display name; `enabled` marks the surplus ones.
    static std::vector<Language> getLanguagePacks();
    static std::vector<Language> languagePacker() { return getLanguagePacks(); }
    // The folder names of every surplus language, in the order of languagePacker().
    static std::vector<std::string> folders();

    // The surplus language folders and pack files of one application, with their total size and
    // count (zero-size ones counted, but given no node).
    static std::pair<ChildrenInfos, std::vector<DetailInfoPtr>> matchLanguage(const platform::URL& url, int64_t scanID);

    // Walks the root's visible entries on the calling thread. Each entry examined is announced to
    // `progress` as "/Applications/<name>" with size 0; at the end one block on the main queue calls
    // `showPercent` with the share of one entry (the whole share, 1.0, when there is none) and then
    // `done` with the root's single result.
    static void getLanguagesInfoList(const platform::URL& url, int64_t state, ResourceKeys propertiesForKey,
                                     int64_t scanID, FolderServices::Progress progress,
                                     FolderServices::ShowPercent showPercent, FolderServices::Done done);
};

}  // namespace sweepora
