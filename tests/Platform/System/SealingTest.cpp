#include "Platform/System/Sealing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fcntl.h>
#include <unistd.h>

#include "Platform/System/SealedFiles.h"
#include "tests/Support/TempDir.h"

namespace {

using platform::KeyCost;
using platform::SealedFiles;
using platform::SealKey;
using platform::Sealing;
using platform::SecretText;

const KeyCost cheap{1, 8192};

std::unique_ptr<SealKey> keyOf(const char* passcode, const platform::Salt& salt) {
    return SealKey::derive(SecretText(passcode), salt, cheap);
}

std::string content(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
    return bytes;
}

TEST(Sealing, RoundTripsEverySizeAroundTheChunkEdges) {
    const auto key = keyOf("pass", Sealing::newSalt());
    ASSERT_TRUE(key);
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, Sealing::chunkSize - 1, Sealing::chunkSize,
                                   Sealing::chunkSize + 1, 3 * Sealing::chunkSize + 5}) {
        const auto clear = content(size);
        const auto sealed = Sealing::sealBytes(clear, *key);
        EXPECT_TRUE(Sealing::hasMagic(sealed)) << size;
        if (size >= 64) {
            EXPECT_EQ(sealed.find(clear.substr(0, 64)), std::string::npos) << size;
        }
        EXPECT_EQ(Sealing::openBytes(sealed, *key), clear) << size;
    }
}

TEST(Sealing, RefusesAWrongPasscodeDamageAndTruncation) {
    const auto salt = Sealing::newSalt();
    const auto key = keyOf("right", salt);
    const auto clear = content(2 * Sealing::chunkSize + 100);
    const auto sealed = Sealing::sealBytes(clear, *key);
    EXPECT_FALSE(Sealing::openBytes(sealed, *keyOf("wrong", salt)));

    auto flipped = sealed;
    flipped[flipped.size() / 2] ^= 1;
    EXPECT_FALSE(Sealing::openBytes(flipped, *key));

    const std::size_t sealedChunk = Sealing::chunkSize + 17;
    const std::size_t lastChunkStart = sealed.size() - (100 + 17);
    ASSERT_EQ((lastChunkStart - Sealing::headerSize) % sealedChunk != 0, true);
    EXPECT_FALSE(Sealing::openBytes(sealed.substr(0, sealed.size() - 1), *key)) << "last byte cut";
    EXPECT_FALSE(Sealing::openBytes(sealed.substr(0, lastChunkStart), *key)) << "last chunk cut";
    EXPECT_FALSE(Sealing::openBytes(sealed + "x", *key)) << "bytes after the end";
    EXPECT_FALSE(Sealing::openBytes(sealed.substr(0, 20), *key));
}

TEST(Sealing, HeaderCarriesVersionCostAndSaltButNoClearText) {
    const auto salt = Sealing::newSalt();
    const auto key = keyOf("pass", salt);
    const auto sealed = Sealing::sealBytes("secret words", *key);
    ASSERT_GE(sealed.size(), Sealing::headerSize);
    EXPECT_EQ(sealed.substr(0, 8), "SWPVAULT");
    EXPECT_EQ(sealed[8], 1);
    const auto header = Sealing::readHeader(sealed);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->salt, salt);
    EXPECT_EQ(header->cost, cheap);
    EXPECT_EQ(sealed.find("secret"), std::string::npos);
    auto otherVersion = sealed;
    otherVersion[8] = 2;
    EXPECT_FALSE(Sealing::readHeader(otherVersion));
}

TEST(Sealing, RefusesCostsOutsideTheAcceptedRange) {
    EXPECT_FALSE(SealKey::derive(SecretText("p"), Sealing::newSalt(), {0, 8192}));
    EXPECT_FALSE(SealKey::derive(SecretText("p"), Sealing::newSalt(), {1, std::uint64_t{1} << 40}));
}

TEST(SealedFiles, SealsAndOpensFilesWithTheirModeAndPath) {
    testsupport::TempDir dir;
    const auto key = keyOf("pass", Sealing::newSalt());
    const auto clear = content(Sealing::chunkSize * 2 + 3);
    const auto from = dir.write("a.txt", clear);
    ::chmod(from.c_str(), 0640);
    platform::FileIdentity source;
    std::string digest;
    ASSERT_FALSE(SealedFiles::sealInto(from, dir / "sealed", *key, 0600, &source, &digest));
    EXPECT_EQ(source.mode, 0640u);
    EXPECT_TRUE(SealedFiles::isSealed(dir / "sealed"));
    EXPECT_TRUE(SealedFiles::verify(dir / "sealed", *key, digest));
    EXPECT_FALSE(SealedFiles::verify(dir / "sealed", *key, "other"));
    EXPECT_EQ(SealedFiles::plainDigest(from), digest);

    platform::SealMetadata metadata;
    ASSERT_FALSE(SealedFiles::openInto(dir / "sealed", dir / "b.txt", *key, &metadata));
    EXPECT_EQ(metadata.originalPath, from);
    EXPECT_EQ(SealedFiles::identify(dir / "b.txt")->mode, 0640u);
    EXPECT_EQ(SealedFiles::plainDigest(dir / "b.txt"), digest);
    EXPECT_TRUE(SealedFiles::openInto(dir / "sealed", dir / "b.txt", *key)) << "never replaces";
}

TEST(SealedFiles, AFailedOpenLeavesNothingBehind) {
    testsupport::TempDir dir;
    const auto salt = Sealing::newSalt();
    const auto from = dir.write("a.txt", content(1000));
    ASSERT_FALSE(SealedFiles::sealInto(from, dir / "sealed", *keyOf("right", salt), 0600, nullptr, nullptr));
    EXPECT_EQ(SealedFiles::openInto(dir / "sealed", dir / "out", *keyOf("wrong", salt)), std::errc::bad_message);
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));
}

TEST(SealedFiles, RenameNoReplaceKeepsATakenName) {
    testsupport::TempDir dir;
    const auto a = dir.write("a", "A");
    const auto b = dir.write("b", "B");
    EXPECT_TRUE(SealedFiles::renameNoReplace(a, b));
    EXPECT_TRUE(std::filesystem::exists(a));
    EXPECT_FALSE(SealedFiles::renameNoReplace(a, dir / "c"));
    EXPECT_FALSE(std::filesystem::exists(a));
}

TEST(SealedFiles, PrivateFolderIsNarrowedAndRefusesLinks) {
    testsupport::TempDir dir;
    const auto wide = dir.mkdir("wide");
    ::chmod(wide.c_str(), 0755);
    ASSERT_FALSE(SealedFiles::makePrivateFolder(wide));
    EXPECT_EQ(std::filesystem::status(wide).permissions(), std::filesystem::perms::owner_all);
    std::filesystem::create_directory_symlink(wide, dir / "link");
    EXPECT_TRUE(SealedFiles::makePrivateFolder(dir / "link"));
    ASSERT_FALSE(SealedFiles::makePrivateFolder(dir / "fresh"));
    EXPECT_EQ(std::filesystem::status(dir / "fresh").permissions(), std::filesystem::perms::owner_all);
}

}  // namespace
