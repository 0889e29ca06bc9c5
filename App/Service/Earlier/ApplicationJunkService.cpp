/*
 * Fills the categories of the earlier application-junk module by walking the disk and hands its
 * cleaning on to the shared module clean. scan picks a scanner by category type; each scanner
 * replaces the category's files and size with what a function of ApplicationJunkFolderInfo
 * returns. Percent reports are increments, not running totals: each level hands the one below a
 * callback that scales its shares down. A node's findex is its place in the list that holds it, so
 * nodes are numbered again whenever lists are joined.
 */
#include "App/Service/Earlier/ApplicationJunkService.h"

#include <algorithm>
#include <set>

#include "App/Service/Earlier/ModuleCleanService.h"
#include "App/Service/Earlier/ModuleScan.h"
#include "App/Service/Junk/LocaleWorld.h"
#include "App/Service/Junk/LocalizationServices.h"
#include "App/Service/Scan/MainQueuePost.h"
#include "App/Service/Uninstaller/UninstallFolderInfo.h"
#include "Platform/Foundation/DirectoryEnumerator.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/PropertyList.h"

namespace sweepora {
namespace {

using platform::PlistValue;

// The category's own folder, else the platform's place, as a folder URL text ending in "/".
FolderUrl folderOf(const Category& category, const std::string& place) {
    if (!category.url.url.empty()) return category.url;
    // The slash at the end is needed because getMailInfoList appends the version and account names
    // to this text directly.
    return FolderUrl(platform::URL::fileURLWithPath(place).absoluteString() + "/");
}

// Returns a copy, since the pointer looks into value, which ends with this function. A missing
// file, an unreadable one and one whose top level is no dictionary all give an empty dictionary.
PlistValue::Dictionary readDictionary(const std::string& path) {
    const auto value = platform::PropertyList::readFile(path);
    const auto* dictionary = value ? value->asDictionary() : nullptr;
    return dictionary ? *dictionary : PlistValue::Dictionary{};
}

// A missing key and a value that is not text both give an empty string, so callers can join the
// results without checks.
std::string textOf(const PlistValue::Dictionary& dictionary, const std::string& key) {
    auto found = dictionary.find(key);
    return found == dictionary.end() ? std::string() : found->second.asString().value_or("");
}

bool exists(const std::string& path) { return platform::FileManager::resourceValues(path).has_value(); }

}  // namespace

void ApplicationJunkService::scan(Progress progress, ShowPercent showPercent, Done done) {
    // The walker borrows progress and showPercent by reference, so it has to run before scan
    // returns. A category of another type is left as it is.
    ModuleScan::scanModule(
        moduleIndex,
        [&](Category& category) {
            if (category.type == "Mail")
                scanMail(category, progress, showPercent);
            else if (category.type == "iTunes")
                scaniTunes(category, progress, showPercent);
            else if (category.type == "Localization")
                scanLanguages(category, progress, showPercent);
        },
        std::move(done));
}

void ApplicationJunkService::scanMail(Category& category, const Progress& progress, const ShowPercent& showPercent) {
    // Assigns both fields at once, so a repeated scan replaces the earlier result and its size
    // instead of adding to them.
    std::tie(category.files, category.size) = ApplicationJunkFolderInfo::getMailInfoList(
        folderOf(category, platform::Locations::mailData()), progress, showPercent);
}

void ApplicationJunkService::scaniTunes(Category& category, const Progress& progress, const ShowPercent& showPercent) {
    std::tie(category.files, category.size) = ApplicationJunkFolderInfo::getiTunesInfoList(
        folderOf(category, platform::Locations::deviceBackups()), progress, showPercent);
}

void ApplicationJunkService::scanLanguages(Category& category, const Progress& progress, const ShowPercent& showPercent) {
    const auto folders = platform::Locations::applicationFolders();
    const float folderShare = 1.0f / static_cast<float>(folders.size());
    // The wrapper holds copies because posted reports can run after this method has returned. With
    // two folders, an application worth 0.25 of its folder moves the whole by 0.125. An empty
    // callback stays empty instead of becoming a wrapper that would call nothing.
    ShowPercent scaled = showPercent
                             ? ShowPercent([showPercent, folderShare](float share) { showPercent(share * folderShare); })
                             : ShowPercent();
    category.files.clear();
    category.size = 0;
    for (const auto& folder : folders) {
        auto [nodes, size] = ApplicationJunkFolderInfo::getLanguagesInfoList(
            platform::URL::fileURLWithPath(folder).absoluteString(), progress, scaled);
        for (auto& node : nodes) {
            // Each folder's list comes back numbered from 0. After a first folder with three
            // nodes, the second folder's first node becomes 3.
            node->findex = static_cast<std::int64_t>(category.files.size());
            category.files.push_back(std::move(node));
        }
        category.size += size;
    }
}

void ApplicationJunkService::cleanModule(std::shared_ptr<CleanProtocol> cleanController) {
    // Uses the same index as scan, so the clean works on the categories the scan filled.
    ModuleCleanService::cleanModule(moduleIndex, std::move(cleanController));
}

std::string ApplicationJunkService::changeLanguageBriefly(const std::string& name) {
    // The tests below look for a part anywhere in the name, with case respected, and the first hit
    // wins, so their order matters. "pt_BR" gives "pt"; a name that matches nothing comes back
    // unchanged.
    auto has = [&name](const char* part) { return name.find(part) != std::string::npos; };
    if (has("ar")) return "ar";
    // Chinese is split by region through exact names: "zh_HK" gives "hk", "zh_TW" gives "tw", and
    // any other, such as "zh-Hans", gives "cn".
    if (has("zh")) return name == "zh_HK" ? "hk" : name == "zh_TW" ? "tw" : "cn";
    if (has("fr") || has("French")) return "fr";
    if (has("de") || has("German")) return "de";
    if (has("it") || has("Italian")) return "it";
    if (has("ja")) return "ja";
    if (has("pt")) return "pt";
    if (has("ru") || has("Russian")) return "ru";
    if (has("es")) return "es";
    if (has("cy")) return "cy";
    if (has("en") || has("uk")) return "en";
    if (name == "ko") return "ko";
    return name;
}

namespace ApplicationJunkFolderInfo {

NodeList getMailInfoList(const FolderUrl& url, const FolderInfo::Progress& progress,
                         const FolderInfo::ShowPercent& showPercent) {
    std::vector<FolderInfoPtr> result;
    std::int64_t total = 0;
    const auto folder = platform::URL::fromString(url.url);
    const std::string persistence = folder ? folder->path() + "/PersistenceInfo.plist" : std::string();
    // Without the persistence file there is no account to look up, so the whole share is reported
    // in one step and the result is empty.
    if (persistence.empty() || !exists(persistence)) {
        postToMain(showPercent, 1.0f);
        return {result, total};
    }
    const auto info = readDictionary(persistence);
    const std::string version = textOf(info, "LastUsedVersionDirectoryName");
    const auto keys = static_cast<std::int64_t>(info.size());
    for (const auto& [key, value] : info) {
        if (key.find("AccountDirectories") == std::string::npos) {
            // A key that lists no accounts still counts as one equal part, or the shares of the
            // others would not add up to the whole.
            postToMain(showPercent, 1.0f / static_cast<float>(keys));
            continue;
        }
        const auto* accounts = value.asDictionary();
        // A named object, so that accountList has something to refer to when the value is no
        // dictionary; the account loop then does nothing.
        const PlistValue::Dictionary none;
        const auto& accountList = accounts ? *accounts : none;
        // Each key's part is split evenly among its accounts: with 4 keys and 2 accounts under
        // this one, each account is worth 1/8.
        const float accountShare = 1.0f / static_cast<float>(static_cast<std::int64_t>(accountList.size()) * keys);
        for (const auto& [account, label] : accountList) {
            const std::string accountFolder = url.url + version + "/" + account + "/";
            postToMain(progress, "Scanning Mail Attachments From " + label.asString().value_or(""), std::int64_t{0});
            const auto accountURL = platform::URL::fromString(accountFolder);
            // An account can be listed though its folder is gone; its share is still reported so
            // that the bar moves on.
            if (!accountURL || !exists(accountURL->path())) {
                postToMain(showPercent, accountShare);
                continue;
            }
            FolderInfo::ShowPercent myShowPercent =
                showPercent ? FolderInfo::ShowPercent(
                                  [showPercent, accountShare](float share) { showPercent(share * accountShare); })
                            : FolderInfo::ShowPercent();
            auto walk = FolderInfo::filesFromDirWithFilter(
                FolderUrl(accountFolder), progress, myShowPercent, [](const URLResourceValues& props) {
                    // The test covers the whole path, so a file at any depth below an
                    // "Attachments" folder passes. Folders are turned down themselves, and an
                    // entry without a path counts as no attachment.
                    const bool attachment = props.path().value_or("").find("Attachments") != std::string::npos;
                    return attachment && !props.isDirectory().value_or(false) ? FilterType::NoSkip : FilterType::SkipSelf;
                });
            total += walk.totalSize;
            for (auto& node : walk.children) {
                // Every account's walk returns its own list, so nodes are numbered again by their
                // place in the joined result.
                node->findex = static_cast<std::int64_t>(result.size());
                result.push_back(std::move(node));
            }
        }
    }
    return {result, total};
}

NodeList getiTunesInfoList(const FolderUrl& url, const FolderInfo::Progress& progress,
                           const FolderInfo::ShowPercent& showPercent) {
    std::vector<FolderInfoPtr> result;
    std::int64_t total = 0;
    const auto folder = FolderInfo::folderInfo(url, true, progress);
    if (!folder) return {result, total};
    if (folder->children.empty()) {
        postToMain(showPercent, 1.0f);
        return {result, total};
    }
    // The list is known to be non-empty here, so the division has a real count.
    const float share = 1.0f / static_cast<float>(folder->children.size());
    for (const auto& child : folder->children) {
        const std::string info = child->url.path() + "/Info.plist";
        // All three conditions are needed: a loose file or a folder without "Info.plist" is not
        // taken for a backup.
        if (!child->hidden && child->isFolder && exists(info)) {
            const auto values = readDictionary(info);
            FolderInfoFields fields;
            fields.findex = static_cast<std::int64_t>(result.size());
            // Either part may be empty: a display name of "Phone" with no product name gives
            // "Phone--".
            fields.name = textOf(values, "Display Name") + "--" + textOf(values, "Product Name");
            fields.icon = ImageRef::named("iTunes");
            fields.size = child->size;
            auto date = values.find("Last Backup Date");
            // A missing date, or a value that is no date, becomes the earliest date, so such a
            // backup does not pass for a recent one.
            fields.date =
                date != values.end() ? date->second.asDate().value_or(platform::Date::min()) : platform::Date::min();
            fields.url = child->url;
            // Keeps the identity recorded when the folder was walked, so the new node stands for
            // the same item as the child.
            fields.scanned = child->scanned;
            total += fields.size;
            result.push_back(FolderInfo::make(std::move(fields)));
        }
        // Outside the condition, so skipped children count too and the shares add up to 1.
        postToMain(showPercent, share);
    }
    return {result, total};
}

std::vector<Language> getLanguagePacks() { return LocalizationServices::getLanguagePacks(); }

FolderInfoPtr matchLanguage(const platform::URL& url, const std::set<std::string>& languageFolders) {
    const auto world = LocaleWorld::current();
    std::vector<FolderInfoPtr> found;
    std::int64_t total = 0;
    platform::DirectoryEnumerator walk(url.path());
    while (auto entry = walk.nextObject()) {
        if (!entry->values.isDirectory || !languageFolders.count(entry->values.name)) continue;
        // Comes before the checks below, so the walk never goes into a matched folder. Its size
        // already covers everything inside, and a language folder nested in it would be counted
        // twice.
        walk.skipDescendants();
        const auto folderURL = platform::URL::fileURLWithPath(entry->path);
        const std::int64_t size = FolderInfo::getFolderSize(folderURL);
        if (size <= 0) continue;
        auto node = FolderInfo::folderInfo(FolderUrl(folderURL.absoluteString()), false);
        // The last six characters are cut off next, so a shorter name would make the subtraction
        // wrap around.
        if (!node || node->name.size() < 6) continue;
        // Taken before the name is replaced below: "fr.lproj" leaves "fr", which picks the image
        // and stands in when no display name is known.
        const std::string shortName = node->name.substr(0, node->name.size() - 6);
        node->size = size;
        node->findex = static_cast<std::int64_t>(found.size());
        node->name = world->displayName(node->name).value_or(shortName);
        node->icon = ImageRef::named(ApplicationJunkService::changeLanguageBriefly(shortName));
        total += size;
        found.push_back(std::move(node));
    }
    auto application = FolderInfo::folderInfo(FolderUrl(url.absoluteString()), true);
    // Returns an empty node rather than null, because getLanguagesInfoList reads the size and name
    // without a check.
    if (!application) return FolderInfo::make();
    // Replaces whatever children and size the folder read gave, so the node stands for its
    // removable languages and not for the whole application.
    application->children = std::move(found);
    application->size = total;
    return application;
}

NodeList getLanguagesInfoList(const std::string& curl, const FolderInfo::Progress& progress,
                              const FolderInfo::ShowPercent& showPercent) {
    std::vector<FolderInfoPtr> result;
    std::int64_t total = 0;
    const auto folder = platform::URL::fromString(curl);
    if (!folder) return {result, total};
    // The paths are gathered first because each entry's share depends on their number: with 50
    // entries each is worth 0.02. Only the folder's top level is listed; matchLanguage does the
    // deep walk.
    std::vector<std::string> entries;
    platform::DirectoryEnumerator listing(
        folder->path(), {.skipsHiddenFiles = true, .skipsPackageDescendants = true, .skipsSubdirectoryDescendants = true});
    while (auto entry = listing.nextObject()) entries.push_back(entry->path);
    const float share = 1.0f / static_cast<float>(entries.size());
    const auto& blackList = UninstallFolderInfo::BLACK_LIST();
    // The languages in use are read once for the walk, not for each application; they are the
    // junk scan's, this program's shown language among them (see LocalizationServices).
    const auto names = LocalizationServices::folders();
    const std::set<std::string> languageFolders(names.begin(), names.end());
    for (const auto& path : entries) {
        const auto url = platform::URL::fileURLWithPath(path);
        // Compares the full last path component, extension included, and skips the entry before
        // the costly walk.
        if (std::find(blackList.begin(), blackList.end(), url.lastPathComponent()) != blackList.end()) {
            postToMain(showPercent, share);
            continue;
        }
        auto node = matchLanguage(url, languageFolders);
        // An application with nothing to remove gets no node, yet its progress and share are still
        // reported below.
        if (node->size > 0) {
            total += node->size;
            node->findex = static_cast<std::int64_t>(result.size());
            result.push_back(node);
        }
        postToMain(progress, folder->path() + "/" + node->name, std::int64_t{0});
        postToMain(showPercent, share);
    }
    return {result, total};
}

}  // namespace ApplicationJunkFolderInfo
}  // namespace sweepora
