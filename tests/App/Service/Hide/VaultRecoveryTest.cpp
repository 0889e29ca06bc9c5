// The vault after what a disk or a user does to its folder: lists lost or damaged, stored copies
// swapped, an old folder put back, leftovers of a crash.
#include "App/Service/Hide/HideService.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "App/Service/Hide/ListEntries.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/System/FileSteps.h"
#include "Platform/System/SealedFiles.h"
#include "tests/App/Service/Hide/VaultFixture.h"

namespace {

namespace fs = std::filesystem;
using platform::SealedFiles;
using sweepora::HideInfoRef;
using sweepora::HideKind;
using sweepora::HideModel;
using sweepora::HideService;
using sweepora::ListProblem;
using vaulttest::newRecord;
using vaulttest::readFile;

class VaultRecovery : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(HideService::createHidePlist().ok);
        reload();
    }
    void reload() { const auto r = model.reloadData(); ASSERT_TRUE(r.first) << r.second; }
    std::string add(const std::string& name, const std::string& content, HideKind kind = HideKind::Hide) {
        const auto path = world.userFile("Documents/" + name, content);
        const auto added = HideService::addFile(model.plistDictonary, newRecord(path, kind));
        EXPECT_TRUE(added.ok) << added.message;
        return path;
    }
    // The passcode typed again, as the passcode screen does after the window was closed.
    static void typePasscode(const char* passcode = vaulttest::passcode) {
        HideService::clearPassword();
        HideService::setPassword(passcode);
    }
    // The start-up recovery as the hidden items page runs it, once the list opens.
    void recover() {
        reload();
        const auto report = HideService::checkVault(model.plistDictonary);
        for (const auto& copy : report.unlistedCopies)
            EXPECT_TRUE(HideService::relistCopy(model.plistDictonary, copy).ok) << copy.storedPath << " " << copy.originalPath;
        reload();
    }
    // Shows every hidden entry of `kind`; each must succeed.
    void showAll(HideKind kind) {
        const auto infos = kind == HideKind::Hide ? HideService::getHideInfo(model.plistDictonary)
                                                  : HideService::getEncryptInfo(model.plistDictonary);
        for (const auto& info : infos) {
            info->showOrHide = false;
            const auto shown = HideService::updateHideShowStatus(model.plistDictonary, *info);
            EXPECT_TRUE(shown.ok) << info->originalPath << ": " << shown.message;
        }
    }
    // The entry of `kind` for `path` in the held list.
    HideInfoRef entry(HideKind kind, const std::string& path) const {
        const auto infos = kind == HideKind::Hide ? HideService::getHideInfo(model.plistDictonary)
                                                  : HideService::getEncryptInfo(model.plistDictonary);
        for (const auto& info : infos)
            if (info->originalPath == path) return info;
        return nullptr;
    }
    // Shows (false) or hides (true) the entry of `kind` for `path`; it must succeed.
    void toggle(HideKind kind, const std::string& path, bool hide) {
        const auto info = entry(kind, path);
        ASSERT_TRUE(info) << path;
        info->showOrHide = hide;
        const auto done = HideService::updateHideShowStatus(model.plistDictonary, *info);
        ASSERT_TRUE(done.ok) << path << ": " << done.message;
    }
    static void putBack(const std::string& list) {
        for (const auto& path : {HideService::hidePath(), HideService::hideBackupPath()})
            vaulttest::writeFile(path, list);
    }
    // A fresh vault holding two files of its own and three stored copies of another vault sealed under
    // the same passcode (their clear files under ~/Elsewhere), by path: their contents.
    std::map<std::string, std::string> ownAndAnotherVaults(std::unique_ptr<platform::SealKey>& otherKey) {
        EXPECT_TRUE(HideService::createHidePlist().ok);
        reload();
        std::map<std::string, std::string> contents{{add("a.txt", "own a"), "own a"}, {add("b.txt", "own b"), "own b"}};
        otherKey =
            platform::SealKey::derive(platform::SecretText(vaulttest::passcode), platform::Sealing::newSalt(), {1, 8192});
        for (int i = 1; i <= 3; ++i) {
            const auto other =
                world.userFile("Elsewhere/theirs " + std::to_string(i) + ".txt", "theirs " + std::to_string(i));
            platform::FileIdentity read;
            EXPECT_FALSE(
                SealedFiles::sealInto(other, HideService::vaultFolder() + "/" + std::to_string(i), *otherKey, &read));
            contents[other] = "theirs " + std::to_string(i);
        }
        return contents;
    }
    static std::string settingsFile() { return platform::Locations::preferences() + "/com.example.VaultTest.plist"; }
    static void damage(const std::string& path, std::size_t offset) {
        auto bytes = *readFile(path);
        bytes[offset] ^= 0x5a;
        vaulttest::writeFile(path, bytes);
    }

    vaulttest::VaultWorld world;
    HideModel model{HideKind::Hide};
};

