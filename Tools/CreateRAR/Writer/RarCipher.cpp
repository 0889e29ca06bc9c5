/*
 * Derives keys from a password and encrypts data, using OpenSSL. One password and salt give a data
 * key for the CBC encryptor, a second key that turns a plain CRC32 into a keyed one, and a value
 * for checking the password. Random bytes for salts and IVs also come from here; their failure is
 * a false result, while a failed derivation or encryption throws.
 */
#include "Tools/CreateRAR/Writer/RarCipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>
#include <cassert>
#include <stdexcept>

namespace sweepora::rar {

// A plain memset just before the memory is released could be optimised away; OPENSSL_cleanse is
// not.
PasswordKeys::~PasswordKeys() { OPENSSL_cleanse(this, sizeof(*this)); }

std::unique_ptr<PasswordKeys> PasswordKeys::derive(std::string_view password, const std::array<std::uint8_t, 16>& salt,
                                                   std::uint8_t kdfCount) {
    auto keys = std::make_unique<PasswordKeys>();
    // The count is an exponent: 15 gives 1 << 15 = 32768 rounds. With the 32 extra rounds the sum
    // must fit an int, so the exponent may be at most 30.
    const int rounds = 1 << kdfCount;
    // PBKDF2 sums its rounds, so running on past the key's rounds continues the same sum.
    auto derive = [&](int count, Key& out) {
        if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                              static_cast<int>(salt.size()), count, EVP_sha256(), static_cast<int>(out.size()),
                              out.data()) != 1)
            throw std::runtime_error("the key derivation failed");
    };
    // Each of the three calls starts again from round one, so the whole costs about three times
    // `rounds`.
    derive(rounds, keys->key);
    derive(rounds + 16, keys->hashKey);
    Key checkSource{};
    derive(rounds + 32, checkSource);
    std::array<std::uint8_t, 8> check{};
    // Folds 32 bytes into 8: check[0] is bytes 0, 8, 16 and 24 combined by XOR.
    for (std::size_t i = 0; i < checkSource.size(); ++i) check[i % check.size()] ^= checkSource[i];
    std::array<std::uint8_t, SHA256_DIGEST_LENGTH> digest{};
    SHA256(check.data(), check.size(), digest.data());
    std::copy(check.begin(), check.end(), keys->checkValue.begin());
    // Bytes 8 to 11 are the start of the check's own SHA-256, by which a reader can tell a damaged
    // check value from a wrong password.
    std::copy_n(digest.begin(), 4, keys->checkValue.begin() + check.size());
    OPENSSL_cleanse(checkSource.data(), checkSource.size());
    return keys;
}

std::uint32_t keyedCrc(std::uint32_t crc, const Key& hashKey) {
    // Laid out by shifts, lowest byte first, so the HMAC's input does not depend on the machine's
    // byte order.
    const std::uint8_t raw[4] = {static_cast<std::uint8_t>(crc), static_cast<std::uint8_t>(crc >> 8),
                                 static_cast<std::uint8_t>(crc >> 16), static_cast<std::uint8_t>(crc >> 24)};
    std::array<std::uint8_t, EVP_MAX_MD_SIZE> digest{};
    unsigned length = 0;
    HMAC(EVP_sha256(), hashKey.data(), static_cast<int>(hashKey.size()), raw, sizeof raw, digest.data(), &length);
    std::uint32_t folded = 0;
    // Digest bytes 0, 4, 8 up to 28 meet in the lowest eight bits, bytes 3, 7 up to 31 in the
    // highest.
    for (unsigned i = 0; i < length; ++i) folded ^= static_cast<std::uint32_t>(digest[i]) << ((i & 3) * 8);
    return folded;
}

bool randomBytes(std::uint8_t* bytes, std::size_t count) { return RAND_bytes(bytes, static_cast<int>(count)) == 1; }

struct CbcEncryptor::Context {
    EVP_CIPHER_CTX* cipher = EVP_CIPHER_CTX_new();
    ~Context() { EVP_CIPHER_CTX_free(cipher); }
};

CbcEncryptor::CbcEncryptor(const Key& key, const std::array<std::uint8_t, 16>& iv)
    : context_(std::make_unique<Context>()) {
    // If this throws, the class's destructor does not run, but context_ is already built and frees
    // the cipher; EVP_CIPHER_CTX_free accepts null.
    if (!context_->cipher || EVP_EncryptInit_ex(context_->cipher, EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) != 1)
        throw std::runtime_error("the cipher could not be set up");
    EVP_CIPHER_CTX_set_padding(context_->cipher, 0);
}

// Defaulted here because unique_ptr needs the complete Context to delete it, and the header only
// declares that type.
CbcEncryptor::~CbcEncryptor() = default;

// The chaining state stays in the context between calls, so the pieces of one file form a single
// CBC stream and must come in file order.
void CbcEncryptor::encrypt(char* data, std::size_t length) {
    assert(length % 16 == 0);
    auto* bytes = reinterpret_cast<unsigned char*>(data);
    int written = 0;
    // A partial block would be held back and make `written` smaller than `length`, so this test
    // catches it even where assert is compiled out.
    if (EVP_EncryptUpdate(context_->cipher, bytes, &written, bytes, static_cast<int>(length)) != 1 ||
        static_cast<std::size_t>(written) != length)
        throw std::runtime_error("the encryption failed");
}

}  // namespace sweepora::rar
