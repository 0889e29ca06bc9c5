#include "App/Service/Junk/LocalizationServices.h"

#include "App/Service/Junk/LocaleWorld.h"
#include "App/Service/Scan/MainQueuePost.h"
#include "App/Service/Scan/Service.h"
#include "Platform/Foundation/FileManager.h"

#include <algorithm>
#include <chrono>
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

std::set<std::string> userLanguages(const LocaleWorld& world) {
    std::set<std::string> languages{"en", world.currentLocaleIdentifier(), world.currentLanguageCode()};
    for (const std::string& tag : world.preferredLanguages()) {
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

std::pair<ChildrenInfos, std::vector<DetailInfoPtr>> match(const platform::URL& url, int64_t scanID,
                                                           const std::unordered_set<std::string>& surplus) {
    ChildrenInfos infos;
    std::vector<DetailInfoPtr> nodes;
    platform::DirectoryEnumerator walk(url.path());
    while (auto entry = walk.nextObject()) {
        if (!entry->values.isDirectory) continue;
        if (Service::ScanStatus::isSuspended(scanID)) continue;
        if (!surplus.count(entry->values.name)) continue;
        const platform::URL folder = platform::URL::fileURLWithPath(entry->path);
        const int64_t size = FolderServices::calculateSize(folder, DetailKind::Folder);
        infos.totalSize += size;
        ++infos.totalNumber;
        if (size > 0) {
            DetailFields fields;
            fields.findex = static_cast<int64_t>(nodes.size());
            fields.title = entry->values.name;
            fields.icon = iconOf(entry->path);
            fields.size = size;
            fields.kind = DetailKind::Folder;
            fields.date = std::chrono::system_clock::now();
            fields.url = folder;
            fields.description = folder.absoluteString();
            fields.canModify = false;
            nodes.push_back(DetailInfo::make(std::move(fields)));
        }
        walk.skipDescendants();
    }
    return {infos, std::move(nodes)};
}

std::unordered_set<std::string> surplusFolders() {
    auto names = LocalizationServices::folders();
    return {names.begin(), names.end()};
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
    return match(url, scanID, surplusFolders());
}

void LocalizationServices::getLanguagesInfoList(const platform::URL& url, int64_t state, ResourceKeys propertiesForKey,
                                                int64_t scanID, FolderServices::Progress progress,
                                                FolderServices::ShowPercent showPercent, FolderServices::Done done) {
    std::vector<DetailInfoPtr> applications;
    auto summary = std::make_shared<Folder>(url);
    size_t listed = 0;
    // The surplus names depend only on the locale data, so one walk computes them once.
    const auto surplus = surplusFolders();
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
            fields.title = name;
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
