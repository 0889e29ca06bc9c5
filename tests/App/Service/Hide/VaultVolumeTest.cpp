#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <vector>

#include "App/Service/Hide/HideService.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/System/FileSteps.h"
#include "Platform/System/SealedFiles.h"
#include "tests/App/Service/Hide/VaultFixture.h"
#include "tests/Support/SmallVolume.h"

namespace {

namespace fs = std::filesystem;
using sweepora::HideKind;
using sweepora::HideModel;
using sweepora::HideService;
using vaulttest::newRecord;
using vaulttest::readFile;

const char* noRoom = "There is not enough free space on the disk, so nothing was done.";
constexpr std::size_t fileSize = 2u << 20;

// A vault whose whole place (home, settings and vault) is a small volume of its own.
class VaultFullDisk : public ::testing::Test {
protected:
    // A tmpfs, or, run as root, an ext4 whose free blocks include clusters that no write gets (a full
    // disk is judged by what the writes meet, so root is told of it as any user is).
    enum class Volume { tmpfs, ext4AsRoot };
    // Runs `body` with the vault's place on a fresh small volume, the first list made.
    void onSmallVault(const std::function<void()>& body, Volume volume = Volume::tmpfs) {
        if (volume == Volume::ext4AsRoot && ::geteuid() != 0) GTEST_SKIP() << "root's full disk needs root";
        fs::create_directories(root);
        const auto made = [&] {
            ASSERT_TRUE(HideService::createHidePlist().ok);
            ASSERT_TRUE(model.reloadData().first);
            body();
        };
        const auto setUp = volume == Volume::tmpfs ? testsupport::onSmallVolume(root, "size=24m", made)
                                                   : testsupport::onSmallExt4Volume(root, 128, made);
        if (!setUp.empty()) GTEST_SKIP() << "the volume cannot be mounted here: " << setUp;
    }
    // The same on a tmpfs and, run as root, on an ext4.
    void onEachSmallVault(const std::function<void()>& body) {
        onSmallVault(body);
        if (::geteuid() != 0) return;
        SCOPED_TRACE("on ext4 as root");
        onSmallVault(body, Volume::ext4AsRoot);
    }
    std::vector<sweepora::HideInfoRef> entries(HideKind kind) {
        EXPECT_TRUE(model.reloadData().first);
        return kind == HideKind::Hide ? HideService::getHideInfo(model.plistDictonary)
                                      : HideService::getEncryptInfo(model.plistDictonary);
    }

    vaulttest::VaultWorld world;
    const std::string root = world.path() + "/root";
    HideModel model{HideKind::Hide};
    const std::string content = vaulttest::bigContent(fileSize);
};

// Hiding, encrypting and showing without room for the file they write say so, and change nothing.
TEST_F(VaultFullDisk, AStepWithoutRoomSaysSoAndChangesNothing) {
    for (const auto kind : {HideKind::Hide, HideKind::Encrypt}) {
        for (const bool show : {false, true}) {
            SCOPED_TRACE(sweepora::rawValue(kind) + (show ? " shown" : " added"));
            onEachSmallVault([&] {
                const auto path = world.userFile("Documents/file.bin", content);
                if (show) {
                    ASSERT_TRUE(HideService::addFile(model.plistDictonary, newRecord(path, kind)).ok);
                }
                const auto listed = entries(kind);
                testsupport::fillLeaving(root, 64);
                sweepora::HideResult result;
                if (show) {
                    listed.at(0)->showOrHide = false;
                    result = HideService::updateHideShowStatus(model.plistDictonary, *listed.at(0));
                } else {
                    result = HideService::addFile(model.plistDictonary, newRecord(path, kind));
                }
                EXPECT_FALSE(result.ok);
                EXPECT_EQ(result.message, noRoom);
                const auto after = entries(kind);
                ASSERT_EQ(after.size(), listed.size());
                if (!show) {
                    EXPECT_TRUE(readFile(path) == content) << "the file changed";
                } else {
                    EXPECT_TRUE(after.at(0)->showOrHide);
                    EXPECT_TRUE(platform::SealedFiles::isSealed(after.at(0)->encryptPath));
                    EXPECT_EQ(fs::exists(path), kind == HideKind::Encrypt);
                }
            });
        }
    }
}

TEST_F(VaultFullDisk, AListThatCannotBeSavedForWantOfRoomSaysSo) {
    onSmallVault([&] {
        testsupport::fillLeaving(root, 0);
        const auto result = HideService::addLabelToHideLabel(model.plistDictonary, "Label");
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, noRoom);
    });
}