TEST_F(VaultRecovery, BothListsLostEveryFileComesBackWithThePasscode) {
    const auto a = add("a.txt", "content of a");
    const auto b = add("b.mp3", vaulttest::bigContent(600 * 1024));
    const auto c = add("c.txt", "content of c");
    const auto inPlace = add("in place.txt", "encrypted where it lies", HideKind::Encrypt);
    fs::remove(HideService::hidePath());
    fs::remove(HideService::hideBackupPath());

    // A wrong passcode opens none of the stored copies and makes no list.
    typePasscode("wrong");
    EXPECT_TRUE(HideService::hadVault()) << "the passcode of the vault is asked, not a new one";
    EXPECT_FALSE(HideService::checkPassword().ok);
    EXPECT_FALSE(HideService::createHidePlist().ok);
    EXPECT_FALSE(HideService::hadHidePlist());

    typePasscode();
    ASSERT_TRUE(HideService::checkPassword().ok);
    ASSERT_TRUE(HideService::createHidePlist().ok);
    recover();
    ASSERT_EQ(model.infos.size(), 3u) << "every stored copy is listed again";
    showAll(HideKind::Hide);
    EXPECT_EQ(readFile(a), "content of a");
    EXPECT_EQ(readFile(b), vaulttest::bigContent(600 * 1024));
    EXPECT_EQ(readFile(c), "content of c");

    // The file encrypted in place is taken back when it is added again, and opens.
    ASSERT_TRUE(HideService::addFile(model.plistDictonary, newRecord(inPlace, HideKind::Encrypt)).ok);
    showAll(HideKind::Encrypt);
    EXPECT_EQ(readFile(inPlace), "encrypted where it lies");
}

TEST_F(VaultRecovery, AVaultOfFilesEncryptedInPlaceOnlyKeepsItsSaltWhenItsListsAreLost) {
    const auto inPlace = add("only.txt", "only in place", HideKind::Encrypt);
    fs::remove(HideService::hidePath());
    fs::remove(HideService::hideBackupPath());
    EXPECT_FALSE(HideService::hadVault()) << "nothing in the vault tells the passcode";
    typePasscode();
    ASSERT_TRUE(HideService::createHidePlist().ok);
    reload();
    ASSERT_TRUE(HideService::addFile(model.plistDictonary, newRecord(inPlace, HideKind::Encrypt)).ok);
    showAll(HideKind::Encrypt);
    EXPECT_EQ(readFile(inPlace), "only in place");
}

TEST_F(VaultRecovery, OneDamagedHeaderByteOfTheListOpensTheBackupAndSaysSo) {
    add("a.txt", "a");
    ASSERT_TRUE(HideService::addLabelToHideLabel(model.plistDictonary, "Label").ok);
    const auto intact = *readFile(HideService::hidePath());
    // The two costs and the salt.
    for (const std::size_t offset : {13u, 16u, 30u}) {
        vaulttest::writeFile(HideService::hidePath(), intact);
        damage(HideService::hidePath(), offset);
        typePasscode();
        ASSERT_TRUE(HideService::hasPassword()) << offset;
        EXPECT_TRUE(HideService::checkPassword().ok) << offset;
        const auto opened = HideService::decryptPlist();
        ASSERT_TRUE(opened.ok) << offset << ": " << opened.message;
        EXPECT_NE(opened.notice.find("damaged"), std::string::npos) << offset;
        ASSERT_TRUE(opened.dictionary);
        EXPECT_EQ(HideService::getHideInfo(*opened.dictionary).size(), 1u) << offset;
    }
}

TEST_F(VaultRecovery, BothListsDamagedAreSaidAndMadeAgainFromTheStoredCopies) {
    const auto a = add("a.txt", "content of a");
    // A byte of the sealed metadata: nothing can put it right.
    for (const auto& list : {HideService::hidePath(), HideService::hideBackupPath()}) damage(list, 70);
    typePasscode();
    EXPECT_TRUE(HideService::checkPassword().ok) << "a stored copy opens: the passcode is right";
    HideModel damaged(HideKind::Hide);
    const auto [opened, message] = damaged.reloadData();
    EXPECT_FALSE(opened);
    EXPECT_EQ(damaged.problem, ListProblem::damaged);
    EXPECT_NE(message.find("both damaged"), std::string::npos) << message;

    typePasscode("wrong");
    EXPECT_FALSE(HideService::rebuildList().ok) << "a wrong passcode replaces nothing";
    typePasscode();
    ASSERT_TRUE(HideService::rebuildList().ok);
    recover();
    ASSERT_EQ(model.infos.size(), 1u);
    showAll(HideKind::Hide);
    EXPECT_EQ(readFile(a), "content of a");
    EXPECT_TRUE(SealedFiles::isSealed(HideService::hideBackupPath()));
    EXPECT_NE(readFile(HideService::hideBackupPath()), readFile(HideService::hidePath()))
        << "the new list is its own backup (a file of its own) until the next save";
}

