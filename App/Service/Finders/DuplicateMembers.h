#pragma once
#include <optional>
#include <string>

#include "App/Model/DetailInfo.h"
#include "Platform/Foundation/ResourceValues.h"
#include "Platform/System/Digest.h"

namespace sweepora::DuplicateMembers {

// What a duplicate candidate was when it was scanned, kept in the node's `id`: a file's device, inode
// and length, a folder's content key. A clean trusts a copy only while it is still that.
void recordFile(DetailInfo& member, const platform::ResourceValues& values);
void recordFolder(DetailInfo& member, const std::string& key);
// The identity a file member was scanned with; none for a folder or a node scanned elsewhere.
std::optional<platform::WalkedFile> scannedFile(const DetailInfo& member);

// The content key of a folder: its relative paths, file digests and link targets, in name order.
// None when anything below cannot be read, when it holds a FIFO, socket or device, or no file.
std::optional<std::string> folderKey(const std::string& root);

// True while the member is on disk as it was scanned: a file with the same identity, a folder with
// the same content key; a node recorded by no scan: anything at its path but a link.
bool isAsScanned(const DetailInfo& member);
// The same without reading contents, quick enough for the main thread: a file with the same
// identity, a folder recorded by a scan: a real folder at its path; a node recorded by no scan:
// anything at its path but a link.
bool isPresent(const DetailInfo& member);

}  // namespace sweepora::DuplicateMembers
