#pragma once
#include "Platform/Dispatch/DispatchQueue.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tests/Support/TempDir.h"

namespace scantest {

using namespace std::chrono_literals;

// Runs the main queue until `predicate` holds (bounded), then a little longer so that a second,
// unexpected callback would be seen too.
inline bool pumpUntil(const std::function<bool()>& predicate) {
    bool held = platform::DispatchQueue::pumpMainUntil(predicate, 10s);
    platform::DispatchQueue::pumpMainUntil([] { return false; }, 20ms);
    return held;
}

// Drains what is already queued on the main queue.
inline void drainMain() { platform::DispatchQueue::pumpMainUntil([] { return false; }, 20ms); }

// For a child process of a death test: become the unprivileged user, so permission checks bite even
// when the tests run as root. Returns false when the switch failed.
inline bool becomeNobody() { return setgid(65534) == 0 && setuid(65534) == 0 && geteuid() == 65534; }

// Lets other users reach everything under `folder` (mkdtemp makes it 0700).
inline void openUp(const std::string& folder) { chmod(folder.c_str(), 0755); }

// Wide, deep and bushy folders below "top", a package, hidden items, a hard link, a link to a folder
// and a FIFO, and a file "plain.dat" beside "top".
inline void makeVariedTree(const testsupport::TempDir& dir) {
    for (int i = 0; i < 300; ++i) dir.write("top/wide/f" + std::to_string(i), std::string(i % 17, 'w'));
    std::string chain = "top/deep";
    for (int depth = 0; depth < 40; ++depth) {
        chain += "/d" + std::to_string(depth);
        dir.write(chain + "/x", std::string(depth, 'd'));
    }
    for (int a = 0; a < 6; ++a)
        for (int b = 0; b < 6; ++b) dir.write("top/bushy/" + std::to_string(a) + "/" + std::to_string(b) + "/y", "yy");
    dir.write("top/Tool.app/Contents/bin", std::string(50, 'b'));
    dir.write("top/.hidden/.h", "hidden");
    ASSERT_EQ(link((dir / "top/wide/f16").c_str(), (dir / "top/bushy/hard").c_str()), 0);
    std::filesystem::create_directory_symlink(dir / "top/deep", dir / "top/bushy/to-deep");
    ASSERT_EQ(mkfifo((dir / "top/bushy/fifo").c_str(), 0600), 0);
    dir.write("plain.dat", "12345");
}

}  // namespace scantest
