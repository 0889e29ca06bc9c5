#include "App/Service/Junk/LocalizationServices.h"

#include "App/Model/AppModuleService.h"
#include "App/Service/Junk/LocaleWorld.h"
#include "App/Service/Scan/MainQueuePost.h"
#include "App/Service/Scan/Service.h"
#include "Platform/Foundation/FileManager.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <set>
#include <unordered_set>

namespace sweepora {
namespace {

// Every folder name that the language of `identifier` may use inside an application.
std::vector<std::string> folderNames(const std::string& identifier, const LocaleWorld& world) {
    std::vector<std::string> names{identifier + ".lproj"};
    const LocaleParts p = LocaleParts::parse(identifier);
    auto add = [&names](std::string dashed, std::string underscored) {
        names.push_back(std::move(dashed) + ".lproj");
        names.push_back(std::move(underscored) + ".lproj");
    };
    if (!p.language.empty() && !p.region.empty() && !p.variant.empty()) {
        add(p.language + "-" + p.region + "_" + p.variant, p.language + "_" + p.region + "_" + p.variant);
    } else if (!p.language.empty() && !p.region.empty() && !p.script.empty()) {
        add(p.language + "-" + p.script + "-" + p.region, p.language + "_" + p.script + "_" + p.region);
    } else if (!p.language.empty() && !p.region.empty()) {
        add(p.language + "-" + p.region, p.language + "_" + p.region);
    } else if (!p.language.empty() && !p.script.empty()) {
        add(p.language + "-" + p.script, p.language + "_" + p.script);
    } else if (auto english = world.englishName(identifier)) {
        names.push_back(*english + ".lproj");
    }
    return names;
}

// The session's languages, and the one this program is shown in. An installed copy of this program
// keeps its own texts in language folders under the applications folder: with the session in one
// language and the program shown in another, the language the person is reading would be offered
// for removal from the program itself.
std::set<std::string> userLanguages(const LocaleWorld& world) {
    std::set<std::string> languages{"en", world.currentLocaleIdentifier(), world.currentLanguageCode()};
    std::vector<std::string> tags = world.preferredLanguages();
    if (const auto chosen = AppModuleService::chosenLanguage(); chosen && !chosen->empty()) tags.push_back(*chosen);
    for (const std::string& tag : tags) {
        std::vector<std::string> parts;
        size_t start = 0;
        for (size_t dash; (dash = tag.find('-', start)) != std::string::npos; start = dash + 1)
            parts.push_back(tag.substr(start, dash - start));
        parts.push_back(tag.substr(start));
        languages.insert(parts[0]);
        if (parts.size() > 1) {
            std::string joined = parts[0];
            for (size_t i = 1; i < parts.size(); ++i) joined += "_" + parts[i];
            languages.insert(joined);
        }
    }
    return languages;
}

ImageRef iconOf(const std::string& path) { return ImageRef::iconForFile(path); }

// What an application may lose: its language folders of these names, and its language-pack files
// whose identifiers are not kept.
struct SurplusRule {
    std::unordered_set<std::string> folders;
    std::set<std::string> keptPacks;
};

SurplusRule surplusRule() {
    const auto names = LocalizationServices::folders();
    std::set<std::string> kept = userLanguages(*LocaleWorld::current());
    // Applications that ship ".pak" language files fall back to en-US, their development language.
    kept.insert("en_US");
    return {{names.begin(), names.end()}, std::move(kept)};
}

// A removable language resource of an application, given no selection and no right to change it;
// a clean removes only the item `scanned` names.
DetailInfoPtr languageNode(const std::string& path, const std::string& name, int64_t findex, int64_t size,
                           DetailKind kind, const platform::ItemIdentity& scanned) {
    const platform::URL url = platform::URL::fileURLWithPath(path);
    DetailFields fields;
    fields.findex = findex;
    fields.title = name;
    fields.icon = iconOf(path);
    fields.size = size;
    fields.kind = kind;
    fields.date = std::chrono::system_clock::now();
    fields.url = url;
    fields.description = url.absoluteString();
    fields.canModify = false;
    fields.scanned = scanned;
    return DetailInfo::make(std::move(fields));
}

// Counts a matched resource and, when it holds anything, gives it a node.
void record(const std::string& path, const std::string& name, int64_t size, DetailKind kind,
            const platform::ItemIdentity& scanned, ChildrenInfos& infos, std::vector<DetailInfoPtr>& nodes) {
    infos.totalSize += size;
    ++infos.totalNumber;
    if (size > 0) nodes.push_back(languageNode(path, name, static_cast<int64_t>(nodes.size()), size, kind, scanned));
}

void matchFolders(const std::string& application, int64_t scanID, const std::unordered_set<std::string>& surplus,
                  ChildrenInfos& infos, std::vector<DetailInfoPtr>& nodes) {
    platform::DirectoryEnumerator walk(application);
    while (auto entry = walk.nextObject()) {
        if (!entry->values.isDirectory) continue;
        if (Service::ScanStatus::isSuspended(scanID)) continue;
        if (!surplus.count(entry->values.name)) continue;
        const int64_t size = FolderServices::calculateSize(platform::URL::fileURLWithPath(entry->path), DetailKind::Folder);
        record(entry->path, entry->values.name, size, DetailKind::Folder, platform::ItemIdentity::of(entry->values),
               infos, nodes);
        walk.skipDescendants();
    }
}

// The "locales" folders of one language-pack file per language: the application's own, and those of
// the applications one level down (a vendor's folder holding several).
std::vector<std::string> packFolders(const std::string& application) {
    std::vector<std::string> folders;
    if (!platform::FileManager::isDirectory(application)) return folders;
    auto consider = [&folders](const std::string& folder) {
        if (platform::FileManager::isDirectory(folder + "/locales")) folders.push_back(folder + "/locales");
    };
    consider(application);
    for (const std::string& name : platform::FileManager::contentsOfDirectory(application))
        if (platform::FileManager::isDirectory(application + "/" + name)) consider(application + "/" + name);
    return folders;
}

// A language-pack file "<identifier>.pak" (a regular file, never a link): its language and what it
// was when found; none for other items.
struct Pack {
    std::string name;
    std::string identifier;
    platform::ItemIdentity scanned;
};

std::optional<Pack> packOf(const std::string& folder, const std::string& name) {
    static const std::string suffix = ".pak";
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    const auto values = platform::FileManager::resourceValues(folder + "/" + name);
    if (!values || !values->isRegularFile) return std::nullopt;
    std::string identifier = name.substr(0, name.size() - suffix.size());
    std::replace(identifier.begin(), identifier.end(), '-', '_');
    return Pack{name, std::move(identifier), platform::ItemIdentity::of(*values)};
}

void matchPacks(const std::string& application, int64_t scanID, const std::set<std::string>& kept,
                ChildrenInfos& infos, std::vector<DetailInfoPtr>& nodes) {
    for (const std::string& folder : packFolders(application)) {
        if (Service::ScanStatus::isSuspended(scanID)) return;
        std::vector<Pack> surplus;
        size_t languages = 0;
        for (const std::string& name : platform::FileManager::contentsOfDirectory(folder)) {
            auto pack = packOf(folder, name);
            if (!pack) continue;
            ++languages;
            if (!kept.count(pack->identifier)) surplus.push_back(std::move(*pack));
        }
        // An application without any of its languages would not start: spare English, else the first.
        if (!surplus.empty() && surplus.size() == languages) {
            auto spared = std::find_if(surplus.begin(), surplus.end(),
                                       [](const Pack& pack) { return LocaleParts::parse(pack.identifier).language == "en"; });
            surplus.erase(spared == surplus.end() ? surplus.begin() : spared);
        }
        for (const Pack& pack : surplus) {
            const std::string path = folder + "/" + pack.name;
            const int64_t size = FolderServices::calculateSize(platform::URL::fileURLWithPath(path), DetailKind::File);
            record(path, pack.name, size, DetailKind::File, pack.scanned, infos, nodes);
        }
    }
}

// The application below `entry` that holds the language resource at `path`: the first bundle on
// the way down, else the folder holding a pack file's "locales", else the entry itself.
std::string applicationOf(const std::string& entry, const std::string& path) {
    static const std::string bundle = ".app";
    for (size_t end = entry.size(); (end = path.find('/', end + 1)) != std::string::npos;)
        if (end >= bundle.size() && path.compare(end - bundle.size(), bundle.size(), bundle) == 0)
            return path.substr(0, end);
    const std::string folder = path.substr(0, path.rfind('/'));
    const auto slash = folder.rfind('/');
    if (slash != std::string::npos && folder.substr(slash + 1) == "locales") return folder.substr(0, slash);
    return entry;
}

// A row is named after the application its resources belong to, not after a vendor's folder that
// holds that one application; a folder holding several keeps its own name.
std::string rowTitle(const std::string& entry, const std::vector<DetailInfoPtr>& resources) {
    std::set<std::string> applications;
    for (const auto& resource : resources) applications.insert(applicationOf(entry, resource->url.path()));
    const std::string& only = applications.size() == 1 ? *applications.begin() : entry;
    return only.substr(only.rfind('/') + 1);
}

std::pair<ChildrenInfos, std::vector<DetailInfoPtr>> match(const platform::URL& url, int64_t scanID,
                                                           const SurplusRule& rule) {
    ChildrenInfos infos;
    std::vector<DetailInfoPtr> nodes;
    matchFolders(url.path(), scanID, rule.folders, infos, nodes);
    matchPacks(url.path(), scanID, rule.keptPacks, infos, nodes);
    return {infos, std::move(nodes)};
}

}  // namespace

const std::vector<std::string> LocalizationServices::BLACK_LIST = {
    "Xcode.app", "iBook.app", "iMovie.app", "App Store.app", "iBooks.app", "Mail.app", "Photos.photoslibrary",
    "Messages.app", "Calendar.app", "FaceTime.app", "Notes.app", "Contacts.app", "System Preferences.app",
    "Font Book.app", "Dictionary.app", "Calculator.app", "Siri.app", "Automator.app", "Chess.app",
    "Photo Booth.app", "QuickTime Player.app", "Preview.app", "iTunes.app", "Safari.app", "Dashboard.app",
    "DVD Player.app", "Image Capture.app", "Launchpad.app", "Maps.app", "Mission Control.app",
    "Time Machine.app", "TextEdit.app", "Stickies.app", "Reminders.app", "Utilities", "Photos.app",
    "Game Center.app",
};

const std::vector<std::string> LocalizationServices::WHILE_LIST = {
    "ach", "an", "ast", "ay", "bi", "co", "fur", "gd", "gn", "ia", "jv", "ku", "la", "mi", "md", "no",
    "oc", "qu", "sa", "sd", "se", "su", "tet", "tk_Cyrl", "tl", "tlh", "tt", "wa", "yi", "zh_CN", "zh_TW",
};

std::vector<Language> LocalizationServices::getLanguagePacks() {
    const auto world = LocaleWorld::current();
    const std::set<std::string> keep = userLanguages(*world);
    std::set<std::string> candidates(WHILE_LIST.begin(), WHILE_LIST.end());
    for (const std::string& identifier : world->knownIdentifiers()) candidates.insert(identifier);

    std::vector<Language> languages;
    for (const std::string& identifier : candidates) {
        Language language;
        language.folders = folderNames(identifier, *world);
        // Without a name from the locale data the string table's key is shown.
        language.displayName = world->displayName(identifier).value_or("locale_" + identifier);
        language.enabled = !keep.count(identifier);
        languages.push_back(std::move(language));
    }
    std::stable_sort(languages.begin(), languages.end(),
                     [](const Language& a, const Language& b) { return a.displayName < b.displayName; });
    return languages;
}

std::vector<std::string> LocalizationServices::folders() {
    std::vector<std::string> names;
    for (const Language& language : getLanguagePacks())
        if (language.enabled) names.insert(names.end(), language.folders.begin(), language.folders.end());
    return names;
}

std::pair<ChildrenInfos, std::vector<DetailInfoPtr>> LocalizationServices::matchLanguage(const platform::URL& url,
                                                                                         int64_t scanID) {
    return match(url, scanID, surplusRule());
}

void LocalizationServices::getLanguagesInfoList(const platform::URL& url, int64_t state, ResourceKeys propertiesForKey,
                                                int64_t scanID, FolderServices::Progress progress,
                                                FolderServices::ShowPercent showPercent, FolderServices::Done done) {
    std::vector<DetailInfoPtr> applications;
    auto summary = std::make_shared<Folder>(url);
    size_t listed = 0;
    // The surplus rule depends only on the locale data, so one walk computes it once.
    const SurplusRule surplus = surplusRule();
    platform::DirectoryEnumerator entries(url.path(), {.skipsHiddenFiles = true,
                                                       .skipsPackageDescendants = true,
                                                       .skipsSubdirectoryDescendants = true});
    while (auto entry = entries.nextObject()) {
        ++listed;
        const std::string& name = entry->values.name;
        if (Service::ScanStatus::isSuspended(scanID)) continue;
        if (std::find(BLACK_LIST.begin(), BLACK_LIST.end(), name) != BLACK_LIST.end()) continue;
        const URLResourceValues values(entry->path, entry->values, propertiesForKey);
        const platform::URL application = platform::URL::fileURLWithPath(entry->path);
        auto [infos, folders] = match(application, scanID, surplus);
        if (infos.totalSize > 0) {
            summary->folderSize += infos.totalSize;
            summary->folderNumber += infos.totalNumber;
            infos.finder = static_cast<int64_t>(applications.size());
            DetailFields fields;
            fields.state = state;
            fields.findex = static_cast<int64_t>(applications.size());
            fields.title = rowTitle(entry->path, folders);
            fields.icon = values.hasEffectiveIcon() ? iconOf(entry->path) : FolderServices::defaultImage();
            fields.size = infos.totalSize;
            fields.kind = DetailKind::Package;
            fields.date = std::chrono::system_clock::now();
            fields.url = application;
            fields.description = application.absoluteString();
            fields.canModify = false;
            fields.childrenInfos = infos;
            fields.children = std::move(folders);
            applications.push_back(DetailInfo::make(std::move(fields)));
        }
        postToMain(progress, "/Applications/" + name, int64_t{0});
    }
    const float share = listed == 0 ? 1.0f : 1.0f / static_cast<float>(listed);
    platform::DispatchQueue::main().async([showPercent, done, share, url, summary, applications] {
        if (showPercent) showPercent(share);
        if (done) done({RootResult{url, summary, applications}});
    });
}

}  // namespace sweepora
