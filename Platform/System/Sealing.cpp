#include "Platform/System/Sealing.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <sodium.h>
#include <unistd.h>
#include <vector>

#include "Platform/System/FileSteps.h"

namespace platform {
namespace {

constexpr std::uint16_t formatVersion = 1;
constexpr std::uint64_t maxOpsLimit = 16;
constexpr std::uint64_t maxMemLimit = std::uint64_t{1} << 30;
constexpr std::size_t maxMetadataBytes = 64 * 1024;
constexpr std::size_t streamHeaderOffset = 40;
constexpr std::size_t digestBytes = crypto_generichash_BYTES;

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Reads up to `length` bytes, fewer only at the end; -1 on an error.
using Reader = std::function<long(unsigned char* data, std::size_t length)>;
using Writer = std::function<bool(const unsigned char* data, std::size_t length)>;

Reader fdReader(int fd) {
    return [fd](unsigned char* data, std::size_t length) -> long {
        std::size_t got = 0;
        while (got < length) {
            const ssize_t n = ::read(fd, data + got, length - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return -1;
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        return static_cast<long>(got);
    };
}

Writer fdWriter(int fd) {
    return [fd](const unsigned char* data, std::size_t length) {
        FileSteps::reach();
        while (length > 0) {
            const ssize_t n = ::write(fd, data, length);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            data += n;
            length -= static_cast<std::size_t>(n);
        }
        return true;
    };
}

void putLittleEndian(unsigned char* at, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

std::uint64_t getLittleEndian(const unsigned char* at, int bytes) {
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | at[i];
    return value;
}

bool costAccepted(const KeyCost& cost) {
    return cost.opsLimit >= crypto_pwhash_argon2id_OPSLIMIT_MIN && cost.opsLimit <= maxOpsLimit &&
           cost.memLimit >= crypto_pwhash_argon2id_MEMLIMIT_MIN && cost.memLimit <= maxMemLimit;
}

std::optional<SealHeader> parseHeader(const unsigned char* bytes, std::size_t length) {
    if (length < Sealing::headerSize || std::memcmp(bytes, Sealing::magic.data(), Sealing::magic.size()) != 0)
        return std::nullopt;
    if (getLittleEndian(bytes + 8, 2) != formatVersion) return std::nullopt;
    SealHeader header;
    header.cost.opsLimit = getLittleEndian(bytes + 12, 4);
    header.cost.memLimit = getLittleEndian(bytes + 16, 8);
    std::memcpy(header.salt.data(), bytes + 24, header.salt.size());
    return header;
}

class Digest {
public:
    explicit Digest(bool wanted) : wanted_(wanted) {
        if (wanted_) crypto_generichash_init(&state_, nullptr, 0, digestBytes);
    }
    void update(const unsigned char* data, std::size_t length) {
        if (wanted_) crypto_generichash_update(&state_, data, length);
    }
    void finish(std::string* into) {
        if (!wanted_) return;
        unsigned char out[digestBytes];
        crypto_generichash_final(&state_, out, digestBytes);
        into->assign(reinterpret_cast<const char*>(out), digestBytes);
    }

private:
    bool wanted_;
    crypto_generichash_state state_{};
};

std::string encodeMetadata(const SealMetadata& metadata) {
    std::string plain(4, '\0');
    putLittleEndian(reinterpret_cast<unsigned char*>(plain.data()), metadata.mode, 4);
    return plain + metadata.originalPath;
}

bool seal(const Reader& read, const Writer& write, const SealKey& key, const SealMetadata& metadata,
          std::string* clearDigest) {
    if (!sodiumReady()) return false;
    unsigned char header[Sealing::headerSize] = {};
    std::memcpy(header, Sealing::magic.data(), Sealing::magic.size());
    putLittleEndian(header + 8, formatVersion, 2);
    putLittleEndian(header + 12, key.cost().opsLimit, 4);
    putLittleEndian(header + 16, key.cost().memLimit, 8);
    std::memcpy(header + 24, key.salt().data(), key.salt().size());
    crypto_secretstream_xchacha20poly1305_state state;
    crypto_secretstream_xchacha20poly1305_init_push(&state, header + streamHeaderOffset, key.bytes());
    if (!write(header, sizeof header)) return false;

    const std::string plainMetadata = encodeMetadata(metadata);
    std::vector<unsigned char> sealedMetadata(4 + plainMetadata.size() + crypto_secretstream_xchacha20poly1305_ABYTES);
    putLittleEndian(sealedMetadata.data(), sealedMetadata.size() - 4, 4);
    crypto_secretstream_xchacha20poly1305_push(
        &state, sealedMetadata.data() + 4, nullptr, reinterpret_cast<const unsigned char*>(plainMetadata.data()),
        plainMetadata.size(), header, sizeof header, crypto_secretstream_xchacha20poly1305_TAG_MESSAGE);
    if (!write(sealedMetadata.data(), sealedMetadata.size())) return false;

    Digest digest(clearDigest != nullptr);
    std::vector<unsigned char> plain(Sealing::chunkSize);
    std::vector<unsigned char> sealed(Sealing::chunkSize + crypto_secretstream_xchacha20poly1305_ABYTES);
    for (;;) {
        const long got = read(plain.data(), plain.size());
        if (got < 0) return false;
        const auto length = static_cast<std::size_t>(got);
        const bool last = length < plain.size();
        digest.update(plain.data(), length);
        unsigned long long sealedLength = 0;
        crypto_secretstream_xchacha20poly1305_push(
            &state, sealed.data(), &sealedLength, plain.data(), length, nullptr, 0,
            last ? crypto_secretstream_xchacha20poly1305_TAG_FINAL : crypto_secretstream_xchacha20poly1305_TAG_MESSAGE);
        if (!write(sealed.data(), static_cast<std::size_t>(sealedLength))) return false;
        if (last) break;
    }
    sodium_memzero(plain.data(), plain.size());
    digest.finish(clearDigest);
    return true;
}

bool open(const Reader& read, const Writer& write, const SealKey& key, SealMetadata* metadata,
          std::string* clearDigest) {
    if (!sodiumReady()) return false;
    unsigned char header[Sealing::headerSize];
    if (read(header, sizeof header) != static_cast<long>(sizeof header)) return false;
    const auto parsed = parseHeader(header, sizeof header);
    if (!parsed || parsed->salt != key.salt() || !(parsed->cost == key.cost())) return false;
    crypto_secretstream_xchacha20poly1305_state state;
    if (crypto_secretstream_xchacha20poly1305_init_pull(&state, header + streamHeaderOffset, key.bytes()) != 0)
        return false;

    unsigned char lengthBytes[4];
    if (read(lengthBytes, 4) != 4) return false;
    const auto metadataLength = static_cast<std::size_t>(getLittleEndian(lengthBytes, 4));
    if (metadataLength < crypto_secretstream_xchacha20poly1305_ABYTES + 4 || metadataLength > maxMetadataBytes)
        return false;
    std::vector<unsigned char> sealedMetadata(metadataLength);
    if (read(sealedMetadata.data(), metadataLength) != static_cast<long>(metadataLength)) return false;
    std::vector<unsigned char> plainMetadata(metadataLength - crypto_secretstream_xchacha20poly1305_ABYTES);
    unsigned char tag = 0;
    if (crypto_secretstream_xchacha20poly1305_pull(&state, plainMetadata.data(), nullptr, &tag, sealedMetadata.data(),
                                                   metadataLength, header, sizeof header) != 0 ||
        tag != crypto_secretstream_xchacha20poly1305_TAG_MESSAGE)
        return false;
    if (metadata) {
        metadata->mode = static_cast<std::uint32_t>(getLittleEndian(plainMetadata.data(), 4));
        metadata->originalPath.assign(reinterpret_cast<const char*>(plainMetadata.data()) + 4, plainMetadata.size() - 4);
    }

    Digest digest(clearDigest != nullptr);
    std::vector<unsigned char> sealed(Sealing::chunkSize + crypto_secretstream_xchacha20poly1305_ABYTES);
    std::vector<unsigned char> plain(Sealing::chunkSize);
    bool ok = false;
    for (;;) {
        const long got = read(sealed.data(), sealed.size());
        if (got < static_cast<long>(crypto_secretstream_xchacha20poly1305_ABYTES)) break;
        unsigned long long plainLength = 0;
        if (crypto_secretstream_xchacha20poly1305_pull(&state, plain.data(), &plainLength, &tag, sealed.data(),
                                                       static_cast<unsigned long long>(got), nullptr, 0) != 0)
            break;
        const auto length = static_cast<std::size_t>(plainLength);
        digest.update(plain.data(), length);
        if (!write(plain.data(), length)) break;
        if (tag == crypto_secretstream_xchacha20poly1305_TAG_FINAL) {
            unsigned char extra;
            ok = read(&extra, 1) == 0;
            break;
        }
        if (got < static_cast<long>(sealed.size())) break;  // a short chunk that is not the last: cut off
    }
    sodium_memzero(plain.data(), plain.size());
    if (ok) digest.finish(clearDigest);
    return ok;
}

}  // namespace

SecretText::SecretText(std::string_view text) {
    if (!sodiumReady() || text.empty()) return;
    data_ = static_cast<unsigned char*>(sodium_malloc(text.size()));
    if (!data_) return;
    std::memcpy(data_, text.data(), text.size());
    size_ = text.size();
}

SecretText::SecretText(const SecretText& other) : SecretText(other.view()) {}

SecretText& SecretText::operator=(const SecretText& other) {
    if (this != &other) {
        SecretText copy(other);
        clear();
        std::swap(data_, copy.data_);
        std::swap(size_, copy.size_);
    }
    return *this;
}

SecretText::~SecretText() { clear(); }

std::string_view SecretText::view() const {
    return data_ ? std::string_view(reinterpret_cast<const char*>(data_), size_) : std::string_view();
}

void SecretText::clear() {
    if (data_) sodium_free(data_);  // sodium_free wipes before it frees
    data_ = nullptr;
    size_ = 0;
}

SealKey::SealKey(const Salt& salt, const KeyCost& cost) : salt_(salt), cost_(cost) {}

SealKey::~SealKey() {
    if (bytes_) sodium_free(bytes_);
}

std::unique_ptr<SealKey> SealKey::derive(const SecretText& passcode, const Salt& salt, const KeyCost& cost) {
    if (!sodiumReady() || !costAccepted(cost)) return nullptr;
    std::unique_ptr<SealKey> key(new SealKey(salt, cost));
    key->bytes_ = static_cast<unsigned char*>(sodium_malloc(crypto_secretstream_xchacha20poly1305_KEYBYTES));
    if (!key->bytes_) return nullptr;
    const auto text = passcode.view();
    if (crypto_pwhash(key->bytes_, crypto_secretstream_xchacha20poly1305_KEYBYTES, text.data(), text.size(),
                      salt.data(), cost.opsLimit, static_cast<std::size_t>(cost.memLimit),
                      crypto_pwhash_ALG_ARGON2ID13) != 0)
        return nullptr;
    return key;
}

Salt Sealing::newSalt() {
    Salt salt;
    if (sodiumReady()) randombytes_buf(salt.data(), salt.size());
    return salt;
}

bool Sealing::hasMagic(std::string_view leadingBytes) { return leadingBytes.starts_with(magic); }

bool Sealing::fdHasMagic(int fd) {
    char bytes[magic.size()];
    return ::pread(fd, bytes, sizeof bytes, 0) == static_cast<ssize_t>(sizeof bytes) &&
           hasMagic(std::string_view(bytes, sizeof bytes));
}

std::optional<SealHeader> Sealing::readHeader(std::string_view leadingBytes) {
    return parseHeader(reinterpret_cast<const unsigned char*>(leadingBytes.data()), leadingBytes.size());
}

std::optional<SealHeader> Sealing::readHeader(int fd) {
    unsigned char bytes[headerSize];
    if (::pread(fd, bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) return std::nullopt;
    return parseHeader(bytes, sizeof bytes);
}

bool Sealing::sealFd(int in, int out, const SealKey& key, const SealMetadata& metadata, std::string* clearDigest) {
    return seal(fdReader(in), fdWriter(out), key, metadata, clearDigest);
}

bool Sealing::openFd(int in, int out, const SealKey& key, SealMetadata* metadata, std::string* clearDigest) {
    return open(fdReader(in), fdWriter(out), key, metadata, clearDigest);
}

bool Sealing::verifyFd(int in, const SealKey& key, std::string* clearDigest) {
    return open(fdReader(in), [](const unsigned char*, std::size_t) { return true; }, key, nullptr, clearDigest);
}

std::string Sealing::sealBytes(std::string_view clear, const SealKey& key) {
    std::size_t offset = 0;
    std::string out;
    seal(
        [&](unsigned char* data, std::size_t length) {
            const std::size_t n = std::min(length, clear.size() - offset);
            std::memcpy(data, clear.data() + offset, n);
            offset += n;
            return static_cast<long>(n);
        },
        [&](const unsigned char* data, std::size_t length) {
            out.append(reinterpret_cast<const char*>(data), length);
            return true;
        },
        key, SealMetadata{}, nullptr);
    return out;
}

std::optional<std::string> Sealing::openBytes(std::string_view sealed, const SealKey& key) {
    std::size_t offset = 0;
    std::string out;
    const bool ok = open(
        [&](unsigned char* data, std::size_t length) {
            const std::size_t n = std::min(length, sealed.size() - offset);
            std::memcpy(data, sealed.data() + offset, n);
            offset += n;
            return static_cast<long>(n);
        },
        [&](const unsigned char* data, std::size_t length) {
            out.append(reinterpret_cast<const char*>(data), length);
            return true;
        },
        key, nullptr, nullptr);
    if (!ok) {
        sodium_memzero(out.data(), out.size());
        return std::nullopt;
    }
    return out;
}

std::optional<std::string> Sealing::digestFd(int fd) {
    if (!sodiumReady()) return std::nullopt;
    Digest digest(true);
    const auto read = fdReader(fd);
    std::vector<unsigned char> buffer(chunkSize);
    for (;;) {
        const long got = read(buffer.data(), buffer.size());
        if (got < 0) return std::nullopt;
        digest.update(buffer.data(), static_cast<std::size_t>(got));
        if (static_cast<std::size_t>(got) < buffer.size()) break;
    }
    std::string out;
    digest.finish(&out);
    return out;
}

void Sealing::wipe(std::string& bytes) { sodium_memzero(bytes.data(), bytes.size()); }

}  // namespace platform
