#include <gtest/gtest.h>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

#include "App/Service/Hide/HideService.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/System/SealedFiles.h"
#include "Platform/System/Sealing.h"
#include "tests/App/Service/Hide/VaultFixture.h"
#include "tests/Support/AsUser.h"
#include "tests/Support/SmallVolume.h"

namespace {

namespace fs = std::filesystem;
using sweepora::HideKind;
using sweepora::HideModel;
using sweepora::HideService;
using vaulttest::newRecord;
using vaulttest::readFile;

const std::string settingsReadFailed =
    "The vault's settings file could not be read: the disk gave a read error. Nothing was saved or changed; open "
    "the hidden items again once it reads.";
const std::string settingsNotReadable =
    "The vault's settings file could not be read: it is not yours to read (a run under sudo may have left it "
    "owned by root). Nothing was saved or changed.";
const std::string listReadFailed =
    "The hide list could not be read: the disk gave a read error. Nothing was saved or changed, and its backup "
    "was not opened in its place.";

std::string settingsFile() { return platform::Locations::preferences() + "/com.example.VaultTest.plist"; }

// Runs `body` on a thread of its own in a mount namespace of that thread alone, where every read of
// the file at `path` fails as a failing disk's does (EIO): this process's memory, at an address
// nothing is mapped at, is mounted over it. Gives why that could not be set up (it needs root), or "".
std::string withReadErrorsAt(const std::string& path, const std::function<void()>& body) {
    const auto memory = "/proc/" + std::to_string(::getpid()) + "/mem";
    return testsupport::withMountOn(
        path, [&] { return ::mount(memory.c_str(), path.c_str(), nullptr, MS_BIND, nullptr); }, body);
}

// A vault with one file hidden and one still clear.
class VaultReadErrors : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(HideService::createHidePlist().ok);
        ASSERT_TRUE(model.reloadData().first);
        ASSERT_TRUE(HideService::addFile(model.plistDictonary, newRecord(hidden, HideKind::Hide)).ok);
        ASSERT_TRUE(model.reloadData().first);
    }
    // The vault opens as it was: the hidden file listed and hidden, the other one clear and unlisted,
    // and no backup opened instead of the list.
    void opensAsItWas() {
        HideModel opening(HideKind::Hide);
        const auto [opened, message] = opening.reloadData();
        ASSERT_TRUE(opened) << message;
        EXPECT_EQ(opening.notice, "");
        ASSERT_EQ(opening.infos.size(), 1u);
        EXPECT_EQ(opening.infos[0]->originalPath, hidden);
        EXPECT_TRUE(opening.infos[0]->showOrHide);
        EXPECT_FALSE(fs::exists(hidden));
        EXPECT_EQ(readFile(clear), "still clear");
    }

    vaulttest::VaultWorld world;
    HideModel model{HideKind::Hide};
    std::string hidden = world.userFile("Documents/hidden.txt", "hidden");
    std::string clear = world.userFile("Documents/clear.txt", "still clear");
};

// A settings file that does not read is no settings file gone: the opening, a hide and a show are
// refused with the reason, and nothing is saved over the list or the settings.
TEST_F(VaultReadErrors, ASettingsFileThatDoesNotReadIsARefusalAndNothingIsSavedOverIt) {
    const auto settingsBefore = readFile(settingsFile());
    const auto listBefore = readFile(HideService::hidePath());
    const auto setUp = withReadErrorsAt(settingsFile(), [&] {
        HideModel opening(HideKind::Hide);
        EXPECT_EQ(opening.reloadData(), std::make_pair(false, settingsReadFailed));
        EXPECT_EQ(HideService::addFile(model.plistDictonary, newRecord(clear, HideKind::Hide)).message, settingsReadFailed);
        EXPECT_EQ(HideService::addFile(model.plistDictonary, newRecord(clear, HideKind::Encrypt)).message,
                  settingsReadFailed);
        auto shown = *model.infos.at(0);
        shown.showOrHide = false;
        EXPECT_EQ(HideService::updateHideShowStatus(model.plistDictonary, shown).message, settingsReadFailed);
    });
    if (!setUp.empty()) GTEST_SKIP() << "no read errors can be made here: " << setUp;
    EXPECT_EQ(readFile(settingsFile()), settingsBefore);
    EXPECT_EQ(readFile(HideService::hidePath()), listBefore);
    opensAsItWas();
}

// A list file that does not read is not a damaged one: the backup is not opened in its place, and
// no save can follow from it.
TEST_F(VaultReadErrors, AListFileThatDoesNotReadIsARefusalAndItsBackupIsNotOpened) {
    const auto setUp = withReadErrorsAt(HideService::hidePath(), [&] {
        HideModel opening(HideKind::Hide);
        const auto [opened, message] = opening.reloadData();
        EXPECT_FALSE(opened);
        EXPECT_EQ(message, listReadFailed);
        EXPECT_EQ(HideService::checkPassword().message, listReadFailed);
        // What an opening of the backup would go on to save.
        if (opened) (void)HideService::addLabelToHideLabel(opening.plistDictonary, "Label");
    });
    if (!setUp.empty()) GTEST_SKIP() << "no read errors can be made here: " << setUp;
    opensAsItWas();
}

