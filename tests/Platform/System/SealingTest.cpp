/*
 * Tests passcode-based sealing at two levels: byte strings held in memory, and files on disk
 * inside a temporary folder. Keys come from a passcode, a salt and a low derivation cost, and the
 * same key then seals and opens. Refusals show up in two ways: opening bytes gives an empty
 * optional, while the file operations return an error code, so EXPECT_FALSE on one of those means
 * success. The tests cover chunk edges, damage, mixed-up kinds, first-version files, restored
 * metadata, and what is left on disk after a failure.
 */
#include "Platform/System/Sealing.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>

#include "Platform/System/SealedFiles.h"
#include "tests/Support/TempDir.h"

namespace {

using platform::KeyCost;
using platform::SealedFiles;
using platform::SealKey;
using platform::Sealing;
using platform::SecretText;

// Tiny next to the standard {3, 67108864}, which keeps the many derivations in these tests quick.
const KeyCost cheap{1, 8192};

// The cost has to be accepted before derive runs, because derive returns null for a cost outside
// the accepted ones. Accepting it on each call lets a test run alone or in any order.
std::unique_ptr<SealKey> keyOf(const char* passcode, const platform::Salt& salt) {
    Sealing::acceptCost(cheap);
    return SealKey::derive(SecretText(passcode), salt, cheap);
}

// The kind is set explicitly because a default SealMetadata is sealed as a file, and opening that
// as a list is refused.
platform::SealMetadata listMetadata(std::uint64_t generation = 0) {
    platform::SealMetadata metadata;
    metadata.kind = platform::SealKind::list;
    metadata.generation = generation;
    return metadata;
}

std::string sealList(std::string_view clear, const SealKey& key) {
    return Sealing::sealBytes(clear, key, listMetadata());
}

std::optional<std::string> openList(std::string_view sealed, const SealKey& key) {
    return Sealing::openBytes(sealed, key, platform::SealKind::list);
}

// The i / 251 term shifts the pattern every 251 bytes, so the data does not simply repeat every
// 256. For example, index 1 gives 7 and index 251 gives 1757 + 1 = 1758, which is 222 as a byte.
// Blocks swapped or repeated by mistake would therefore show up as a mismatch.
std::string content(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
    return bytes;
}

TEST(Sealing, RoundTripsEverySizeAroundTheChunkEdges) {
    const auto key = keyOf("pass", Sealing::newSalt());
    ASSERT_TRUE(key);
    // Covers no content, a last chunk one byte short, exactly full, and one byte into a new chunk,
    // then three full chunks with a 5-byte tail.
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, Sealing::chunkSize - 1, Sealing::chunkSize,
                                   Sealing::chunkSize + 1, 3 * Sealing::chunkSize + 5}) {
        const auto clear = content(size);
        const auto sealed = sealList(clear, *key);
        EXPECT_TRUE(Sealing::hasMagic(sealed)) << size;
        // Below 64 bytes the search would prove nothing: an empty string is found at position 0,
        // and a single byte can turn up by chance.
        if (size >= 64) {
            EXPECT_EQ(sealed.find(clear.substr(0, 64)), std::string::npos) << size;
        }
        EXPECT_EQ(openList(sealed, *key), clear) << size;
    }
}

TEST(Sealing, RefusesAWrongPasscodeDamageAndTruncation) {
    const auto salt = Sealing::newSalt();
    const auto key = keyOf("right", salt);
    const auto clear = content(2 * Sealing::chunkSize + 100);
    const auto sealed = sealList(clear, *key);
    // The salt is the same as for the right key, so the passcode alone causes the refusal.
    EXPECT_FALSE(openList(sealed, *keyOf("wrong", salt)));

    auto flipped = sealed;
    flipped[flipped.size() / 2] ^= 1;
    EXPECT_FALSE(openList(flipped, *key));

    const std::size_t sealedChunk = Sealing::chunkSize + 17;
    // Counted back from the end: content of 2 * chunkSize + 100 leaves 100 bytes for the last
    // chunk, and each sealed chunk is 17 bytes longer than its clear text.
    const std::size_t lastChunkStart = sealed.size() - (100 + 17);
    ASSERT_EQ((lastChunkStart - Sealing::headerSize) % sealedChunk != 0, true);
    EXPECT_FALSE(openList(sealed.substr(0, sealed.size() - 1), *key)) << "last byte cut";
    // This cut falls exactly between chunks, so every remaining chunk is whole. The refusal has to
    // come from noticing that the final one is absent.
    EXPECT_FALSE(openList(sealed.substr(0, lastChunkStart), *key)) << "last chunk cut";
    EXPECT_FALSE(openList(sealed + "x", *key)) << "bytes after the end";
    EXPECT_FALSE(openList(sealed.substr(0, 20), *key));
}

