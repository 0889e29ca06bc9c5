#pragma once

#include "HelperTool/Operations/ProgressSink.h"

#include <cstdint>
#include <memory>

namespace sweepora {

/// Lists, with root's rights, the items below the requester's own trash folders (hidden items
/// included, links listed and never entered): every item of the trash folder and of the folders
/// below it that the requester owns, at any depth; a folder of anyone else is named but not
/// entered. Only a folder named
/// <volume>/.Trash-<uid> or <volume>/.Trash/<uid>, belonging to that uid and reached without an
/// untrusted link, is listed; any other key adds nothing, as does a folder that cannot be read.
/// Root would otherwise tell any requester the names in folders it may not read. Linux trash
/// folders are these, not ".Trashes". Each item answers [first integer of its folder's request
/// value].
class TrashListing {
public:
    static Folders list(const Folders& folder, std::uint32_t uid);

    /// Sends one answer, true with `list()`, to `progress` (may be null).
    static void getUSBTrashInfo(const Folders& folder, std::uint32_t uid,
                                const std::shared_ptr<ProgressSink>& progress, std::int64_t moduleIndex);
};

}  // namespace sweepora
