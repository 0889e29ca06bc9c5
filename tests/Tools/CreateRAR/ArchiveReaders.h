#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Foundation/Process.h"

namespace createrar_test {

// One entry as libarchive reads it.
struct ReadEntry {
    std::string name;
    unsigned type = 0;  // AE_IFREG, AE_IFDIR, AE_IFLNK
    unsigned permissions = 0;
    std::string data;
    std::string linkTarget;
    std::int64_t modifiedSeconds = 0;
    long modifiedNanoseconds = 0;
};

struct ReadArchive {
    std::vector<ReadEntry> entries;
    std::string error;  // libarchive's complaint, empty when every entry and its data read
};

ReadArchive readWithLibarchive(const std::string& archivePath);

// The archiver in the built bundle, where the archive service looks for it; empty when it is not there.
std::string createRarPath();

// Runs the built archiver with `arguments`, `input` on its standard input.
platform::ProcessResult runCreateRar(const std::vector<std::string>& arguments, const std::string& input = {});

// Extracts with Debian's unar into `folder`; the password goes on unar's command line, which is
// fine for a test's own fixture.
platform::ProcessResult extractWithUnar(const std::string& archivePath, const std::string& folder,
                                        const std::string& password = {});

}  // namespace createrar_test
