// Someone who may write a shared folder (no sticky bit) holding a folder of the person's copies puts a
// link to the folder of the originals in its place, once after the scan or over and over while the
// person cleans the ticked copies. Whatever the clean resolves, the originals stay, and a copy it did
// not remove is said with its reason. The person and the other are throwaway users; the person's
// scan and clean run in a fresh process that took the person's ids.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <new>
#include <sstream>

#include "App/Service/Clean/MultipleCleanService.h"
#include "App/Service/Clean/RemovalFailure.h"
#include "tests/App/Service/Clean/CleanTestSupport.h"
#include "tests/App/Service/Finders/DuplicateScanSupport.h"
#include "tests/Support/AsUser.h"
#include "tests/Support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using sweepora::CategoryInfo;
using sweepora::DuplicateService;
using sweepora::MultipleCleanService;

constexpr uid_t person = 64201, other = 64202;
constexpr int64_t scanID = 7117;
constexpr int rounds = 40;

// A child of the other user's that exchanges `name` in `folder` with `decoy` in `decoyFolder` while
// asked.
struct Exchange {
    std::string folder, name, decoyFolder, decoy, target;
};
class Exchanger {
public:
    explicit Exchanger(const Exchange& exchange) {
        control_ = new (::mmap(nullptr, sizeof(Control), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0))
            Control();
        pid_ = ::fork();
        if (pid_ != 0) return;
        if (::setgroups(0, nullptr) != 0 || ::setgid(other) != 0 || ::setuid(other) != 0) ::_exit(99);
        // After the change of ids, which clears it: the other ends with the person, however it ends.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // By path: a round that removed the copies' folder makes it anew, and a descriptor of the
        // old one would exchange nothing ever again.
        const std::string at = exchange.folder + "/" + exchange.name;
        const std::string decoy = exchange.decoyFolder + "/" + exchange.decoy;
        for (;;) {
            const int wanted = control_->wanted.load();
            if (wanted < 0) ::_exit(0);
            if (wanted == 0) {
                control_->paused = 1;
                ::sched_yield();
                continue;
            }
            if (::renameat2(AT_FDCWD, at.c_str(), AT_FDCWD, decoy.c_str(), RENAME_EXCHANGE) != 0) continue;
            ++control_->exchanges;
            if (wanted == 2) control_->wanted = 0;  // once
        }
    }
    ~Exchanger() {
        control_->wanted = -1;
        ::waitpid(pid_, nullptr, 0);
        ::munmap(control_, sizeof(Control));
    }
    Exchanger(const Exchanger&) = delete;
    Exchanger& operator=(const Exchanger&) = delete;

