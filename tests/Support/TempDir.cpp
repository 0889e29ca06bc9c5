/*
 * Makes and removes the tests' temporary folders, and writes files into them with missing parent
 * folders created on the way. Cleanup works through error codes, so a folder that resists removal
 * does not throw from a destructor.
 */
#include "tests/Support/TempDir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testsupport {

TempDir::TempDir() {
    // mkdtemp replaces the X's in this very buffer, which afterwards holds the real name.
    std::string pattern = (fs::temp_directory_path() / "sweepora-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // Tests may leave read-only folders behind; make them removable first.
    for (auto it = fs::recursive_directory_iterator(path_, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Permissions are added before the iterator steps into the folder. Links are passed over
        // because changing permissions follows them, perhaps to something outside.
        if (it->is_directory(ec) && !it->is_symlink(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(path_, ec);
}

bool rewriteInPlace(const std::string& path, long offset, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    // Zeroed, so that the times built below are defined even when the open failed.
    struct stat before {}, after {};
    bool done = fd >= 0 && ::fstat(fd, &before) == 0 &&
                ::pwrite(fd, bytes.data(), bytes.size(), offset) == static_cast<ssize_t>(bytes.size());
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    // The change time comes from a coarse clock: a rewrite within its tick would leave it as it was.
    for (int tries = 0; done && tries < 100; ++tries) {
        // Setting the times is itself a change that renews the change time, so each try gives the
        // clock another chance; a hundred pauses of 5 ms make about half a second.
        done = ::futimens(fd, times) == 0 && ::fstat(fd, &after) == 0;
        if (done && (after.st_ctim.tv_sec != before.st_ctim.tv_sec || after.st_ctim.tv_nsec != before.st_ctim.tv_nsec))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (fd >= 0) ::close(fd);
    // Also false when the tries ran out, or when the bytes reached past the old end and the file
    // grew.
    return done && after.st_size == before.st_size && after.st_mtim.tv_sec == before.st_mtim.tv_sec &&
           after.st_mtim.tv_nsec == before.st_mtim.tv_nsec &&
           (after.st_ctim.tv_sec != before.st_ctim.tv_sec || after.st_ctim.tv_nsec != before.st_ctim.tv_nsec);
}

std::string TempDir::write(const std::string& relative, const std::string& contents) const {
    fs::path p = fs::path(path_) / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << contents;
    return p.string();
}

std::string writeScript(const std::string& path, const std::string& body) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(path, fs::perms(0755));
    return path;
}

std::string TempDir::mkdir(const std::string& relative) const {
    fs::path p = fs::path(path_) / relative;
    fs::create_directories(p);
    return p.string();
}

std::string sourceDir() { return SWEEPORA_SOURCE_DIR; }
std::string bundleDir() { return SWEEPORA_BUNDLE_DIR; }

}  // namespace testsupport
