#pragma once
#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// Copies an executable into a fixture bundle, creating its folder, with mode 0755.
void copyExecutable(const std::string& from, const std::string& to);

// Gives `path` and everything below it to `uid` (and the group of the same number), links included.
void chownTree(const std::string& path, uid_t uid);

// Runs `program` with `arguments` as `uid` (no supplementary groups), with `environment` added, and
// waits for it. Answers what it wrote to standard output and error (through `outputFile`), followed
// by "exit N" when it did not exit with 0.
std::string runProgramAs(uid_t uid, const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& outputFile,
                         const std::vector<std::pair<std::string, std::string>>& environment = {});

}  // namespace testsupport
