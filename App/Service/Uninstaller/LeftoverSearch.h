#pragma once
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "App/Service/Uninstaller/InstalledApplication.h"

namespace sweepora {

// One leftover search folder and how its children are matched: by name (the folder's own items),
// or, for a folder of desktop entries, by the program an entry's Exec or TryExec starts; such an
// entry brings the files of its icon when no other entry names that icon.
struct SearchFolder {
    enum class Test { names, desktopEntries };
    std::string path;
    Test test = Test::names;
};

// The leftovers of applications in a list of search folders. Each folder is listed once, at
// construction, one level deep and without hidden items; every application is then matched against
// that listing, so a scan of many applications lists each folder once.
class LeftoverSearch {
public:
    explicit LeftoverSearch(const std::vector<SearchFolder>& folders);

    // The paths of the children that belong to `application`, as they were listed (never decoded):
    // neither the application itself, anything inside it or holding it, nor a named place of the
    // system (the Trash, the desktop entries folder...).
    std::set<std::string> leftoversOf(const InstalledApplication& application) const;

private:
    struct Listing {
        SearchFolder::Test test;
        std::string folder;
        // Folded match key (LeftoverNames::keysOf) or, for desktop entries, a program's path or
        // "/<file name>" of a program gone from its path, to the children found under it.
        std::unordered_map<std::string, std::vector<std::string>> byKey;
        // A desktop entry's Icon value.
        std::unordered_map<std::string, std::string> iconOf;
    };
    void listNames(const std::string& folder, Listing& listing);
    void listDesktopEntries(const std::string& folder, Listing& listing);
    // The icon files of the entries taken, each icon only when no entry beyond them names it.
    void addIcons(const Listing& listing, const std::set<std::string>& entries, std::set<std::string>& found) const;
    // An AppImage's own desktop entry beside it (its name with ".desktop" for the extension, the one
    // that gives it its icon) and that entry's icon files beside it, when no other entry names the
    // icon; `taken` are the entries already found for it, by listing.
    void addBesideAppImage(const InstalledApplication& application,
                           const std::vector<std::pair<const Listing*, std::set<std::string>>>& taken,
                           std::set<std::string>& found) const;

    std::vector<Listing> listings_;
    std::set<std::string> protected_;
    // How many desktop entries, the system's included, name each icon.
    std::unordered_map<std::string, int> iconNamers_;
};

}  // namespace sweepora
