#include "Platform/Archive/ArchiveReader.h"

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>

#include <algorithm>

#include "Platform/Archive/EncryptedExtraction.h"
#include "Platform/Archive/EntryRules.h"
#include "Platform/Archive/ExtractionBounds.h"
#include "Platform/Archive/ExtractionFolder.h"
#include "Platform/Archive/Rar5Encryption.h"

namespace platform {

namespace {

struct ReadHandle {
    archive* handle = archive_read_new();
    ~ReadHandle() { archive_read_free(handle); }
};

struct DiskHandle {
    archive* handle = archive_write_disk_new();
    ~DiskHandle() { archive_write_free(handle); }
};

std::string errorOf(archive* handle, const std::string& fallback) {
    const char* text = archive_error_string(handle);
    return text && *text ? text : fallback;
}

bool openArchive(ReadHandle& reader, const std::string& path) {
    archive_read_support_format_rar(reader.handle);
    archive_read_support_format_rar5(reader.handle);
    archive_read_support_format_7zip(reader.handle);
    return archive_read_open_filename(reader.handle, path.c_str(), 64 * 1024) == ARCHIVE_OK;
}

ArchiveEntryInfo infoOf(archive_entry* entry) {
    ArchiveEntryInfo info;
    const char* name = archive_entry_pathname(entry);
    info.pathname = name ? name : "";
    // Folder entries often carry a trailing "/": the path is the same without it.
    while (info.pathname.size() > 1 && info.pathname.back() == '/') info.pathname.pop_back();
    info.size = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : 0;
    info.encrypted = archive_entry_is_encrypted(entry);
    if (const char* original = archive_entry_hardlink(entry)) {
        info.type = ArchiveEntryInfo::Type::hardlink;
        info.linkTarget = original;
        return info;
    }
    switch (archive_entry_filetype(entry)) {
        case AE_IFREG:
            info.type = ArchiveEntryInfo::Type::file;
            break;
        case AE_IFDIR:
            info.type = ArchiveEntryInfo::Type::directory;
            break;
        case AE_IFLNK:
            info.type = ArchiveEntryInfo::Type::symlink;
            if (const char* target = archive_entry_symlink(entry)) info.linkTarget = target;
            break;
        default:
            info.type = ArchiveEntryInfo::Type::other;
    }
    return info;
}

bool isHeader(int status) { return status == ARCHIVE_OK || status == ARCHIVE_WARN; }

// Something is at `target` that writing `entry` would replace (an existing folder may take a
// folder entry's contents).
bool wouldReplace(const std::string& target, const ArchiveEntryInfo& entry) {
    struct stat existing {};
    if (::lstat(target.c_str(), &existing) != 0) return false;
    return !(entry.type == ArchiveEntryInfo::Type::directory && S_ISDIR(existing.st_mode));
}

// Copies the current entry's data to disk; false, with the reason, on a read or write failure or
// when the data runs past the size the entry declared.
bool copyData(archive* reader, archive* disk, const ArchiveEntryInfo& info, std::string& error) {
    const void* block = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    for (;;) {
        const int read = archive_read_data_block(reader, &block, &size, &offset);
        if (read == ARCHIVE_EOF) return true;
        if (read < ARCHIVE_WARN) {
            error = errorOf(reader, "The archive is damaged.");
            return false;
        }
        if (offset < 0 || static_cast<std::uint64_t>(offset) + size > static_cast<std::uint64_t>(info.size)) {
            error = ExtractionBounds::overrunReason(info.pathname, info.size);
            return false;
        }
        if (archive_write_data_block(disk, block, size, offset) < ARCHIVE_WARN) {
            error = errorOf(disk, "A file could not be written.");
            return false;
        }
    }
}

// Whether the archive's headers call its entries encrypted where this reader does not see it:
// the encrypted file data of RAR 5.0 archives. The lister decides only when the headers cannot be
// walked here.
bool rar5Encrypted(const std::string& path) {
    if (const auto finding = Rar5Encryption::scan(path)) return *finding != Rar5Encryption::Finding::none;
    return EncryptedExtraction::listerSaysEncrypted(path);
}

bool headersEncrypted(const std::string& path) {
    if (const auto finding = Rar5Encryption::scan(path)) return *finding == Rar5Encryption::Finding::headers;
    return EncryptedExtraction::listerSaysEncrypted(path);
}

}  // namespace

std::unique_ptr<ArchiveReader> ArchiveReader::open(const std::string& path, std::string& error) {
    ReadHandle reader;
    if (!openArchive(reader, path)) {
        error = errorOf(reader.handle, "The file cannot be opened.");
        return nullptr;
    }
    std::vector<ArchiveEntryInfo> entries;
    bool encrypted = false;
    archive_entry* entry = nullptr;
    int status = ARCHIVE_OK;
    while (isHeader(status = archive_read_next_header(reader.handle, &entry))) {
        entries.push_back(infoOf(entry));
        encrypted = encrypted || entries.back().encrypted;
        if (archive_read_data_skip(reader.handle) < ARCHIVE_WARN) {
            status = ARCHIVE_FATAL;
            break;
        }
    }
    encrypted = encrypted || archive_read_has_encrypted_entries(reader.handle) == 1;
    if (!encrypted && !entries.empty() && archive_format(reader.handle) == ARCHIVE_FORMAT_RAR_V5)
        encrypted = rar5Encrypted(path);
    if (status != ARCHIVE_EOF && !encrypted) {
        // Encrypted headers read as damage here.
        if (entries.empty() && headersEncrypted(path))
            return std::unique_ptr<ArchiveReader>(new ArchiveReader(path, {}, true));
        error = errorOf(reader.handle, "The archive is damaged.");
        return nullptr;
    }
    return std::unique_ptr<ArchiveReader>(new ArchiveReader(path, std::move(entries), encrypted));
}

ArchiveExtraction ArchiveReader::extract(const std::string& folder, const std::string& password,
                                         const ArchiveProgress& progress) const {
    ArchiveExtraction result;
    const auto prepared = ExtractionFolder::prepare(folder, result.error);
    if (!prepared) return result;
    const auto& root = prepared->path();
    if (const auto refusal = ExtractionBounds::spaceRefusal(root, entries_)) {
        result.error = *refusal;
        return result;
    }
    if (passwordProtected_) return EncryptedExtraction::extract(path_, root, password, progress);

    ReadHandle reader;
    DiskHandle disk;
    if (!openArchive(reader, path_)) {
        result.error = errorOf(reader.handle, "The file cannot be opened.");
        return result;
    }
    // The folder starts empty and the rules admit no entry below a link of the archive, so no link
    // lies on an entry's way but one that moving the folder itself puts there, which is checked at
    // every entry: that is what libarchive's own link check would find, at a walk of every folder
    // of the path for each entry.
    archive_write_disk_set_options(disk.handle, ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_NO_OVERWRITE |
                                                    ARCHIVE_EXTRACT_SECURE_NODOTDOT);
    int64_t total = 0;
    for (const auto& entry : entries_) total += entry.size;
    int64_t done = 0;
    EntryRules rules;
    archive_entry* entry = nullptr;
    int status = ARCHIVE_OK;
    while (isHeader(status = archive_read_next_header(reader.handle, &entry))) {
        const auto info = infoOf(entry);
        const std::string target = root + "/" + info.pathname;
        if (const auto reason = rules.refusal(info)) {
            result.refused.push_back({info.pathname, *reason});
            continue;
        }
        if (!prepared->stillThere()) {
            result.error = "The folder being extracted into was moved or replaced: extraction stopped.";
            break;
        }
        if (wouldReplace(target, info)) {
            result.refused.push_back({info.pathname, "something of that name exists already"});
            continue;
        }
        archive_entry_set_pathname(entry, target.c_str());
        if (info.type == ArchiveEntryInfo::Type::hardlink)
            archive_entry_set_hardlink(entry, (root + "/" + info.linkTarget).c_str());
        if (archive_write_header(disk.handle, entry) < ARCHIVE_WARN) {
            result.refused.push_back({info.pathname, errorOf(disk.handle, "it could not be written")});
            continue;
        }
        // Only files carry data; asking a folder's entry for it is an error to some readers.
        if (info.type == ArchiveEntryInfo::Type::file && !copyData(reader.handle, disk.handle, info, result.error)) break;
        archive_write_finish_entry(disk.handle);
        done += info.size;
        if (progress && total > 0) progress(info, std::min(0.999, static_cast<double>(done) / total));
    }
    if (result.error.empty() && status != ARCHIVE_EOF) result.error = errorOf(reader.handle, "The archive is damaged.");
    archive_write_close(disk.handle);
    if (result.succeeded() && progress) progress(ArchiveEntryInfo{}, 1.0);
    return result;
}

}  // namespace platform