TEST_F(VaultRecovery, SwappedStoredCopiesGoBackToTheirOwnPaths) {
    const auto a = add("a.txt", "content of a");
    const auto b = add("b.txt", "content of b");
    const auto c = add("c.txt", "content of c");
    const auto infos = HideService::getHideInfo(model.plistDictonary);
    const auto first = infos[0]->encryptPath, second = infos[1]->encryptPath;
    fs::rename(first, first + ".swap");
    fs::rename(second, first);
    fs::rename(first + ".swap", second);

    const auto report = HideService::checkVault(model.plistDictonary);
    EXPECT_EQ(report.repaired.size(), 2u);
    EXPECT_TRUE(report.unlistedCopies.empty());
    reload();
    // Shown, and the last one reset: each comes back with its own content.
    auto listed = HideService::getHideInfo(model.plistDictonary);
    for (std::size_t i = 0; i < 2; ++i) {
        listed[i]->showOrHide = false;
        EXPECT_TRUE(HideService::updateHideShowStatus(model.plistDictonary, *listed[i]).ok);
    }
    EXPECT_TRUE(HideService::deleteFilesOnPlist(model.plistDictonary, {HideService::getHideInfo(model.plistDictonary)[2]}).ok);
    EXPECT_EQ(readFile(a), "content of a");
    EXPECT_EQ(readFile(b), "content of b");
    EXPECT_EQ(readFile(c), "content of c");
}

TEST_F(VaultRecovery, AnOlderListCanBeAcceptedAsTheNewestAndNothingIsLost) {
    const auto a = add("a.txt", "content of a");
    const auto old = *readFile(HideService::hidePath());
    const auto b = add("b.txt", "content of b");
    vaulttest::writeFile(HideService::hidePath(), old);
    vaulttest::writeFile(HideService::hideBackupPath(), old);

    HideModel older(HideKind::Hide);
    EXPECT_FALSE(older.reloadData().first);
    EXPECT_EQ(older.problem, ListProblem::older);
    EXPECT_FALSE(older.reloadData().first) << "kept closed, it stays closed";

    typePasscode();
    ASSERT_TRUE(model.acceptOlderList().first);
    EXPECT_EQ(model.infos.size(), 1u);
    ASSERT_TRUE(HideService::decryptPlist().ok) << "remembered as the newest";
    recover();
    EXPECT_EQ(model.infos.size(), 2u) << "the file hidden since is listed again from its stored copy";
    showAll(HideKind::Hide);
    EXPECT_EQ(readFile(a), "content of a");
    EXPECT_EQ(readFile(b), "content of b");
}

TEST_F(VaultRecovery, AnEncryptionCutBeforeItsFirstWriteIsRemovedAndTheFileEncryptsAgain) {
    const auto path = world.userFile("Documents/cut.txt", "cut short");
    const auto cipher = (fs::path(path).parent_path() / ".vault-0123456789abcdef").string();
    for (const std::string leftover : {"", "SWP"}) {
        vaulttest::writeFile(cipher, leftover);
        sweepora::list::markUnfinished(model.plistDictonary, path, "");
        vaulttest::recordTemporary(model.plistDictonary, cipher, path, sweepora::list::TemporaryRole::cipher);
        ASSERT_TRUE(HideService::saveList(model.plistDictonary).ok);
        recover();
        EXPECT_FALSE(fs::exists(cipher)) << "'" << leftover << "'";
        EXPECT_EQ(readFile(path), "cut short");
    }
    const auto again = HideService::addFile(model.plistDictonary, newRecord(path, HideKind::Encrypt));
    EXPECT_TRUE(again.ok) << again.message;
    EXPECT_TRUE(SealedFiles::isSealed(path));
}

