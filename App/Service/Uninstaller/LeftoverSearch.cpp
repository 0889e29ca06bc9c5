/*
 * Finds the files that belong to an application by looking it up in tables built once from the
 * search folders. The constructor fills one table for each folder and counts across all of them
 * how many desktop entries name each icon. leftoversOf then looks up the application's names or
 * its path, adds icons that no other entry uses, and adds the entry beside an AppImage. A last
 * filter removes paths that must never be offered. The tables do not follow later changes on disk,
 * though icon files and entries beside an AppImage are read afresh.
 */
#include "App/Service/Uninstaller/LeftoverSearch.h"

#include "App/Service/Uninstaller/DesktopEntry.h"
#include "App/Service/Uninstaller/DesktopIcon.h"
#include "App/Service/Uninstaller/LeftoverNames.h"
#include "Platform/Foundation/DirectoryEnumerator.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/Path.h"

namespace sweepora {

namespace {

// No application nests bundles deeper than this inside one another.
constexpr std::size_t bundleLevelsAtMost = 4;

constexpr platform::DirectoryEnumerationOptions topLevel{
    .skipsHiddenFiles = true, .skipsPackageDescendants = true, .skipsSubdirectoryDescendants = true};

// True only strictly below the folder: the folder itself is not inside, and neither is "/a/bc" for
// "/a/b".
bool inside(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/';
}

}  // namespace

LeftoverSearch::LeftoverSearch(const std::vector<SearchFolder>& folders) {
    using L = platform::Locations;
    bool entries = false;
    for (const auto& folder : folders) {
        Listing listing{folder.test, folder.path, {}, {}};
        if (folder.test == SearchFolder::Test::names) {
            listNames(folder.path, listing);
        } else {
            listDesktopEntries(folder.path, listing);
            entries = true;
        }
        listings_.push_back(std::move(listing));
        // A search folder may itself be listed as a child of another one, where its name could
        // match.
        protected_.insert(folder.path);
    }
    // The system's entries share the user's icon folders through the icon theme: an icon one of
    // them names stays.
    if (entries) {
        // This listing is dropped at the end of the block. Only its counts in iconNamers_ remain,
        // so the system's entries hold icons back but are never found as leftovers.
        Listing system{SearchFolder::Test::desktopEntries, L::systemApplications(), {}, {}};
        listDesktopEntries(system.folder, system);
    }
    // These are compared as whole paths: the places themselves are kept, while items inside them
    // can still be found.
    for (const auto& place :
         {L::home(), L::caches(), L::applicationSupport(), L::preferences(), L::logs(), L::trash(),
          L::userApplications(), L::autostart(), L::flatpakData(), L::pictures(), L::documents(), L::downloads()})
        protected_.insert(place);
}

// Each child is stored under all its keys, so matching an application later takes one exact lookup
// for each of its names instead of a walk over the folder.
void LeftoverSearch::listNames(const std::string& folder, Listing& listing) {
    platform::DirectoryEnumerator enumerator(folder, topLevel);
    while (auto entry = enumerator.nextObject())
        for (auto& key : LeftoverNames::keysOf(entry->values.name))
            listing.byKey[std::move(key)].push_back(entry->path);
}

void LeftoverSearch::listDesktopEntries(const std::string& folder, Listing& listing) {
    platform::DirectoryEnumerator enumerator(folder, topLevel);
    while (auto entry = enumerator.nextObject()) {
        if (!entry->values.isRegularFile || platform::path::extension(entry->values.name) != "desktop") continue;
        const auto names = DesktopEntry::namesOf(entry->path);
        if (!names.icon.empty()) {
            listing.iconOf[entry->path] = names.icon;
            // Counts entries, not applications. Both icon checks compare this total with the
            // number of entries taken for one application.
            ++iconNamers_[names.icon];
        }
        for (const auto& program : names.programs) {
            // The same entry may be stored twice under one key; the sets filled by leftoversOf
            // absorb that.
            listing.byKey[program].push_back(entry->path);
            // A program gone from its path (moved to the Trash) is known by its file name; one still
            // there is another copy's, whatever its name.
            if (program.starts_with("/") && platform::FileManager::isMissing(program))
                listing.byKey["/" + platform::path::lastComponent(program)].push_back(entry->path);
            // A program inside a bundle names the bundle, and the bundles it nests in, outermost first
            // and a few deep: every level of a hostile path would cost its length again.
            std::size_t bundles = 0;
            // The search starts at 1 to pass over the leading slash.
            // "/a/Notes.app/Contents/MacOS/notes" is tested at each slash, and only the prefix
            // "/a/Notes.app" becomes a key, so the entry is found by the path of the bundle.
            for (auto slash = program.find('/', 1); slash != std::string::npos && bundles < bundleLevelsAtMost;
                 slash = program.find('/', slash + 1))
                if (InstalledApplication::isBundleName(std::string_view(program).substr(0, slash))) {
                    listing.byKey[program.substr(0, slash)].push_back(entry->path);
                    // Only prefixes that name a bundle use up the limit; ordinary folders on the
                    // way do not.
                    ++bundles;
                }
        }
    }
}

// Counts how many of the taken entries name each icon and compares that with the count over all
// listings.
void LeftoverSearch::addIcons(const Listing& listing, const std::set<std::string>& entries,
                              std::set<std::string>& found) const {
    std::unordered_map<std::string, int> named;
    for (const auto& entry : entries)
        if (const auto icon = listing.iconOf.find(entry); icon != listing.iconOf.end()) ++named[icon->second];
    for (const auto& [icon, count] : named) {
        const auto namers = iconNamers_.find(icon);
        // Equal counts mean that every entry naming the icon is being taken. With two entries
        // taken and one more from the system the counts are 2 and 3, and the icon stays.
        if (namers == iconNamers_.end() || namers->second != count) continue;
        for (const auto& entry : entries)
            if (const auto own = listing.iconOf.find(entry); own != listing.iconOf.end() && own->second == icon)
                for (auto& file : DesktopIcon::filesOf(icon, listing.folder)) found.insert(std::move(file));
    }
}

void LeftoverSearch::addBesideAppImage(const InstalledApplication& application,
                                       const std::vector<std::pair<const Listing*, std::set<std::string>>>& taken,
                                       std::set<std::string>& found) const {
    const std::string& image = application.path;
    const std::string fileName = platform::path::lastComponent(image);
    // Bundles end here; only an AppImage has an entry of its own beside it.
    if (!InstalledApplication::isAppImageName(fileName)) return;
    const std::string folder = platform::path::deletingLastComponent(image);
    const std::string entry = platform::path::join(folder, platform::path::deletingExtension(fileName) + ".desktop");
    const auto values = platform::FileManager::resourceValues(entry);
    if (!values || !values->isRegularFile) return;
    // The entry is added before its icon is examined, so it is found even when the icon has to
    // stay.
    found.insert(entry);
    const std::string icon = DesktopEntry::namesOf(entry).icon;
    if (icon.empty()) return;
    // Named by an entry elsewhere that is not this application's, or by another entry beside it: kept.
    int ours = 0;
    // Adds up the application's own entries over all listings, because iconNamers_ is a total over
    // all listings too.
    for (const auto& [listing, entries] : taken)
        for (const auto& path : entries)
            if (const auto named = listing->iconOf.find(path); named != listing->iconOf.end() && named->second == icon)
                ++ours;
    // An icon missing from the counts is named by no listed entry, so only the entries beside the
    // AppImage, read next, can still hold it back.
    if (const auto namers = iconNamers_.find(icon); namers != iconNamers_.end() && namers->second != ours) return;
    // The AppImage may lie in a folder that was never listed, so its neighbours are read here.
    platform::DirectoryEnumerator beside(folder, topLevel);
    while (auto other = beside.nextObject())
        if (other->path != entry && other->values.isRegularFile && platform::path::extension(other->values.name) == "desktop" &&
            DesktopEntry::namesOf(other->path).icon == icon)
            return;
    // filesOf also looks in the user's icon folders; what it finds there is left out, and only
    // files right beside the AppImage are added.
    for (auto& file : DesktopIcon::filesOf(icon, folder))
        if (platform::path::deletingLastComponent(file) == folder) found.insert(std::move(file));
}

std::set<std::string> LeftoverSearch::leftoversOf(const InstalledApplication& application) const {
    // An AppImage has the same identifier and name, which the set reduces to one key. A bundle
    // usually gives two, such as "com.example.notes" and "notes".
    std::set<std::string> keys;
    for (const auto& name : {application.identifier, application.name})
        if (name.size() >= LeftoverNames::shortestName) keys.insert(LeftoverNames::folded(name));
    std::set<std::string> found;
    auto take = [](const Listing& listing, const std::string& key, std::set<std::string>& into) {
        const auto hit = listing.byKey.find(key);
        if (hit != listing.byKey.end()) into.insert(hit->second.begin(), hit->second.end());
    };
    std::vector<std::pair<const Listing*, std::set<std::string>>> taken;
    for (const auto& listing : listings_) {
        if (listing.test == SearchFolder::Test::names) {
            for (const auto& key : keys) take(listing, key, found);
        } else {
            std::set<std::string> entries;
            take(listing, application.path, entries);
            // Finds entries whose program is gone from its old path: an Exec of
            // "/opt/Notes.AppImage" was stored as "/Notes.AppImage", which still fits once the
            // file lies in the Trash.
            take(listing, "/" + platform::path::lastComponent(application.path), entries);
            addIcons(listing, entries, found);
            found.insert(entries.begin(), entries.end());
            // The entries are moved away here, so this must stay after the two lines that read
            // them. The pointer stays valid because listings_ does not change after construction.
            taken.emplace_back(&listing, std::move(entries));
        }
    }
    addBesideAppImage(application, taken, found);
    // Runs last so that it covers every source above. A folder "/h/apps/Notes" matches by name,
    // but is dropped when the application is "/h/apps/Notes/Notes.AppImage", since removing it
    // would take the application along.
    std::erase_if(found, [&](const std::string& path) {
        return path == application.path || inside(path, application.path) || inside(application.path, path) ||
               protected_.contains(path);
    });
    return found;
}

}  // namespace sweepora
