#pragma once
#include <optional>
#include <string>

namespace platform {

// The XDG trash layout: a trashed item <trash>/files/<name> has its record in
// <trash>/info/<name>.trashinfo, where <trash> is the home trash ("Trash") or a volume's
// (".Trash-<uid>", or "<uid>" inside ".Trash").
class Trash {
public:
    // The record of an item directly inside a trash's files folder; none for any other path.
    static std::optional<std::string> infoFileFor(const std::string& itemPath);
    // Removes the record of a removed item, so the trash lists no item that is gone. Only a
    // regular file is removed; a missing record is no failure.
    static bool removeInfoFor(const std::string& itemPath);
};

}  // namespace platform