TEST_F(VaultRecovery, RecoveryRemovesItsOwnTemporariesAndTheSettingsOnesACrashLeft) {
    const auto preferences = platform::Locations::preferences();
    fs::create_directories(preferences);
    const auto stale = preferences + "/.com.example.VaultTest.plist.a1B2c3";
    const auto writing = preferences + "/.com.example.VaultTest.plist.d4E5f6";
    const auto otherDomain = preferences + "/.com.example.Other.plist.g7H8i9";
    for (const auto& path : {stale, writing, otherDomain}) vaulttest::writeFile(path, "partial");
    for (const auto& path : {stale, otherDomain})
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(5));
    vaulttest::writeFile(HideService::vaultFolder() + "/hide.previous.tmp", "x");
    vaulttest::writeFile(HideService::vaultFolder() + "/.partial-12", "x");

    HideService::checkVault(model.plistDictonary);
    EXPECT_FALSE(fs::exists(HideService::vaultFolder() + "/hide.previous.tmp"));
    EXPECT_FALSE(fs::exists(HideService::vaultFolder() + "/.partial-12"));
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(writing)) << "a write under way is left alone";
    EXPECT_TRUE(fs::exists(otherDomain));
}

TEST_F(VaultRecovery, RootGivesAnotherUsersFileBackToThatUser) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root";
    for (const auto kind : {HideKind::Hide, HideKind::Encrypt}) {
        const auto name = std::string(kind == HideKind::Hide ? "hidden" : "encrypted");
        const auto path = world.userFile("Documents/" + name, "theirs alone");
        ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
        // The other user can reach the folder.
        for (auto folder = fs::path(path).parent_path(); folder.string().size() >= world.path().size();
             folder = folder.parent_path())
            fs::permissions(folder, fs::perms::others_exec, fs::perm_options::add);
        ASSERT_TRUE(HideService::addFile(model.plistDictonary, newRecord(path, kind)).ok);
        const auto info = (kind == HideKind::Hide ? HideService::getHideInfo(model.plistDictonary)
                                                  : HideService::getEncryptInfo(model.plistDictonary))
                              .back();
        info->showOrHide = false;
        ASSERT_TRUE(HideService::updateHideShowStatus(model.plistDictonary, *info).ok);
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 65534u) << name;
        EXPECT_EQ(st.st_gid, 65534u) << name;
        EXPECT_EQ(st.st_mode & 07777, 0600u) << name;
        const pid_t child = ::fork();
        if (child == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
            ::_exit(readFile(path) == "theirs alone" ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name << ": the owner cannot read it";
    }
}

// A file hidden or encrypted again after it was shown, or shown since, whose last save is lost (the
// list damaged, so the backup one save behind opens; or an older list accepted): its entry says what
// the file was before. Recovery settles the entry to where the file is (sealed, or clear: its stored
// copy gone, or not sealed in place), so that the file can be shown or sealed again.
TEST_F(VaultRecovery, AnEntryWhoseLastSaveWasLostIsSettledToWhereItsFileIs) {
    for (const auto kind : {HideKind::Hide, HideKind::Encrypt}) {
        for (const bool older : {false, true}) {
            for (const bool sealedLast : {true, false}) {
                const std::string name = (kind == HideKind::Hide ? "hidden" : "encrypted") +
                                         std::string(older ? "-older" : "-backup") +
                                         (sealedLast ? "-sealed again" : "-shown since");
                const std::string content = "the file " + name;
                const auto path = add(name, content, kind);
                if (sealedLast) toggle(kind, path, false);
                const auto listBefore = *readFile(HideService::hidePath());
                toggle(kind, path, sealedLast);
                if (older)
                    putBack(listBefore);
                else
                    damage(HideService::hidePath(), 200);
                typePasscode();
                if (older) {
                    ASSERT_TRUE(model.acceptOlderList().first) << name;
                }
                recover();
                ASSERT_TRUE(entry(kind, path)) << name;
                EXPECT_EQ(entry(kind, path)->showOrHide, sealedLast) << name << ": the entry says where the file is";
                if (!sealedLast) toggle(kind, path, true);
                toggle(kind, path, false);
                EXPECT_EQ(readFile(path), content) << name;
            }
        }
    }
}

// Without the settings nothing says how new the list is: an old folder put back is asked about all
// the same, once.
TEST_F(VaultRecovery, AListOfWhichTheSettingsKnowNothingIsAskedAbout) {
    add("a.txt", "a");
    const auto old = *readFile(HideService::hidePath());
    add("b.txt", "b");
    putBack(old);
    ASSERT_TRUE(fs::remove(settingsFile()));
    typePasscode();
    EXPECT_TRUE(HideService::checkPassword().ok);
    HideModel asked(HideKind::Hide);
    EXPECT_FALSE(asked.reloadData().first);
    EXPECT_EQ(asked.problem, ListProblem::older);
    ASSERT_TRUE(model.acceptOlderList().first);
    EXPECT_TRUE(HideModel(HideKind::Hide).reloadData().first) << "accepted, it is the newest";
}

