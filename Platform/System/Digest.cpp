#include "Platform/System/Digest.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "Platform/Foundation/HexText.h"

namespace platform {
namespace {

constexpr std::size_t readSize = 1 << 20;

const char* nameOf(DigestAlgorithm algorithm) {
    switch (algorithm) {
        case DigestAlgorithm::md5: return "MD5";
        case DigestAlgorithm::sha1: return "SHA1";
        case DigestAlgorithm::sha256: return "SHA256";
        case DigestAlgorithm::sha512: return "SHA512";
    }
    return "";
}

struct MdDeleter {
    void operator()(EVP_MD* md) const { EVP_MD_free(md); }
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

// One digest computation; every step reports failure instead of going on with a broken state.
class Hasher {
public:
    explicit Hasher(DigestAlgorithm algorithm) : context_(EVP_MD_CTX_new()) {
        const EVP_MD* md = fetched(algorithm);
        ok_ = md && context_ && EVP_DigestInit_ex2(context_.get(), md, nullptr) == 1;
    }

    bool update(const void* data, std::size_t size) {
        ok_ = ok_ && EVP_DigestUpdate(context_.get(), data, size) == 1;
        return ok_;
    }

    std::optional<std::string> finish() {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        if (!ok_ || EVP_DigestFinal_ex(context_.get(), digest, &size) != 1) return std::nullopt;
        return hexText(digest, size);
    }

private:
    // A fetch takes the provider store's lock: once per algorithm for the process, not per digest.
    static const EVP_MD* fetched(DigestAlgorithm algorithm) {
        static const std::unique_ptr<EVP_MD, MdDeleter> fetches[] = {
            std::unique_ptr<EVP_MD, MdDeleter>(EVP_MD_fetch(nullptr, nameOf(DigestAlgorithm::md5), nullptr)),
            std::unique_ptr<EVP_MD, MdDeleter>(EVP_MD_fetch(nullptr, nameOf(DigestAlgorithm::sha1), nullptr)),
            std::unique_ptr<EVP_MD, MdDeleter>(EVP_MD_fetch(nullptr, nameOf(DigestAlgorithm::sha256), nullptr)),
            std::unique_ptr<EVP_MD, MdDeleter>(EVP_MD_fetch(nullptr, nameOf(DigestAlgorithm::sha512), nullptr)),
        };
        return fetches[static_cast<int>(algorithm)].get();
    }

    std::unique_ptr<EVP_MD_CTX, MdDeleter> context_;
    bool ok_ = false;
};

// One buffer a thread, reused and never cleared: a fresh one a file costs more than reading it.
char* threadBuffer() {
    thread_local const std::unique_ptr<char[]> buffer(new char[readSize]);
    return buffer.get();
}

// Reads up to `length` bytes of `fd` from its beginning into `take(data, size)` (false: failure);
// answers how many. A read that comes short exactly at `end` (the length the file had when opened)
// is its end: the read that would say so is spared, and the look at the file afterwards tells a file
// that grew.
template <class Take>
std::optional<std::uint64_t> readInto(int fd, std::uint64_t length, std::uint64_t end, Take&& take) {
    char* const buffer = threadBuffer();
    std::uint64_t total = 0;
    while (length > 0) {
        const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(readSize, length));
        const ssize_t got = ::pread(fd, buffer, wanted, static_cast<off_t>(total));
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (!take(buffer, static_cast<std::size_t>(got))) return std::nullopt;
        length -= static_cast<std::uint64_t>(got);
        total += static_cast<std::uint64_t>(got);
        if (static_cast<std::size_t>(got) < wanted && total == end) break;
    }
    return total;
}

}  // namespace

std::optional<std::string> Digest::ofBytes(DigestAlgorithm algorithm, std::string_view bytes) {
    Hasher hasher(algorithm);
    if (!hasher.update(bytes.data(), bytes.size())) return std::nullopt;
    return hasher.finish();
}

std::optional<std::string> Digest::ofFile(DigestAlgorithm algorithm, const std::string& path) {
    return ofFilePrefix(algorithm, path, std::numeric_limits<std::uint64_t>::max());
}

std::optional<std::string> Digest::ofFilePrefix(DigestAlgorithm algorithm, const std::string& path, std::uint64_t length) {
    const auto file = HeldFile::open(path);
    return file ? file->digest(algorithm, length) : std::nullopt;
}

std::optional<std::string> Digest::ofWalkedFile(DigestAlgorithm algorithm, const std::string& path,
                                                const ItemIdentity& identity, std::uint64_t length) {
    const auto file = HeldFile::open(path, identity);
    return file ? file->digest(algorithm, length) : std::nullopt;
}

std::optional<HeldFile> HeldFile::open(const std::string& path, std::optional<ItemIdentity> expected) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!file.isOpen() || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    const ItemIdentity identity = ItemIdentity::of(st);
    if (expected && identity != *expected) return std::nullopt;
    return HeldFile(std::move(file), identity);
}

