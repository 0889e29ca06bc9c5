#include "App/Service/Hide/HideService.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "Platform/System/FileSteps.h"
#include "Platform/System/SealedFiles.h"
#include "tests/App/Service/Hide/VaultFixture.h"

namespace {

namespace fs = std::filesystem;
using platform::SealedFiles;
using sweepora::HideKind;
using sweepora::HideModel;
using sweepora::HideService;
using vaulttest::newRecord;
using vaulttest::readFile;

class VaultCheck : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(HideService::createHidePlist().ok);
        ASSERT_TRUE(model.reloadData().first);
    }
    vaulttest::VaultWorld world;
    HideModel model{HideKind::Hide};
};

TEST_F(VaultCheck, PreviewsAreClearCopiesInAPrivateFolderOfTheirOwnAndGoAway) {
    const auto a = world.userFile("Documents/a.txt", "first");
    const auto b = world.userFile("Documents/b.txt", "second");
    ASSERT_TRUE(HideService::addFile(model.plistDictonary, newRecord(a, HideKind::Hide)).ok);
    ASSERT_TRUE(HideService::addFile(model.plistDictonary, newRecord(b, HideKind::Encrypt)).ok);
    const auto hidden = HideService::getHideInfo(model.plistDictonary);
    const auto encrypted = HideService::getEncryptInfo(model.plistDictonary);
    const auto first = HideService::makePreview(*hidden[0]);
    const auto second = HideService::makePreview(*encrypted[0]);
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(readFile(*first), "first");
    EXPECT_EQ(readFile(*second), "second");
    EXPECT_EQ(fs::path(*first).parent_path(), HideService::previewFolder());
    EXPECT_TRUE(fs::path(*first).filename().string().starts_with("tempHideFile"));
    EXPECT_EQ(fs::path(*first).extension(), ".txt");
    EXPECT_EQ(fs::status(HideService::previewFolder()).permissions(), fs::perms::owner_all);
    HideService::removeTempPath();
    EXPECT_TRUE(fs::is_empty(HideService::previewFolder()));
}

std::size_t openDescriptors() {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

std::size_t previewsOnDisk() {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(HideService::previewFolder()), fs::directory_iterator()));
}

// Previewing entries again and again keeps one clear copy of each and no descriptor more for each
// preview; a new version of an entry's file, under the same stored name, is previewed anew.
TEST_F(VaultCheck, PreviewsKeepOneClearCopyForEachEntry) {
    const auto a = world.userFile("Documents/a.txt", "first");
    const auto b = world.userFile("Documents/b.txt", "second");
    ASSERT_TRUE(HideService::addFile(model.plistDictonary, newRecord(a, HideKind::Hide)).ok);
    ASSERT_TRUE(HideService::addFile(model.plistDictonary, newRecord(b, HideKind::Encrypt)).ok);
    const auto hidden = *HideService::getHideInfo(model.plistDictonary).at(0);
    const auto encrypted = *HideService::getEncryptInfo(model.plistDictonary).at(0);
    ASSERT_TRUE(HideService::makePreview(hidden));
    const auto descriptors = openDescriptors();
    std::optional<std::string> first, second;
    for (int i = 0; i < 50; ++i) {
        first = HideService::makePreview(hidden);
        second = HideService::makePreview(encrypted);
        ASSERT_TRUE(first && second);
    }
    EXPECT_EQ(previewsOnDisk(), 2u);
    EXPECT_LE(openDescriptors(), descriptors + 1);
    EXPECT_EQ(readFile(*first), "first");
    EXPECT_EQ(readFile(*second), "second");

    auto entry = hidden;
    entry.showOrHide = false;
    ASSERT_TRUE(HideService::updateHideShowStatus(model.plistDictonary, entry).ok);
    vaulttest::writeFile(a, "a new version");
    ASSERT_TRUE(model.reloadData().first);
    entry = *model.infos.at(0);
    entry.showOrHide = true;
    ASSERT_TRUE(HideService::updateHideShowStatus(model.plistDictonary, entry).ok);
    ASSERT_TRUE(model.reloadData().first);
    entry = *model.infos.at(0);
    ASSERT_EQ(entry.encryptPath, hidden.encryptPath) << "the stored name was not taken again";
    const auto newer = HideService::makePreview(entry);
    ASSERT_TRUE(newer);
    EXPECT_EQ(readFile(*newer), "a new version");
    EXPECT_EQ(previewsOnDisk(), 2u);
    HideService::removeTempPath();
    EXPECT_EQ(previewsOnDisk(), 0u);
}

