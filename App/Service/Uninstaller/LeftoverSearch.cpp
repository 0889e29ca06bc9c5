#include "App/Service/Uninstaller/LeftoverSearch.h"

#include "App/Service/Uninstaller/DesktopEntry.h"
#include "App/Service/Uninstaller/LeftoverNames.h"
#include "Platform/Foundation/DirectoryEnumerator.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/Path.h"

namespace sweepora {

namespace {

constexpr platform::DirectoryEnumerationOptions topLevel{
    .skipsHiddenFiles = true, .skipsPackageDescendants = true, .skipsSubdirectoryDescendants = true};

bool inside(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/';
}

}  // namespace

LeftoverSearch::LeftoverSearch(const std::vector<SearchFolder>& folders) {
    for (const auto& folder : folders) {
        Listing listing{folder.test, {}};
        if (folder.test == SearchFolder::Test::names)
            listNames(folder.path, listing);
        else
            listDesktopEntries(folder.path, listing);
        listings_.push_back(std::move(listing));
        protected_.insert(folder.path);
    }
    using L = platform::Locations;
    for (const auto& place :
         {L::home(), L::caches(), L::applicationSupport(), L::preferences(), L::logs(), L::trash(),
          L::userApplications(), L::autostart(), L::flatpakData(), L::pictures(), L::documents(), L::downloads()})
        protected_.insert(place);
}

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
        for (const auto& program : DesktopEntry::programsOf(entry->path)) {
            listing.byKey[program].push_back(entry->path);
            listing.byKey["/" + platform::path::lastComponent(program)].push_back(entry->path);
            // A program inside a bundle names the bundle.
            for (auto slash = program.find('/', 1); slash != std::string::npos; slash = program.find('/', slash + 1))
                if (InstalledApplication::isBundleName(std::string_view(program).substr(0, slash)))
                    listing.byKey[program.substr(0, slash)].push_back(entry->path);
        }
    }
}

std::set<std::string> LeftoverSearch::leftoversOf(const InstalledApplication& application) const {
    std::set<std::string> keys;
    for (const auto& name : {application.identifier, application.name})
        if (name.size() >= LeftoverNames::shortestName) keys.insert(LeftoverNames::folded(name));
    std::set<std::string> found;
    auto take = [&](const Listing& listing, const std::string& key) {
        const auto hit = listing.byKey.find(key);
        if (hit != listing.byKey.end()) found.insert(hit->second.begin(), hit->second.end());
    };
    for (const auto& listing : listings_) {
        if (listing.test == SearchFolder::Test::names) {
            for (const auto& key : keys) take(listing, key);
        } else {
            take(listing, application.path);
            take(listing, "/" + platform::path::lastComponent(application.path));
        }
    }
    std::erase_if(found, [&](const std::string& path) {
        return path == application.path || inside(path, application.path) || inside(application.path, path) ||
               protected_.contains(path);
    });
    return found;
}

}  // namespace sweepora
