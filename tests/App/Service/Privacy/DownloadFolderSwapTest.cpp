// The person downloads into a team folder everyone may write (no sticky bit). Another user puts a
// link to the person's Documents in place of the download folder, once before the scan or between
// the scan and the clean, or puts a file of their own at the downloaded file's name. The privacy
// clean of the person's downloaded files never removes anything of Documents, and what it keeps
// it says. The person and the other are throwaway users; the person's scan and clean run in a
// process that took the person's ids.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

#include "App/Service/Clean/RemovalFailure.h"
#include "App/Service/Privacy/PrivacyFolderInfo.h"
#include "App/Service/Privacy/PrivacyInfos.h"
#include "Platform/Foundation/FileManager.h"
#include "tests/App/Service/Privacy/Support/BrowserFixtures.h"
#include "tests/Support/AsUser.h"

namespace sweepora {
namespace {

namespace fs = std::filesystem;
using PrivacyInfos::BowserList;

constexpr uid_t person = 64231, other = 64232;

bool becomes(uid_t uid) {
    return ::setgroups(0, nullptr) == 0 && ::setresgid(uid, uid, uid) == 0 && ::setresuid(uid, uid, uid) == 0;
}

// Runs `act` in a child process with the ids of `uid`; answers whether it succeeded.
bool runAs(uid_t uid, const std::function<bool()>& act) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(becomes(uid) && act() ? 0 : 1);
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string contents(const std::string& path) { return platform::FileManager::contentsOfFile(path).value_or("<none>"); }

// When the other acts on the person's downloaded file.
enum class Moment { beforeTheScan, betweenScanAndClean };

class DownloadFolderSwap : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as two other users";
        // Each test runs in a process of its own, started afresh: the person's process is forked
        // from it, and no thread of an earlier test may hold a lock it needs.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        ::chmod(browser.dir().path().c_str(), 0755);
        privacytest::fillChromium(browser.chromiumProfile(), downloaded);
        // The person's home below the redirected root is named by their number: they have no entry
        // in the user database.
        fs::rename(browser.home(), home);
        browser.dir().write("home/" + std::to_string(person) + "/Documents/report.pdf", kept);
        testsupport::chownTree(home, person);
        browser.dir().write("team/downloads/report.pdf", "a download");
        ::chmod(team.c_str(), 0777);
        ::chmod(downloads.c_str(), 0777);  // the team's download folder
        testsupport::chownTree(downloads, person);
        ::chmod(downloaded.c_str(), 0644);
    }

