#include "App/Service/Hide/HideService.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "Platform/Foundation/PropertyList.h"
#include "Platform/System/Sealing.h"
#include "tests/App/Service/Hide/VaultFixture.h"

namespace {

namespace fs = std::filesystem;
using sweepora::HideKind;
using sweepora::HideModel;
using sweepora::HideService;
using vaulttest::readFile;
using vaulttest::VaultWorld;

TEST(HideList, NothingWorksWithoutAPasscode) {
    VaultWorld world;
    HideService::clearPassword();
    EXPECT_FALSE(HideService::hasPassword());
    EXPECT_EQ(HideService::createHidePlist().message, "No passcode is set.");
    EXPECT_FALSE(fs::exists(HideService::vaultFolder()));
    EXPECT_FALSE(HideService::decryptPlist().ok);
    EXPECT_FALSE(HideService::checkPassword().ok);
}

TEST(HideList, TheFirstListIsEncryptedFromTheStartInAPrivateFolder) {
    VaultWorld world;
    ASSERT_FALSE(HideService::hadHidePlist());
    const auto created = HideService::createHidePlist();
    ASSERT_TRUE(created.ok) << created.message;
    EXPECT_TRUE(HideService::hadHidePlist());
    EXPECT_EQ(fs::status(HideService::vaultFolder()).permissions(), fs::perms::owner_all);
    const auto bytes = readFile(HideService::hidePath());
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(platform::Sealing::hasMagic(*bytes));
    EXPECT_EQ(bytes->find("plist"), std::string::npos);
    EXPECT_EQ(bytes->find("HideLabel"), std::string::npos);
    EXPECT_FALSE(fs::exists(HideService::hideTempPath()));

    EXPECT_TRUE(HideService::checkPassword().ok);
    HideModel model(HideKind::Hide);
    const auto [ok, message] = model.reloadData();
    EXPECT_TRUE(ok);
    EXPECT_EQ(message, "");
    EXPECT_TRUE(model.infos.empty());
    EXPECT_TRUE(model.labelInfos.empty());
    ASSERT_EQ(model.typeInfos.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(model.typeInfos[static_cast<std::size_t>(i)]->finder, i);
}

TEST(HideList, AWrongPasscodeWritesNothingAndLeavesTheModelAlone) {
    VaultWorld world;
    ASSERT_TRUE(HideService::createHidePlist().ok);
    HideModel model(HideKind::Hide);
    ASSERT_TRUE(model.reloadData().first);
    ASSERT_TRUE(HideService::addLabelToHideLabel(model.plistDictonary, "Work").ok);
    ASSERT_TRUE(model.reloadData().first);
    const auto listBefore = readFile(HideService::hidePath());

    HideService::setPassword("wrong");
    EXPECT_EQ(HideService::checkPassword().message, "decrypt file fail");
    const auto [ok, message] = model.reloadData();
    EXPECT_FALSE(ok);
    EXPECT_EQ(message, "decrypt file fail");
    ASSERT_EQ(model.labelInfos.size(), 1u) << "the model keeps what it held";
    EXPECT_FALSE(HideService::addLabelToHideLabel(model.plistDictonary, "Other").ok);
    EXPECT_EQ(readFile(HideService::hidePath()), listBefore);
    EXPECT_FALSE(fs::exists(HideService::hideTempPath()));
}

TEST(HideList, MissingListAndMissingOrBrokenTemplate) {
    {
        VaultWorld world;
        EXPECT_EQ(HideService::checkPassword().message, "file not exit");
        EXPECT_EQ(HideService::decryptPlist().message, "get encrypt file fail");
        HideModel model(HideKind::Hide);
        EXPECT_EQ(model.reloadData().second, "get encrypt file fail");
    }
    {
        VaultWorld world(false);
        EXPECT_EQ(HideService::createHidePlist().message, "App no hide plist file");
        EXPECT_FALSE(fs::exists(HideService::vaultFolder()));
    }
}

// A second creation (another process made the list first) finds the list standing and keeps it.
TEST(HideList, CreatingTwiceKeepsTheListAndAFileInTheVaultsPlaceFails) {
    VaultWorld world;
    ASSERT_TRUE(HideService::createHidePlist().ok);
    const auto first = readFile(HideService::hidePath());
    EXPECT_TRUE(HideService::createHidePlist().ok);
    EXPECT_EQ(readFile(HideService::hidePath()), first);

    VaultWorld other;
    fs::create_directories(fs::path(HideService::vaultFolder()).parent_path());
    { std::ofstream(HideService::vaultFolder()) << "x"; }
    EXPECT_EQ(HideService::createHidePlist().message,
              "Something that is not a folder of yours stands where the vault folder belongs (another account's "
              "folder, a file or a FIFO), so the vault was not opened and nothing was done. Move it away and try "
              "again.");
}

// Two first openings at once: the passcode typed in both before either made the list. The second
// reads the list the first made, for the rest of its session, and its key writes that list.
TEST(HideList, OfTwoFirstOpeningsAtOnceTheSecondReadsTheListTheFirstMade) {
    VaultWorld world;
    const pid_t first = ::fork();
    if (first == 0) {
        HideService::setPassword(vaulttest::passcode);
        ::_exit(HideService::createHidePlist().ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(first, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto made = readFile(HideService::hidePath());
    const auto created = HideService::createHidePlist();
    EXPECT_TRUE(created.ok) << created.message;
    EXPECT_EQ(readFile(HideService::hidePath()), made) << "the first list was replaced";
    HideModel model(HideKind::Hide);
    for (int opening = 0; opening < 2; ++opening) {
        const auto [opened, message] = model.reloadData();
        ASSERT_TRUE(opened) << message;
        const auto path = world.userFile("Documents/" + std::to_string(opening) + ".txt", "a file");
        const auto added = HideService::addFile(model.plistDictonary, vaulttest::newRecord(path, HideKind::Hide));
        EXPECT_TRUE(added.ok) << added.message;
    }
}

// A vault folder that is a link before there is a list: followed where nobody but us or root could
// have placed it, as the steps follow one made later; refused in a folder others may write.
TEST(HideList, AVaultFolderThatIsALinkBeforeTheFirstListIsFollowedOnlyWhereNobodyElseCouldPlaceIt) {
    for (const bool othersMayWrite : {false, true}) {
        SCOPED_TRACE(othersMayWrite ? "in a folder others may write" : "in a folder of ours");
        VaultWorld world;
        const auto support = fs::path(HideService::vaultFolder()).parent_path();
        const auto real = world.path() + "/elsewhere/vault";
        fs::create_directories(real);
        fs::create_directories(support);
        fs::create_directory_symlink(real, HideService::vaultFolder());
        fs::permissions(support, othersMayWrite ? fs::perms::all : fs::perms::owner_all);
        const auto created = HideService::createHidePlist();
        EXPECT_EQ(created.ok, !othersMayWrite) << created.message;
        EXPECT_EQ(fs::exists(real + "/hide"), !othersMayWrite);
        if (othersMayWrite) continue;
        EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_all);
        HideModel model(HideKind::Hide);
        ASSERT_TRUE(model.reloadData().first);
        const auto path = world.userFile("Documents/file.txt", "a file");
        EXPECT_TRUE(HideService::addFile(model.plistDictonary, vaulttest::newRecord(path, HideKind::Hide)).ok);
    }
}

TEST(HideList, AFailedFirstListLeavesNothingThatLocksTheUserOut) {
    VaultWorld world;
    fs::create_directories(HideService::hideTempPath());  // in the way of the first save
    EXPECT_FALSE(HideService::createHidePlist().ok);
    EXPECT_FALSE(HideService::hadHidePlist()) << "the next attempt asks for a new passcode again";
    fs::remove(HideService::hideTempPath());
    EXPECT_TRUE(HideService::createHidePlist().ok);
}

TEST(HideList, EverySaveKeepsTheLastListAsABackupThatADamagedListFallsBackTo) {
    VaultWorld world;
    ASSERT_TRUE(HideService::createHidePlist().ok);
    HideModel model(HideKind::Hide);
    ASSERT_TRUE(model.reloadData().first);
    ASSERT_TRUE(HideService::addLabelToHideLabel(model.plistDictonary, "One").ok);
    ASSERT_TRUE(HideService::addLabelToHideLabel(model.plistDictonary, "Two").ok);
    EXPECT_TRUE(platform::Sealing::hasMagic(*readFile(HideService::hideBackupPath())));

    auto damaged = *readFile(HideService::hidePath());
    damaged[damaged.size() - 3] ^= 0x40;
    { std::ofstream(HideService::hidePath(), std::ios::binary) << damaged; }
    ASSERT_TRUE(model.reloadData().first);
    ASSERT_EQ(model.labelInfos.size(), 1u);
    EXPECT_EQ(model.labelInfos[0]->label, "One");

    fs::remove(HideService::hidePath());
    EXPECT_TRUE(HideService::checkPassword().ok) << "the backup alone still opens";
}

TEST(HideList, TheSaltAndCostAreTheListsOwnAcrossSaves) {
    VaultWorld world;
    ASSERT_TRUE(HideService::createHidePlist().ok);
    const auto header = platform::Sealing::readHeader(*readFile(HideService::hidePath()));
    HideService::setKeyCost({2, 16384});
    HideModel model(HideKind::Hide);
    ASSERT_TRUE(model.reloadData().first);
    ASSERT_TRUE(HideService::addLabelToHideLabel(model.plistDictonary, "L").ok);
    const auto after = platform::Sealing::readHeader(*readFile(HideService::hidePath()));
    ASSERT_TRUE(header && after);
    EXPECT_EQ(after->salt, header->salt);
    EXPECT_EQ(after->cost, (platform::KeyCost{1, 8192}));
}

TEST(HideList, ANonDictionaryListOpensWithoutADictionary) {
    VaultWorld world;
    ASSERT_TRUE(HideService::createHidePlist().ok);
    ASSERT_TRUE(HideService::encryptPlist(platform::PropertyList::toBytes(platform::PlistValue("text"))).ok);
    const auto decrypted = HideService::decryptPlist();
    EXPECT_TRUE(decrypted.ok);
    EXPECT_FALSE(decrypted.dictionary);
}

}  // namespace
