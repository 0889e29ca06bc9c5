#include "Platform/System/Digest.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include "tests/Support/TempDir.h"

using platform::Digest;
using platform::DigestAlgorithm;
using platform::FileDescriptor;

namespace {

struct KnownDigest {
    DigestAlgorithm algorithm;
    std::string empty;
    std::string abc;
};

const KnownDigest knownDigests[] = {
    {DigestAlgorithm::md5, "d41d8cd98f00b204e9800998ecf8427e", "900150983cd24fb0d6963f7d28e17f72"},
    {DigestAlgorithm::sha1, "da39a3ee5e6b4b0d3255bfef95601890afd80709", "a9993e364706816aba3e25717850c26c9cd0d89d"},
    {DigestAlgorithm::sha256, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
     "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {DigestAlgorithm::sha512,
     "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e",
     "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f"},
};

}  // namespace

TEST(Digest, KnownDigestsOfBytesAndFiles) {
    testsupport::TempDir dir;
    const auto empty = dir.write("empty");
    const auto abc = dir.write("abc", "abc");
    for (const auto& known : knownDigests) {
        EXPECT_EQ(Digest::ofBytes(known.algorithm, ""), known.empty);
        EXPECT_EQ(Digest::ofBytes(known.algorithm, "abc"), known.abc);
        EXPECT_EQ(Digest::ofFile(known.algorithm, empty), known.empty);
        EXPECT_EQ(Digest::ofFile(known.algorithm, abc), known.abc);
    }
}

TEST(Digest, FileStreamedOverSeveralReadsMatchesItsBytes) {
    testsupport::TempDir dir;
    std::string contents;
    for (int i = 0; contents.size() < (5u << 20) / 2; ++i) contents += std::to_string(i) + '\0';
    const auto path = dir.write("large", contents);
    for (const auto& known : knownDigests) {
        const auto ofFile = Digest::ofFile(known.algorithm, path);
        ASSERT_TRUE(ofFile);
        EXPECT_EQ(ofFile, Digest::ofBytes(known.algorithm, contents));
        // Prefixes: within one read, across reads, and longer than the file.
        for (const std::size_t length : {std::size_t{4096}, (std::size_t{1} << 20) + 5, contents.size() + 1})
            EXPECT_EQ(Digest::ofFilePrefix(known.algorithm, path, length),
                      Digest::ofBytes(known.algorithm, std::string_view(contents).substr(0, length)))
                << length;
    }
}

TEST(Digest, UnreadablePathsGiveNoDigest) {
    testsupport::TempDir dir;
    EXPECT_EQ(Digest::ofFile(DigestAlgorithm::md5, dir / "missing"), std::nullopt);
    EXPECT_EQ(Digest::ofFile(DigestAlgorithm::sha1, dir.path()), std::nullopt);  // a folder
    EXPECT_EQ(Digest::ofFilePrefix(DigestAlgorithm::md5, dir.path(), 4096), std::nullopt);
    // A file with more bytes than its length says (the kernel's own files say 0) is not what was measured.
    EXPECT_EQ(Digest::ofFile(DigestAlgorithm::sha256, "/proc/self/status"), std::nullopt);
}

// A link is not followed, even to a readable file, and a FIFO with no writer cannot hang the open
// (the child is ended by its alarm if it does).
TEST(Digest, OnlyTheRegularFileAtThePathIsRead) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testsupport::TempDir dir;
    const auto file = dir.write("file", "abc");
    std::filesystem::create_symlink(file, dir / "link");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    for (const char* name : {"link", "fifo"}) {
        const std::string path = dir / name;
        EXPECT_EXIT(
            {
                ::alarm(5);
                const auto target = *Digest::identityOf(file);  // what following the link would reach
                const bool none = !Digest::ofFile(DigestAlgorithm::md5, path) &&
                                  !Digest::ofFilePrefix(DigestAlgorithm::sha256, path, 4096) &&
                                  !platform::HeldFile::open(path, target);
                std::exit(none ? 0 : 1);
            },
            testing::ExitedWithCode(0), "")
            << name;
    }
    EXPECT_TRUE(Digest::ofFile(DigestAlgorithm::md5, file));
}

// A first look that parts files: the same leading bytes agree, whatever follows; another byte within
// them, or another file than the walk saw, does not.
TEST(HeldFile, FingerprintsTellFilesApartByTheirLeadingBytes) {
    testsupport::TempDir dir;
    const std::string head(4096, 'h');
    const auto one = dir.write("one", head + "tail one");
    const auto two = dir.write("two", head + "tail two");
    const auto other = dir.write("other", "x" + head.substr(1) + "tail one");
    const auto fingerprint = [](const std::string& path, std::uint64_t length) {
        return platform::HeldFile::open(path)->fingerprint(length);
    };
    ASSERT_TRUE(fingerprint(one, 4096));
    EXPECT_EQ(fingerprint(one, 4096), fingerprint(two, 4096));
    EXPECT_NE(fingerprint(one, 4096), fingerprint(other, 4096));
    EXPECT_NE(fingerprint(one, 1 << 20), fingerprint(two, 1 << 20));  // read whole: the tails count
    const auto seen = *Digest::identityOf(one);
    std::filesystem::rename(two, one);  // another file under the walked name
    EXPECT_EQ(platform::HeldFile::open(one, seen), std::nullopt);
}

// Held from its head to its whole digest: each read starts at the beginning, and a file that changed
// length in between gives no digest.
TEST(HeldFile, EveryReadStartsAtTheBeginningOfTheFileAsItWasOpened) {
    testsupport::TempDir dir;
    const std::string contents = std::string(5000, 'c') + "end";
    const auto path = dir.write("file", contents);
    const auto held = platform::HeldFile::open(path, *Digest::identityOf(path));
    ASSERT_TRUE(held);
    ASSERT_TRUE(held->fingerprint(4096));
    EXPECT_EQ(held->digest(DigestAlgorithm::sha256), Digest::ofBytes(DigestAlgorithm::sha256, contents));
    EXPECT_EQ(held->digest(DigestAlgorithm::sha256, 4096),
              Digest::ofBytes(DigestAlgorithm::sha256, std::string_view(contents).substr(0, 4096)));
    std::ofstream(path, std::ios::app) << "more";
    EXPECT_EQ(held->digest(DigestAlgorithm::sha256), std::nullopt);
}

// Between the look at a file and its opening, its name is given to a FIFO (whose opening would
// wait for a writer) or to another file of its length: neither is read.
TEST(HeldFile, AFileOpenedInAFolderIsTheOneLookedAt) {
    testsupport::TempDir dir;
    const FileDescriptor folder(::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const std::function<void(const std::string&)> swaps[] = {
        [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
        [&](const std::string& path) { std::filesystem::rename(dir.write("other", "same length"), path); },
    };
    for (const auto& swap : swaps) {
        const auto path = dir.write("looked at", "the content");
        const auto looked = *Digest::identityOf(path);
        ASSERT_TRUE(platform::HeldFile::openIn(folder.get(), "looked at", looked));
        std::filesystem::remove(path);
        swap(path);
        EXPECT_EQ(platform::HeldFile::openIn(folder.get(), "looked at", looked), std::nullopt);
        std::filesystem::remove(path);
    }
}
