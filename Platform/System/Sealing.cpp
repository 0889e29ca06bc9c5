/*
 * Encrypts a byte stream into the sealed format and back with libsodium's secretstream, holding
 * one chunk of content at a time. Data moves through Reader and Writer callbacks, so the same
 * `seal` and `open` loops serve descriptors, strings and a digest-only check. A sealed stream is a
 * clear header with salt and key cost, a length-prefixed metadata message, then content chunks
 * whose last one is tagged final; `openStart` handles the first two for both `open` and
 * `readMetadata`. A key comes from `SealKey::derive`, which runs only for a cost already in the
 * mutex-guarded list of accepted ones, and it opens only streams whose header carries the same
 * salt and cost.
 */
#include "Platform/System/Sealing.h"

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include "Platform/System/FileSteps.h"
#include "Platform/System/SealFormat.h"

namespace platform {
namespace sealformat {
namespace {

// Fields of the version 2 metadata message, before the owner (when kept) and the original path.
constexpr std::size_t metadataFields = 40;
// User and group take four bytes each, so the path starts at byte 40 without an owner and at byte
// 48 with one.
constexpr std::size_t ownerFields = 8;
constexpr unsigned char timesKept = 1, ownerKept = 2;

// `failed`, when given, receives the read's error: a file that does not read is not a damaged one.
Reader fdReader(int fd, int* failed = nullptr) {
    // Keeps reading until `length` bytes are there, since read() may return fewer before the end.
    // The chunk loops take a short count as the end of the input, so returning early here would
    // cut a file off or misalign its chunks.
    return [fd, failed](unsigned char* data, std::size_t length) -> long {
        std::size_t got = 0;
        while (got < length) {
            const ssize_t n = ::read(fd, data + got, length - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                if (failed) *failed = errno;
                return -1;
            }
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        return static_cast<long>(got);
    };
}

// `failed` receives the write's error.
Writer fdWriter(int fd, int& failed) {
    // `failed` is held by reference and must outlive the writer. It is set only on failure, so the
    // caller has to start it at 0.
    return [fd, &failed](const unsigned char* data, std::size_t length) {
        // Reached once for each buffer handed over, before its first byte goes out, however many
        // write() calls the buffer then takes.
        FileSteps::reach();
        while (length > 0) {
            const ssize_t n = ::write(fd, data, length);
            if (n < 0 && errno == EINTR) continue;
            // A write that returns 0 sets no errno, and retrying it could loop forever, so it is
            // reported as EIO.
            if (n <= 0) {
                failed = n < 0 ? errno : EIO;
                return false;
            }
            data += n;
            length -= static_cast<std::size_t>(n);
        }
        return true;
    };
}

// Reads from the caller's memory, which must outlive the reader. `offset` never passes the size,
// so at the end each call gives 0, which `open` needs to see that nothing follows the final chunk.
Reader memoryReader(std::string_view bytes) {
    return [bytes, offset = std::size_t{0}](unsigned char* data, std::size_t length) mutable {
        const std::size_t n = std::min(length, bytes.size() - offset);
        std::memcpy(data, bytes.data() + offset, n);
        offset += n;
        return static_cast<long>(n);
    };
}

Writer memoryWriter(std::string& out) {
    return [&out](const unsigned char* data, std::size_t length) {
        out.append(reinterpret_cast<const char*>(data), length);
        return true;
    };
}

// Lowest byte first, whatever the machine's own order: 0x1234 in 2 bytes is stored as 34 12. Bits
// of `value` beyond `bytes` bytes are dropped without notice.
void putLittleEndian(unsigned char* at, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

std::uint64_t getLittleEndian(const unsigned char* at, int bytes) {
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | at[i];
    return value;
}

// Only takes the fields apart; nothing is authenticated yet. A changed cost or salt parses here
// without complaint and is caught in `openStart`, where the whole header is authenticated along
// with the metadata. The length is checked first because the fixed offsets below rely on it.
std::optional<SealHeader> parseHeader(const unsigned char* bytes, std::size_t length) {
    if (length < Sealing::headerSize || std::memcmp(bytes, Sealing::magic.data(), Sealing::magic.size()) != 0)
        return std::nullopt;
    SealHeader header;
    header.version = static_cast<std::uint16_t>(getLittleEndian(bytes + 8, 2));
    // `seal` writes only `version`; `firstVersion` is still accepted for reading, and
    // `decodeMetadata` picks the layout by it.
    if (header.version != version && header.version != firstVersion) return std::nullopt;
    header.cost.opsLimit = getLittleEndian(bytes + 12, 4);
    header.cost.memLimit = getLittleEndian(bytes + 16, 8);
    std::memcpy(header.salt.data(), bytes + saltOffset, header.salt.size());
    return header;
}

// Takes 12 bytes, and an absent time leaves them as they were. Seconds before 1970 survive the
// unsigned cast: -1 is stored as eight ff bytes, and `getTime` casts it back to -1.
void putTime(unsigned char* at, const std::optional<FileTime>& time) {
    if (!time) return;
    putLittleEndian(at, static_cast<std::uint64_t>(time->seconds), 8);
    putLittleEndian(at + 8, static_cast<std::uint64_t>(time->nanoseconds), 4);
}

FileTime getTime(const unsigned char* at) {
    return {static_cast<std::int64_t>(getLittleEndian(at, 8)), static_cast<std::int64_t>(getLittleEndian(at + 8, 4))};
}

// Version 2: kind (1), flags (1: times kept, 2: owner kept), zero (2), mode (4), generation (8),
// access time (8 + 4), modification time (8 + 4), owner and group (4 + 4, when kept), original path.
std::vector<unsigned char> encodeMetadata(const SealMetadata& metadata) {
    const std::size_t fields = metadataFields + (metadata.owner ? ownerFields : 0);
    // Filled with zeros, so the reserved bytes 2 and 3 and any times not kept have a fixed value.
    // A 4-byte path with an owner makes a message of 40 + 8 + 4 = 52 bytes.
    std::vector<unsigned char> plain(fields + metadata.originalPath.size(), 0);
    plain[0] = static_cast<unsigned char>(metadata.kind);
    // One flag covers both times, so they are kept together or not at all: with only one of them
    // set, neither is stored.
    plain[1] = static_cast<unsigned char>((metadata.accessed && metadata.modified ? timesKept : 0) |
                                          (metadata.owner ? ownerKept : 0));
    putLittleEndian(plain.data() + 4, metadata.mode, 4);
    putLittleEndian(plain.data() + 8, metadata.generation, 8);
    if (plain[1] & timesKept) {
        putTime(plain.data() + 16, metadata.accessed);
        putTime(plain.data() + 28, metadata.modified);
    }
    if (metadata.owner) {
        putLittleEndian(plain.data() + metadataFields, metadata.owner->user, 4);
        putLittleEndian(plain.data() + metadataFields + 4, metadata.owner->group, 4);
    }
    std::memcpy(plain.data() + fields, metadata.originalPath.data(), metadata.originalPath.size());
    return plain;
}

// Expects a message that has already been authenticated, but still checks each length before
// reading at an offset. The path has no length of its own; it is whatever follows the fixed fields
// and may be empty.
std::optional<SealMetadata> decodeMetadata(std::uint16_t headerVersion, const unsigned char* plain, std::size_t length) {
    SealMetadata metadata;
    if (headerVersion == firstVersion) {
        // Lists were sealed without a path, files always with one.
        if (length < 4) return std::nullopt;
        metadata.mode = static_cast<std::uint32_t>(getLittleEndian(plain, 4));
        metadata.originalPath.assign(reinterpret_cast<const char*>(plain) + 4, length - 4);
        metadata.kind = metadata.originalPath.empty() ? SealKind::list : SealKind::file;
        return metadata;
    }
    // The kind byte is checked before the cast below, so that no value outside the two known kinds
    // gets into a SealKind.
    if (length < metadataFields || (plain[0] != 1 && plain[0] != 2)) return std::nullopt;
    metadata.kind = static_cast<SealKind>(plain[0]);
    metadata.mode = static_cast<std::uint32_t>(getLittleEndian(plain + 4, 4));
    metadata.generation = getLittleEndian(plain + 8, 8);
    if (plain[1] & timesKept) {
        metadata.accessed = getTime(plain + 16);
        metadata.modified = getTime(plain + 28);
    }
    std::size_t fields = metadataFields;
    if (plain[1] & ownerKept) {
        // Without this check a 44-byte message with the owner flag would be read past its end, and
        // `length - fields` below would wrap around to a huge size.
        if (length < metadataFields + ownerFields) return std::nullopt;
        metadata.owner = FileOwner{static_cast<std::uint32_t>(getLittleEndian(plain + metadataFields, 4)),
                                   static_cast<std::uint32_t>(getLittleEndian(plain + metadataFields + 4, 4))};
        fields += ownerFields;
    }
    metadata.originalPath.assign(reinterpret_cast<const char*>(plain) + fields, length - fields);
    return metadata;
}

// Incremental unkeyed BLAKE2b. How the data is split between `update` calls does not change the
// result. The state is wiped at the end because it can hold clear bytes. `finish` gives raw bytes,
// not hex, and ends the computation: nothing may be added after it.
class Digest {
public:
    Digest() { crypto_generichash_init(&state_, nullptr, 0, crypto_generichash_BYTES); }
    ~Digest() { sodium_memzero(&state_, sizeof state_); }
    void update(const unsigned char* data, std::size_t length) { crypto_generichash_update(&state_, data, length); }
    std::string finish() {
        unsigned char out[crypto_generichash_BYTES];
        crypto_generichash_final(&state_, out, sizeof out);
        return {reinterpret_cast<const char*>(out), sizeof out};
    }

private:
    crypto_generichash_state state_{};
};

// Reads the header and the metadata message, leaving `stream` ready for the content.
std::optional<SealMetadata> openStart(const Reader& read, const SealKey& key, SealKind kind, StreamState& stream) {
    if (!sodiumReady()) return std::nullopt;
    unsigned char header[Sealing::headerSize];
    if (read(header, sizeof header) != static_cast<long>(sizeof header)) return std::nullopt;
    const auto parsed = parseHeader(header, sizeof header);
    // A key remembers the salt and cost it was derived from. Comparing them first turns away a
    // stream sealed under others before anything is decrypted.
    if (!parsed || parsed->salt != key.salt() || !(parsed->cost == key.cost())) return std::nullopt;
    if (crypto_secretstream_xchacha20poly1305_init_pull(&stream.state, header + streamHeaderOffset, key.bytes()) != 0)
        return std::nullopt;

    unsigned char lengthBytes[4];
    if (read(lengthBytes, 4) != 4) return std::nullopt;
    const auto length = static_cast<std::size_t>(getLittleEndian(lengthBytes, 4));
    // This length is not authenticated at this point, so it is bounded before it sizes a buffer.
    // The lower bound also keeps `length - tagBytes` from wrapping around.
    if (length < tagBytes || length > maxMetadataBytes) return std::nullopt;
    std::vector<unsigned char> sealed(length);
    if (read(sealed.data(), length) != static_cast<long>(length)) return std::nullopt;
    std::vector<unsigned char> plain(length - tagBytes);
    unsigned char tag = 0;
    std::optional<SealMetadata> metadata;
    // The raw header goes in as additional data, so a change to any of its bytes, even the unused
    // ones, fails here just as a wrong key does. The metadata is decoded only once this has
    // passed.
    if (crypto_secretstream_xchacha20poly1305_pull(&stream.state, plain.data(), nullptr, &tag, sealed.data(), length,
                                                   header, sizeof header) == 0 &&
        tag == crypto_secretstream_xchacha20poly1305_TAG_MESSAGE)
        metadata = decodeMetadata(parsed->version, plain.data(), plain.size());
    sodium_memzero(plain.data(), plain.size());
    // The kind comes from the authenticated message (in version 1, from whether there is a path),
    // so a list cannot be opened where a file is expected, nor the other way round.
    if (metadata && metadata->kind != kind) return std::nullopt;
    return metadata;
}

// Guards the list in `extraCosts`, which is shared by the whole process.
std::mutex costsMutex;
std::vector<KeyCost>& extraCosts() {
    static std::vector<KeyCost> costs;
    return costs;
}

// The caller must hold `costsMutex`. The mutex is not recursive, so calling `costAccepted` from
// under the lock instead would deadlock.
bool costKnownLocked(const KeyCost& cost) {
    const auto& extra = extraCosts();
    return cost == KeyCost::standard() || std::find(extra.begin(), extra.end(), cost) != extra.end();
}

}  // namespace

// The static runs sodium_init once, even with several threads arriving together, and keeps the
// answer: a failure lasts for the life of the process. sodium_init gives 1 when the library was
// already set up, hence `>= 0`.
bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Returns false as soon as a read or write fails. What was written by then stays with the writer's
// target, so the caller has to discard it.
bool seal(const Reader& read, const Writer& write, const SealKey& key, const SealMetadata& metadata) {
    if (!sodiumReady()) return false;
    unsigned char header[Sealing::headerSize] = {};
    std::memcpy(header, Sealing::magic.data(), Sealing::magic.size());
    putLittleEndian(header + 8, version, 2);
    putLittleEndian(header + 12, key.cost().opsLimit, 4);
    putLittleEndian(header + 16, key.cost().memLimit, 8);
    std::memcpy(header + saltOffset, key.salt().data(), key.salt().size());
    StreamState stream;
    // Writes a fresh random stream header into `header`, so it must run before the header is
    // written out and before it is used as additional data below.
    crypto_secretstream_xchacha20poly1305_init_push(&stream.state, header + streamHeaderOffset, key.bytes());
    if (!write(header, sizeof header)) return false;

    auto plainMetadata = encodeMetadata(metadata);
    std::vector<unsigned char> sealedMetadata(4 + plainMetadata.size() + tagBytes);
    // The prefix does not count its own 4 bytes: 44 bytes of metadata give a prefix of 44 +
    // tagBytes.
    putLittleEndian(sealedMetadata.data(), sealedMetadata.size() - 4, 4);
    crypto_secretstream_xchacha20poly1305_push(&stream.state, sealedMetadata.data() + 4, nullptr, plainMetadata.data(),
                                               plainMetadata.size(), header, sizeof header,
                                               crypto_secretstream_xchacha20poly1305_TAG_MESSAGE);
    sodium_memzero(plainMetadata.data(), plainMetadata.size());
    if (!write(sealedMetadata.data(), sealedMetadata.size())) return false;

    std::vector<unsigned char> plain(Sealing::chunkSize);
    std::vector<unsigned char> sealed(sealedChunk);
    bool ok = true;
    for (;;) {
        const long got = read(plain.data(), plain.size());
        if (got < 0) {
            ok = false;
            break;
        }
        const auto length = static_cast<std::size_t>(got);
        // Only a short chunk can be the last, so clear content of exactly two chunks becomes two
        // full ones and an empty final one, and an empty file becomes a single empty final chunk.
        // `contentSize` relies on this too.
        const bool last = length < plain.size();
        unsigned long long sealedLength = 0;
        crypto_secretstream_xchacha20poly1305_push(
            &stream.state, sealed.data(), &sealedLength, plain.data(), length, nullptr, 0,
            last ? crypto_secretstream_xchacha20poly1305_TAG_FINAL : crypto_secretstream_xchacha20poly1305_TAG_MESSAGE);
        if (!write(sealed.data(), static_cast<std::size_t>(sealedLength))) {
            ok = false;
            break;
        }
        if (last) break;
    }
    sodium_memzero(plain.data(), plain.size());
    return ok;
}

// Each chunk is written once it is authenticated, before the later ones have been seen. On false
// the writer may therefore already hold the start of the content, which the caller must discard.
bool open(const Reader& read, const Writer& write, const SealKey& key, SealKind kind, SealMetadata* metadata,
          const Sealing::Admit& admit) {
    StreamState stream;
    auto found = openStart(read, key, kind, stream);
    // `admit` runs on authenticated metadata and before the first write, so a refusal leaves the
    // output untouched.
    if (!found || (admit && !admit(*found))) return false;
    // Filled before the content is checked, so it may be set even when the result is false.
    if (metadata) *metadata = std::move(*found);

    std::vector<unsigned char> sealed(sealedChunk);
    std::vector<unsigned char> plain(Sealing::chunkSize);
    bool ok = false;
    for (;;) {
        const long got = read(sealed.data(), sealed.size());
        // Covers a read error (-1), the end of the input before a final chunk, and a piece too
        // short to hold a tag.
        if (got < static_cast<long>(tagBytes)) break;
        unsigned long long plainLength = 0;
        unsigned char tag = 0;
        if (crypto_secretstream_xchacha20poly1305_pull(&stream.state, plain.data(), &plainLength, &tag, sealed.data(),
                                                       static_cast<unsigned long long>(got), nullptr, 0) != 0)
            break;
        if (!write(plain.data(), static_cast<std::size_t>(plainLength))) break;
        if (tag == crypto_secretstream_xchacha20poly1305_TAG_FINAL) {
            unsigned char extra;
            // Nothing may follow the final chunk: a single extra byte, or an error while looking
            // for one, fails the whole stream.
            ok = read(&extra, 1) == 0;
            break;
        }
        if (got < static_cast<long>(sealed.size())) break;  // a short chunk that is not the last: cut off
    }
    sodium_memzero(plain.data(), plain.size());
    return ok;
}

}  // namespace sealformat

using namespace sealformat;

// The text is held in libsodium's guarded memory rather than on the ordinary heap. With empty text
// or a failed allocation `data_` stays null and `view()` is empty.
SecretText::SecretText(std::string_view text) {
    if (!sodiumReady() || text.empty()) return;
    data_ = static_cast<unsigned char*>(sodium_malloc(text.size()));
    if (!data_) return;
    std::memcpy(data_, text.data(), text.size());
    size_ = text.size();
}

// Makes an allocation of its own, so that each object frees only what it holds.
SecretText::SecretText(const SecretText& other) : SecretText(other.view()) {}

SecretText& SecretText::operator=(const SecretText& other) {
    if (this != &other) {
        // Copied before the old text is freed. After the swap `copy` holds the null left by
        // `clear()`, so its destructor frees nothing.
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

// Runs Argon2id over the passcode; the same passcode, salt and cost give the same key. This is
// deliberately slow and takes about `memLimit` bytes of memory, so a cost is checked against the
// accepted ones before it is spent. Gives null for a cost not accepted, or when memory runs out.
std::unique_ptr<SealKey> SealKey::derive(const SecretText& passcode, const Salt& salt, const KeyCost& cost) {
    if (!sodiumReady() || !Sealing::costAccepted(cost)) return nullptr;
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

// Costs already known are not added twice, and those below libsodium's Argon2id minimums are
// ignored without an error; `costAccepted` tells whether the call took effect.
void Sealing::acceptCost(const KeyCost& cost) {
    const std::lock_guard lock(costsMutex);
    if (!costKnownLocked(cost) && cost.opsLimit >= crypto_pwhash_argon2id_OPSLIMIT_MIN &&
        cost.memLimit >= crypto_pwhash_argon2id_MEMLIMIT_MIN)
        extraCosts().push_back(cost);
}

bool Sealing::costAccepted(const KeyCost& cost) {
    const std::lock_guard lock(costsMutex);
    return costKnownLocked(cost);
}

bool Sealing::hasMagic(std::string_view leadingBytes) { return leadingBytes.starts_with(magic); }

// pread leaves the descriptor's position alone, so a caller can go on to read the file from where
// it stood. A file shorter than the magic gives false.
bool Sealing::fdHasMagic(int fd) {
    char bytes[magic.size()];
    return ::pread(fd, bytes, sizeof bytes, 0) == static_cast<ssize_t>(sizeof bytes) &&
           hasMagic(std::string_view(bytes, sizeof bytes));
}

// Swaps only the salt in the header and encrypts nothing anew. As the header is authenticated, the
// bytes open only while they carry the salt they were sealed with. Input shorter than a header
// comes back unchanged.
std::string Sealing::withSalt(std::string_view sealed, const Salt& salt) {
    std::string bytes(sealed);
    if (bytes.size() >= headerSize) std::memcpy(bytes.data() + saltOffset, salt.data(), salt.size());
    return bytes;
}

std::optional<SealHeader> Sealing::readHeader(std::string_view leadingBytes) {
    return parseHeader(reinterpret_cast<const unsigned char*>(leadingBytes.data()), leadingBytes.size());
}

std::optional<SealHeader> Sealing::readHeader(int fd) {
    unsigned char bytes[headerSize];
    if (::pread(fd, bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) return std::nullopt;
    return parseHeader(bytes, sizeof bytes);
}

// Keeps an offset of its own and reads with pread, so it starts at the beginning of the file
// wherever the descriptor stands and does not move it. `openFd` and `verifyFd`, in contrast, read
// from the current position.
std::optional<SealMetadata> Sealing::readMetadata(int fd, const SealKey& key, SealKind kind) {
    off_t offset = 0;
    const Reader read = [fd, &offset](unsigned char* data, std::size_t length) -> long {
        const ssize_t n = ::pread(fd, data, length, offset);
        if (n > 0) offset += n;
        return n;
    };
    StreamState stream;
    return openStart(read, key, kind, stream);
}

// Works out the clear size without a key, from the file's size and the metadata length. Neither is
// authenticated, so the result is only what the file claims until it has been opened.
std::optional<std::uint64_t> Sealing::contentSize(int fd) {
    struct stat st;
    unsigned char lengthBytes[4];
    if (::fstat(fd, &st) != 0 || ::pread(fd, lengthBytes, 4, headerSize) != 4) return std::nullopt;
    const auto start = headerSize + 4 + getLittleEndian(lengthBytes, 4);
    // Even empty content has a final chunk of tagBytes. Checking for it here also keeps the
    // subtraction below from wrapping around.
    if (static_cast<std::uint64_t>(st.st_size) < start + tagBytes) return std::nullopt;
    const auto content = static_cast<std::uint64_t>(st.st_size) - start;
    const auto rest = content % sealedChunk;
    // The final chunk is shorter than a full one but at least tagBytes long, so a smaller rest, 0
    // included, means the file was cut off. For example, two full chunks and a rest of tagBytes +
    // 5 give 2 * chunkSize + 5 clear bytes.
    if (rest < tagBytes) return std::nullopt;
    return content / sealedChunk * chunkSize + rest - tagBytes;
}

std::error_code Sealing::openFd(int in, int out, const SealKey& key, SealMetadata* metadata, const Admit& admit) {
    // Shared by reader and writer, and still 0 when neither failed. That is how an I/O error keeps
    // its errno, while a wrong key, damage or a refusal by `admit` becomes bad_message.
    int failed = 0;
    if (open(fdReader(in, &failed), fdWriter(out, failed), key, SealKind::file, metadata, admit)) return {};
    return failed ? std::error_code(failed, std::generic_category()) : std::make_error_code(std::errc::bad_message);
}

// Decrypts the whole stream into a digest and stores none of the clear content. The digest equals
// what `digestFd` gives for the same clear bytes, so the two can be compared. `clearDigest` is
// left alone on failure, and a read error gives false just as damage does.
bool Sealing::verifyFd(int in, const SealKey& key, std::string* clearDigest) {
    Digest digest;
    const bool ok = open(fdReader(in),
                         [&](const unsigned char* data, std::size_t length) {
                             digest.update(data, length);
                             return true;
                         },
                         key, SealKind::file, nullptr, {});
    if (ok && clearDigest) *clearDigest = digest.finish();
    return ok;
}

// An empty result means failure; a success has at least the header, even for empty `clear`.
std::string Sealing::sealBytes(std::string_view clear, const SealKey& key, const SealMetadata& metadata) {
    std::string out;
    if (!seal(memoryReader(clear), memoryWriter(out), key, metadata)) return {};
    return out;
}

std::optional<std::string> Sealing::openBytes(std::string_view sealed, const SealKey& key, SealKind kind,
                                              SealMetadata* metadata) {
    std::string out;
    out.reserve(sealed.size());  // no reallocation leaves clear bytes behind
    // A failure partway leaves the chunks already decrypted in `out`, so they are wiped before it
    // is dropped.
    if (!open(memoryReader(sealed), memoryWriter(out), key, kind, metadata, {})) {
        wipe(out);
        return std::nullopt;
    }
    return out;
}

std::optional<std::string> Sealing::digestFd(int fd) {
    if (!sodiumReady()) return std::nullopt;
    Digest digest;
    const auto read = fdReader(fd);
    std::vector<unsigned char> buffer(chunkSize);
    for (;;) {
        const long got = read(buffer.data(), buffer.size());
        if (got < 0) return std::nullopt;
        digest.update(buffer.data(), static_cast<std::size_t>(got));
        // A file of an exact multiple of chunkSize takes one more read, which gives 0 bytes and
        // leaves the digest as it is.
        if (static_cast<std::size_t>(got) < buffer.size()) break;
    }
    return digest.finish();
}

// Zeroes the bytes in place and keeps the string's length. Unlike a plain memset, sodium_memzero
// is not optimized away when the memory is not read again.
void Sealing::wipe(std::string& bytes) { wipe(bytes.data(), bytes.size()); }
void Sealing::wipe(void* bytes, std::size_t length) { sodium_memzero(bytes, length); }

}  // namespace platform
