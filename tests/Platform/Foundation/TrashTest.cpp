/*
 * Checks how a trashed item's path maps to its .trashinfo record, and that removing a record
 * leaves symbolic links alone. The mapping test passes plain path strings, while the removal test
 * builds a small trash in a temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Platform/Foundation/Trash.h"
#include "tests/Support/TempDir.h"

namespace {

using platform::Trash;

TEST(TrashTest, RecordsBelongOnlyToItemsDirectlyInATrashsFilesFolder) {
    // The folder above files decides: Trash, .Trash-1000 and .Trash/1000 count, but project,
    // .Trash-abc and other/1000 do not. An item deeper inside a trashed folder has no record of
    // its own.
    const struct {
        const char* item;
        const char* record;  // "" for none
    } cases[] = {
        {"/home/u/.local/share/Trash/files/note.txt", "/home/u/.local/share/Trash/info/note.txt.trashinfo"},
        {"/media/u/stick/.Trash-1000/files/a b", "/media/u/stick/.Trash-1000/info/a b.trashinfo"},
        {"/media/u/stick/.Trash/1000/files/x", "/media/u/stick/.Trash/1000/info/x.trashinfo"},
        {"/home/u/.local/share/Trash/files/folder/inner", ""},
        {"/home/u/project/files/report", ""},
        {"/media/u/stick/.Trash-abc/files/x", ""},
        {"/media/u/stick/other/1000/files/x", ""},
    };
    for (const auto& c : cases) {
        const auto record = Trash::infoFileFor(c.item);
        EXPECT_EQ(record.value_or(""), c.record) << c.item;
    }
}

TEST(TrashTest, RemovingARecordTouchesOnlyARegularFile) {
    testsupport::TempDir dir;
    const std::string trash = dir.mkdir("Trash");
    dir.write("Trash/info/gone.trashinfo", "[Trash Info]\n");
    EXPECT_TRUE(Trash::removeInfoFor(trash + "/files/gone"));
    EXPECT_FALSE(std::filesystem::exists(trash + "/info/gone.trashinfo"));

    // A record that is already absent counts as success.
    EXPECT_TRUE(Trash::removeInfoFor(trash + "/files/never-recorded"));

    dir.write("elsewhere", "keep");
    std::filesystem::create_symlink(dir / "elsewhere", trash + "/info/linked.trashinfo");
    // Refusal must leave both the link and its target in place.
    EXPECT_FALSE(Trash::removeInfoFor(trash + "/files/linked"));
    EXPECT_TRUE(std::filesystem::is_symlink(trash + "/info/linked.trashinfo"));
    EXPECT_TRUE(std::filesystem::exists(dir / "elsewhere"));
}

}  // namespace