// A reset of many small files with a few MB free. On the vault's own volume each file given back
// frees its stored copy's room, so all come back; on a volume of their own, what fits comes back,
// the rest stays listed and sealed, and the answer names the full disk with how many stay; with
// room again they come back too.
TEST_F(VaultFullDisk, AResetWithoutRoomForAllGivesBackWhatFitsAndSaysTheRest) {
    constexpr int files = 900;
    for (const bool ownVolume : {false, true}) {
        SCOPED_TRACE(ownVolume ? "the files on a full volume of their own" : "the files on the vault's full volume");
        onSmallVault([&] {
            const auto documents = platform::Locations::home() + "/Documents";
            fs::create_directories(documents);
            const auto resetOnAFullVolume = [&] {
                std::map<std::string, std::string> contents;
                for (int i = 0; i < files; ++i) {
                    const auto text =
                        "file " + std::to_string(i) + " " + std::string(1000, static_cast<char>('a' + i % 26));
                    const auto path = world.userFile("Documents/" + std::to_string(i) + ".txt", text);
                    ASSERT_TRUE(HideService::addFile(model.plistDictonary, newRecord(path, HideKind::Hide)).ok) << i;
                    contents[path] = text;
                }
                const auto full = ownVolume ? documents : root;
                testsupport::fillLeaving(full, 640);
                auto result = HideService::deleteFilesOnPlist(model.plistDictonary, entries(HideKind::Hide));
                const auto left = entries(HideKind::Hide);
                const auto back = files - static_cast<int>(left.size());
                std::cout << "[ vault ] a reset with 640 pages free gave back " << back << " of " << files << " files\n";
                if (ownVolume) {
                    EXPECT_FALSE(result.ok);
                    EXPECT_EQ(
                        result.message,
                        "There is not enough free space on the disk: %@ file(s) could not be reset and stay listed. "
                        "Free some space and reset them again.");
                    EXPECT_EQ(result.filling, std::to_string(left.size()));
                    EXPECT_GE(back, 100) << "the files that fit did not come back";
                    EXPECT_LT(back, files);
                } else {
                    EXPECT_TRUE(result.ok) << result.message << " " << result.filling;
                    EXPECT_EQ(back, files);
                }
                for (const auto& info : left) EXPECT_TRUE(platform::SealedFiles::isSealed(info->encryptPath));
                fs::remove(full + "/.filler");
                result = HideService::deleteFilesOnPlist(model.plistDictonary, entries(HideKind::Hide));
                EXPECT_TRUE(result.ok) << result.message;
                for (const auto& [path, text] : contents) EXPECT_TRUE(readFile(path) == text) << path;
            };
            if (!ownVolume) return resetOnAFullVolume();
            const auto setUp = testsupport::onSmallVolume(documents, "size=8m", resetOnAFullVolume);
            EXPECT_EQ(setUp, "");
        });
    }
}