    // The person scans, `between` runs, then the person cleans the Downloaded Files kind wholly.
    // Answers what the clean said: the traces it removed, then each store kept with its reason.
    std::string scanAndClean(const std::function<void()>& between) {
        int scanned[2], resume[2], said[2];
        if (::pipe(scanned) != 0 || ::pipe(resume) != 0 || ::pipe(said) != 0) return "no pipes";
        const pid_t child = ::fork();
        if (child == 0) {
            if (!becomes(person)) ::_exit(2);
            const auto profiles = PrivacyInfos::chromiumProfiles();
            if (!profiles) ::_exit(5);
            auto category = PrivacyInfos::getChromeInfoList(*profiles);
            auto& files = category.details.at(static_cast<std::size_t>(BowserList::DownloadFile));
            files->state = category.state = 1;
            for (auto& record : files->children) record->state = 1;
            char byte = 1;
            if (::write(scanned[1], &byte, 1) != 1 || ::read(resume[0], &byte, 1) != 1) ::_exit(3);
            const CleanTally tally = PrivacyFolderInfo::cleanChrome(category);
            std::string text = "removed " + std::to_string(tally.number);
            for (const auto& failure : tally.failures)
                text += "; " + failure.store + ": " + problemText(failure.problem);
            ::_exit(::write(said[1], text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0 : 4);
        }
        for (int end : {scanned[1], resume[0], said[1]}) ::close(end);
        char byte = 0;
        std::string text;
        if (::read(scanned[0], &byte, 1) == 1) {
            between();
            if (::write(resume[1], &byte, 1) == 1)
                for (char buffer[512];;) {
                    const ssize_t got = ::read(said[0], buffer, sizeof buffer);
                    if (got <= 0) break;
                    text.append(buffer, static_cast<std::size_t>(got));
                }
        }
        for (int end : {scanned[0], resume[1], said[0]}) ::close(end);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the person's process ended " << status;
        return text;
    }

    // The other moves the download folder away and puts a link to the person's Documents there.
    void swapTheFolderForALink() {
        EXPECT_TRUE(runAs(other, [&] {
            return ::rename(downloads.c_str(), (team + "/moved").c_str()) == 0 &&
                   ::symlink(documents.c_str(), downloads.c_str()) == 0;
        }));
    }

    // Runs `rounds` in the fresh process, which ends with 0 when they all passed; what failed is
    // written on its standard error, which the test shows.
    void inAFreshProcess(const std::function<void()>& rounds) {
        EXPECT_EXIT(
            {
                rounds();
                const auto* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
                for (int part = 0; part < result->total_part_count(); ++part)
                    std::cerr << result->GetTestPartResult(part).message() << "\n";
                ::_exit(::testing::Test::HasFailure() ? 1 : 0);
            },
            ::testing::ExitedWithCode(0), "");
    }

    privacytest::BrowserHome browser;
    const std::string team = browser.dir() / "team";
    const std::string downloads = team + "/downloads";
    const std::string downloaded = downloads + "/report.pdf";
    const std::string home = browser.dir() / ("home/" + std::to_string(person));
    const std::string documents = home + "/Documents";
    const std::string kept = "the person's report";
};

TEST_F(DownloadFolderSwap, ALinkInPlaceOfTheDownloadFolderNeverLeadsTheCleanIntoThePersonsFolder) {
    inAFreshProcess([&] {
        for (Moment moment : {Moment::beforeTheScan, Moment::betweenScanAndClean}) {
            SCOPED_TRACE(moment == Moment::beforeTheScan ? "before the scan" : "between the scan and the clean");
            if (moment == Moment::beforeTheScan) swapTheFolderForALink();
            const std::string said = scanAndClean([&] {
                if (moment == Moment::betweenScanAndClean) swapTheFolderForALink();
            });
            EXPECT_EQ(contents(documents + "/report.pdf"), kept) << said;
            EXPECT_EQ(contents(team + "/moved/report.pdf"), "a download") << said;
            if (moment == Moment::beforeTheScan)
                EXPECT_EQ(said, "removed 0") << "a file reached through the other's link is not listed";
            else
                EXPECT_EQ(said, std::string("removed 0; Chromium: downloads/report.pdf: ") + RemovalFailures::linkOnTheWay);
            // The next round starts from the team's folder as it was.
            fs::remove(downloads);
            fs::rename(team + "/moved", downloads);
        }
    });
}

// The attacker who knows the folder is judged: the file itself is replaced by one of the same name
// and length, or by a link to the person's report.
TEST_F(DownloadFolderSwap, AFileReplacedAtTheDownloadsNameSinceTheScanIsKeptAndSaid) {
    inAFreshProcess([&] {
        for (bool link : {false, true}) {
            SCOPED_TRACE(link ? "a link" : "a file of the other's");
            const std::string said = scanAndClean([&] {
                EXPECT_TRUE(runAs(other, [&] {
                    if (::rename(downloaded.c_str(), (team + "/moved.pdf").c_str()) != 0) return false;
                    if (link) return ::symlink((documents + "/report.pdf").c_str(), downloaded.c_str()) == 0;
                    return platform::FileManager::writeAtomically(downloaded, "the others", 0644).value() == 0;
                }));
            });
            EXPECT_EQ(said, std::string("removed 0; Chromium: downloads/report.pdf: ") + RemovalFailures::changed);
            EXPECT_EQ(contents(documents + "/report.pdf"), kept);
            EXPECT_EQ(contents(downloaded), link ? kept : "the others") << "what the other put there stays";
            fs::remove(downloaded);
            fs::rename(team + "/moved.pdf", downloaded);
        }
    });
}

}  // namespace
}  // namespace sweepora