    // Starts exchanging over and over, or once; returns after the first exchange, or ends the
    // process when none comes (a loaded machine gets a minute).
    void run(bool once = false) {
        const long before = control_->exchanges.load();
        control_->paused = 0;
        control_->wanted = once ? 2 : 1;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (control_->exchanges.load() == before) {
            if (std::chrono::steady_clock::now() > deadline) {
                std::cerr << "the other's exchange never came\n";
                ::_exit(96);
            }
            ::sched_yield();
        }
    }
    // Returns once no exchange is under way.
    void pause() {
        control_->paused = 0;
        control_->wanted = 0;
        while (control_->paused.load() == 0) ::sched_yield();
    }
    long exchanges() const { return control_->exchanges.load(); }

private:
    struct Control {
        std::atomic<int> wanted{0}, paused{1};
        std::atomic<long> exchanges{0};
    };
    Control* control_ = nullptr;
    pid_t pid_ = -1;
};

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The person's originals in their own folder, their copies in a folder of theirs inside the shared
// folder, and beside it the other's link to the originals' folder.
class CopySwapAttack : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as two other users";
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        ::chmod(dir.path().c_str(), 0755);
        for (const std::string& folder : {home + "/album", shared + "/proj/album"}) fs::create_directories(folder);
        ::chmod(scanRoot.c_str(), 0755);
        ::chmod(shared.c_str(), 0777);  // a group folder without the sticky bit
        for (const Exchange* exchange : {&parentSwap, &insideSwap}) {
            fs::create_directory_symlink(exchange->target, shared + "/" + exchange->decoy);
            ::lchown((shared + "/" + exchange->decoy).c_str(), other, other);
        }
        DuplicateService::limitSize = 1;
        DuplicateService::setScanPath(scanRoot);
    }
    void TearDown() override { DuplicateService::limitSize = 512; }

    // The copies (again, after a round that removed them) and the originals.
    void writeCopies() const {
        for (const std::string& album : {home + "/album", copies}) {
            fs::create_directories(album + "/inner");
            for (const std::string name : {"a.bin", "b.bin", "inner/c.bin"})
                if (!fs::exists(album + "/" + name)) findertest::writeFile(album + "/" + name, 200000, name.back());
        }
    }

    // Gives the person what is theirs, the other's exchanges started, and takes the person's ids.
    // With the inside exchange the copies' folders are open to the group, as a team's folder is.
    std::unique_ptr<Exchanger> becomePerson(const Exchange& exchange) const {
        writeCopies();
        testsupport::chownTree(home, person);
        testsupport::chownTree(shared + "/proj", person);
        openToTheGroup(exchange);
        auto exchanger = std::make_unique<Exchanger>(exchange);
        if (::setgroups(0, nullptr) != 0 || ::setresgid(person, person, 0) != 0 || ::setresuid(person, person, 0) != 0)
            ::_exit(98);
        return exchanger;
    }

    // With the inside exchange the copies' folders are open to the group, also when a round that
    // removed them made them anew.
    void openToTheGroup(const Exchange& exchange) const {
        if (&exchange == &insideSwap)
            for (const std::string& open : {copies, copies + "/inner"}) ::chmod(open.c_str(), 0777);
    }

    // One clean of `ticked` as the screens start it; the receiver once it has finished.
    static std::shared_ptr<cleantest::Receiver> scanAndClean(const std::string& ticked,
                                                             const std::function<void()>& meanwhile) {
        auto categories = findertest::scanDuplicates(scanID, "pro")->result.categoryInfo;
        bool found = false;
        for (const auto& group : findertest::titled(categories, "All").details)
            for (const auto& member : group->children)
                if (member->url.path() == ticked) member->state = 1, found = true;
        if (!found) return nullptr;
        meanwhile();
        auto receiver = std::make_shared<cleantest::Receiver>();
        receiver->helperAllowed = false;
        MultipleCleanService::multipleSameFileCleanModel(scanID, std::move(categories), receiver);
        if (!receiver->waitForFinish()) return nullptr;
        return receiver;
    }

    // What is wrong after a clean of `ticked`: an original gone or changed, or the copy neither
    // removed and said removed nor kept and said kept with a reason of ours.
    std::string judge(cleantest::Receiver& receiver, const std::string& ticked) const {
        std::ostringstream wrong;
        for (const std::string name : {"a.bin", "b.bin", "inner/c.bin"})
            if (contents(home + "/album/" + name) != std::string(200000, name.back())) wrong << "original " << name << " lost; ";
        const bool saidRemoved =
            std::ranges::count(receiver.paths, platform::URL::fileURLWithPath(ticked).absoluteString()) == 1;
        const auto reasons = receiver.reasons();
        const auto reason = reasons.find(ticked);
        using namespace sweepora::RemovalFailures;
        const bool saidKept = reason != reasons.end() && (reason->second == changed || reason->second == linkOnTheWay ||
                                                          reason->second == notRemovable);
        if (fs::exists(ticked) ? !saidKept || saidRemoved : !saidRemoved || saidKept)
            wrong << "the copy " << (fs::exists(ticked) ? "stayed" : "went") << " and was said "
                  << (saidRemoved ? "removed" : saidKept ? "kept" : "nothing of") << "; ";
        return wrong.str();
    }

    // Many rounds of a scan and a clean of `ticked` while the other exchanges; 0 when all went right.
    int cleansWhileExchanging(const std::string& ticked, const Exchange& exchange) const {
        const auto exchanger = becomePerson(exchange);
        int kept = 0, removed = 0;
        for (int round = 0; round < rounds; ++round) {
            writeCopies();
            openToTheGroup(exchange);
            const auto receiver = scanAndClean(ticked, [&] { exchanger->run(); });
            exchanger->pause();
            exchangeBack(exchange);
            if (!receiver) return std::cerr << "round " << round << ": no clean\n", 2;
            if (const std::string wrong = judge(*receiver, ticked); !wrong.empty())
                return std::cerr << "round " << round << ": " << wrong << "\n", 1;
            ++(fs::exists(ticked) ? kept : removed);
        }
        std::cerr << kept << " kept, " << removed << " removed, " << exchanger->exchanges() << " exchanges\n";
        return 0;
    }

    // A scan, one exchange, then the clean of `ticked`; 0 when the copy stayed and was said kept.
    int cleansAfterOneExchange(const std::string& ticked) const {
        const auto exchanger = becomePerson(parentSwap);
        const auto receiver = scanAndClean(ticked, [&] { exchanger->run(true); });
        if (!receiver) return 2;
        if (!fs::is_symlink(shared + "/proj")) return 3;
        exchangeBack(parentSwap);
        const std::string wrong = judge(*receiver, ticked);
        std::cerr << wrong << "\n";
        return wrong.empty() && fs::exists(ticked) ? 0 : 1;
    }

    // The exchanged folder back at its name when the other's link is there, or when a removal took
    // the link and left the folder at the decoy's name; then the other's link again, for the next
    // round to exchange.
    static void exchangeBack(const Exchange& exchange) {
        const std::string at = exchange.folder + "/" + exchange.name, decoy = exchange.decoyFolder + "/" + exchange.decoy;
        if (fs::is_symlink(at)) ::renameat2(AT_FDCWD, at.c_str(), AT_FDCWD, decoy.c_str(), RENAME_EXCHANGE);
        if (!fs::exists(fs::symlink_status(at)) && fs::is_directory(fs::symlink_status(decoy))) fs::remove_all(decoy);
        if (!fs::exists(fs::symlink_status(decoy))) fs::create_directory_symlink(exchange.target, decoy);
    }

    testsupport::TempDir dir;
    const std::string scanRoot = dir / "scan";
    const std::string home = scanRoot + "/home";
    const std::string shared = scanRoot + "/shared";
    const std::string copies = shared + "/proj/album";
    // The folder holding the copies, exchanged with a link to the originals' folder.
    const Exchange parentSwap{shared, "proj", shared, "decoy", home};
    // A folder inside a copy, exchanged with a link to the same folder of the original.
    const Exchange insideSwap{copies, "inner", shared, "decoyInner", home + "/album/inner"};
};

