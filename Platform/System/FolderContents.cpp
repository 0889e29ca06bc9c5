#include "Platform/System/FolderContents.h"

#include "Platform/Foundation/FileDescriptor.h"
#include "Platform/System/HeldWalk.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <memory>

namespace platform::FolderContents {

namespace {

using Status = ScannedRemoval::Status;

// The folder holding an item, relative to the root: its own name is left out.
std::string holderOf(const std::string& relative) {
    const auto slash = relative.rfind('/');
    return slash == std::string::npos ? std::string() : relative.substr(0, slash);
}

// What a key tells of its folder before its digest.
struct Size {
    std::size_t entries = 0;
    std::uint64_t bytes = 0;
};

std::optional<Size> sizeOf(const std::string& key) {
    Size size;
    const char* const end = key.data() + key.size();
    const auto entries = std::from_chars(key.data(), end, size.entries);
    if (entries.ec != std::errc() || entries.ptr == end || *entries.ptr != ' ') return std::nullopt;
    const auto bytes = std::from_chars(entries.ptr + 1, end, size.bytes);
    if (bytes.ec != std::errc() || bytes.ptr == end || *bytes.ptr != ' ') return std::nullopt;
    return size;
}

std::uint64_t lengthOf(const struct stat& item) {
    return S_ISREG(item.st_mode) ? static_cast<std::uint64_t>(item.st_size) : 0;
}

// Whether a walk of the whole folder went through: `beyond` when it met what no copy of `within`
// holds (more entries or bytes, an entry of another kind, anything unreadable).
enum class Walked { whole, beyond, interrupted };

Walked walkedOf(HeldWalk::Status status, bool stoppedByHooks) {
    if (stoppedByHooks || status == HeldWalk::Status::interrupted) return Walked::interrupted;
    return status == HeldWalk::Status::walked ? Walked::whole : Walked::beyond;
}

// Counts what the folder holds from its listings, without reading or looking at a file.
Walked measure(int folder, const TreeRemover::Hooks& hooks, const Size& within, std::size_t& entries) {
    return walkedOf(HeldWalk::count(folder, hooks, within.entries, entries), false);
}

// Reads the key's lines of the folder, recording each entry in `seen` when given.
Walked read(int folder, const TreeRemover::Hooks& hooks, const Size& within, SeenEntries* seen, KeyLines& lines) {
    bool stopped = false;
    bool holdsFile = false;
    const auto goOn = [&] {
        if (hooks.progressed) hooks.progressed();
        stopped = hooks.shouldContinue && !hooks.shouldContinue();
        return !stopped;
    };
    const auto status = HeldWalk::walk(folder, hooks, [&](const HeldWalk::Entry& entry) {
        const struct stat& item = entry.item;
        if (lines.count() >= within.entries || lines.bytes() + lengthOf(item) > within.bytes) return false;
        if (seen) seen->add(entry.holder, item);
        if (S_ISDIR(item.st_mode)) return lines.add(folderLine(entry.relative));
        if (S_ISLNK(item.st_mode)) {
            const auto target = HeldWalk::linkTarget(entry);
            return target && lines.add(linkLine(entry.relative, *target));
        }
        // No further than the length looked at: a file grown while read is another, told after.
        const auto file = HeldWalk::openFile(entry);
        const auto digest = file ? file->digest(keyDigest, lengthOf(item), goOn) : std::nullopt;
        holdsFile = true;
        return digest && lines.add(fileLine(entry.relative, *digest), lengthOf(item));
    });
    const Walked walked = walkedOf(status, stopped);
    return walked == Walked::whole && !holdsFile ? Walked::beyond : walked;
}

Status judged(Walked walked) {
    return walked == Walked::interrupted ? Status::interrupted : Status::changed;
}

}  // namespace

void KeyLines::ContextDeleter::operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }

bool KeyLines::add(std::string_view line, std::uint64_t length) {
    if (digests_.size() >= maxEntries) return false;
    // One context and one fetch for all lines: a fresh pair a line costs more than the digest.
    static const std::unique_ptr<EVP_MD, void (*)(EVP_MD*)> sha256(EVP_MD_fetch(nullptr, "SHA256", nullptr), EVP_MD_free);
    if (!context_) context_.reset(EVP_MD_CTX_new());
    auto& digest = digests_.emplace_back();
    unsigned int size = 0;
    if (!sha256 || !context_ || EVP_DigestInit_ex2(context_.get(), sha256.get(), nullptr) != 1 ||
        EVP_DigestUpdate(context_.get(), line.data(), line.size()) != 1 ||
        EVP_DigestFinal_ex(context_.get(), digest.data(), &size) != 1 || size != digest.size())
        return false;
    bytes_ += length;
    return true;
}

std::optional<std::string> KeyLines::key() {
    // In no order: sorted, the same lines give the same key however they were read.
    std::sort(digests_.begin(), digests_.end());
    const auto all = Digest::ofBytes(keyDigest, std::string_view(reinterpret_cast<const char*>(digests_.data()),
                                                                 digests_.size() * sizeof(digests_.front())));
    if (!all) return std::nullopt;
    return std::to_string(digests_.size()) + ' ' + std::to_string(bytes_) + ' ' + *all;
}

std::string folderLine(const std::string& relative) { return "d " + relative; }

std::string fileLine(const std::string& relative, const std::string& value) {
    return "f " + holderOf(relative) + '\0' + value;
}

std::string linkLine(const std::string& relative, const std::string& value) {
    return "l " + holderOf(relative) + '\0' + value;
}

std::optional<std::string> key(const std::string& root) {
    const FileDescriptor folder(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
    if (!folder.isOpen()) return std::nullopt;
    KeyLines lines;
    if (read(folder.get(), {}, {maxEntries, UINT64_MAX}, nullptr, lines) != Walked::whole) return std::nullopt;
    return lines.key();
}

ScannedRemoval::FolderJudge sameKey(std::string recorded) {
    if (recorded.empty()) return {};
    return [recorded = std::move(recorded)](int folder, const TreeRemover::Hooks& hooks, SeenEntries& seen) {
        const std::optional<Size> told = sizeOf(recorded);
        if (!told) return Status::changed;
        if (told->entries > maxEntries) return Status::tooLarge;
        std::size_t entries = 0;
        if (const Walked counted = measure(folder, hooks, *told, entries); counted != Walked::whole)
            return judged(counted);
        if (entries != told->entries) return Status::changed;
        KeyLines lines;
        lines.reserve(told->entries);
        seen.reserve(told->entries);
        if (const Walked walked = read(folder, hooks, *told, &seen, lines); walked != Walked::whole) return judged(walked);
        if (lines.key() != recorded) return Status::changed;
        seen.seal();
        return Status::asScanned;
    };
}

}  // namespace platform::FolderContents
