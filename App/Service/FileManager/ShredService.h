#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "App/Model/Earlier/Services.h"
#include "App/Service/Earlier/CleanProtocol.h"

namespace sweepora {

/// A process-wide list of files and folders meant for shredding. Entries are listed single files
/// first (in path order), then folders (in path order); a position names an entry of that listing.
/// Nothing here is thread-safe: no other call may run while shred() is under way.
class ShredService : public Services {
public:
    static constexpr int moduleIndex = 9;

    /// Adds a file or folder; answers whether it was taken and, when refused, why: empty for a
    /// duplicate, the path and a blank when nothing is there, the product key and a blank when it
    /// lies inside a listed folder or holds a listed entry.
    static std::pair<bool, std::string> addFileOrDict(const std::string& url);
    /// The listing: the single files, then the folders, each by its position.
    static std::vector<std::string> entries();
    /// Removes the entry at `index`; a position outside the listing changes nothing.
    static void removeFileOrDirectory(std::size_t index);
    /// Bytes of a file, or of everything under a folder.
    static std::int64_t getSize(const std::string& url);
    /// Collects and measures every listed file on a background queue and hands the list on, with
    /// `delegate` as its progress receiver only.
    static void shred(std::shared_ptr<CleanProtocol> delegate);
    /// Deletes each listed folder not named in `errorDict` from the disk and from the list.
    static void cleanDirectory(const std::vector<std::string>* errorDict = nullptr);

    /// Whether one path lies inside the other or equals it, compared by path components.
    static bool overlaps(const std::string& a, const std::string& b);

    // The list, as read by its screens and tests.
    static std::set<std::string>& shredFile();
    static std::map<std::string, std::set<std::string>>& shredDict();
    static std::set<std::string>& shredPaths();
    static std::map<std::string, std::int64_t>& shredFilePathAndSize();
};

}  // namespace sweepora
