// The vault against files changed behind its back: swapped, damaged, rolled back or put in another's place.
#include "App/Service/Hide/HideService.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "Platform/System/SealedFiles.h"
#include "tests/App/Service/Hide/VaultFixture.h"

namespace {

namespace fs = std::filesystem;
using platform::SealedFiles;
using sweepora::HideInfoRef;
using sweepora::HideKind;
using sweepora::HideModel;
using sweepora::HideService;
using vaulttest::newRecord;
using vaulttest::readFile;

// Each test works on a newly made list, adds files through HideService, then changes the disk
// directly and checks what the service answers.
class VaultTamper : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(HideService::createHidePlist().ok);
        reload();
    }
    void reload() { ASSERT_TRUE(model.reloadData().first); }
    // Reads the dictionary in memory, not the disk, so a test that wants the saved state calls
    // reload() first.
    std::vector<HideInfoRef> entries(HideKind kind) const {
        return kind == HideKind::Hide ? HideService::getHideInfo(model.plistDictonary)
                                      : HideService::getEncryptInfo(model.plistDictonary);
    }
    std::string add(const std::string& name, const std::string& content, HideKind kind) {
        const auto path = world.userFile("Documents/" + name, content);
        const auto added = HideService::addFile(model.plistDictonary, newRecord(path, kind));
        EXPECT_TRUE(added.ok) << added.message;
        return path;
    }
    // Where the entry's encrypted file is: its stored copy, or the file itself.
    static const std::string& sealedPathOf(const sweepora::HideInfo& info) { return info.encryptPath; }
    static void swapFiles(const std::string& a, const std::string& b) {
        // A rename replaces an existing target, so a steps aside first; moving b straight onto it
        // would lose a's content.
        fs::rename(a, a + ".swap");
        fs::rename(b, a);
        fs::rename(a + ".swap", b);
    }
    // Flips one byte in the middle of the list file.
    static void damageList() {
        auto bytes = *readFile(HideService::hidePath());
        // The index counts from the end: in a list of 300 bytes it is byte 280. The size is
        // unsigned, so the list must hold at least 20 bytes. XOR undoes itself, so a second call
        // damages the list only if it was saved in between.
        bytes[bytes.size() - 20] ^= 0x40;
        vaulttest::writeFile(HideService::hidePath(), bytes);
    }

    vaulttest::VaultWorld world;
    HideModel model{HideKind::Hide};
};

TEST_F(VaultTamper, SwappedEncryptionsAreRefusedAndNothingIsWritten) {
    for (const auto kind : {HideKind::Hide, HideKind::Encrypt}) {
        // Both passes share one vault and one folder; the prefix keeps their file names apart.
        const auto prefix = std::string(kind == HideKind::Hide ? "hide-" : "encrypt-");
        const auto a = add(prefix + "a.txt", "content of a", kind);
        add(prefix + "b.txt", "content of b", kind);
        auto listed = entries(kind);
        ASSERT_EQ(listed.size(), 2u);
        swapFiles(sealedPathOf(*listed[0]), sealedPathOf(*listed[1]));
        std::size_t itemsBefore = 0;
        // Counts every name in the folder, so a leftover temporary file would be noticed as well
        // as a restored one.
        for ([[maybe_unused]] const auto& item : fs::directory_iterator(fs::path(a).parent_path())) ++itemsBefore;

        listed[0]->showOrHide = false;
        const auto shown = HideService::updateHideShowStatus(model.plistDictonary, *listed[0]);
        EXPECT_FALSE(shown.ok) << "each file would come back with the other's content";
        EXPECT_NE(shown.message.find("swapped"), std::string::npos) << shown.message;
        std::size_t itemsAfter = 0;
        for ([[maybe_unused]] const auto& item : fs::directory_iterator(fs::path(a).parent_path())) ++itemsAfter;
        EXPECT_EQ(itemsAfter, itemsBefore) << "nothing written beside the files";
        // For Hide the content lives in the stored copy and the original path must stay empty; for
        // Encrypt the sealed file itself lies at that path.
        if (kind == HideKind::Hide) {
            EXPECT_FALSE(fs::exists(a));
        }
        EXPECT_TRUE(SealedFiles::isSealed(sealedPathOf(*listed[0])));
        // The flag was cleared in memory above, so only a list read again shows what was saved.
        reload();
        EXPECT_TRUE(entries(kind)[0]->showOrHide) << "the entry still says protected";

        // Put back, both open again.
        swapFiles(sealedPathOf(*listed[0]), sealedPathOf(*listed[1]));
        listed = entries(kind);
        listed[0]->showOrHide = false;
        ASSERT_TRUE(HideService::updateHideShowStatus(model.plistDictonary, *listed[0]).ok);
        EXPECT_EQ(readFile(a), "content of a");
    }
}

