#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Platform/Foundation/Process.h"
#include "Platform/Foundation/ProgramPaths.h"
#include "tests/Platform/Archive/Support/CraftedArchive.h"
#include "tests/Support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The application started with `arguments` on a fixture world below `dir`, offscreen; ended
// (SIGTERM, then SIGKILL) when the object goes.
class Application {
public:
    Application(const testsupport::TempDir& dir, const std::vector<std::string>& arguments)
        : output_(dir / ("app-" + std::to_string(++started_) + ".out")) {
        const std::string root = dir / "world";
        const std::string runtime = dir / "runtime";
        fs::create_directories(root);
        fs::create_directories(runtime);
        ::chmod(runtime.c_str(), 0700);
        std::vector<std::string> words{ARCHIVE_APP};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (auto& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ != 0) return;
        const int out = ::open(output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(out, 2);
        ::signal(SIGTERM, SIG_DFL);
        ::setenv("SWEEPORA_ROOT", root.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ~Application() {
        if (ended_) return;
        ::kill(pid_, SIGTERM);
        if (!endsWithin(20s)) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool endsWithin(std::chrono::seconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (::waitpid(pid_, &status_, WNOHANG) == pid_) return ended_ = true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
    int status() const { return status_; }
    std::string output() const { return contentsOf(output_); }

private:
    static inline int started_ = 0;
    std::string output_;
    pid_t pid_ = -1;
    int status_ = 0;
    bool ended_ = false;
};

// Whether the file at `path` comes to hold `contents` within `limit`: an extraction makes a file
// before it writes it.
bool comesToHold(const std::string& path, const std::string& contents, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (contentsOf(path) == contents) return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

// Opened from a file manager: the archive named on the command line is extracted into a new folder
// beside it, and a second one, handed to a second start, reaches the running instance, which
// extracts it too.
TEST(ArchiveRoad, ArchivesNamedOnTheCommandLineAreExtractedByTheRunningInstance) {
    testsupport::TempDir dir;
    const auto first = dir / "Downloads/Photos.rar";
    const auto second = dir / "Downloads/Music.7z";
    fs::create_directories(dir / "Downloads");
    testsupport::write7z(first, {{"one.jpg", "one"}});
    testsupport::write7z(second, {{"Music/song.ogg", "la"}});

    Application app(dir, {first});
    ASSERT_TRUE(comesToHold(dir / "Downloads/Photos/one.jpg", "one", 60s)) << app.output();

    Application later(dir, {second});
    ASSERT_TRUE(later.endsWithin(30s)) << later.output();
    EXPECT_TRUE(WIFEXITED(later.status()) && WEXITSTATUS(later.status()) == 0) << later.output();
    ASSERT_TRUE(comesToHold(dir / "Downloads/Music/Music/song.ogg", "la", 30s)) << app.output();
}

// Each bundle's entries, installed from a copy of the bundles elsewhere: they name the copy, not the
// build folder, and pass the validator; the service menu is executable.
TEST(ArchiveRoad, TheDesktopEntriesOpenArchivesAndOfferTheCompressAction) {
    testsupport::TempDir moved;
    for (const std::string product : {"LumivexPro", "Sweepora"}) {
        const std::string entries = product + ".app/Contents/SharedSupport/Desktop";
        fs::create_directories(moved / (product + ".app/Contents/MacOS"));
        fs::create_directories(moved / entries);
        fs::copy(std::string(ARCHIVE_BUILD_DIR) + "/" + entries, moved / entries);
        std::ofstream(moved / (product + ".app/Contents/MacOS/" + product)) << "";
    }
    testsupport::TempDir home;
    platform::ProcessOptions options;
    options.environment = {{"XDG_DATA_HOME", home / "data"}, {"HOME", home.path()}};
    const auto installed = platform::Process::run(
        "/bin/bash", {std::string(ARCHIVE_SOURCE_DIR) + "/scripts/install-desktop-entry.sh", moved.path()}, options);
    ASSERT_TRUE(installed.succeeded()) << installed.standardOutput << installed.standardError;
    for (const std::string product : {"LumivexPro", "Sweepora"}) {
        std::string id = product;
        for (char& c : id) c = char(std::tolower(static_cast<unsigned char>(c)));
        const std::string app = fs::canonical(moved.path()).string() + "/" + product + ".app/Contents/MacOS/" + product;
        const auto entryPath = home / ("data/applications/" + id + ".desktop");
        const auto entry = contentsOf(entryPath);
        EXPECT_THAT(entry, HasSubstr("MimeType=application/vnd.rar;application/x-rar;application/x-rar-compressed;"
                                     "application/x-7z-compressed;"));
        EXPECT_THAT(entry, HasSubstr("Exec=\"" + app + "\" %F\n"));
        EXPECT_THAT(entry, HasSubstr("Exec=\"" + app + "\" --service=CreateRAR %F\n"));
        EXPECT_THAT(entry, Not(HasSubstr(ARCHIVE_BUILD_DIR)));
        if (const auto validate = platform::ProgramPaths::pathFor("desktop-file-validate")) {
            const auto checked = platform::Process::run(*validate, {entryPath});
            EXPECT_TRUE(checked.succeeded()) << checked.standardOutput << checked.standardError;
        }
        const auto action = home / ("data/kio/servicemenus/" + id + "-compress.desktop");
        EXPECT_THAT(contentsOf(action), HasSubstr("Exec=\"" + app + "\" --service=CreateRAR %F"));
        EXPECT_NE(fs::status(action).permissions() & fs::perms::owner_exec, fs::perms::none);
    }
}

}  // namespace
