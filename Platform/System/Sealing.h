#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

// A secret text (a passcode) held in guarded memory that is wiped when it is cleared or destroyed.
class SecretText {
public:
    SecretText() = default;
    explicit SecretText(std::string_view text);
    SecretText(const SecretText& other);
    SecretText& operator=(const SecretText& other);
    ~SecretText();

    bool empty() const { return size_ == 0; }
    std::string_view view() const;
    void clear();

private:
    unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};

// The cost of the passcode key derivation (Argon2id), stored in every sealed file beside its salt.
struct KeyCost {
    std::uint64_t opsLimit = 0;
    std::uint64_t memLimit = 0;  // bytes
    bool operator==(const KeyCost&) const = default;

    // The cost every vault list has been made with: three passes over 64 MiB.
    static constexpr KeyCost standard() { return {3, std::uint64_t{64} << 20}; }
};

using Salt = std::array<unsigned char, 16>;

// A key derived from a passcode, kept in guarded memory and wiped on destruction.
class SealKey {
public:
    // Nothing when the derivation fails (out of memory, a cost that is not accepted).
    static std::unique_ptr<SealKey> derive(const SecretText& passcode, const Salt& salt, const KeyCost& cost);
    ~SealKey();
    SealKey(const SealKey&) = delete;
    SealKey& operator=(const SealKey&) = delete;

    const Salt& salt() const { return salt_; }
    const KeyCost& cost() const { return cost_; }
    const unsigned char* bytes() const { return bytes_; }

private:
    SealKey(const Salt& salt, const KeyCost& cost);
    Salt salt_{};
    KeyCost cost_{};
    unsigned char* bytes_ = nullptr;
};

// What a sealed file holds: a list of the vault, or the content of one user's file. A file opens
// only as the kind it was sealed as.
enum class SealKind : std::uint8_t { list = 1, file = 2 };

// A point in time as the file system keeps it.
struct FileTime {
    std::int64_t seconds = 0;
    std::int64_t nanoseconds = 0;
    bool operator==(const FileTime&) const = default;
};

// The owner and group of a file.
struct FileOwner {
    std::uint32_t user = 0;
    std::uint32_t group = 0;
    bool operator==(const FileOwner&) const = default;
};

// What a sealed file carries inside its encryption besides the content.
struct SealMetadata {
    SealKind kind = SealKind::file;
    std::uint32_t mode = 0600;                   // permission bits of the clear file
    std::string originalPath;                    // where the clear file lived
    std::uint64_t generation = 0;                // lists: one more at every save
    std::optional<FileTime> accessed, modified;  // the clear file's times, when they were kept
    std::optional<FileOwner> owner;              // the clear file's owner, when it was kept
};

// The clear header of a sealed file: magic, version, key cost and salt.
struct SealHeader {
    std::uint16_t version = 0;
    KeyCost cost;
    Salt salt{};
};

// Sealed files: passcode-keyed XChaCha20-Poly1305 secretstream in chunks, so a file of any size is
// streamed and never held whole in memory. Layout in docs/ARCHITECTURE.md ("Vault").
class Sealing {
public:
    static constexpr std::size_t chunkSize = 256 * 1024;
    static constexpr std::size_t chunkOverhead = 17;  // the secretstream's tag and MAC
    static constexpr std::size_t headerSize = 64;
    static constexpr std::string_view magic{"SWPVAULT", 8};

    static Salt newSalt();
    // Costs a header may ask for besides KeyCost::standard() (a cheaper one for tests); any other is
    // refused before a derivation starts, so a forged header cannot make one expensive.
    static void acceptCost(const KeyCost& cost);
    static bool costAccepted(const KeyCost& cost);

    // Whether these leading bytes (at least the magic's length) start a file of ours.
    static bool hasMagic(std::string_view leadingBytes);
    // Whether the file at `fd` starts with the magic (reads from offset 0 without moving the offset).
    static bool fdHasMagic(int fd);
    // The header of a file of ours; nothing when the bytes are no header of a known version.
    static std::optional<SealHeader> readHeader(std::string_view leadingBytes);
    static std::optional<SealHeader> readHeader(int fd);
    // The metadata of the sealed file at `fd` (from offset 0, offset not kept), authenticated with
    // `key`; the content is not read. Nothing for a wrong key, damage or another kind.
    static std::optional<SealMetadata> readMetadata(int fd, const SealKey& key, SealKind kind);
    // The clear content's length that a whole sealed file at `fd` holds; nothing when its size cannot be one.
    static std::optional<std::uint64_t> contentSize(int fd);

    // Seals everything read from `in` (until its end) into `out` and checks what was written by
    // reading it back through `readBack` (the same file) and authenticating every chunk. Reading,
    // sealing, writing and the check run on four threads; writes are large and page-aligned, and
    // each write passes FileSteps::reach(). On failure (the caller discards `out`) the error a read or
    // a write met (no_space_on_device for a full disk), else io_error.
    static std::error_code sealFdVerified(int in, int out, int readBack, const SealKey& key, const SealMetadata& metadata);

    // Decides, once the metadata is known and before any content is written, whether to go on.
    using Admit = std::function<bool(const SealMetadata&)>;
    // Decrypts a sealed `in` of kind file into `out`; on failure `out` holds an unusable prefix that
    // the caller must discard, and the answer is the error a read or a write met (io_error for a disk
    // that does not read, no_space_on_device for a full one), else bad_message (a wrong key, damage,
    // truncation or a refusal by `admit`).
    // `in` must be at offset 0. Each chunk write passes FileSteps::reach().
    static std::error_code openFd(int in, int out, const SealKey& key, SealMetadata* metadata = nullptr,
                                  const Admit& admit = {});
    // Reads a sealed `in` of kind file to its end, checking it decrypts, and gives the clear digest.
    static bool verifyFd(int in, const SealKey& key, std::string* clearDigest);

    // The same for small contents held in memory (lists).
    static std::string sealBytes(std::string_view clear, const SealKey& key, const SealMetadata& metadata);
    static std::optional<std::string> openBytes(std::string_view sealed, const SealKey& key, SealKind kind,
                                                SealMetadata* metadata = nullptr);
    // The sealed bytes with `salt` in their header, the rest as it is: a damaged salt put back.
    static std::string withSalt(std::string_view sealed, const Salt& salt);

    // A digest of a clear file's whole content, read from `fd` to its end.
    static std::optional<std::string> digestFd(int fd);
    // Overwrites `bytes` with zeros (clear lists and passcodes leave memory this way).
    static void wipe(std::string& bytes);
    static void wipe(void* bytes, std::size_t length);
};

}  // namespace platform