const std::string notSetUp = "not set up: ";

// What `body` answers in a child process of this one where every read asking for a whole sealed
// chunk fails as a failing disk's does (EIO): a sealed file's header and metadata read, its content
// does not. Gives why that could not be set up instead, after "not set up: ".
std::string withContentReadErrors(const std::function<std::string()>& body) {
    constexpr auto sealedChunk = static_cast<std::uint32_t>(platform::Sealing::chunkSize + platform::Sealing::chunkOverhead);
    return vaulttest::inAChild([&] {
        sock_filter filter[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_read, 0, 3),
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, sealedChunk, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EIO),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        };
        const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
        if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
            return notSetUp + std::strerror(errno);
        return body();
    });
}

// A file that does not read while it is hidden, or a stored copy or an encryption that does not
// read while it is shown (from its first byte, or only in its content once its first bytes opened
// with the key), is said as a read error, never as a wrong key; nothing changes.
TEST_F(VaultReadErrors, AFileOrAnEncryptionThatDoesNotReadIsSaidAsSuch) {
    const std::string fileUnreadable = "The file could not be read: the disk gave a read error, so nothing was done.";
    const std::string copyUnreadable =
        "The encrypted file could not be read: the disk gave a read error, so nothing was decrypted.";
    for (const auto kind : {HideKind::Hide, HideKind::Encrypt}) {
        SCOPED_TRACE(sweepora::rawValue(kind));
        const auto setUp = withReadErrorsAt(clear, [&] {
            EXPECT_EQ(HideService::addFile(model.plistDictonary, newRecord(clear, kind)).message, fileUnreadable);
        });
        if (!setUp.empty()) GTEST_SKIP() << "no read errors can be made here: " << setUp;
    }
    const auto inPlace = world.userFile("Documents/in place.txt", vaulttest::bigContent(600 * 1024));
    ASSERT_TRUE(HideService::addFile(model.plistDictonary, newRecord(inPlace, HideKind::Encrypt)).ok);
    HideModel encrypted(HideKind::Encrypt);
    ASSERT_TRUE(encrypted.reloadData().first);
    for (const auto& [entry, sealed] :
         {std::pair{*model.infos.at(0), model.infos.at(0)->encryptPath}, std::pair{*encrypted.infos.at(0), inPlace}}) {
        SCOPED_TRACE(sealed);
        const auto show = [&, entry = entry] {
            auto shown = entry;
            shown.showOrHide = false;
            return HideService::updateHideShowStatus(model.plistDictonary, shown).message;
        };
        std::string said;
        if (withReadErrorsAt(sealed, [&] { said = show(); }).empty()) {
            EXPECT_EQ(said, copyUnreadable) << "the whole file";
        }
        said = withContentReadErrors(show);
        if (!said.starts_with(notSetUp)) {
            EXPECT_EQ(said, copyUnreadable) << "its content";
        }
        EXPECT_TRUE(platform::SealedFiles::isSealed(sealed));
    }
    opensAsItWas();
}

// A settings file left owned by root (a run under sudo) is said as such at every opening, never as
// settings gone.
TEST_F(VaultReadErrors, ASettingsFileLeftOwnedByRootIsSaidAsNotTheUsersToRead) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to be another user";
    constexpr uid_t user = 54321;
    testsupport::chownTree(world.path(), user);
    ASSERT_EQ(::chown(settingsFile().c_str(), 0, 0), 0);
    ASSERT_EQ(::chmod(settingsFile().c_str(), 0600), 0);
    const auto settingsBefore = readFile(settingsFile());
    const auto home = platform::Locations::home(), support = platform::Locations::applicationSupport(),
               settings = platform::Locations::preferences();
    const pid_t child = ::fork();
    if (child == 0) {
        // The same places, as the account's own.
        ::unsetenv("SWEEPORA_ROOT");
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_DATA_HOME", support.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", settings.c_str(), 1);
        if (::setgid(user) != 0 || ::setuid(user) != 0) ::_exit(2);
        for (int opening = 0; opening < 2; ++opening) {
            HideModel again(HideKind::Hide);
            const auto said = again.reloadData();
            if (said != std::make_pair(false, settingsNotReadable)) {
                std::cerr << "the opening said: " << said.second << "\n";
                ::_exit(3);
            }
        }
        const auto hiding = HideService::addFile(model.plistDictonary, newRecord(clear, HideKind::Hide));
        ::_exit(hiding.message == settingsNotReadable ? 0 : 4);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << WEXITSTATUS(status);
    EXPECT_EQ(readFile(settingsFile()), settingsBefore);
    ASSERT_EQ(::chown(settingsFile().c_str(), user, user), 0);
    EXPECT_EQ(readFile(clear), "still clear");
}

}  // namespace
