/*
 * Gathers chosen files and folders in one shared static state, measures them and passes them to
 * the helper. addFileOrDict fills the file set and the folder map, walking a folder once at that
 * moment; shred later reads both, derives the flat path set and the size map from them and hands
 * the paths on. entries and removeFileOrDirectory count through the same two containers, so a
 * position holds only until the listing changes. cleanDirectory works on the folder map alone and
 * leaves single files listed.
 */
#include "App/Service/FileManager/ShredService.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <ranges>

#include "App/Model/AppModuleService.h"
#include "App/Service/Scan/FolderInfo.h"
#include "App/Service/Scan/Service.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/DirectoryEnumerator.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/URL.h"

namespace sweepora {

namespace {

// The files inside a folder are kept as file URL strings, while shredFile and the folder keys hold
// the text the caller gave. `shred` and `sizes` take both forms as they come, so a size is found
// only under the very string that `shred` holds.
struct Lists {
    std::set<std::string> shredFile;
    std::map<std::string, std::set<std::string>> shredDict;
    std::set<std::string> shred;
    std::map<std::string, std::int64_t> sizes;
};

Lists& lists() {
    static Lists instance;
    return instance;
}

// The size check keeps "/" whole, while "/a//" becomes "/a". within relies on this, as it looks
// for the separator right after the outer path.
std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Whether `inner` is `outer` or lies below it.
bool within(const std::string& inner, const std::string& outer) {
    // The root ends in the separator itself: in "/a" the character after "/" is 'a', so the
    // general test below would miss it.
    if (outer == "/") return inner.starts_with('/');
    return inner == outer || (inner.starts_with(outer) && inner[outer.size()] == '/');
}

}  // namespace

std::set<std::string>& ShredService::shredFile() { return lists().shredFile; }
std::map<std::string, std::set<std::string>>& ShredService::shredDict() { return lists().shredDict; }
std::set<std::string>& ShredService::shredPaths() { return lists().shred; }
std::map<std::string, std::int64_t>& ShredService::shredFilePathAndSize() { return lists().sizes; }

// By path components, not as text: a folder "b" must not refuse its sibling "bc", which holds
// nothing of it.
bool ShredService::overlaps(const std::string& a, const std::string& b) {
    const auto left = withoutTrailingSlash(a), right = withoutTrailingSlash(b);
    // Either path may be the outer one: for "/a" and "/a/b" only the second test holds.
    return within(left, right) || within(right, left);
}

std::pair<bool, std::string> ShredService::addFileOrDict(const std::string& url) {
    auto& state = lists();
    // Compared as text before the disk is asked, so a listed entry that has since vanished still
    // answers as a duplicate.
    if (state.shredFile.contains(url) || state.shredDict.contains(url)) return {false, ""};
    // Links are followed, as the list names what the user chose.
    std::error_code error;
    const auto status = std::filesystem::status(url, error);
    if (error || !std::filesystem::exists(status)) return {false, url + " "};
    const auto overlapsAny = [&](const auto& keys) {
        return std::any_of(keys.begin(), keys.end(), [&](const auto& key) { return overlaps(url, key); });
    };
    const auto folderKeys = std::views::keys(state.shredDict);
    if (std::filesystem::is_directory(status)) {
        // A folder may hold a listed file as well as hold or lie in a listed folder, so both
        // containers are checked. This also stops "/a/b/" beside a listed "/a/b", which the
        // duplicate test lets through as different text.
        if (overlapsAny(state.shredFile) || overlapsAny(folderKeys)) return {false, AppModuleService::fileName() + " "};
        // The key is made before the walk, so a folder without files is listed too, with an empty
        // set.
        auto& files = state.shredDict[url];
        platform::DirectoryEnumerator walk(url);
        // A link inside the folder is not taken: shredding through it would overwrite a file that
        // lies outside what the user chose.
        while (auto entry = walk.nextObject())
            if (!entry->values.isDirectory && !entry->values.isSymbolicLink)
                files.insert(platform::URL::fileURLWithPath(entry->path).absoluteString());
        return {true, ""};
    }
    // A single file can hold no other entry, so only the folders are compared.
    if (overlapsAny(folderKeys)) return {false, AppModuleService::fileName() + " "};
    state.shredFile.insert(url);
    return {true, ""};
}

std::vector<std::string> ShredService::entries() {
    const auto& state = lists();
    std::vector<std::string> listed(state.shredFile.begin(), state.shredFile.end());
    for (const auto& [folder, files] : state.shredDict) listed.push_back(folder);
    return listed;
}

void ShredService::removeFileOrDirectory(std::size_t index) {
    auto& state = lists();
    if (index < state.shredFile.size()) {
        state.shredFile.erase(std::next(state.shredFile.begin(), static_cast<std::ptrdiff_t>(index)));
        return;
    }
    // Folders are counted after the files: with two files and three folders, position 3 becomes 1,
    // the second folder.
    index -= state.shredFile.size();
    if (index < state.shredDict.size())
        state.shredDict.erase(std::next(state.shredDict.begin(), static_cast<std::ptrdiff_t>(index)));
}

std::int64_t ShredService::getSize(const std::string& url) {
    const auto values = platform::FileManager::resourceValues(url);
    if (!values) return 0;
    // A folder is asked first: here a folder has a file size of its own (its entry table's blocks),
    // which would stand for the size of everything in it.
    if (values->isDirectory) return FolderInfo::getFolderSize(platform::URL::fileURLWithPath(url));
    return std::max<std::int64_t>(values->fileSize.value_or(0), 0);
}

void ShredService::shred(std::shared_ptr<CleanProtocol> delegate) {
    // The list is read when the block runs, not copied at the call, so it must stay unchanged
    // until the block is through.
    platform::DispatchQueue::global().async([delegate = std::move(delegate)] {
        auto& state = lists();
        const auto collect = [&](const std::string& entry, const std::string& path) {
            state.sizes[entry] = getSize(path);
            state.shred.insert(entry);
        };
        // A folder's file is measured through its converted string but recorded under the stored
        // one; a single file serves as both.
        for (const auto& [folder, files] : state.shredDict)
            for (const auto& file : files) collect(file, Service::handlleStringToString(file));
        for (const auto& file : state.shredFile) collect(file, file);
        FolderInfo::helperToolShredFiles({state.shred.begin(), state.shred.end()}, delegate);
    });
}

void ShredService::cleanDirectory(const std::vector<std::string>* errorDict) {
    auto& folders = lists().shredDict;
    for (auto it = folders.begin(); it != folders.end();) {
        // The match is by exact text, so a folder is kept only if named as it was added.
        if (errorDict && std::find(errorDict->begin(), errorDict->end(), it->first) != errorDict->end()) {
            ++it;
            continue;
        }
        platform::FileManager::removeItem(it->first);
        it = folders.erase(it);
    }
}

}  // namespace sweepora