// As root on an ext4, a reset on the vault's own full volume gives back every file too: each file
// given back frees its stored copy's room.
TEST_F(VaultFullDisk, AResetAsRootOnTheVaultsFullExt4GivesBackEveryFile) {
    constexpr int files = 40;
    onSmallVault(
        [&] {
            std::map<std::string, std::string> contents;
            for (int i = 0; i < files; ++i) {
                const auto text =
                    "file " + std::to_string(i) + vaulttest::bigContent(128u << 10, static_cast<char>('a' + i % 20));
                const auto path = world.userFile("Documents/" + std::to_string(i) + ".txt", text);
                ASSERT_TRUE(HideService::addFile(model.plistDictonary, newRecord(path, HideKind::Hide)).ok) << i;
                contents[path] = text;
            }
            testsupport::fillLeaving(root, 640);
            const auto result = HideService::deleteFilesOnPlist(model.plistDictonary, entries(HideKind::Hide));
            EXPECT_TRUE(result.ok) << result.message << " " << result.filling;
            EXPECT_TRUE(entries(HideKind::Hide).empty());
            for (const auto& [path, text] : contents) EXPECT_TRUE(readFile(path) == text) << path;
        },
        Volume::ext4AsRoot);
}

// The disk filled up at one file-system step of a reset, at each in turn: the reset is a success
// exactly when every file came back, whichever save found no room.
struct FillAtStep {
    static inline int chosen = 0, reached = 0;
    static inline std::string volume;
    static void hook() {
        if (++reached == chosen) testsupport::fillLeaving(volume, 0);
    }
};

TEST_F(VaultFullDisk, AResetIsASuccessExactlyWhenEveryFileCameBack) {
    for (int step = 1;; ++step) {
        SCOPED_TRACE("the disk full from step " + std::to_string(step));
        bool reached = false;
        onSmallVault([&] {
            std::vector<std::string> paths;
            for (const auto* name : {"a.bin", "b.bin"}) {
                paths.push_back(world.userFile(std::string("Documents/") + name, name));
                ASSERT_TRUE(HideService::addFile(model.plistDictonary, newRecord(paths.back(), HideKind::Hide)).ok);
            }
            FillAtStep::chosen = step;
            FillAtStep::reached = 0;
            FillAtStep::volume = root;
            platform::FileSteps::setHook(FillAtStep::hook);
            const auto reset = HideService::deleteFilesOnPlist(model.plistDictonary, entries(HideKind::Hide));
            platform::FileSteps::setHook(nullptr);
            reached = FillAtStep::reached >= step;
            fs::remove(root + "/.filler");
            bool everyFile = true;
            for (const auto& path : paths)
                everyFile = everyFile && readFile(path) == fs::path(path).filename().string();
            EXPECT_EQ(reset.ok, everyFile) << reset.message;
        });
        if (!reached || ::testing::Test::IsSkipped()) break;
    }
}

// A reset that leaves a file protected (its stored copy damaged) says so, with how many.
TEST_F(VaultFullDisk, AResetThatLeavesFilesProtectedSaysHowMany) {
    onSmallVault([&] {
        for (const auto* name : {"a.bin", "b.bin"})
            ASSERT_TRUE(
                HideService::addFile(model.plistDictonary, newRecord(world.userFile(name, content), HideKind::Hide)).ok);
        const auto listed = entries(HideKind::Hide);
        auto bytes = *readFile(listed.at(0)->encryptPath);
        bytes[bytes.size() / 2] ^= 0x5a;
        vaulttest::writeFile(listed.at(0)->encryptPath, bytes);
        const auto result = HideService::deleteFilesOnPlist(model.plistDictonary, listed);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, "%@ file(s) could not be reset and stay listed.");
        EXPECT_EQ(result.filling, "1");
        ASSERT_EQ(entries(HideKind::Hide).size(), 1u);
    });
}

