#include "Platform/System/Digest.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <vector>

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
    explicit Hasher(DigestAlgorithm algorithm)
        : md_(EVP_MD_fetch(nullptr, nameOf(algorithm), nullptr)), context_(EVP_MD_CTX_new()) {
        ok_ = md_ && context_ && EVP_DigestInit_ex2(context_.get(), md_.get(), nullptr) == 1;
    }

    bool update(const void* data, std::size_t size) {
        ok_ = ok_ && EVP_DigestUpdate(context_.get(), data, size) == 1;
        return ok_;
    }

    std::optional<std::string> finish() {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        if (!ok_ || EVP_DigestFinal_ex(context_.get(), digest, &size) != 1) return std::nullopt;
        static constexpr char hexDigits[] = "0123456789abcdef";
        std::string hex;
        hex.reserve(size * 2);
        for (unsigned int i = 0; i < size; ++i) {
            hex.push_back(hexDigits[digest[i] >> 4]);
            hex.push_back(hexDigits[digest[i] & 0xf]);
        }
        return hex;
    }

private:
    std::unique_ptr<EVP_MD, MdDeleter> md_;
    std::unique_ptr<EVP_MD_CTX, MdDeleter> context_;
    bool ok_ = false;
};

}  // namespace

std::optional<std::string> Digest::ofBytes(DigestAlgorithm algorithm, std::string_view bytes) {
    Hasher hasher(algorithm);
    if (!hasher.update(bytes.data(), bytes.size())) return std::nullopt;
    return hasher.finish();
}

std::optional<std::string> Digest::ofFile(DigestAlgorithm algorithm, const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    Hasher hasher(algorithm);
    std::vector<char> buffer(readSize);
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (!hasher.update(buffer.data(), static_cast<std::size_t>(got))) return std::nullopt;
    }
    return hasher.finish();
}

}  // namespace platform
