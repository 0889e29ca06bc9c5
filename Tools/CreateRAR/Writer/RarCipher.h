#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Tools/CreateRAR/Writer/RarBlocks.h"

namespace sweepora::rar {

using Key = std::array<std::uint8_t, 32>;

// What one password and salt give (PBKDF2-HMAC-SHA256): the AES-256 key after 2^kdfCount rounds, the
// checksum key 16 rounds on and the password check value 16 rounds further. Wiped on destruction.
struct PasswordKeys {
    Key key{};
    Key hashKey{};
    std::array<std::uint8_t, 12> checkValue{};

    PasswordKeys() = default;
    PasswordKeys(const PasswordKeys&) = delete;
    PasswordKeys& operator=(const PasswordKeys&) = delete;
    ~PasswordKeys();

    static std::unique_ptr<PasswordKeys> derive(std::string_view password, const std::array<std::uint8_t, 16>& salt,
                                                std::uint8_t kdfCount);
};

// The data checksum of an encrypted entry, made to depend on the key so that it tells nothing about
// the content: HMAC-SHA256 of the CRC32 under the checksum key, folded to 32 bits.
std::uint32_t keyedCrc(std::uint32_t crc, const Key& hashKey);

// Cryptographically random bytes; false when the system has none to give.
bool randomBytes(std::uint8_t* bytes, std::size_t count);

// AES-256 in CBC mode without padding: every piece handed over is a whole number of 16-byte blocks.
class CbcEncryptor {
public:
    CbcEncryptor(const Key& key, const std::array<std::uint8_t, 16>& iv);
    ~CbcEncryptor();
    CbcEncryptor(const CbcEncryptor&) = delete;
    CbcEncryptor& operator=(const CbcEncryptor&) = delete;

    // Encrypts `data` in place; its length is a multiple of 16.
    void encrypt(char* data, std::size_t length);

private:
    struct Context;
    std::unique_ptr<Context> context_;
};

}  // namespace sweepora::rar
