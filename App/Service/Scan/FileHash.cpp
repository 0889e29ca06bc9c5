#include "App/Service/Scan/FileHash.h"

#include "Platform/System/Digest.h"

namespace sweepora {

std::optional<std::string> FileHash::md5HashOfFileAtPath(const std::string& path) {
    return platform::Digest::ofFile(platform::DigestAlgorithm::md5, path);
}

std::optional<std::string> FileHash::SHA512HashOfFileAtPath(const std::string& path) {
    return platform::Digest::ofFile(platform::DigestAlgorithm::sha512, path);
}

}  // namespace sweepora