// Only the list file put back from an old copy: the backup, one save behind the newest, opens.
TEST_F(VaultRecovery, AnOldListFileBesideANewerBackupOpensTheBackup) {
    const auto a = add("a.txt", "a");
    const auto old = *readFile(HideService::hidePath());
    const auto b = add("b.txt", "b");
    const auto c = add("c.txt", "c");
    vaulttest::writeFile(HideService::hidePath(), old);
    typePasscode();
    const auto opened = HideService::decryptPlist();
    ASSERT_TRUE(opened.ok) << opened.message;
    ASSERT_TRUE(opened.dictionary);
    EXPECT_EQ(HideService::getHideInfo(*opened.dictionary).size(), 2u);
    recover();
    EXPECT_EQ(model.infos.size(), 3u);
    showAll(HideKind::Hide);
    EXPECT_EQ(readFile(c), "c");
}

// Two stored copies of one file with the lists lost: the one sealed from the later version is
// listed; the other stays as it is, apart.
TEST_F(VaultRecovery, OfTwoStoredCopiesOfOneFileTheOneSealedLastIsListed) {
    const auto path = add("twice.txt", "first version");
    const auto first = entry(HideKind::Hide, path)->encryptPath;
    const auto older = HideService::vaultFolder() + "/1";
    fs::copy_file(first, older);
    // Copied later, as a copy of the vault folder would be: the time sealed inside tells.
    fs::last_write_time(older, fs::file_time_type::clock::now() + std::chrono::hours(1));
    toggle(HideKind::Hide, path, false);
    vaulttest::writeFile(path, "second version");
    toggle(HideKind::Hide, path, true);
    const auto newer = HideService::vaultFolder() + "/9999999";
    fs::rename(entry(HideKind::Hide, path)->encryptPath, newer);
    fs::remove(HideService::hidePath());
    fs::remove(HideService::hideBackupPath());
    typePasscode();
    ASSERT_TRUE(HideService::createHidePlist().ok);
    recover();
    toggle(HideKind::Hide, path, false);
    EXPECT_EQ(readFile(path), "second version");
    const auto report = HideService::checkVault(model.plistDictonary);
    EXPECT_TRUE(report.unlistedCopies.empty());
    ASSERT_EQ(report.keptApart.size(), 1u);
    EXPECT_EQ(report.keptApart[0].storedPath, older);
    EXPECT_TRUE(SealedFiles::isSealed(older)) << "the other copy is never removed";
}

// Stored copies of another vault under the same passcode (another account's, of folders this disk
// does not have), more than the vault's own, then the settings lost and the lists lost or damaged in
// their salt: the vault's own copies choose the key (its list, put right, opens again), and the
// other vault's copies open with the passcode too, so every copy is listed and shows.
TEST_F(VaultRecovery, StoredCopiesOfAnotherVaultDoNotChooseTheKeyAndOpenToo) {
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "lists damaged in their salt" : "lists lost");
        vaulttest::VaultWorld fresh;
        std::unique_ptr<platform::SealKey> otherKey;
        const auto contents = ownAndAnotherVaults(otherKey);
        ASSERT_FALSE(HasFailure());
        const auto ownSalt = SealedFiles::header(HideService::hidePath())->salt;
        fs::remove_all(platform::Locations::home() + "/Elsewhere");
        ASSERT_TRUE(fs::remove(settingsFile()));
        for (const auto& list : {HideService::hidePath(), HideService::hideBackupPath()}) {
            if (damaged)
                damage(list, 30);
            else
                fs::remove(list);
        }
        typePasscode();
        ASSERT_TRUE(HideService::checkPassword().ok);
        // The list put right is one of which the settings know nothing, which the user accepts.
        const auto opened = damaged ? model.acceptOlderList() : std::pair{HideService::createHidePlist().ok, std::string()};
        ASSERT_TRUE(opened.first) << opened.second;
        recover();
        fs::create_directories(platform::Locations::home() + "/Elsewhere");
        EXPECT_EQ(SealedFiles::header(HideService::hidePath())->salt, ownSalt) << "the vault's own salt writes the list";
        EXPECT_EQ(model.infos.size(), 5u);
        showAll(HideKind::Hide);
        for (const auto& [path, content] : contents) EXPECT_EQ(readFile(path), content) << path;
    }
}

