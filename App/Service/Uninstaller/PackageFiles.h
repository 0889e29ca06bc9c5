#pragma once
#include <set>
#include <string>

namespace sweepora::PackageFiles {

// Which of `paths` the package manager owns: dpkg's file lists (Locations::packageFileLists) name
// the path itself or something below it. Removing such a file by hand breaks the package, so the
// uninstaller never offers one. The lists are read once per call, line by line.
std::set<std::string> ownedAmong(const std::set<std::string>& paths);

}  // namespace sweepora::PackageFiles