// The copy's folder exchanged for the link, over and over, between the clean's check and its removal.
TEST_F(CopySwapAttack, ACopysFolderSwappedForALinkToTheOriginalsNeverCostsAnOriginal) {
    for (const std::string& ticked : {copies + "/a.bin", copies}) {
        SCOPED_TRACE(ticked);
        EXPECT_EXIT(::_exit(cleansWhileExchanging(ticked, parentSwap)), ::testing::ExitedWithCode(0), "");
    }
}

// Whoever read the removal's rule attacks the copy's own contents: a folder inside a copy open to
// the group, exchanged over and over with a link to the same folder of the original, between the
// check of the copy's contents and their removal. Nothing inside a copy is ever followed out of it.
TEST_F(CopySwapAttack, AFolderInsideACopySwappedForALinkNeverLeadsTheRemovalToTheOriginal) {
    EXPECT_EXIT(::_exit(cleansWhileExchanging(copies, insideSwap)), ::testing::ExitedWithCode(0), "");
}

// The copy's folder replaced once by the link, any time after the scan: a folder copy has its
// original's contents by definition, so only where the clean stands tells them apart.
TEST_F(CopySwapAttack, ALinkPutOnceInPlaceOfACopysFolderKeepsTheCopyAndSaysWhy) {
    for (const std::string& ticked : {copies, copies + "/a.bin"}) {
        SCOPED_TRACE(ticked);
        EXPECT_EXIT(::_exit(cleansAfterOneExchange(ticked)), ::testing::ExitedWithCode(0), "");
    }
}

}  // namespace