TEST(Sealing, HeaderCarriesVersionCostAndSaltButNoClearText) {
    const auto salt = Sealing::newSalt();
    const auto key = keyOf("pass", salt);
    const auto sealed = sealList("secret words", *key);
    ASSERT_GE(sealed.size(), Sealing::headerSize);
    EXPECT_EQ(sealed.substr(0, 8), "SWPVAULT");
    // The version is the byte right after the eight-byte magic.
    EXPECT_EQ(sealed[8], 2);
    const auto header = Sealing::readHeader(sealed);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->salt, salt);
    EXPECT_EQ(header->cost, cheap);
    EXPECT_EQ(sealed.find("secret"), std::string::npos);
    auto otherVersion = sealed;
    otherVersion[8] = 3;
    EXPECT_FALSE(Sealing::readHeader(otherVersion));
}

// Two of the forged costs are near misses of accepted ones: {4, 64 MiB} is one operation above the
// standard, and {1, 16384} doubles the memory of the cheap cost. Costs must match as a pair; being
// lower is not enough, as {0, 8192} shows.
TEST(Sealing, DerivesOnlyWithTheCostsItMakes) {
    // A forged header must not be able to ask for an expensive derivation; these were all taken once.
    for (const KeyCost forged :
         {KeyCost{16, std::uint64_t{1} << 30}, KeyCost{4, std::uint64_t{64} << 20}, KeyCost{1, 16384}, KeyCost{0, 8192}})
        EXPECT_FALSE(SealKey::derive(SecretText("p"), Sealing::newSalt(), forged))
            << forged.opsLimit << " " << forged.memLimit;
    EXPECT_TRUE(Sealing::costAccepted(KeyCost::standard()));
    // Sealed data carries its cost in the header, so a new standard must leave this pair accepted
    // or existing files could no longer be opened.
    EXPECT_EQ(KeyCost::standard(), (KeyCost{3, std::uint64_t{64} << 20}));
}

// Both directions use one key, so the refusals come from the kind and not from a failed
// decryption.
TEST(Sealing, AFileOpensOnlyAsTheKindItWasSealedAs) {
    const auto key = keyOf("pass", Sealing::newSalt());
    const auto list = sealList("<plist/>", *key);
    EXPECT_FALSE(Sealing::openBytes(list, *key, platform::SealKind::file));
    platform::SealMetadata file;
    file.originalPath = "/home/a/b.txt";
    const auto stored = Sealing::sealBytes("content", *key, file);
    EXPECT_FALSE(openList(stored, *key)) << "a stored copy put where the list is";
    EXPECT_EQ(Sealing::openBytes(stored, *key, platform::SealKind::file), "content");
}

TEST(Sealing, ListsCarryTheirGeneration) {
    const auto key = keyOf("pass", Sealing::newSalt());
    platform::SealMetadata metadata;
    ASSERT_TRUE(
        Sealing::openBytes(Sealing::sealBytes("x", *key, listMetadata(41)), *key, platform::SealKind::list, &metadata));
    EXPECT_EQ(metadata.generation, 41u);
}

TEST(Sealing, TheOwnerIsKeptWhenFlaggedAndFilesSealedWithoutOneStillOpen) {
    const auto key = keyOf("pass", Sealing::newSalt());
    platform::SealMetadata owned;
    owned.originalPath = "/home/a/b.txt";
    owned.owner = platform::FileOwner{65534, 100};
    platform::SealMetadata opened;
    ASSERT_TRUE(Sealing::openBytes(Sealing::sealBytes("x", *key, owned), *key, platform::SealKind::file, &opened));
    EXPECT_EQ(opened.owner, owned.owner);
    EXPECT_EQ(opened.originalPath, owned.originalPath);
    // Files sealed before the owner was kept: the path follows the times.
    platform::SealMetadata earlier;
    earlier.originalPath = "/home/a/c.txt";
    earlier.modified = earlier.accessed = platform::FileTime{1, 2};
    ASSERT_TRUE(Sealing::openBytes(Sealing::sealBytes("y", *key, earlier), *key, platform::SealKind::file, &opened));
    // The same metadata object still held the owner from the previous open, so this also shows
    // that opening clears a field the sealed data lacks.
    EXPECT_FALSE(opened.owner);
    EXPECT_EQ(opened.originalPath, "/home/a/c.txt");
    EXPECT_EQ(opened.modified, earlier.modified);
}

