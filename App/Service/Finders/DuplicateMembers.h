#pragma once
#include <functional>
#include <optional>
#include <string>

#include "App/Model/DetailInfo.h"
#include "App/Service/Finders/FinderWalk.h"
#include "Platform/Foundation/ResourceValues.h"
#include "Platform/System/Digest.h"

namespace sweepora::DuplicateMembers {

// What a duplicate candidate was when it was scanned: a file's identity, its times included (in the
// node's `scanned`, its `id` marking it a file), a folder's content key (in its `id`). A clean trusts
// a copy only while it is still that.
void recordFile(DetailInfo& member, const platform::ItemIdentity& file);
void recordFolder(DetailInfo& member, const std::string& key);
// The identity a file member was scanned with; none for a folder or a node scanned elsewhere.
std::optional<platform::ItemIdentity> scannedFile(const DetailInfo& member);

// The same two answers from what a tree walk read of `root`, without reading any folder again. The
// shape is a folder's subfolders and the kinds and lengths of what each holds: folders whose keys agree
// have the same shape.
// The key is the one `platform::FolderContents::key` would give while the folder is as read, its files' digests from
// `digestOf` (given its folder, its name and the identity the walk saw). Both are none where that one would
// be, and `unanswered` when the walk passed over a folder inside that is a folder above it: only the
// disk answers then.
enum class WalkedAnswer { answered, unanswered };
using DigestOf = std::function<std::optional<std::string>(const std::string& folder, const std::string& name,
                                                          const platform::ItemIdentity& identity)>;
WalkedAnswer folderShape(const FinderWalk::Tree& tree, const FinderWalk::Folder& root, std::optional<std::string>& shape);
WalkedAnswer folderKey(const FinderWalk::Tree& tree, const FinderWalk::Folder& root, const DigestOf& digestOf,
                       std::optional<std::string>& key);

// What a folder member's open folder must still hold to be the copy found: its content key
// (`platform::FolderContents::key`). Empty for a member that is no folder of a scan.
std::string contentsKey(const DetailInfo& member);

// True while the member is on disk as it was scanned, reached through no link someone else could
// have placed (ScannedRemoval): a file with the same identity, a folder with the same device, inode
// and content key; a node recorded by no scan: anything at its path but a link.
bool isAsScanned(const DetailInfo& member);
// The same without reading contents, by path, quick enough for the main thread: a file with the
// same identity, a folder recorded by a scan: a real folder at its path; a node recorded by no scan:
// anything at its path but a link.
bool isPresent(const DetailInfo& member);

}  // namespace sweepora::DuplicateMembers