std::optional<HeldFile> HeldFile::openIn(int folder, const std::string& name, const ItemIdentity& expected) {
    // A read that dirtied every inode would cost a walk of many small files more than its reading;
    // a file not ours to leave so (EPERM) is opened as usual.
    constexpr int flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    FileDescriptor file(::openat(folder, name.c_str(), flags | O_NOATIME));
    if (!file.isOpen() && errno == EPERM) file = FileDescriptor(::openat(folder, name.c_str(), flags));
    struct stat st {};
    if (!file.isOpen() || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode) || ItemIdentity::of(st) != expected)
        return std::nullopt;
    return HeldFile(std::move(file), expected);
}

std::optional<std::size_t> HeldFile::readAt(std::uint64_t offset, char* buffer, std::size_t length) const {
    std::size_t total = 0;
    while (total < length) {
        const ssize_t got = ::pread(file_.get(), buffer + total, length - total, static_cast<off_t>(offset + total));
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        total += static_cast<std::size_t>(got);
    }
    return total;
}

bool HeldFile::unchanged() const {
    struct stat st {};
    return ::fstat(file_.get(), &st) == 0 && ItemIdentity::of(st) == identity_;
}

// Has `read(end, bytesRead)` read up to `length` bytes and answers what it read while the file stayed
// the one opened.
template <class Read>
auto HeldFile::readThrough(std::uint64_t length, Read&& read) const {
    std::uint64_t bytesRead = 0;
    auto answer = read(static_cast<std::uint64_t>(identity_.size), bytesRead);
    const bool whole = length >= static_cast<std::uint64_t>(identity_.size);
    // Bytes written while it was read: what was read is not what is there.
    if ((whole && bytesRead != static_cast<std::uint64_t>(identity_.size)) || !unchanged()) answer.reset();
    return answer;
}

std::optional<std::string> HeldFile::digest(DigestAlgorithm algorithm, std::uint64_t length,
                                            const std::function<bool()>& goOn) const {
    return readThrough(length, [&](std::uint64_t end, std::uint64_t& bytesRead) {
        Hasher hasher(algorithm);
        const auto read = readInto(file_.get(), length, end, [&](const char* data, std::size_t size) {
            return hasher.update(data, size) && (!goOn || goOn());
        });
        if (!read) return std::optional<std::string>();
        bytesRead = *read;
        return hasher.finish();
    });
}

std::optional<std::uint64_t> HeldFile::fingerprint(std::uint64_t length) const {
    length = std::min<std::uint64_t>(length, readSize);
    return readThrough(length, [&](std::uint64_t end, std::uint64_t& bytesRead) {
        // Hashed in one piece, so that equal bytes give equal fingerprints however the reads fell.
        thread_local std::string bytes;
        bytes.clear();
        const auto read = readInto(file_.get(), length, end, [](const char* data, std::size_t size) {
            bytes.append(data, size);
            return true;
        });
        if (!read) return std::optional<std::uint64_t>();
        bytesRead = *read;
        return std::optional<std::uint64_t>(std::hash<std::string_view>()(bytes));
    });
}

std::optional<ItemIdentity> Digest::identityOf(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return ItemIdentity::of(st);
}

}  // namespace platform