// A file of a lost vault taken back on a nearly full disk, at every amount of room about its size:
// it is taken back, or nothing is done and that is said, or it is decrypted where it lies but there
// is no room to encrypt it again, and that is said: it stands in clear at its place, whole.
TEST_F(VaultFullDisk, ATakeBackWithoutRoomToEncryptAgainSaysTheFileIsClearAtItsPlace) {
    const char* decryptedOnly =
        "The file was decrypted where it lies, but there is not enough free space on the disk to encrypt it again: it "
        "stands in clear at its own place and nothing was lost. Free some space and add it again.";
    const std::uint64_t filePages = fileSize / 4096;
    int clearOnly = 0;
    for (auto pages = filePages - 2; pages < filePages + 10; ++pages) {
        SCOPED_TRACE(std::to_string(pages) + " pages free");
        onSmallVault([&] {
            const auto path = world.userFile("Documents/file.bin", content);
            ASSERT_TRUE(HideService::addFile(model.plistDictonary, newRecord(path, HideKind::Encrypt)).ok);
            fs::remove_all(HideService::vaultFolder());
            fs::remove(platform::Locations::preferences() + "/com.example.VaultTest.plist");
            HideService::clearPassword();
            HideService::setPassword(vaulttest::passcode);
            ASSERT_TRUE(HideService::createHidePlist().ok);
            ASSERT_TRUE(model.reloadData().first);
            testsupport::fillLeaving(root, pages);
            const auto result = HideService::takeBack(model.plistDictonary, newRecord(path, HideKind::Encrypt),
                                                      platform::SecretText(vaulttest::passcode));
            const auto listed = entries(HideKind::Encrypt);
            if (result.ok) {
                ASSERT_EQ(listed.size(), 1u);
                EXPECT_TRUE(platform::SealedFiles::isSealed(path));
            } else if (result.message == noRoom) {
                EXPECT_TRUE(listed.empty());
                EXPECT_TRUE(platform::SealedFiles::isSealed(path));
            } else {
                EXPECT_EQ(result.message, decryptedOnly);
                EXPECT_TRUE(listed.empty());
                EXPECT_TRUE(readFile(path) == content) << "the clear file is not whole";
                ++clearOnly;
            }
        });
    }
    EXPECT_GT(clearOnly, 0) << "no amount of room left the file decrypted but not encrypted again";
}

// A file of ours, encrypted in place on another volume than the vault and no longer listed, added
// again as a hidden file: it is moved into the vault as it is, by a copy, and shows as it was.
TEST(VaultOtherVolume, OurFileOnAnotherVolumeAddedAsHiddenIsCopiedIntoTheVault) {
    vaulttest::VaultWorld world;
    const auto other = platform::Locations::home() + "/Other";
    fs::create_directories(other);
    const auto setUp = testsupport::onSmallVolume(other, "size=8m", [&] {
        ASSERT_TRUE(HideService::createHidePlist().ok);
        HideModel model(HideKind::Hide);
        ASSERT_TRUE(model.reloadData().first);
        const auto path = other + "/file.bin";
        vaulttest::writeFile(path, "on another volume");
        ASSERT_TRUE(HideService::addFile(model.plistDictonary, newRecord(path, HideKind::Encrypt)).ok);
        ASSERT_TRUE(model.reloadData().first);
        const auto encrypted = HideService::getEncryptInfo(model.plistDictonary);
        ASSERT_EQ(encrypted.size(), 1u);
        ASSERT_TRUE(HideService::deleteFileOnPlist(model.plistDictonary, *encrypted.at(0), HideKind::Encrypt).ok);

        const auto added = HideService::addFile(model.plistDictonary, newRecord(path, HideKind::Hide));
        ASSERT_TRUE(added.ok) << added.message;
        ASSERT_TRUE(model.reloadData().first);
        const auto hidden = HideService::getHideInfo(model.plistDictonary);
        ASSERT_EQ(hidden.size(), 1u);
        EXPECT_TRUE(platform::SealedFiles::isSealed(hidden.at(0)->encryptPath));
        EXPECT_FALSE(fs::exists(path));
        hidden.at(0)->showOrHide = false;
        ASSERT_TRUE(HideService::updateHideShowStatus(model.plistDictonary, *hidden.at(0)).ok);
        EXPECT_EQ(readFile(path), "on another volume");
    });
    if (!setUp.empty()) GTEST_SKIP() << "a tmpfs cannot be mounted here: " << setUp;
}

}  // namespace