TEST(Sealing, FilesOfTheFirstVersionStillOpen) {
    platform::Salt salt;
    // The stored samples were sealed under this fixed salt, 0, 1, 2 and so on, with the passcode
    // "pass" and the cheap cost. Changing any of the three makes them unreadable.
    for (std::size_t i = 0; i < salt.size(); ++i) salt[i] = static_cast<unsigned char>(i);
    const auto key = keyOf("pass", salt);
    const auto folder = testsupport::sourceDir() + "/tests/Platform/System/SealedV1/";
    const auto read = [](const std::string& path) {
        std::string bytes(std::filesystem::file_size(path), '\0');
        std::FILE* file = std::fopen(path.c_str(), "rb");
        EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), file), bytes.size());
        std::fclose(file);
        return bytes;
    };
    const auto list = read(folder + "v1-list");
    EXPECT_EQ(openList(list, *key), "<plist>old list</plist>");
    const auto file = read(folder + "v1-file");
    EXPECT_FALSE(openList(file, *key)) << "a first-version file is no list";
    platform::SealMetadata metadata;
    const auto clear = Sealing::openBytes(file, *key, platform::SealKind::file, &metadata);
    ASSERT_TRUE(clear);
    ASSERT_EQ(clear->size(), 1000u);
    // The letters run from a to w and start over: index 22 is w, 23 is a again, and the last, 999,
    // is k. ASSERT stops at the first mismatch instead of reporting up to 1000.
    for (std::size_t i = 0; i < clear->size(); ++i) ASSERT_EQ((*clear)[i], static_cast<char>('a' + i % 23));
    EXPECT_EQ(metadata.originalPath, "/home/someone/Documents/old.txt");
    EXPECT_EQ(metadata.mode, 0640u);
    EXPECT_FALSE(metadata.modified);
}

TEST(SealedFiles, SealsAndOpensFilesWithTheirModeTimesAndPath) {
    testsupport::TempDir dir;
    const auto key = keyOf("pass", Sealing::newSalt());
    // Sizes around the pipeline's 4 MiB blocks and the chunks.
    for (const std::size_t size : {std::size_t{0}, Sealing::chunkSize * 2 + 3, std::size_t{4} << 20,
                                   (std::size_t{4} << 20) * 2 + Sealing::chunkSize + 1}) {
        const auto clear = content(size);
        const auto from = dir.write("a.txt", clear);
        ::chmod(from.c_str(), 0640);
        // Access time comes first, then modification time. They differ in both seconds and
        // nanoseconds, so swapped or rounded values are caught.
        const struct timespec times[2] = {{1000000000, 123}, {1100000000, 456789}};
        ASSERT_EQ(::utimensat(AT_FDCWD, from.c_str(), times, 0), 0);
        platform::FileIdentity source;
        const auto sealed = dir / "sealed";
        ASSERT_FALSE(SealedFiles::sealInto(from, sealed, *key, &source)) << size;
        EXPECT_EQ(source.mode, 0640u);
        EXPECT_EQ(SealedFiles::identify(sealed)->mode, 0600u) << "sealed files are private";
        const int fd = ::open(sealed.c_str(), O_RDONLY | O_CLOEXEC);
        // No key is passed: the clear size can be worked out from the sealed file alone.
        EXPECT_EQ(Sealing::contentSize(fd), size);
        ::close(fd);
        EXPECT_TRUE(SealedFiles::sameContent(sealed, from, *key));

        platform::SealMetadata metadata;
        const auto out = dir / "b.txt";
        ASSERT_FALSE(SealedFiles::openInto(sealed, out, *key, {}, &metadata)) << size;
        EXPECT_EQ(metadata.originalPath, from);
        EXPECT_EQ(SealedFiles::identify(out)->mode, 0640u);
        struct stat st;
        // Times are read before plainDigest below, since reading the file's content may move its
        // access time.
        ASSERT_EQ(::stat(out.c_str(), &st), 0);
        EXPECT_EQ(st.st_atim.tv_sec, 1000000000);
        EXPECT_EQ(st.st_atim.tv_nsec, 123);
        EXPECT_EQ(st.st_mtim.tv_sec, 1100000000);
        EXPECT_EQ(st.st_mtim.tv_nsec, 456789);
        EXPECT_EQ(SealedFiles::plainDigest(out), SealedFiles::plainDigest(from));
        EXPECT_TRUE(SealedFiles::openInto(sealed, out, *key)) << "never replaces";
        // The next round needs b.txt free again, because openInto refuses a taken name.
        for (const auto& path : {from, sealed, out}) std::filesystem::remove(path);
    }
}

