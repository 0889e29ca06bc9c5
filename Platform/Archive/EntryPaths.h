#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace platform::EntryPaths {

// The names of the path `path` inside an archive or an extraction folder, without empty and "."
// components (".." is kept: the rules refuse it, and link targets climb with it).
std::vector<std::string> components(const std::string& path);

// The first `count` of `parts`, joined by "/".
std::string joined(const std::vector<std::string>& parts, std::size_t count);

// The items of the open folder `folder`, but "." and "..", read through a description of their own
// (the folder's own offset stays where it was); nothing when it cannot be read whole.
std::optional<std::vector<std::string>> namesIn(int folder);

}  // namespace platform::EntryPaths