// Stored copies of another vault under the same passcode, the lists and the settings lost: whichever
// salt the key goes to (the other vault's, whose copies name folders that stand here and outnumber
// the vault's own; or the vault's own), every copy is listed at that opening, and in every later one
// (the passcode typed again, as in another process) each opens and a reset gives it back.
TEST_F(VaultRecovery, EveryCopyThePasscodeOpensComesBackInEveryLaterOpening) {
    for (const bool theirFoldersStand : {true, false}) {
        SCOPED_TRACE(theirFoldersStand ? "the other vault's salt chosen" : "the vault's own salt chosen");
        vaulttest::VaultWorld fresh;
        std::unique_ptr<platform::SealKey> otherKey;
        const auto contents = ownAndAnotherVaults(otherKey);
        ASSERT_FALSE(HasFailure());
        for (int i = 1; i <= 3; ++i)
            fs::remove(platform::Locations::home() + "/Elsewhere/theirs " + std::to_string(i) + ".txt");
        if (!theirFoldersStand) fs::remove_all(platform::Locations::home() + "/Elsewhere");
        ASSERT_TRUE(fs::remove(settingsFile()));
        for (const auto& list : {HideService::hidePath(), HideService::hideBackupPath()}) fs::remove(list);
        typePasscode();
        ASSERT_TRUE(HideService::createHidePlist().ok);
        recover();
        ASSERT_EQ(model.infos.size(), 5u);
        const auto writer = SealedFiles::header(HideService::hidePath())->salt;
        EXPECT_EQ(writer == otherKey->salt(), theirFoldersStand);
        fs::create_directories(platform::Locations::home() + "/Elsewhere");
        for (int later = 0; later < 2; ++later) {
            typePasscode();
            recover();
            ASSERT_EQ(model.infos.size(), 5u) << "opening " << later;
            EXPECT_EQ(SealedFiles::header(HideService::hidePath())->salt, writer) << "only the chosen salt writes";
        }
        const auto reset =
            HideService::deleteFilesOnPlist(model.plistDictonary, HideService::getHideInfo(model.plistDictonary));
        EXPECT_TRUE(reset.ok) << reset.message << " " << reset.filling;
        for (const auto& [path, content] : contents) EXPECT_EQ(readFile(path), content) << path;
        reload();
        EXPECT_TRUE(model.infos.empty());
    }
}

// Both lists damaged in their salt and no stored copy to go by: the salt the settings remember puts
// them right, so the right passcode opens the list as it was; a wrong one is still refused.
TEST_F(VaultRecovery, ADamagedSaltOfBothListsIsPutRightFromTheSettings) {
    const auto path = add("in place.txt", "only in place", HideKind::Encrypt);
    for (const auto& list : {HideService::hidePath(), HideService::hideBackupPath()}) damage(list, 30);
    typePasscode("wrong");
    EXPECT_FALSE(HideService::checkPassword().ok);
    typePasscode();
    ASSERT_TRUE(HideService::checkPassword().ok);
    const auto opened = HideService::decryptPlist();
    ASSERT_TRUE(opened.ok) << opened.message;
    EXPECT_NE(opened.notice.find("damaged"), std::string::npos);
    ASSERT_TRUE(opened.dictionary);
    EXPECT_EQ(HideService::getEncryptInfo(*opened.dictionary).size(), 1u);
    typePasscode();
    EXPECT_TRUE(HideService::decryptPlist().notice.empty()) << "the repair is told once, not at every opening";
    reload();
    showAll(HideKind::Encrypt);
    EXPECT_EQ(readFile(path), "only in place");
    typePasscode();
    EXPECT_TRUE(HideService::decryptPlist().notice.empty()) << "the save wrote both list files whole again";
}

// Files of the person's or another account's named like a step's temporaries, beside files hidden,
// shown and encrypted: no step takes them for its own or fails for them, and the start-up check
// between the steps moves none of them, least of all onto a person's name.
TEST_F(VaultRecovery, FilesNamedLikeAStepsTemporariesAreNeverTakenForTheStepsOwn) {
    for (const auto kind : {HideKind::Hide, HideKind::Encrypt}) {
        SCOPED_TRACE(sweepora::rawValue(kind));
        const std::string name = sweepora::rawValue(kind) + ".txt";
        const auto path = world.userFile("Documents/" + name, "listed");
        const auto placed = vaulttest::placeLookalikes(fs::path(path).parent_path(), name);
        const auto stepAndCheck = [&](const char* what, const std::function<sweepora::HideResult()>& step) {
            const auto done = step();
            EXPECT_TRUE(done.ok) << what << ": " << done.message;
            recover();
            EXPECT_EQ(vaulttest::lookalikesMoved(placed), std::vector<std::string>{}) << what;
        };
        const auto toggled = [&](bool hide) {
            const auto info = entry(kind, path);
            if (!info) return sweepora::HideResult{false, "not listed"};
            info->showOrHide = hide;
            return HideService::updateHideShowStatus(model.plistDictonary, *info);
        };
        stepAndCheck("added", [&] { return HideService::addFile(model.plistDictonary, newRecord(path, kind)); });
        stepAndCheck("shown", [&] { return toggled(false); });
        stepAndCheck("protected again", [&] { return toggled(true); });
        stepAndCheck("reset", [&] { return HideService::deleteFilesOnPlist(model.plistDictonary, {entry(kind, path)}); });
        EXPECT_EQ(readFile(path), "listed");
    }
}