// The vault's own folders are entered through no link: a preview folder that is a link to the
// user's pictures is removed as a link by the clean-ups, and a preview is made in a folder of its own.
TEST_F(VaultCheck, APreviewFolderThatIsALinkIsRemovedAsALinkAndNeverEntered) {
    const auto photo = world.userFile("Pictures/photo.jpg", "photo");
    const auto more = world.userFile("Pictures/Trip/more.jpg", "more");
    const auto pictures = fs::path(photo).parent_path();
    fs::permissions(pictures, fs::perms(0755));
    const auto a = world.userFile("Documents/a.txt", "first");
    ASSERT_TRUE(HideService::addFile(model.plistDictonary, newRecord(a, HideKind::Hide)).ok);
    const auto linkPreview = [&] {
        fs::remove_all(HideService::previewFolder());
        fs::create_directory_symlink(pictures, HideService::previewFolder());
    };
    const auto picturesStand = [&] {
        EXPECT_EQ(readFile(photo), "photo");
        EXPECT_EQ(readFile(more), "more");
        EXPECT_EQ(fs::status(pictures).permissions(), fs::perms(0755));
    };
    linkPreview();
    HideService::cleanLeftovers();
    picturesStand();
    EXPECT_FALSE(fs::is_symlink(HideService::previewFolder()));
    linkPreview();
    HideService::removeTempPath();
    picturesStand();
    linkPreview();
    const auto preview = HideService::makePreview(*HideService::getHideInfo(model.plistDictonary).at(0));
    ASSERT_TRUE(preview);
    EXPECT_EQ(readFile(*preview), "first");
    EXPECT_FALSE(fs::is_symlink(HideService::previewFolder()));
    EXPECT_FALSE(fs::exists(pictures / fs::path(*preview).filename()));
    HideService::removeTempPath();
    picturesStand();
    EXPECT_FALSE(fs::exists(*preview));
}

// Something that is no folder at the preview folder's name gives no preview, says what is in the
// way, and stays as it was.
TEST_F(VaultCheck, WhatStandsAtThePreviewFoldersPlaceIsSaidAndKept) {
    const auto a = world.userFile("Documents/a.txt", "first");
    ASSERT_TRUE(HideService::addFile(model.plistDictonary, newRecord(a, HideKind::Hide)).ok);
    const auto entry = HideService::getHideInfo(model.plistDictonary).at(0);
    const std::string inTheWay =
        "Something that is not a folder stands where the vault's Preview folder belongs (a file, a FIFO, a socket "
        "or a device), so no preview was made. Move it away and try again.";
    const std::vector<std::pair<const char*, std::function<void()>>> cases{
        {"a file", [] { vaulttest::writeFile(HideService::previewFolder(), "a file"); }},
        {"a FIFO", [] { ASSERT_EQ(::mkfifo(HideService::previewFolder().c_str(), 0600), 0); }},
    };
    for (const auto& [name, put] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(HideService::previewFolder());
        put();
        std::string why;
        EXPECT_FALSE(HideService::makePreview(*entry, &why));
        EXPECT_EQ(why, inTheWay);
        EXPECT_FALSE(fs::is_directory(HideService::previewFolder()));
        EXPECT_TRUE(fs::exists(fs::symlink_status(HideService::previewFolder())));
    }
}

std::string movedAway;

// At the first step that changes the disk, the vault folder is moved to `movedAway` and a copy of
// it put in its place, as a restore or a sync tool does.
void copyVaultBack() {
    if (movedAway.empty()) return;
    fs::rename(HideService::vaultFolder(), movedAway);
    fs::copy(movedAway, HideService::vaultFolder(), fs::copy_options::recursive);
    movedAway.clear();
}

