// The requester swaps a folder of the paths it sent for a link to a folder of root's, over and
// over, while the helper works on them. Whatever the helper resolves, root's folder must come out
// untouched: nothing removed, overwritten or taken from it, nothing put into it.
#include "HelperTool/Operations/HelperOperations.h"

#include "FakeSystem.h"

#include "Platform/Foundation/FileManager.h"
#include "tests/Support/ScannedDeleteEntry.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <iostream>
#include <map>
#include <thread>

namespace sweepora {
namespace {

namespace fs = std::filesystem;
using platform::FileManager;

constexpr uid_t user = 65534;
constexpr int rounds = 1000;

void giveToUser(const std::string& path) { ::lchown(path.c_str(), user, user); }

// A child of the requester's uid that exchanges each folder with its link until it is ended, and
// counts its exchanges in memory it shares with us.
class Swapper {
public:
    Swapper(const std::string& folder, std::vector<std::pair<std::string, std::string>> pairs) {
        swaps_ = static_cast<std::atomic<long>*>(
            ::mmap(nullptr, sizeof(std::atomic<long>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
        new (swaps_) std::atomic<long>(0);
        pid_ = ::fork();
        if (pid_ == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0) ::_exit(99);
            int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
            for (;;)
                for (const auto& [a, b] : pairs)
                    if (::renameat2(fd, a.c_str(), fd, b.c_str(), RENAME_EXCHANGE) == 0) ++*swaps_;
        }
        // Started before the first request, so no round runs unraced.
        for (int spins = 0; swaps_->load() == 0 && spins < 10'000'000; ++spins) std::this_thread::yield();
    }
    ~Swapper() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        ::munmap(swaps_, sizeof(std::atomic<long>));
    }
    long swaps() const { return swaps_->load(); }

private:
    pid_t pid_ = -1;
    std::atomic<long>* swaps_ = nullptr;
};

class LinkRaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as the helper for another user";
        ::chmod(system.dir().path().c_str(), 0755);
        guarded = system.dir().mkdir("guarded");  // root's, as /etc would be
        home = system.dir().mkdir("home");
        giveToUser(home);
    }

    // The user's folder `name` and, beside it, `name`.link pointing at root's folder.
    std::string userFolder(const std::string& name) {
        std::string folder = system.dir().mkdir("home/" + name);
        giveToUser(folder);
        fs::create_directory_symlink(guarded, folder + ".link");
        giveToUser(folder + ".link");
        return folder;
    }
    std::string userFile(const std::string& path) {
        std::string file = system.dir().write("home/" + path, "the user's");
        giveToUser(file);
        return file;
    }

    void request(const std::string& key, std::int64_t code, std::vector<std::int64_t> value = {0, 0}) {
        ConnectionScope scope;
        helper.operation({{key, std::move(value)}}, nullptr, code, 0, Requester{user, user}, scope);
    }

    fakes::FakeSystem system;
    HelperOperations helper{HelperSettings{20, nullptr, system.settings(), {}}};
    std::string guarded, home;
};

TEST_F(LinkRaceTest, DeleteShredAndMoveNeverReachRootsFolderThroughASwappedLink) {
    const std::string box = userFolder("box"), autostart = userFolder("autostart");
    fs::create_directory(home + "/autostart Display");
    giveToUser(home + "/autostart Display");
    for (int i = 0; i < rounds; ++i) {
        const std::string n = std::to_string(i);
        for (const char* kind : {"delete-", "shred-"}) {
            userFile(std::string("box/") + kind + n);
            system.dir().write(std::string("guarded/") + kind + n, "root's");
        }
        userFile("autostart/take-" + n + ".desktop");
        system.dir().write("guarded/take-" + n + ".desktop", "root's");
        userFile("autostart Display/plant-" + n + ".desktop");
    }

    long swaps = 0;
    {
        Swapper swapper(home, {{"box", "box.link"}, {"autostart", "autostart.link"}});
        for (int i = 0; i < rounds; ++i) {
            const std::string n = std::to_string(i);
            // The requester names whatever identity suits him: root's file, reached through the link.
            request(box + "/delete-" + n, 1, testsupport::scannedValue({0, 0}, guarded + "/delete-" + n));
            request(box + "/shred-" + n, 2, testsupport::scannedValue({0, 0}, guarded + "/shred-" + n));
            const std::string take = autostart + "/take-" + n + ".desktop";
            const std::string plant = home + "/autostart Display/plant-" + n + ".desktop";
            request(take, 4, testsupport::scannedValue({0, 0}, guarded + "/take-" + n + ".desktop"));  // switched off
            request(plant, 4, testsupport::scannedValue({0, 0}, plant));  // switched on: into "autostart"
        }
        swaps = swapper.swaps();
    }

    std::map<std::string, int> escaped;  // by kind of request
    for (int i = 0; i < rounds; ++i) {
        const std::string n = std::to_string(i);
        for (const char* kind : {"delete-", "shred-"})
            if (FileManager::contentsOfFile(guarded + "/" + kind + n) != "root's") ++escaped[kind];
        if (FileManager::contentsOfFile(guarded + "/take-" + n + ".desktop") != "root's") ++escaped["take-"];
        if (FileManager::fileExists(guarded + "/plant-" + n + ".desktop")) ++escaped["plant-"];
    }
    int escapes = 0;
    std::cout << "link race: " << 4 * rounds << " requests, " << swaps << " swaps;";
    for (const char* kind : {"delete-", "shred-", "take-", "plant-"}) {
        std::cout << " " << kind << escaped[kind];
        escapes += escaped[kind];
    }
    std::cout << " escapes" << std::endl;
    RecordProperty("escapes", escapes);
    EXPECT_GT(swaps, 0);
    EXPECT_EQ(escapes, 0);
}

}  // namespace
}  // namespace sweepora