// One who saw a step's temporary put a file there once the step was done, and it was given the
// inode number the temporary freed: the start-up check takes it for no temporary of the step's.
TEST_F(VaultRecovery, AFileAtATemporarysNameOnceItsStepIsDoneIsNotTheSteps) {
    for (const auto kind : {HideKind::Hide, HideKind::Encrypt}) {
        SCOPED_TRACE(sweepora::rawValue(kind));
        const auto path = add(sweepora::rawValue(kind) + ".txt", "the person's", kind);
        reload();
        auto records = sweepora::list::temporaries(model.plistDictonary);
        ASSERT_FALSE(records.empty());
        std::map<std::string, std::string> placed;
        for (auto& record : records) {
            if (fs::exists(record.path)) continue;
            vaulttest::writeFile(record.path, "someone's");
            // Of the person's own account, or of another's: told apart by when it was made.
            if (::geteuid() == 0 && placed.size() % 2 == 1) (void)!::chown(record.path.c_str(), 65534, 65534);
            placed[record.path] = "someone's";
            const auto reused = SealedFiles::identify(record.path);
            record.device = reused->device;
            record.inode = reused->inode;
        }
        ASSERT_FALSE(placed.empty());
        sweepora::list::setTemporaries(model.plistDictonary, records);
        ASSERT_TRUE(HideService::saveList(model.plistDictonary).ok);
        recover();
        EXPECT_EQ(vaulttest::lookalikesMoved(placed), std::vector<std::string>{});
        toggle(kind, path, false);
        EXPECT_EQ(readFile(path), "the person's");
    }
}