// At the first step that changes the disk, the vault folder's name goes away for the rest of the check.
void moveVaultAway() {
    if (movedAway.empty()) return;
    fs::rename(HideService::vaultFolder(), movedAway);
    movedAway.clear();
}

// A vault folder that is a link of the user's own to another of their folders holding a Preview
// folder: the clean-ups remove from it only what the vault writes there, and leave its mode.
TEST_F(VaultCheck, TheCleanUpsRemoveOnlyPreviewsFromAPreviewFolderTheyReach) {
    const auto real = HideService::vaultFolder() + ".real";
    fs::rename(HideService::vaultFolder(), real);
    const auto photo = world.userFile("Projects/Preview/photo.jpg", "photo");
    const auto other = fs::path(photo).parent_path().parent_path().string();
    const auto more = world.userFile("Projects/Preview/Trip/more.jpg", "more");
    const auto leftover = world.userFile("Projects/Preview/tempHideFile-12345.txt", "a preview left over");
    fs::permissions(other + "/Preview", fs::perms(0755));
    fs::create_directory_symlink(other, HideService::vaultFolder());
    HideService::cleanLeftovers();
    HideService::removeTempPath();
    EXPECT_EQ(readFile(photo), "photo");
    EXPECT_EQ(readFile(more), "more");
    EXPECT_FALSE(fs::exists(leftover)) << "a preview left over stays";
    EXPECT_EQ(fs::status(other + "/Preview").permissions(), fs::perms(0755));
}

// A preview is removed where it was written: its folder moved aside, or the vault folder replaced
// by a copy while it was written.
TEST_F(VaultCheck, APreviewIsRemovedWhereItWasWritten) {
    const auto a = world.userFile("Documents/a.txt", "first");
    ASSERT_TRUE(HideService::addFile(model.plistDictonary, newRecord(a, HideKind::Hide)).ok);
    const auto entry = HideService::getHideInfo(model.plistDictonary).at(0);
    const auto aside = world.path() + "/Preview aside";
    const auto preview = HideService::makePreview(*entry);
    ASSERT_TRUE(preview);
    fs::rename(HideService::previewFolder(), aside);
    HideService::removeTempPath();
    EXPECT_TRUE(fs::is_empty(aside)) << "the preview stayed in the folder moved aside";

    const auto old = HideService::vaultFolder() + ".old";
    movedAway = old;
    platform::FileSteps::setHook(copyVaultBack);
    const auto replaced = HideService::makePreview(*entry);
    platform::FileSteps::setHook(nullptr);
    ASSERT_TRUE(movedAway.empty()) << "the preview reached no file-system step";
    EXPECT_FALSE(replaced) << "a preview in a vault folder no longer the vault's";
    HideService::removeTempPath();
    for (const auto& item : fs::recursive_directory_iterator(old))
        EXPECT_FALSE(item.path().filename().string().starts_with("tempHideFile")) << item.path();
}

// An opening's check reads the stored copies through the folder its step holds: with the vault's
// name away meanwhile, a hidden file whose path holds a new file of the user's stays hidden.
TEST_F(VaultCheck, TheCheckReadsTheStoredCopiesThroughTheFolderItHolds) {
    const auto a = world.userFile("Documents/a.txt", "first");
    ASSERT_TRUE(HideService::addFile(model.plistDictonary, newRecord(a, HideKind::Hide)).ok);
    world.userFile("Documents/a.txt", "a new file of that name");
    // A leftover whose removal is the check's first step.
    std::ofstream(HideService::vaultFolder() + "/.partial-5") << "x";
    const auto away = HideService::vaultFolder() + ".away";
    movedAway = away;
    platform::FileSteps::setHook(moveVaultAway);
    const auto report = HideService::checkVault(model.plistDictonary);
    platform::FileSteps::setHook(nullptr);
    ASSERT_TRUE(movedAway.empty()) << "the check changed nothing on the disk";
    fs::rename(away, HideService::vaultFolder());
    EXPECT_TRUE(report.repaired.empty());
    const auto hidden = HideService::getHideInfo(model.plistDictonary);
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_TRUE(hidden[0]->showOrHide) << "the hidden file was taken for shown";
    ASSERT_TRUE(model.reloadData().first);
    EXPECT_TRUE(HideService::getHideInfo(model.plistDictonary).at(0)->showOrHide);
}

