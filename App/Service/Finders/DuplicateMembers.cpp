/*
 * Turns what a tree walk read into text that is equal for folders that are copies, and later tells
 * whether a recorded member is still what was scanned. `folderShape` and `folderKey` differ in how
 * they describe one item; both pass that describer to the same recursion, which collects lines and
 * ends in one key. The record functions put a mark at the front of a node's `id`, and the checks
 * read the mark back to choose between a file's identity, a folder's key and a plain look at the
 * path.
 */
#include "App/Service/Finders/DuplicateMembers.h"

#include <filesystem>
#include <vector>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Path.h"
#include "Platform/System/FolderContents.h"

namespace sweepora::DuplicateMembers {

namespace {

// Readers recognise a member by these prefixes and `contentsKey` cuts the folder mark off by its
// length, so "folder abc" gives back "abc". Neither may become a prefix of the other.
constexpr std::string_view fileMark = "file ";
constexpr std::string_view folderMark = "folder ";

// What one item below a folder adds to its description: the item's line
// (`platform::FolderContents`); none when the folder can be nobody's copy.
// `in` is the folder holding the item.
using Describe = std::function<std::optional<std::string>(const std::string& relative, const FinderWalk::Folder& in,
                                                          const platform::ResourceValues& item)>;

// The lines of everything below `folder`.
using Lines = std::optional<platform::FolderContents::KeyLines>;
// Goes depth first and adds to one `text` shared by all levels. A reset `text` with `answered`
// means the folder has no description; `unanswered` means the walk cannot tell, and `text` is then
// not to be used.
WalkedAnswer describeBelow(const FinderWalk::Tree& tree, const FinderWalk::Folder& folder, const std::string& within,
                           const Describe& describe, Lines& text, bool& holdsFile) {
    const auto& listing = folder.listing;
    // Tested before the read errors, so a folder with both reports `unanswered` rather than no
    // description.
    if (folder.holdsLoop) return WalkedAnswer::unanswered;
    // One unread entry is enough to give up: a partial list could equal that of a folder which
    // really differs.
    if (listing.error || !listing.unread.empty()) return text.reset(), WalkedAnswer::answered;
    for (std::size_t i = 0; i < listing.items.size() && text; ++i) {
        const platform::ResourceValues& item = listing.items[i];
        // Paths start below the root, so "b.txt" inside "a" becomes "a/b.txt". The root's own name
        // stays out, which lets copies with different names match.
        const std::string relative = within.empty() ? item.name : within + '/' + item.name;
        const auto line = describe(relative, folder, item);
        if (!line) return text.reset(), WalkedAnswer::answered;
        // The second argument is the length of a regular file, 0 for other kinds or an unknown
        // length. When `add` refuses a line, the whole description is dropped, not cut short.
        if (!text->add(*line, item.isRegularFile ? static_cast<std::uint64_t>(item.fileSize.value_or(0)) : 0))
            return text.reset(), WalkedAnswer::answered;
        holdsFile = holdsFile || item.isRegularFile;
        if (!item.isDirectory) continue;
        // Subfolders are looked up by the item's position in the listing, so `i` must stay an
        // index into the unfiltered `items`.
        const FinderWalk::Folder* inside = tree.subfolder(folder, i);
        if (!inside) return text.reset(), WalkedAnswer::answered;  // the walk stopped before it
        // If the inner call reset `text`, it still returns `answered`; the loop condition then
        // stops this level as well.
        if (describeBelow(tree, *inside, relative, describe, text, holdsFile) == WalkedAnswer::unanswered)
            return WalkedAnswer::unanswered;
    }
    return WalkedAnswer::answered;
}

WalkedAnswer describe(const FinderWalk::Tree& tree, const FinderWalk::Folder& root, const Describe& describe,
                      std::optional<std::string>& text) {
    text.reset();
    Lines lines;
    lines.emplace();
    bool holdsFile = false;
    if (describeBelow(tree, root, {}, describe, lines, holdsFile) == WalkedAnswer::unanswered)
        return WalkedAnswer::unanswered;
    // Folders with no regular file anywhere below get no text, so empty trees are not reported as
    // copies of each other.
    if (lines && holdsFile) text = lines->key();
    return WalkedAnswer::answered;
}

// Reads the target text stored in the link without following it, so a link to a missing item still
// has a target.
std::optional<std::string> linkTarget(const std::string& path) {
    std::error_code error;
    const auto target = std::filesystem::read_symlink(path, error);
    if (error) return std::nullopt;
    return target.native();
}

}  // namespace

void recordFile(DetailInfo& member, const platform::ItemIdentity& file) {
    // The mark alone: the identity itself is the node's `scanned`, which a clean checks.
    member.id = std::string(fileMark);
    member.scanned = file;
}

// Leaves `scanned` as it is; `isAsScanned` hands that identity on together with this key.
void recordFolder(DetailInfo& member, const std::string& key) { member.id = std::string(folderMark) + key; }

std::optional<platform::ItemIdentity> scannedFile(const DetailInfo& member) {
    // The mark has to be tested, because a folder node can carry a `scanned` identity too.
    if (!member.id || !member.id->starts_with(fileMark)) return std::nullopt;
    return member.scanned;
}

// Lengths stand in for contents, so no file is opened. Two files "a" of 10 bytes with different
// contents give the same line: equal shapes make folders candidates, not copies.
WalkedAnswer folderShape(const FinderWalk::Tree& tree, const FinderWalk::Folder& root, std::optional<std::string>& shape) {
    return describe(
        tree, root,
        [](const std::string& relative, const FinderWalk::Folder&,
           const platform::ResourceValues& item) -> std::optional<std::string> {
            if (item.isDirectory) return platform::FolderContents::folderLine(relative);
            if (!item.isRegularFile && !item.isSymbolicLink) return std::nullopt;
            const auto size = std::to_string(item.fileSize.value_or(0));
            return item.isSymbolicLink ? platform::FolderContents::linkLine(relative, size)
                                       : platform::FolderContents::fileLine(relative, size);
        },
        shape);
}

// Asks `digestOf` for one file after another in listing order; the first one without a digest ends
// the work, so the remaining files are not digested.
WalkedAnswer folderKey(const FinderWalk::Tree& tree, const FinderWalk::Folder& root, const DigestOf& digestOf,
                       std::optional<std::string>& key) {
    return describe(
        tree, root,
        [&digestOf](const std::string& relative, const FinderWalk::Folder& in,
                    const platform::ResourceValues& item) -> std::optional<std::string> {
            if (item.isDirectory) return platform::FolderContents::folderLine(relative);
            if (item.isSymbolicLink) {
                // A link counts by where it points, not by what is found there, so the target's
                // contents do not enter the key.
                const auto target = linkTarget(platform::path::join(in.path, item.name));
                if (!target) return std::nullopt;
                return platform::FolderContents::linkLine(relative, *target);
            }
            if (!item.isRegularFile) return std::nullopt;
            const auto digest = digestOf(in.path, item.name, platform::ItemIdentity::of(item));
            if (!digest) return std::nullopt;
            return platform::FolderContents::fileLine(relative, *digest);
        },
        key);
}

// A folder whose contents have changed still passes here; comparing its key is left to
// `isAsScanned`.
bool isPresent(const DetailInfo& member) {
    const std::string path = member.url.path();
    if (member.id && member.id->starts_with(folderMark)) return platform::FileManager::isDirectory(path);
    // One look-up by path, quick enough for every tick: the clean checks again through descriptors.
    if (const auto scanned = scannedFile(member)) return platform::Digest::identityOf(path) == scanned;
    return isAsScanned(member);
}

std::string contentsKey(const DetailInfo& member) {
    if (!member.id || !member.id->starts_with(folderMark)) return {};
    return member.id->substr(folderMark.size());
}

bool isAsScanned(const DetailInfo& member) {
    const std::string path = member.url.path();
    // A recorded identity or a folder mark is enough to demand the full check. Only a node with
    // neither falls through to the plain test of its path below.
    if (member.scanned.isRecorded() || (member.id && member.id->starts_with(folderMark)))
        return platform::ScannedRemoval::check(path, member.scanned,
                                             platform::FolderContents::sameKey(contentsKey(member))) ==
               platform::ScannedRemoval::Status::asScanned;
    const auto values = platform::FileManager::resourceValues(path);
    return values && !values->isSymbolicLink;
}

}  // namespace sweepora::DuplicateMembers
