#pragma once
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/Support/InodeReuse.h"

namespace testsupport {

// Makes in `folder`, for each of `files`, its first name a file of `contents` and every other name
// a hard link to it, making the folders on the way; a name may lead out of `folder` ("../store").
// Every file gets the same times, so that a new one of any one's times passes for each. False when
// a step fails.
inline bool makeLinked(const std::string& folder, const std::vector<std::vector<std::string>>& files,
                       const std::string& contents = "linked") {
    const struct timespec times[2] = {{1'700'000'000, 0}, {1'700'000'000, 0}};
    for (const std::vector<std::string>& names : files) {
        const std::string first = folder + "/" + names.front();
        std::filesystem::create_directories(std::filesystem::path(first).parent_path());
        if (!(std::ofstream(first, std::ios::binary) << contents)) return false;
        if (::utimensat(AT_FDCWD, first.c_str(), times, 0) != 0) return false;
        for (std::size_t i = 1; i < names.size(); ++i) {
            const std::string name = folder + "/" + names[i];
            std::filesystem::create_directories(std::filesystem::path(name).parent_path());
            if (::link(first.c_str(), name.c_str()) != 0) return false;
        }
    }
    return true;
}

// Two parts of a folder, "a" and "b": a file of one name in each ("lone"), made first so that its
// number is among the lowest, then `linked` files of three names ("a/7", "b/7", "b/7+"), then
// `fillers` files of one name in each part, which give a removal of a part time.
inline std::vector<std::vector<std::string>> twoParts(int linked, int fillers) {
    std::vector<std::vector<std::string>> files{{"a/lone"}, {"b/lone"}};
    for (int i = 0; i < linked; ++i) {
        const std::string n = std::to_string(i);
        files.push_back({"a/" + n, "b/" + n, "b/" + n + "+"});
    }
    for (int i = 0; i < fillers; ++i)
        for (const std::string part : {"a/", "b/"}) files.push_back({part + "filler" + std::to_string(i)});
    return files;
}

// As the owner of `folder` (made of `files`, twoParts) who has read how a removal holds a file of
// several names once it took one: when a name of such a file is gone, removes the file's other
// names and makes new files where they were in the other part, as reuseInodes does, until its
// number comes back, and so for that part's "lone", a file no removal reached yet. Gives the new
// files that got a freed number, or nothing while no such name went.
inline std::optional<std::vector<std::string>> takeNumberOfOneGone(const std::string& folder,
                                                                   const std::vector<std::vector<std::string>>& files) {
    for (const std::vector<std::string>& names : files) {
        if (names.size() < 2) continue;
        for (const std::string& gone : names) {
            struct stat item {};
            if (::lstat((folder + "/" + gone).c_str(), &item) == 0) continue;
            const std::string part = gone.substr(0, 2), other = part == "a/" ? "b/" : "a/";
            std::vector<std::string> there;
            for (const std::string& name : names)
                if (name.starts_with(other))
                    there.push_back(name.substr(2));
                else
                    ::unlink((folder + "/" + name).c_str());
            there.push_back("lone");
            return reuseInodes(folder + "/" + other.substr(0, 1), there, Reused::files, 256);
        }
    }
    return std::nullopt;
}

// What is wrong with `folder` after a removal during which `reused` were made (takeNumberOfOneGone):
// a new file gone, or anything but the new files left. "" when nothing is.
inline std::string wrongAfterReuse(const std::string& folder, const std::vector<std::string>& reused) {
    std::string wrong;
    for (const std::string& path : reused)
        if (!std::filesystem::exists(path)) wrong += "new file gone: " + path + "; ";
    if (std::filesystem::exists(folder))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (!entry.is_directory() && !entry.path().filename().string().starts_with("new"))
                wrong += "checked left: " + entry.path().string() + "; ";
    return wrong;
}

}  // namespace testsupport