TEST_F(VaultCheck, StartUpRemovesUnfinishedStepsButNoStoredCopy) {
    const auto a = world.userFile("Documents/a.txt", "first");
    ASSERT_TRUE(HideService::addFile(model.plistDictonary, newRecord(a, HideKind::Hide)).ok);
    ASSERT_TRUE(HideService::makePreview(*HideService::getHideInfo(model.plistDictonary)[0]));
    for (const char* name : {".partial-77", "tempHide.plist", "hide.previous.tmp"})
        std::ofstream(HideService::vaultFolder() + "/" + name) << "x";
    HideService::cleanLeftovers();
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(HideService::vaultFolder()))
        names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[1], "Preview");
    EXPECT_EQ(names[2], "hide");
    EXPECT_EQ(names[3], "hide.previous");
    EXPECT_TRUE(fs::is_empty(HideService::previewFolder()));
}

TEST_F(VaultCheck, AnUnlistedStoredCopyIsReportedWithItsPathAndCanBeListedAgain) {
    const auto a = world.userFile("Documents/song.mp3", "tune");
    const auto before = model.plistDictonary;
    ASSERT_TRUE(HideService::addFile(model.plistDictonary, newRecord(a, HideKind::Hide)).ok);
    EXPECT_TRUE(HideService::checkVault(model.plistDictonary).unlistedCopies.empty());
    model.plistDictonary = before;
    ASSERT_TRUE(HideService::saveList(model.plistDictonary).ok);  // as if the entry's save was lost

    const auto report = HideService::checkVault(model.plistDictonary);
    ASSERT_EQ(report.unlistedCopies.size(), 1u);
    EXPECT_EQ(report.unlistedCopies[0].originalPath, a);
    ASSERT_TRUE(HideService::relistCopy(model.plistDictonary, report.unlistedCopies[0]).ok);
    ASSERT_TRUE(model.reloadData().first);
    ASSERT_EQ(model.infos.size(), 1u);
    EXPECT_EQ(model.infos[0]->title, "song");
    EXPECT_EQ(model.infos[0]->type, sweepora::HideType::music);
    model.infos[0]->showOrHide = false;
    ASSERT_TRUE(HideService::updateHideShowStatus(model.plistDictonary, *model.infos[0]).ok);
    EXPECT_EQ(readFile(a), "tune");
}

TEST_F(VaultCheck, InPlaceStepsCutShortAreFinishedOrRolledBackByTheirRecords) {
    const auto a = world.userFile("Documents/a.txt", "clear a");
    ASSERT_TRUE(HideService::addFile(model.plistDictonary, newRecord(a, HideKind::Encrypt)).ok);
    const auto folder = fs::path(a).parent_path();
    const auto sealed = *readFile(a);
    const auto cipher = (folder / ".vault-0123456789abcdef").string();
    const auto cutShort = [&](const std::string& clear) {
        fs::rename(a, cipher);
        world.userFile("Documents/a.txt", clear);
        vaulttest::recordTemporary(model.plistDictonary, cipher, a, sweepora::list::TemporaryRole::cipher);
        ASSERT_TRUE(HideService::saveList(model.plistDictonary).ok);
    };

    // An encryption that was listed but not renamed into place.
    cutShort("clear a");
    auto report = HideService::checkVault(model.plistDictonary);
    EXPECT_EQ(report.repaired, std::vector<std::string>{a});
    EXPECT_EQ(readFile(a), sealed);

    // The same, but the clear file changed since: the newer clear file stays, listed as shown, and
    // the encryption goes.
    cutShort("edited since");
    HideService::checkVault(model.plistDictonary);
    EXPECT_EQ(readFile(a), "edited since");
    EXPECT_FALSE(fs::exists(cipher));
    ASSERT_TRUE(model.reloadData().first);
    EXPECT_FALSE(HideService::getEncryptInfo(model.plistDictonary).at(0)->showOrHide);
}

}  // namespace