// An editor's save over a file whose encryption was just renamed into its place, and the step cut
// short there: the file as saved is listed as shown, never as an encryption; the version it
// replaced, which nothing sealed vouches for any more, is kept aside rather than lost.
TEST_F(VaultRecovery, AnEditorsSaveOverAnEncryptionCutShortIsListedAsShown) {
    const auto path = world.userFile("Documents/saved.txt", "as encrypted");
    static std::string saving;
    saving = path;
    const pid_t child = ::fork();
    if (child == 0) {
        platform::FileSteps::setHook([] {
            if (!SealedFiles::isSealed(saving)) return;
            vaulttest::writeFile(saving + ".new", "as saved since");
            ::rename((saving + ".new").c_str(), saving.c_str());
            ::_exit(0);
        });
        (void)HideService::addFile(model.plistDictonary, newRecord(path, HideKind::Encrypt));
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the encryption never stood in its place";
    recover();
    const auto listed = entry(HideKind::Encrypt, path);
    ASSERT_TRUE(listed);
    EXPECT_FALSE(listed->showOrHide) << "the clear file is listed as encrypted";
    EXPECT_EQ(readFile(path), "as saved since");
    for (const auto& left : vaulttest::temporariesIn(fs::path(path).parent_path()))
        EXPECT_EQ(readFile(fs::path(path).parent_path() / left), "as encrypted") << left;
    toggle(HideKind::Encrypt, path, true);
    toggle(HideKind::Encrypt, path, false);
    EXPECT_EQ(readFile(path), "as saved since");
}

// Names up to the longest a folder takes are hidden, encrypted and given back: a step's
// temporaries beside them have short names of their own.
TEST_F(VaultRecovery, TheLongestNamesAreHiddenEncryptedAndGivenBack) {
    for (const auto kind : {HideKind::Hide, HideKind::Encrypt}) {
        for (const std::size_t length : {243u, 255u}) {
            const auto name = std::string(length - 4, kind == HideKind::Hide ? 'h' : 'e') + ".txt";
            const auto path = add(name, "long", kind);
            reload();
            toggle(kind, path, false);
            EXPECT_EQ(readFile(path), "long") << length;
            toggle(kind, path, true);
        }
    }
}

// A backup that already is a link of the list (a save cut after it became one) leaves no temporary.
TEST_F(VaultRecovery, ASaveOverABackupThatIsALinkOfTheListLeavesNoTemporary) {
    add("a.txt", "a");
    fs::remove(HideService::hideBackupPath());
    fs::create_hard_link(HideService::hidePath(), HideService::hideBackupPath());
    ASSERT_TRUE(HideService::saveList(model.plistDictonary).ok);
    EXPECT_FALSE(fs::exists(HideService::hideBackupPath() + ".tmp"));
    EXPECT_NE(readFile(HideService::hideBackupPath()), readFile(HideService::hidePath()));
}

// A home folder put back without the vault and the settings: a file encrypted in place carries its
// own salt and cost, so its passcode takes it back under the new vault's key.
class VaultTakeBack : public VaultRecovery {
protected:
    // The file sealed in place under the first vault, which then goes with the settings, and a new
    // vault under the same passcode.
    std::string sealedUnderLostVault(const std::string& name) {
        const auto path = world.userFile("Documents/" + name, "kept across accounts");
        ::chmod(path.c_str(), 0640);
        const struct timespec times[2] = {{1600000000, 250}, {1500000000, 500}};
        ::utimensat(AT_FDCWD, path.c_str(), times, 0);
        EXPECT_TRUE(HideService::addFile(model.plistDictonary, newRecord(path, HideKind::Encrypt)).ok);
        fs::remove_all(HideService::vaultFolder());
        fs::remove(settingsFile());
        typePasscode();
        EXPECT_TRUE(HideService::createHidePlist().ok);
        reload();
        return path;
    }
    sweepora::HideResult takeBackInPlace(const std::string& path, const char* passcode) {
        return HideService::takeBack(model.plistDictonary, newRecord(path, HideKind::Encrypt),
                                     platform::SecretText(passcode));
    }
};

// Encrypted in place again or hidden, by the page it is added on.
TEST_F(VaultTakeBack, ItsOwnPasscodeTakesItBackWithItsBytesModeAndTimes) {
    for (const auto kind : {HideKind::Encrypt, HideKind::Hide}) {
        SCOPED_TRACE(sweepora::rawValue(kind));
        const auto path = sealedUnderLostVault(sweepora::rawValue(kind) + ".txt");
        const auto added = HideService::addFile(model.plistDictonary, newRecord(path, kind));
        EXPECT_FALSE(added.ok);
        EXPECT_TRUE(added.needsOwnPasscode) << added.message;

        const auto taken = HideService::takeBack(model.plistDictonary, newRecord(path, kind),
                                                 platform::SecretText(vaulttest::passcode));
        ASSERT_TRUE(taken.ok) << taken.message;
        reload();
        const auto listed = entry(kind, path);
        ASSERT_TRUE(listed);
        EXPECT_TRUE(listed->showOrHide) << "listed as protected";
        EXPECT_TRUE(SealedFiles::isSealed(listed->encryptPath));
        EXPECT_EQ(kind == HideKind::Hide, !fs::exists(path));
        EXPECT_TRUE(sweepora::list::unfinished(model.plistDictonary).empty());
        EXPECT_TRUE(vaulttest::temporariesIn(fs::path(path).parent_path()).empty());

        // Under the new vault's key: the passcode typed again opens it, and it shows as it was.
        typePasscode();
        reload();
        showAll(kind);
        EXPECT_EQ(readFile(path), "kept across accounts");
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_EQ(st.st_mtim.tv_sec, 1500000000);
        EXPECT_EQ(st.st_mtim.tv_nsec, 500);
    }
}

// A wrong passcode, a header that asks for a costlier derivation than the vault makes, and a file
// sealed at another path: each is refused and changes neither the file nor the list.
TEST_F(VaultTakeBack, RefusalsChangeNothing) {
    struct Case {
        const char* name;
        const char* passcode;
        std::function<std::string(const std::string& path)> tamper;  // gives where the file is then
        const char* message;
        bool namesItsPlace = false;  // the message gives the path it was encrypted at
    };
    const std::vector<Case> cases{
        {"wrong", "not the passcode", [](const std::string& path) { return path; },
         "The passcode does not open this file."},
        {"costly", vaulttest::passcode,
         [](const std::string& path) {
             auto bytes = *readFile(path);
             const std::uint64_t memory = std::uint64_t{1} << 40;
             std::memcpy(bytes.data() + 16, &memory, sizeof memory);
             vaulttest::writeFile(path, bytes);
             return path;
         },
         "This file asks for a costlier passcode check than the vault accepts, so it was not opened."},
        {"moved", vaulttest::passcode,
         [](const std::string& path) {
             fs::rename(path, path + " elsewhere");
             return path + " elsewhere";
         },
         "This file was encrypted as %@: move it back there and add it again to take it back.", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sealedAt = sealedUnderLostVault(std::string(c.name) + ".txt");
        const auto path = c.tamper(sealedAt);
        const auto before = readFile(path);
        const auto listBefore = readFile(HideService::hidePath());
        const auto taken = takeBackInPlace(path, c.passcode);
        EXPECT_FALSE(taken.ok);
        EXPECT_EQ(taken.message, c.message);
        EXPECT_EQ(taken.filling, c.namesItsPlace ? sealedAt : "");
        EXPECT_EQ(readFile(path), before);
        EXPECT_EQ(readFile(HideService::hidePath()), listBefore);
        EXPECT_TRUE(vaulttest::temporariesIn(fs::path(path).parent_path()).empty());
    }
}

}  // namespace