TEST(SealedFiles, AnOpenRefusedOnItsMetadataWritesNothing) {
    testsupport::TempDir dir;
    const auto key = keyOf("pass", Sealing::newSalt());
    const auto from = dir.write("a.txt", content(Sealing::chunkSize + 9));
    ASSERT_FALSE(SealedFiles::sealInto(from, dir / "sealed", *key, nullptr));
    std::size_t written = 0;
    // Runs once the metadata is known. The output file must already exist by then, as file_size
    // throws on a missing one, but it must still be empty. The real path is not "/elsewhere", so
    // this returns false and the open fails with the same error as a wrong key.
    const auto refuse = [&](const platform::SealMetadata& metadata) {
        written = std::filesystem::file_size(dir / "out");
        return metadata.originalPath == "/elsewhere";
    };
    EXPECT_EQ(SealedFiles::openInto(dir / "sealed", dir / "out", *key, refuse), std::errc::bad_message);
    EXPECT_EQ(written, 0u);
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));
}

TEST(SealedFiles, AFailedOpenLeavesNothingBehind) {
    testsupport::TempDir dir;
    const auto salt = Sealing::newSalt();
    const auto from = dir.write("a.txt", content(1000));
    ASSERT_FALSE(SealedFiles::sealInto(from, dir / "sealed", *keyOf("right", salt), nullptr));
    EXPECT_EQ(SealedFiles::openInto(dir / "sealed", dir / "out", *keyOf("wrong", salt)), std::errc::bad_message);
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));
}

// A failed step removes the file it wrote, not whatever another put at its name meanwhile.
TEST(SealedFiles, AFailedOpenKeepsAFilePutAtItsNameMeanwhile) {
    testsupport::TempDir dir;
    const auto key = keyOf("pass", Sealing::newSalt());
    const auto from = dir.write("a.txt", content(1000));
    ASSERT_FALSE(SealedFiles::sealInto(from, dir / "sealed", *key, nullptr));
    const auto planted = dir.write("planted", "another's");
    // The rename replaces the half-made output, so the name now leads to a different file. Cleanup
    // that went by name alone would delete the planted one.
    const auto plantAndRefuse = [&](const platform::SealMetadata&) {
        std::filesystem::rename(planted, dir / "out");
        return false;
    };
    EXPECT_EQ(SealedFiles::openInto(dir / "sealed", dir / "out", *key, plantAndRefuse), std::errc::bad_message);
    EXPECT_EQ(std::filesystem::file_size(dir / "out"), std::string_view("another's").size());
}

TEST(SealedFiles, RenameNoReplaceKeepsATakenName) {
    testsupport::TempDir dir;
    const auto a = dir.write("a", "A");
    const auto b = dir.write("b", "B");
    // True is an error here: b exists, so a must stay where it is.
    EXPECT_TRUE(SealedFiles::renameNoReplace(a, b));
    EXPECT_TRUE(std::filesystem::exists(a));
    EXPECT_FALSE(SealedFiles::renameNoReplace(a, dir / "c"));
    EXPECT_FALSE(std::filesystem::exists(a));
}

// A link is followed only where nobody but us or root could have placed it.
TEST(SealedFiles, PrivateFolderIsNarrowedAndFollowsOnlyLinksNobodyElseCouldPlace) {
    testsupport::TempDir dir;
    const auto wide = dir.mkdir("wide");
    ::chmod(wide.c_str(), 0755);
    ASSERT_FALSE(SealedFiles::makePrivateFolder(wide));
    EXPECT_EQ(std::filesystem::status(wide).permissions(), std::filesystem::perms::owner_all);
    ::chmod(wide.c_str(), 0755);
    ::chmod(dir.path().c_str(), 0700);
    std::filesystem::create_directory_symlink(wide, dir / "link");
    // The target was widened to 0755 again, so finding it narrowed below proves the link was
    // followed. That is allowed because the folder holding the link is 0700.
    EXPECT_FALSE(SealedFiles::makePrivateFolder(dir / "link"));
    EXPECT_EQ(std::filesystem::status(wide).permissions(), std::filesystem::perms::owner_all);
    const auto open = dir.mkdir("open");
    ::chmod(open.c_str(), 0777);
    std::filesystem::create_directory_symlink(wide, dir / "open/link");
    // Same target, and a link we made ourselves: only the 0777 folder around it differs. Anyone
    // could have put a link there, so it is refused.
    EXPECT_TRUE(SealedFiles::makePrivateFolder(dir / "open/link"));
    // A missing folder is created, already limited to its owner.
    ASSERT_FALSE(SealedFiles::makePrivateFolder(dir / "fresh"));
    EXPECT_EQ(std::filesystem::status(dir / "fresh").permissions(), std::filesystem::perms::owner_all);
}

}  // namespace
