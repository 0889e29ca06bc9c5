#include "App/Service/Finders/DuplicateMembers.h"

#include <charconv>
#include <filesystem>

#include "Platform/Foundation/DirectoryEnumerator.h"
#include "Platform/Foundation/FileManager.h"

namespace sweepora::DuplicateMembers {

namespace {

constexpr std::string_view fileMark = "file ";
constexpr std::string_view folderMark = "folder ";
// Keys decide what a clean may remove, so they come from a digest no one can make collide on
// purpose; with the processor's SHA instructions it is also the fastest one at hand.
constexpr auto keyDigest = platform::DigestAlgorithm::sha256;

template <typename Number>
bool readNumber(std::string_view& text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc()) return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

}  // namespace

void recordFile(DetailInfo& member, const platform::ResourceValues& values) {
    member.id = std::string(fileMark) + std::to_string(values.device) + ':' + std::to_string(values.inode) + ':' +
                std::to_string(values.fileSize.value_or(0));
}

void recordFolder(DetailInfo& member, const std::string& key) { member.id = std::string(folderMark) + key; }

std::optional<platform::WalkedFile> scannedFile(const DetailInfo& member) {
    if (!member.id || !member.id->starts_with(fileMark)) return std::nullopt;
    std::string_view text(*member.id);
    text.remove_prefix(fileMark.size());
    platform::WalkedFile identity;
    if (!readNumber(text, identity.device) || !text.starts_with(':')) return std::nullopt;
    text.remove_prefix(1);
    if (!readNumber(text, identity.inode) || !text.starts_with(':')) return std::nullopt;
    text.remove_prefix(1);
    if (!readNumber(text, identity.size) || !text.empty()) return std::nullopt;
    return identity;
}

std::optional<std::string> folderKey(const std::string& root) {
    bool unreadable = false;
    platform::DirectoryEnumerator walk(root, {}, [&unreadable](const std::string&, std::error_code) {
        unreadable = true;
        return false;
    });
    std::string key;
    bool holdsFile = false;
    while (auto entry = walk.nextObject()) {
        const std::string relative = entry->path.substr(root.size() + 1);
        const auto& values = entry->values;
        if (values.isSymbolicLink) {
            std::error_code error;
            const auto target = std::filesystem::read_symlink(entry->path, error);
            if (error) return std::nullopt;
            key += "l " + relative + '\0' + target.native();
        } else if (values.isDirectory) {
            key += "d " + relative;
        } else if (values.isRegularFile) {
            const platform::WalkedFile identity{values.device, values.inode, values.fileSize.value_or(0)};
            const auto digest = platform::Digest::ofWalkedFile(keyDigest, entry->path, identity, UINT64_MAX);
            if (!digest) return std::nullopt;
            key += "f " + relative + '\0' + *digest;
            holdsFile = true;
        } else {
            return std::nullopt;  // a FIFO, socket or device: such a folder is nobody's copy to remove
        }
        key += '\n';
    }
    if (unreadable || !holdsFile) return std::nullopt;
    return platform::Digest::ofBytes(keyDigest, key);
}

bool isPresent(const DetailInfo& member) {
    if (member.id && member.id->starts_with(folderMark)) return platform::FileManager::isDirectory(member.url.path());
    return isAsScanned(member);
}

bool isAsScanned(const DetailInfo& member) {
    const std::string path = member.url.path();
    if (member.id && member.id->starts_with(folderMark)) {
        const auto key = folderKey(path);
        return key && *member.id == std::string(folderMark) + *key;
    }
    if (const auto scanned = scannedFile(member)) return platform::Digest::identityOf(path) == scanned;
    const auto values = platform::FileManager::resourceValues(path);
    return values && !values->isSymbolicLink;
}

}  // namespace sweepora::DuplicateMembers