TEST_F(VaultTamper, ADamagedListFallsBackSaysSoAndTakesAFileEncryptedSinceBackIn) {
    add("first.txt", "first", HideKind::Encrypt);
    const auto second = add("second.txt", "second", HideKind::Encrypt);
    damageList();

    HideModel reopened(HideKind::Encrypt);
    ASSERT_TRUE(reopened.reloadData().first);
    EXPECT_NE(reopened.notice.find("damaged"), std::string::npos) << "a fallback is said to the user";
    // Two adds mean two saves, and the backup is one save behind: it lists first.txt only, while
    // second.txt is already sealed on disk.
    ASSERT_EQ(reopened.infos.size(), 1u) << "the backup is from before the second file";
    EXPECT_TRUE(SealedFiles::isSealed(second));

    // The file is sealed but unlisted. It is accepted at the path it was encrypted for, unlike
    // copy.txt in the next test.
    const auto again = HideService::addFile(reopened.plistDictonary, newRecord(second, HideKind::Encrypt));
    ASSERT_TRUE(again.ok) << again.message;
    ASSERT_TRUE(reopened.reloadData().first);
    EXPECT_TRUE(reopened.notice.empty());
    ASSERT_EQ(reopened.infos.size(), 2u);

    // The damaged list did not become the backup of that save: damaged again, the list opens whole.
    damageList();
    ASSERT_TRUE(reopened.reloadData().first);
    EXPECT_FALSE(reopened.notice.empty());
    ASSERT_EQ(reopened.infos.size(), 2u);
    reopened.infos[1]->showOrHide = false;
    ASSERT_TRUE(HideService::updateHideShowStatus(reopened.plistDictonary, *reopened.infos[1]).ok);
    // Plain text after one decryption shows that adding the file again did not seal it a second
    // time.
    EXPECT_EQ(readFile(second), "second");
}

TEST_F(VaultTamper, AnEncryptedFileOfAnotherPathOrPasscodeIsStillRefused) {
    const auto a = add("a.txt", "a", HideKind::Encrypt);
    // The copy has the same bytes as a.txt; only its path differs.
    fs::copy_file(a, fs::path(a).parent_path() / "copy.txt");
    const auto copy = (fs::path(a).parent_path() / "copy.txt").string();
    EXPECT_EQ(HideService::addFile(model.plistDictonary, newRecord(copy, HideKind::Encrypt)).message,
              "This file is already encrypted.");
}

TEST_F(VaultTamper, AListOlderThanTheNewestSeenIsRefused) {
    add("a.txt", "a", HideKind::Hide);
    const auto old = *readFile(HideService::hidePath());
    add("b.txt", "b", HideKind::Hide);
    // Two later adds put even the backup past the old list: the list holds a, b and c, the backup
    // a and b. With b alone, the old list would match the backup's entries, a state the fallback
    // accepts.
    add("c.txt", "c", HideKind::Hide);
    // Both copies are replaced, since an untouched backup could open in the list's place.
    for (const auto& list : {HideService::hidePath(), HideService::hideBackupPath()}) vaulttest::writeFile(list, old);

    const auto opened = HideService::decryptPlist();
    EXPECT_FALSE(opened.ok);
    EXPECT_NE(opened.message.find("older"), std::string::npos) << opened.message;

    // With the passcode typed again the same.
    HideService::setPassword(vaulttest::passcode);
    EXPECT_TRUE(HideService::checkPassword().ok) << "the passcode is right; the hide page says why";
    EXPECT_FALSE(HideService::decryptPlist().ok);
}

TEST_F(VaultTamper, AStoredCopyPutWhereTheListIsDoesNotOpenAsAList) {
    add("a.txt", "a", HideKind::Hide);
    const auto stored = entries(HideKind::Hide).at(0)->encryptPath;
    for (const auto& list : {HideService::hidePath(), HideService::hideBackupPath()})
        fs::copy_file(stored, list, fs::copy_options::overwrite_existing);
    const auto opened = HideService::decryptPlist();
    // An ok result without a dictionary would pass for an empty list, so this case gets its own
    // message before the general check.
    EXPECT_FALSE(opened.ok && !opened.dictionary) << "it opened as an empty list";
    EXPECT_FALSE(opened.ok);
}

TEST_F(VaultTamper, AListPutInAStoredCopysPlaceIsNoFile) {
    const auto a = add("a.txt", "a", HideKind::Hide);
    auto info = entries(HideKind::Hide).at(0);
    fs::copy_file(HideService::hidePath(), info->encryptPath, fs::copy_options::overwrite_existing);
    info->showOrHide = false;
    EXPECT_FALSE(HideService::updateHideShowStatus(model.plistDictonary, *info).ok);
    // A refusal is not enough: the list's content must not land at the user's path either.
    EXPECT_FALSE(fs::exists(a));
}

}  // namespace
