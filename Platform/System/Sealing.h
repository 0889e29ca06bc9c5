#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
};

using Salt = std::array<unsigned char, 16>;

// A key derived from a passcode, kept in guarded memory and wiped on destruction.
class SealKey {
public:
    // Nothing when the derivation fails (out of memory, a cost outside the accepted range).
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

// What a sealed file carries inside its encryption besides the content.
struct SealMetadata {
    std::uint32_t mode = 0600;  // permission bits of the clear file
    std::string originalPath;
};

// The clear header of a sealed file: magic, version, key cost and salt.
struct SealHeader {
    KeyCost cost;
    Salt salt{};
};

// Sealed files: passcode-keyed XChaCha20-Poly1305 secretstream in chunks, so a file of any size is
// streamed and never held whole in memory. Layout in docs/ARCHITECTURE.md ("Vault").
class Sealing {
public:
    static constexpr std::size_t chunkSize = 256 * 1024;
    static constexpr std::size_t headerSize = 64;
    static constexpr std::string_view magic{"SWPVAULT", 8};

    static Salt newSalt();
    // Whether these leading bytes (at least the magic's length) start a file of ours.
    static bool hasMagic(std::string_view leadingBytes);
    // Whether the file at `fd` starts with the magic (reads from offset 0 without moving the offset).
    static bool fdHasMagic(int fd);
    // The header of a file of ours; nothing when the bytes are no header of a known version.
    static std::optional<SealHeader> readHeader(std::string_view leadingBytes);
    static std::optional<SealHeader> readHeader(int fd);

    // Encrypts everything read from `in` (until its end) into `out`. Each chunk write goes through
    // FileSteps::reach(). `clearDigest`, when given, receives a digest of the clear content.
    static bool sealFd(int in, int out, const SealKey& key, const SealMetadata& metadata,
                       std::string* clearDigest = nullptr);
    // Decrypts a sealed `in` into `out`; false on a wrong key, damage or truncation, in which case
    // `out` holds an unusable prefix that the caller must discard. `in` must be at offset 0.
    static bool openFd(int in, int out, const SealKey& key, SealMetadata* metadata = nullptr,
                       std::string* clearDigest = nullptr);
    // Reads a sealed `in` to its end, checking it decrypts, and gives the clear digest; writes nothing.
    static bool verifyFd(int in, const SealKey& key, std::string* clearDigest);

    // The same for small contents held in memory (the list).
    static std::string sealBytes(std::string_view clear, const SealKey& key);
    static std::optional<std::string> openBytes(std::string_view sealed, const SealKey& key);

    // A digest of a clear file's whole content, read from `fd` to its end.
    static std::optional<std::string> digestFd(int fd);
    // Overwrites `bytes` with zeros (clear lists and passcodes leave memory this way).
    static void wipe(std::string& bytes);
};

}  // namespace platform
