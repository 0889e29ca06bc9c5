#include "App/Service/Hide/HideService.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "Platform/System/FileSteps.h"
#include "Platform/System/SealedFiles.h"
#include "tests/App/Service/Hide/VaultFixture.h"

namespace {

namespace fs = std::filesystem;
using platform::SealedFiles;
using sweepora::HideInfo;
using sweepora::HideKind;
using sweepora::HideModel;
using sweepora::HideService;
using vaulttest::newRecord;
using vaulttest::readFile;

// A vault with its list, a model of one kind, and a user's file.
class HideFiles : public ::testing::TestWithParam<HideKind> {
protected:
    void SetUp() override {
        ASSERT_TRUE(HideService::createHidePlist().ok);
        reload();
        file = world.userFile("Documents/report one.txt", content);
    }
    void reload() { ASSERT_TRUE(model.reloadData().first); }
    HideKind kind() const { return GetParam(); }
    std::vector<std::string> vaultNames() const {
        std::vector<std::string> names;
        for (const auto& item : fs::directory_iterator(HideService::vaultFolder()))
            names.push_back(item.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> storedCopies() const {
        std::vector<std::string> names;
        for (const auto& name : vaultNames())
            if (std::all_of(name.begin(), name.end(), ::isdigit)) names.push_back(name);
        return names;
    }
    std::vector<std::string> folderNames(const std::string& folder) const {
        std::vector<std::string> names;
        for (const auto& item : fs::directory_iterator(folder)) names.push_back(item.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Puts a directory where the list's next save writes, so every save fails.
    void breakSaves() { fs::create_directories(HideService::hideTempPath()); }
    void mendSaves() { fs::remove(HideService::hideTempPath()); }

    vaulttest::VaultWorld world;
    HideModel model{HideKind::Hide};
    const std::string content = vaulttest::bigContent(600 * 1024);
    std::string file;
};

TEST_P(HideFiles, AddShowHideAgainAndReset) {
    model.kind = kind();
    ::chmod(file.c_str(), 0640);
    const struct timespec times[2] = {{1200000000, 5}, {1300000000, 999}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    // Reading the file in between moves its access time, which then is what comes back.
    const auto cameBackWithItsTimes = [&](bool unreadSince) {
        struct stat st;
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        if (unreadSince) {
            EXPECT_EQ(st.st_atim.tv_sec, 1200000000);
            EXPECT_EQ(st.st_atim.tv_nsec, 5);
        }
        EXPECT_EQ(st.st_mtim.tv_sec, 1300000000) << "a shown file keeps its modification time";
        EXPECT_EQ(st.st_mtim.tv_nsec, 999);
    };
    const auto added = HideService::addFile(model.plistDictonary, newRecord(file, kind()));
    ASSERT_TRUE(added.ok) << added.message;
    reload();
    ASSERT_EQ(model.infos.size(), 1u);
    auto info = model.infos[0];
    EXPECT_EQ(info->finder, 0);
    EXPECT_EQ(info->finderInDB, 0);
    EXPECT_EQ(info->title, "report one");
    EXPECT_EQ(info->originalPath, file);
    EXPECT_TRUE(info->showOrHide);
    if (kind() == HideKind::Hide) {
        EXPECT_FALSE(fs::exists(file));
        ASSERT_EQ(storedCopies().size(), 1u);
        EXPECT_EQ(info->encryptPath, HideService::vaultFolder() + "/" + storedCopies()[0]);
        EXPECT_TRUE(SealedFiles::isSealed(info->encryptPath));
    } else {
        EXPECT_EQ(info->encryptPath, file);
        EXPECT_TRUE(SealedFiles::isSealed(file));
        // No other user can copy the encryption to guess the passcode; the mode comes back with the file.
        EXPECT_EQ(fs::status(file).permissions(), fs::perms(0600)) << "sealed files are private";
        EXPECT_EQ(folderNames(fs::path(file).parent_path()), std::vector<std::string>{"report one.txt"});
    }

    info->showOrHide = false;
    ASSERT_TRUE(HideService::updateHideShowStatus(model.plistDictonary, *info).ok);
    cameBackWithItsTimes(true);
    EXPECT_EQ(readFile(file), content);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0640));
    EXPECT_TRUE(storedCopies().empty());
    reload();
    EXPECT_FALSE(model.infos[0]->showOrHide);

    info = model.infos[0];
    info->showOrHide = true;
    ASSERT_TRUE(HideService::updateHideShowStatus(model.plistDictonary, *info).ok);
    EXPECT_EQ(fs::exists(file), kind() == HideKind::Encrypt);
    reload();
    EXPECT_TRUE(model.infos[0]->showOrHide);
    EXPECT_EQ(model.infos[0]->finderInDB, 0);

    const auto reset = HideService::deleteFilesOnPlist(model.plistDictonary, model.infos);
    EXPECT_TRUE(reset.ok) << reset.message;
    cameBackWithItsTimes(false);
    EXPECT_EQ(readFile(file), content);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0640));
    reload();
    EXPECT_TRUE(model.infos.empty());
    EXPECT_TRUE(storedCopies().empty());
}

TEST_P(HideFiles, AFailedListSaveLeavesTheOriginalAndTheListAsTheyWere) {
    model.kind = kind();
    const auto listBefore = readFile(HideService::hidePath());
    breakSaves();
    EXPECT_FALSE(HideService::addFile(model.plistDictonary, newRecord(file, kind())).ok);
    EXPECT_EQ(readFile(file), content);
    EXPECT_FALSE(SealedFiles::isSealed(file));
    EXPECT_TRUE(storedCopies().empty());
    EXPECT_EQ(folderNames(fs::path(file).parent_path()), std::vector<std::string>{"report one.txt"});
    EXPECT_EQ(readFile(HideService::hidePath()), listBefore);
    EXPECT_TRUE(HideService::getHideInfo(model.plistDictonary).empty()) << "the held list is put back too";
    EXPECT_TRUE(HideService::getEncryptInfo(model.plistDictonary).empty());
    mendSaves();
}

TEST_P(HideFiles, AFailedSaveWhileShowingOrResettingKeepsTheFileProtected) {
    model.kind = kind();
    ASSERT_TRUE(HideService::addFile(model.plistDictonary, newRecord(file, kind())).ok);
    reload();
    const auto stored = model.infos[0]->encryptPath;
    breakSaves();
    model.infos[0]->showOrHide = false;
    EXPECT_FALSE(HideService::updateHideShowStatus(model.plistDictonary, *model.infos[0]).ok);
    EXPECT_TRUE(SealedFiles::isSealed(stored));
    EXPECT_EQ(fs::exists(file), kind() == HideKind::Encrypt) << "no clear copy is left behind";
    if (kind() == HideKind::Encrypt) {
        EXPECT_TRUE(SealedFiles::isSealed(file));
    }
    EXPECT_FALSE(HideService::deleteFilesOnPlist(model.plistDictonary, model.infos).ok);
    EXPECT_TRUE(SealedFiles::isSealed(stored));
    mendSaves();
    reload();
    ASSERT_EQ(model.infos.size(), 1u);
    EXPECT_TRUE(model.infos[0]->showOrHide);
}

TEST_P(HideFiles, ADamagedEncryptionIsAFailureAndItsEntryStays) {
    model.kind = kind();
    ASSERT_TRUE(HideService::addFile(model.plistDictonary, newRecord(file, kind())).ok);
    reload();
    const auto stored = model.infos[0]->encryptPath;
    const auto whole = *readFile(stored);
    // A file that no longer starts as ours is damaged too, not a clear file to record as shown.
    const std::vector<std::pair<const char*, std::function<std::string(std::string)>>> damages{
        {"a byte inside",
         [](std::string bytes) {
             bytes[bytes.size() / 2] ^= 1;
             return bytes;
         }},
        {"the first byte",
         [](std::string bytes) {
             bytes[0] ^= 1;
             return bytes;
         }},
        {"cut to nothing", [](std::string) { return std::string(); }},
    };
    for (const auto& [name, damage] : damages) {
        const auto bytes = damage(whole);
        vaulttest::writeFile(stored, bytes);
        reload();
        model.infos[0]->showOrHide = false;
        EXPECT_FALSE(HideService::updateHideShowStatus(model.plistDictonary, *model.infos[0]).ok) << name;
        EXPECT_FALSE(HideService::deleteFilesOnPlist(model.plistDictonary, model.infos).ok &&
                     HideService::getHideInfo(model.plistDictonary).empty() &&
                     HideService::getEncryptInfo(model.plistDictonary).empty())
            << name;
        reload();
        ASSERT_EQ(model.infos.size(), 1u) << name << ": the entry stays";
        EXPECT_TRUE(model.infos[0]->showOrHide) << name << ": and stays protected";
        EXPECT_EQ(readFile(stored), bytes) << name;
        EXPECT_EQ(folderNames(fs::path(file).parent_path()).size(), kind() == HideKind::Hide ? 0u : 1u) << name;
    }
    // The whole encryption put back is reached again.
    vaulttest::writeFile(stored, whole);
    model.infos[0]->showOrHide = false;
    const auto shown = HideService::updateHideShowStatus(model.plistDictonary, *model.infos[0]);
    EXPECT_TRUE(shown.ok) << shown.message;
    EXPECT_EQ(readFile(file), content);
}

// Sets an inode flag on a file for as long as it lives.
class InodeFlag {
public:
    InodeFlag(const std::string& path, int flag) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        if (fd_ < 0 || ::ioctl(fd_, FS_IOC_GETFLAGS, &before_) != 0) return;
        int flags = before_ | flag;
        set_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ~InodeFlag() {
        if (set_) (void)::ioctl(fd_, FS_IOC_SETFLAGS, &before_);
        if (fd_ >= 0) ::close(fd_);
    }
    InodeFlag(const InodeFlag&) = delete;
    InodeFlag& operator=(const InodeFlag&) = delete;
    bool set() const { return set_; }

private:
    int fd_;
    int before_ = 0;
    bool set_ = false;
};

// Such a file reads, but can be neither removed nor replaced once sealed: the step is undone and says why.
TEST_P(HideFiles, AnImmutableOrAppendOnlyFileStaysAndSaysWhy) {
    model.kind = kind();
    for (const int flag : {FS_IMMUTABLE_FL, FS_APPEND_FL}) {
        {
            const InodeFlag fixed(file, flag);
            if (!fixed.set()) GTEST_SKIP() << "no inode flags here (needs root on a file system that keeps them)";
            EXPECT_EQ(HideService::addFile(model.plistDictonary, newRecord(file, kind())).message,
                      "The file cannot be changed: it is marked immutable or append-only.")
                << flag;
        }
        reload();
        EXPECT_TRUE(model.infos.empty()) << flag;
        EXPECT_TRUE(storedCopies().empty()) << flag;
        EXPECT_EQ(folderNames(fs::path(file).parent_path()), std::vector<std::string>{"report one.txt"});
        EXPECT_EQ(readFile(file), content);
    }
}

TEST_P(HideFiles, AWrongPasscodeChangesNothing) {
    model.kind = kind();
    ASSERT_TRUE(HideService::addFile(model.plistDictonary, newRecord(file, kind())).ok);
    reload();
    const auto names = vaultNames();
    const auto other = world.userFile("Documents/other.txt", "other");
    HideService::setPassword("not it");
    model.infos[0]->showOrHide = false;
    EXPECT_FALSE(HideService::updateHideShowStatus(model.plistDictonary, *model.infos[0]).ok);
    EXPECT_FALSE(HideService::addFile(model.plistDictonary, newRecord(other, kind())).ok);
    EXPECT_FALSE(HideService::deleteFilesOnPlist(model.plistDictonary, model.infos).ok);
    EXPECT_EQ(vaultNames(), names);
    EXPECT_EQ(readFile(other), "other");
    EXPECT_EQ(folderNames(fs::path(file).parent_path()).size(), kind() == HideKind::Hide ? 1u : 2u);
}

// An edit of the file while it is being hidden, made at one file-system step of the hide.
struct Edit {
    const char* name;
    // Whether there was a file to edit.
    bool (*apply)(const std::string& path, const std::string& edited);
};

struct EditAtStep {
    static inline int chosen = 0, reached = 0;
    static inline bool applied = false;
    static inline const Edit* edit = nullptr;
    static inline std::string path, edited;
    static inline ino_t inode = 0;   // the file's, wherever the hide moves it
    static inline int writer = -1;   // held open for writing since before the hide, by some
    static inline std::thread waiting;  // a writer waiting for the hide to let go of the file
    static inline std::atomic<bool> hiding = false;
    static void hook() {
        if (++reached == chosen) applied = edit->apply(path, edited);
    }
};

// Where the file edited lies now: its own name, or the one the hide moved it to.
std::optional<std::string> whereItLies(const std::string& path) {
    for (const auto& item : fs::directory_iterator(fs::path(path).parent_path())) {
        struct stat st {};
        if (::lstat(item.path().c_str(), &st) == 0 && st.st_ino == EditAtStep::inode) return item.path().string();
    }
    return std::nullopt;
}

// Writes `edited` through `fd` from its start and puts its times back as they were.
void writeKeepingTimes(int fd, const std::string& edited) {
    struct stat before {};
    ASSERT_EQ(::fstat(fd, &before), 0);
    EXPECT_EQ(::pwrite(fd, edited.data(), edited.size(), 0), static_cast<ssize_t>(edited.size()));
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ::futimens(fd, times);
}

// Rewritten where it lies, as long as it was, and its times put back as they were; once its
// encryption stands in its place, there is no file of the user's there to edit.
bool rewriteInPlace(const std::string& path, const std::string& edited) {
    if (SealedFiles::isSealed(path)) return false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    writeKeepingTimes(fd, edited);
    ::close(fd);
    return true;
}

// The same, by one who finds where the hide moved the file before it goes. Opened while the hide
// holds it, the writer waits until the hide lets it go, as any open for writing does.
bool rewriteWhereItLies(const std::string& path, const std::string& edited) {
    const auto now = whereItLies(path);
    if (!now || SealedFiles::isSealed(*now)) return false;
    const int fd = ::open(now->c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0) {
        writeKeepingTimes(fd, edited);
        ::close(fd);
        return true;
    }
    if (errno != EWOULDBLOCK) return false;
    EditAtStep::waiting = std::thread([path, edited] {
        // Wherever the file lies once the hide let it go, or put it back. A listing read while the
        // hide renames in the folder may miss the file, so it is looked for again until the hide
        // has ended, and once more then.
        for (;;) {
            const bool ended = !EditAtStep::hiding;
            const auto at = whereItLies(path);
            const int fd = at ? ::open(at->c_str(), O_WRONLY | O_CLOEXEC) : -1;
            if (fd >= 0) {
                writeKeepingTimes(fd, edited);
                ::close(fd);
                return;
            }
            if (ended) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    return true;
}

// Written through a descriptor opened for writing before the hide began, while the file still has a name.
bool writeThroughHeldDescriptor(const std::string&, const std::string& edited) {
    struct stat st {};
    if (::fstat(EditAtStep::writer, &st) != 0 || st.st_nlink == 0 || SealedFiles::isSealed(*whereItLies(EditAtStep::path)))
        return false;
    writeKeepingTimes(EditAtStep::writer, edited);
    return true;
}

// An editor's save: a new file renamed over it, as long as it was and with its times.
bool saveOver(const std::string& path, const std::string& edited) {
    struct stat before {};
    // Saved too while the hide has moved it aside, its name free.
    const bool there = ::stat(path.c_str(), &before) == 0;
    const auto saved = path + ".saving";
    vaulttest::writeFile(saved, edited);
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    if (there) ::utimensat(AT_FDCWD, saved.c_str(), times, 0);
    EXPECT_EQ(::rename(saved.c_str(), path.c_str()), 0);
    return true;
}

// Whichever file-system step of a hide an edit lands at, the edit stays: the file stands edited at
// its place (the step refused), or the file hidden is the edited one and comes back so; a file
// listed as encrypted is encrypted, and nothing of the step is left beside it.
TEST_P(HideFiles, AnEditMadeAtAnyStepOfTheHideKeepsItsEdit) {
    model.kind = kind();
    const Edit edits[] = {{"rewritten in place, its times put back", rewriteInPlace},
                          {"an editor's save over it", saveOver},
                          {"rewritten where the hide moved it, its times put back", rewriteWhereItLies},
                          {"written through a descriptor held open since before, its times put back",
                           writeThroughHeldDescriptor}};
    for (const auto& edit : edits) {
        const auto which = std::to_string(&edit - edits);
        for (int step = 1;; ++step) {
            SCOPED_TRACE(std::string(edit.name) + ", at step " + std::to_string(step));
            const auto path = world.userFile("Documents/edited " + which + "-" + std::to_string(step) + ".txt", content);
            auto edited = content;
            edited.replace(0, 9, "EDITED!!!");
            EditAtStep::chosen = step;
            EditAtStep::reached = 0;
            EditAtStep::applied = false;
            EditAtStep::edit = &edit;
            EditAtStep::path = path;
            EditAtStep::edited = edited;
            struct stat original {};
            ASSERT_EQ(::stat(path.c_str(), &original), 0);
            EditAtStep::inode = original.st_ino;
            EditAtStep::writer = edit.apply == writeThroughHeldDescriptor ? ::open(path.c_str(), O_WRONLY | O_CLOEXEC) : -1;
            platform::FileSteps::setHook(EditAtStep::hook);
            EditAtStep::hiding = true;
            const auto result = HideService::addFile(model.plistDictonary, newRecord(path, kind()));
            EditAtStep::hiding = false;
            platform::FileSteps::setHook(nullptr);
            if (EditAtStep::waiting.joinable()) EditAtStep::waiting.join();
            if (EditAtStep::writer >= 0) ::close(EditAtStep::writer);
            const bool reached = EditAtStep::reached >= step, edits = EditAtStep::applied;
            EXPECT_TRUE(vaulttest::temporariesIn(fs::path(path).parent_path()).empty()) << "a temporary was left";
            reload();
            const auto listed = std::find_if(model.infos.begin(), model.infos.end(),
                                             [&](const auto& info) { return info->originalPath == path; });
            if (listed != model.infos.end() && kind() == HideKind::Encrypt) {
                EXPECT_TRUE(SealedFiles::isSealed(path)) << "listed as encrypted, but clear; the hide said: " << result.message;
            }
            if (listed != model.infos.end() && (kind() == HideKind::Hide || SealedFiles::isSealed(path))) {
                (*listed)->showOrHide = false;
                const auto shown = HideService::updateHideShowStatus(model.plistDictonary, **listed);
                EXPECT_TRUE(shown.ok) << shown.message;
                reload();
            }
            const auto now = readFile(path);
            EXPECT_TRUE(now == (edits ? edited : content)) << (now == content ? "the edit was lost"
                                                               : now          ? "another content"
                                                                              : "no file")
                                                           << "; the hide said: " << result.message;
            if (!reached) break;
        }
    }
}

struct SwapAtStep {
    static inline int chosen = 0, reached = 0;
    static inline std::string folder;
    static inline ino_t persons = 0;
    static inline bool swapped = false;
    // Puts a file of someone's in the place of each temporary standing in the folder, but for the
    // person's file moved aside: a rename over that would be its removal, which no step can stop.
    static void hook() {
        if (++reached != chosen) return;
        for (const auto& name : vaulttest::temporariesIn(folder)) {
            struct stat st {};
            if (::lstat((folder + "/" + name).c_str(), &st) == 0 && st.st_ino == persons) continue;
            vaulttest::writeFile(folder + "/someone's", "someone's");
            swapped = ::rename((folder + "/someone's").c_str(), (folder + "/" + name).c_str()) == 0 || swapped;
        }
    }
};

// One who can write the folder puts a file of theirs in the place of a step's temporaries, at any
// step of a hide and of the show after it: their file never takes the person's name, and what the
// step sealed of the person's is not removed for it.
TEST_P(HideFiles, AFileSwappedInForAStepsTemporaryNeverTakesThePersonsName) {
    model.kind = kind();
    for (int step = 1;; ++step) {
        SCOPED_TRACE("at step " + std::to_string(step));
        const auto path = world.userFile("Swapped " + std::to_string(step) + "/file.txt", content);
        SwapAtStep::chosen = step;
        SwapAtStep::reached = 0;
        SwapAtStep::swapped = false;
        SwapAtStep::folder = fs::path(path).parent_path().string();
        struct stat persons {};
        ASSERT_EQ(::stat(path.c_str(), &persons), 0);
        SwapAtStep::persons = persons.st_ino;
        platform::FileSteps::setHook(SwapAtStep::hook);
        (void)HideService::addFile(model.plistDictonary, newRecord(path, kind()));
        reload();
        for (const auto& info : model.infos)
            if (info->originalPath == path && info->showOrHide) {
                info->showOrHide = false;
                (void)HideService::updateHideShowStatus(model.plistDictonary, *info);
            }
        platform::FileSteps::setHook(nullptr);
        (void)HideService::checkVault(model.plistDictonary);
        EXPECT_NE(readFile(path), "someone's");
        // The person's content stands somewhere: at its place, or sealed in the vault.
        if (readFile(path) != content) {
            reload();
            EXPECT_TRUE(std::any_of(model.infos.begin(), model.infos.end(),
                                    [&](const auto& info) { return info->originalPath == path && info->showOrHide; }) ||
                        !HideService::checkVault(model.plistDictonary).unlistedCopies.empty())
                << "swapped: " << SwapAtStep::swapped;
        }
        if (SwapAtStep::reached < step) break;
    }
}

INSTANTIATE_TEST_SUITE_P(BothKinds, HideFiles, ::testing::Values(HideKind::Hide, HideKind::Encrypt),
                         [](const auto& info) { return sweepora::rawValue(info.param); });

class HideRefusals : public HideFiles {};

TEST_F(HideRefusals, LinksFoldersHardLinksVaultFilesOursAndListedFilesAreRefused) {
    const auto folder = fs::path(file).parent_path();
    fs::create_symlink(file, folder / "link");
    fs::create_directory(folder / "sub");
    const auto twice = world.userFile("Documents/twice", "t");
    fs::create_hard_link(twice, folder / "twice again");
    ::mkfifo((folder / "pipe").c_str(), 0600);
    const auto sealedAlready = world.userFile("Documents/sealed", "x");
    ASSERT_TRUE(HideService::addFile(model.plistDictonary, newRecord(sealedAlready, HideKind::Encrypt)).ok);
    reload();
    const auto listed = world.userFile("Documents/listed", "l");
    const auto vaultFile = HideService::vaultFolder() + "/loose";
    { std::ofstream(vaultFile) << "v"; }

    const std::vector<std::pair<std::string, std::string>> cases{
        {(folder / "link").string(), "Links cannot be hidden or encrypted."},
        {(folder / "sub").string(), "Cann't Hide Or Encrypt Folder."},
        {twice, "This file has several hard links: its other names would stay in clear, so it cannot be hidden or "
                "encrypted."},
        {(folder / "pipe").string(), "Only files can be hidden or encrypted."},
        {vaultFile, "Files of the vault cannot be hidden or encrypted."},
        {HideService::hidePath(), "Files of the vault cannot be hidden or encrypted."},
        {(folder / "missing").string(), "The file does not exist."},
    };
    for (const auto kind : {HideKind::Hide, HideKind::Encrypt}) {
        for (const auto& [path, message] : cases)
            EXPECT_EQ(HideService::addFile(model.plistDictonary, newRecord(path, kind)).message, message) << path;
        // A file encrypted in place is ours, and listed: either refusal keeps it from a second encryption.
        EXPECT_FALSE(HideService::addFile(model.plistDictonary, newRecord(sealedAlready, kind)).ok);
    }
    fs::remove(sealedAlready);
    { std::ofstream(sealedAlready) << "clear again"; }
    EXPECT_EQ(HideService::addFile(model.plistDictonary, newRecord(sealedAlready, HideKind::Hide)).message,
              "This file is already in the list.");
    EXPECT_TRUE(HideService::checkCandidate(listed).empty()) << "a plain file is taken";
    EXPECT_EQ(readFile(twice), "t");
}

TEST_F(HideRefusals, AnotherFilesOwnCopyIsRefusedAsOurs) {
    const auto ours = world.userFile("Documents/ours", "o");
    ASSERT_TRUE(HideService::addFile(model.plistDictonary, newRecord(ours, HideKind::Encrypt)).ok);
    const auto copy = (fs::path(ours).parent_path() / "copy of ours").string();
    fs::copy_file(ours, copy);
    EXPECT_EQ(HideService::checkCandidate(copy), "This file is already encrypted.");
}

TEST_F(HideRefusals, ShowingOntoATakenPathUsesAFreeNameAndKeepsTheOtherFile) {
    ASSERT_TRUE(HideService::addFile(model.plistDictonary, newRecord(file, HideKind::Hide)).ok);
    reload();
    const auto other = world.userFile("Documents/report one.txt", "someone else's");
    world.userFile("Documents/report one 0.txt", "taken too");
    model.infos[0]->showOrHide = false;
    ASSERT_TRUE(HideService::updateHideShowStatus(model.plistDictonary, *model.infos[0]).ok);
    EXPECT_EQ(readFile(other), "someone else's");
    const auto freeName = fs::path(file).parent_path() / "report one 1.txt";
    EXPECT_EQ(readFile(freeName), content);
    reload();
    EXPECT_EQ(model.infos[0]->originalPath, freeName.string()) << "hiding again takes it from where it went";
}

TEST_F(HideRefusals, ResetPutsAFileWithATakenPathUnderAFreeNameAndRenumbers) {
    std::vector<std::string> files;
    for (int i = 0; i < 5; ++i) {
        files.push_back(world.userFile("Documents/f" + std::to_string(i), "content " + std::to_string(i)));
        ASSERT_TRUE(HideService::addFile(model.plistDictonary, newRecord(files.back(), HideKind::Hide)).ok);
    }
    const auto encrypted = world.userFile("Documents/enc.txt", "enc");
    ASSERT_TRUE(HideService::addFile(model.plistDictonary, newRecord(encrypted, HideKind::Encrypt)).ok);
    reload();
    world.userFile("Documents/f1", "new file at the old place");
    ASSERT_TRUE(HideService::deleteFilesOnPlist(model.plistDictonary, {model.infos[1], model.infos[3]}).ok);
    EXPECT_EQ(readFile(files[1]), "new file at the old place");
    EXPECT_EQ(readFile(fs::path(files[1]).parent_path() / "f1 0."), "content 1");
    EXPECT_EQ(readFile(files[3]), "content 3");
    reload();
    ASSERT_EQ(model.infos.size(), 3u);
    const std::vector<std::string> titles{model.infos[0]->title, model.infos[1]->title, model.infos[2]->title};
    EXPECT_EQ(titles, (std::vector<std::string>{"f0", "f2", "f4"}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(model.infos[static_cast<std::size_t>(i)]->finder, i);
    EXPECT_EQ(model.infos[1]->finderInDB, 2) << "the number it was added under stays";
    EXPECT_EQ(HideService::getEncryptInfo(model.plistDictonary).size(), 1u);
}

// Reset in one go: a file whose place is taken goes to the free name beside it, and another file
// hidden from that very name, reset with it, goes to the next free one; both come back.
TEST_F(HideRefusals, FilesResetTogetherNeverMeetAtOnePlace) {
    const auto first = world.userFile("Documents/g.txt", "first");
    const auto second = world.userFile("Documents/g 0.txt", "second");
    for (const auto& path : {first, second})
        ASSERT_TRUE(HideService::addFile(model.plistDictonary, newRecord(path, HideKind::Hide)).ok);
    reload();
    world.userFile("Documents/g.txt", "took the first one's place");
    ASSERT_TRUE(HideService::deleteFilesOnPlist(model.plistDictonary, model.infos).ok);
    reload();
    EXPECT_TRUE(model.infos.empty());
    EXPECT_EQ(readFile(first), "took the first one's place");
    EXPECT_EQ(readFile(second), "first");
    EXPECT_EQ(readFile(fs::path(second).parent_path() / "g 0 0.txt"), "second");
}

TEST_F(HideRefusals, ResetOfAShownHiddenFileFailsForItAndAShownEncryptedFileLeaves) {
    const auto hidden = world.userFile("Documents/h", "h");
    ASSERT_TRUE(HideService::addFile(model.plistDictonary, newRecord(hidden, HideKind::Hide)).ok);
    ASSERT_TRUE(HideService::addFile(model.plistDictonary, newRecord(file, HideKind::Encrypt)).ok);
    auto infos = HideService::getHideInfo(model.plistDictonary);
    auto encrypted = HideService::getEncryptInfo(model.plistDictonary);
    infos[0]->showOrHide = false;
    encrypted[0]->showOrHide = false;
    ASSERT_TRUE(HideService::updateHideShowStatus(model.plistDictonary, *infos[0]).ok);
    ASSERT_TRUE(HideService::updateHideShowStatus(model.plistDictonary, *encrypted[0]).ok);
    EXPECT_TRUE(HideService::deleteFilesOnPlist(model.plistDictonary, {infos[0], encrypted[0]}).ok);
    EXPECT_EQ(HideService::getHideInfo(model.plistDictonary).size(), 1u);
    EXPECT_TRUE(HideService::getEncryptInfo(model.plistDictonary).empty());
    EXPECT_EQ(readFile(hidden), "h");
    EXPECT_EQ(readFile(file), content);
}

// Run as another user, who makes a vault of their own: a file only root may read, and a vault folder
// its owner made read-only, are each said as what they are, and nothing is listed.
TEST_F(HideRefusals, AFileThatCannotBeReadOrAVaultThatCannotBeWrittenIsSaidAsSuch) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to drop to another user";
    const auto secret = world.userFile("Documents/private", "p");  // root's, and only root's to read
    ::chmod(secret.c_str(), 0600);
    const auto theirs = world.userFile("Documents/theirs", "t");
    for (const auto& item : fs::recursive_directory_iterator(world.path()))
        if (item.path() != secret) {
            ASSERT_EQ(::lchown(item.path().c_str(), 65534, 65534), 0);
        }
    ASSERT_EQ(::lchown(world.path().c_str(), 65534, 65534), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        HideService::setPassword("theirs");
        if (!HideService::createHidePlist().ok) ::_exit(3);
        const auto refused = [](const std::string& path, HideKind kind, const char* why) {
            HideModel model(kind);
            if (!model.reloadData().first) return true;
            const auto result = HideService::addFile(model.plistDictonary, newRecord(path, kind));
            return result.ok || result.message != why || !model.reloadData().first || !model.infos.empty();
        };
        // Either kind says why.
        if (refused(secret, HideKind::Hide, "The file cannot be read: permission denied.")) ::_exit(4);
        if (refused(secret, HideKind::Encrypt, "The file cannot be read: permission denied.")) ::_exit(5);
        ::chmod(HideService::vaultFolder().c_str(), 0500);
        if (refused(theirs, HideKind::Hide, "The vault folder cannot be written: permission denied.")) ::_exit(6);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << WEXITSTATUS(status);
    EXPECT_EQ(readFile(secret), "p");
    EXPECT_EQ(readFile(theirs), "t");
}

}  // namespace
