/*
 * Opens a RAR or 7-Zip archive with libarchive, lists it and extracts it. open() holds on to the
 * parent folder and the file as descriptors, compares them with the identities recorded by
 * ShownArchive::at, and has list() fill entries_ and passwordProtected_. Extraction then rereads
 * that same descriptor from the start, so the two passes share one file offset and must not
 * overlap. writeEntries hands password-protected archives to EncryptedExtraction and otherwise
 * takes entries one by one through the rules, the allowance and the writer. A refused entry is
 * recorded and the run goes on; a stopped one ends it.
 */
#include "Platform/Archive/ArchiveReader.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "Platform/Archive/EncryptedExtraction.h"
#include "Platform/Archive/EntryRules.h"
#include "Platform/Archive/EntryWriter.h"
#include "Platform/Archive/ExtractionBounds.h"
#include "Platform/Archive/ExtractionFolder.h"
#include "Platform/Archive/Rar5Encryption.h"
#include "Platform/System/PathParts.h"
#include "Platform/System/SafePath.h"

namespace platform {

namespace {

// Frees the libarchive handle on each return path. The descriptor given to archive_read_open_fd is
// not closed with it, so file_ stays usable for the next pass.
struct ReadHandle {
    archive* handle = archive_read_new();
    ~ReadHandle() { archive_read_free(handle); }
};

// Returns a copy, because libarchive's text belongs to the handle and goes away with it.
std::string errorOf(archive* handle, const std::string& fallback) {
    const char* text = archive_error_string(handle);
    return text && *text ? text : fallback;
}

// Reads the archive held by `file` from its start (the listing and the extraction read the same file).
bool openArchive(ReadHandle& reader, int file) {
    archive_read_support_format_rar(reader.handle);
    archive_read_support_format_rar5(reader.handle);
    archive_read_support_format_7zip(reader.handle);
    // An earlier pass leaves the shared offset wherever it stopped; without the rewind the next
    // one would start in the middle or at the end.
    return ::lseek(file, 0, SEEK_SET) == 0 && archive_read_open_fd(reader.handle, file, 64 * 1024) == ARCHIVE_OK;
}

// Symbolic links are not resolved here. When the current folder cannot be determined the path
// comes back as it was given.
std::string absolute(const std::string& path) {
    std::error_code ignored;
    const auto whole = std::filesystem::absolute(path, ignored);
    return whole.empty() ? path : whole.string();
}

// An inode number is unique only within one file system, hence the device beside it.
FileIdentity identityOf(const struct stat& status) { return {status.st_dev, status.st_ino}; }

std::string cannotOpen(int error) { return std::string("The file cannot be opened: ") + std::strerror(error) + "."; }

ArchiveEntryInfo infoOf(archive_entry* entry) {
    ArchiveEntryInfo info;
    const char* name = archive_entry_pathname(entry);
    info.pathname = name ? name : "";
    // Folder entries often carry a trailing "/": the path is the same without it.
    while (info.pathname.size() > 1 && info.pathname.back() == '/') info.pathname.pop_back();
    // An entry with no declared size counts as 0, and copyData then rejects the first byte of data
    // it brings.
    info.size = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : 0;
    info.encrypted = archive_entry_is_encrypted(entry);
    // Tested before the file type, since a hard link can also carry a regular file's type and
    // would then be written as a file of its own.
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

// A warning still comes with a usable entry. Any other status ends the loops below, which then
// tell a proper end (ARCHIVE_EOF) from damage.
bool isHeader(int status) { return status == ARCHIVE_OK || status == ARCHIVE_WARN; }

std::optional<timespec> modifiedOf(archive_entry* entry) {
    if (!archive_entry_mtime_is_set(entry)) return std::nullopt;
    return timespec{archive_entry_mtime(entry), archive_entry_mtime_nsec(entry)};
}

// Copies the current entry's data into `file`; false, with the reason, on a read or write failure
// or when the data runs past the size the entry declared.
bool copyData(archive* reader, int file, const ArchiveEntryInfo& info, std::string& error) {
    const void* block = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    for (;;) {
        const int read = archive_read_data_block(reader, &block, &size, &offset);
        // ARCHIVE_EOF is positive, so the "below ARCHIVE_WARN" test would let it through; it has
        // to be caught first.
        if (read == ARCHIVE_EOF) return true;
        if (read < ARCHIVE_WARN) {
            error = errorOf(reader, "The archive is damaged.");
            return false;
        }
        // Checked before anything of the block is written: with 100 bytes declared, a block of 20
        // at offset 90 would end at 110 and is rejected. A negative offset is caught first because
        // the cast would turn it into a huge number.
        if (offset < 0 || static_cast<std::uint64_t>(offset) + size > static_cast<std::uint64_t>(info.size)) {
            error = ExtractionBounds::overrunReason(info.pathname, info.size);
            return false;
        }
        // pwrite may take only part of a block, so the rest is retried from where it stopped.
        // Blocks go to their own offsets, and gaps in a sparse entry are skipped.
        for (std::size_t written = 0; written < size;) {
            const ssize_t n = ::pwrite(file, static_cast<const char*>(block) + written, size - written,
                                       offset + static_cast<la_int64_t>(written));
            if (n < 0 && errno == EINTR) continue;
            // A write of 0 bytes sets no errno and would loop forever if retried; it is reported
            // as a full disk.
            if (n <= 0) {
                error = info.pathname + " could not be written: " + std::strerror(n < 0 ? errno : ENOSPC) + ".";
                return false;
            }
            written += static_cast<std::size_t>(n);
        }
    }
}

// Writes the current entry, already judged by the rules, with a file's data; a failure to read or
// write the data stops the run, its reason also in `error`.
EntryWriter::Outcome write(archive* reader, archive_entry* entry, const ArchiveEntryInfo& info, EntryWriter& writer,
                           std::string& error) {
    const auto mode = static_cast<mode_t>(archive_entry_perm(entry));
    switch (info.type) {
        case ArchiveEntryInfo::Type::directory:
            return writer.makeFolder(info.pathname, mode, modifiedOf(entry));
        case ArchiveEntryInfo::Type::symlink:
            // addLink gives no result here; refusals that come later reach the caller through
            // writer.finish().
            writer.addLink(info.pathname, info.linkTarget, modifiedOf(entry));
            return {};
        case ArchiveEntryInfo::Type::hardlink:
            return writer.makeHardLink(info.pathname, info.linkTarget);
        case ArchiveEntryInfo::Type::other:
            return EntryWriter::Outcome::refused("it is neither a file, a folder nor a link");
        case ArchiveEntryInfo::Type::file:
            break;
    }
    FileDescriptor file;
    auto outcome = writer.makeFile(info.pathname, mode, file);
    // Leaving without reading the data is fine: libarchive skips what is unread when the next
    // header is asked for.
    if (outcome.kind != EntryWriter::Outcome::Kind::done) return outcome;
    if (!copyData(reader, file.get(), info, error)) return EntryWriter::Outcome::stopped(error);
    EntryWriter::finishFile(file, info.size, modifiedOf(entry));
    return outcome;
}

// Whether the archive's headers call its entries encrypted where this reader does not see it:
// the encrypted file data of RAR 5.0 archives. The lister decides only when the headers cannot be
// walked here; nothing when neither can tell (the lister could not open the file).
std::optional<bool> rar5Encrypted(int file) {
    if (const auto finding = Rar5Encryption::scan(file)) return *finding != Rar5Encryption::Finding::none;
    return EncryptedExtraction::listerSaysEncrypted(file);
}

// Narrower than rar5Encrypted: a finding that is neither none nor headers is true there and false
// here. list() asks this when not one entry could be read.
std::optional<bool> headersEncrypted(int file) {
    if (const auto finding = Rar5Encryption::scan(file)) return *finding == Rar5Encryption::Finding::headers;
    return EncryptedExtraction::listerSaysEncrypted(file);
}

}  // namespace

ShownArchive ShownArchive::at(const std::string& path) {
    ShownArchive shown{path, std::nullopt, std::nullopt};
    const auto parts = PathParts::split(absolute(path));
    struct stat status {};
    // stat follows a link to the folder, while lstat below identifies the archive's own name, even
    // if that is a link. A failed call leaves its identity empty, and open() then skips that
    // comparison.
    if (parts && ::stat(parts->folder.c_str(), &status) == 0) shown.folder = identityOf(status);
    if (::lstat(path.c_str(), &status) == 0) shown.archive = identityOf(status);
    return shown;
}

std::unique_ptr<ArchiveReader> ArchiveReader::open(const std::string& path, std::string& error) {
    return open(ShownArchive{path, std::nullopt, std::nullopt}, error);
}

std::unique_ptr<ArchiveReader> ArchiveReader::open(const ShownArchive& shown, std::string& error) {
    const auto path = absolute(shown.path);
    auto parent = SafePath::openParent(path);
    if (!parent) {
        error = errno == ELOOP ? untrustedLink : cannotOpen(errno);
        return nullptr;
    }
    struct stat status {};
    // Compares the folder already held, not its path: the archive is opened relative to this same
    // descriptor, so renaming the folder afterwards changes nothing.
    if (shown.folder && (::fstat(parent->folder.get(), &status) != 0 || identityOf(status) != *shown.folder)) {
        error = replacedFolder;
        return nullptr;
    }
    // Not blocking on a FIFO put in its place: only a regular file is read.
    FileDescriptor file(::openat(parent->folder.get(), parent->name.c_str(),
                                 O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    // Saved at once, before another call can overwrite errno.
    const int opened = errno;
    // ELOOP means the name is a symbolic link, which O_NOFOLLOW does not open. It goes on to the
    // identity check first: a link that took the shown file's place is reported as
    // replacedArchive, one that was there all along as linkedArchive.
    if (!file.isOpen() && opened != ELOOP) {
        error = cannotOpen(opened);
        return nullptr;
    }
    const bool same = file.isOpen()
                          ? ::fstat(file.get(), &status) == 0
                          : ::fstatat(parent->folder.get(), parent->name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
    if (shown.archive && (!same || identityOf(status) != *shown.archive)) {
        error = replacedArchive;
        return nullptr;
    }
    if (!file.isOpen()) {
        error = linkedArchive;
        return nullptr;
    }
    // O_NONBLOCK lets a FIFO or a device open without waiting, so the type is checked on the open
    // descriptor.
    if (!S_ISREG(status.st_mode)) {
        error = cannotOpen(EINVAL);
        return nullptr;
    }
    // The reader owns both descriptors from here on, so a later change of what lies at the path
    // does not change which file is read.
    std::unique_ptr<ArchiveReader> archive(new ArchiveReader(path, std::move(parent->folder), std::move(file)));
    return archive->list(error) ? std::move(archive) : nullptr;
}

bool ArchiveReader::list(std::string& error) {
    ReadHandle reader;
    if (!openArchive(reader, file_.get())) {
        error = errorOf(reader.handle, "The file cannot be opened.");
        return false;
    }
    std::vector<ArchiveEntryInfo> entries;
    bool encrypted = false;
    archive_entry* entry = nullptr;
    int status = ARCHIVE_OK;
    std::size_t listed = 0;
    while (isHeader(status = archive_read_next_header(reader.handle, &entry))) {
        entries.push_back(infoOf(entry));
        // Added up as entries arrive, so an oversized listing is cut off before the whole of it is
        // held in memory.
        listed += ExtractionBounds::listingCost(entries.back());
        if (listed > ExtractionBounds::listingLimit) {
            error = ExtractionBounds::listingRefusal();
            return false;
        }
        encrypted = encrypted || entries.back().encrypted;
        if (archive_read_data_skip(reader.handle) < ARCHIVE_WARN) {
            // Makes the check after the loop see a failure; the status of the last header was
            // still good.
            status = ARCHIVE_FATAL;
            break;
        }
    }
    // libarchive answers with negative values when it cannot tell, so only an exact 1 counts as
    // yes.
    encrypted = encrypted || archive_read_has_encrypted_entries(reader.handle) == 1;
    // Needs at least one entry; an archive that yielded none is judged by its headers below.
    if (!encrypted && !entries.empty() && archive_format(reader.handle) == ARCHIVE_FORMAT_RAR_V5) {
        const auto told = rar5Encrypted(file_.get());
        if (!told) {
            error = encryptionUnknown;
            return false;
        }
        encrypted = *told;
    }
    // A listing that broke off is still accepted when encryption was found, with the entries read
    // so far. Otherwise a break after the first entry is damage, and only an empty listing can
    // mean encrypted headers.
    if (status != ARCHIVE_EOF && !encrypted) {
        // Encrypted headers read as damage here.
        const auto told = entries.empty() ? headersEncrypted(file_.get()) : std::optional(false);
        if (!told) {
            error = encryptionUnknown;
            return false;
        }
        if (*told) {
            // entries_ stays empty here: the names themselves are encrypted, so callers learn only
            // that a password is needed.
            passwordProtected_ = true;
            return true;
        }
        error = errorOf(reader.handle, "The archive is damaged.");
        return false;
    }
    entries_ = std::move(entries);
    passwordProtected_ = encrypted;
    return true;
}

ArchiveExtraction ArchiveReader::extract(const std::string& folder, const std::string& password,
                                         const ArchiveProgress& progress) const {
    ArchiveExtraction result;
    const auto prepared = ExtractionFolder::prepare(folder, result.error);
    return prepared ? extract(*prepared, password, progress) : result;
}

ArchiveExtraction ArchiveReader::extract(const ExtractionFolder& folder, const std::string& password,
                                         const ArchiveProgress& progress) const {
    // The end is told only once the folder is known to be where the person will look.
    ArchiveProgress partial;
    // An empty callback stays empty, so the "if (progress)" tests further down still hold;
    // wrapping it would end in a call on an empty function.
    if (progress)
        partial = [&progress](const ArchiveEntryInfo& entry, double fraction) {
            if (fraction < 1.0) progress(entry, fraction);
        };
    auto result = writeEntries(folder, password, partial);
    // Comes after the last write, so a move during the run is noticed. An empty path means the new
    // place is unknown.
    if (const auto moved = folder.settle()) {
        // A reason the run failed for stays the one said; where the entries are is said as well.
        if (result.error.empty()) result.error = moved->empty() ? ExtractionFolder::movedUnknown : ExtractionFolder::movedAway;
        result.elsewhere = *moved;
    }
    if (result.succeeded() && progress) progress(ArchiveEntryInfo{}, 1.0);
    return result;
}

ArchiveExtraction ArchiveReader::writeEntries(const ExtractionFolder& folder, const std::string& password,
                                              const ArchiveProgress& progress) const {
    ArchiveExtraction result;
    // Judged on the listed sizes before anything is written, for password-protected archives too.
    if (const auto refusal = ExtractionBounds::spaceRefusal(folder.descriptor(), entries_)) {
        result.error = *refusal;
        return result;
    }
    if (passwordProtected_) return EncryptedExtraction::extract(file_.get(), entries_, folder, password, progress);

    // What the extraction reads is charged as it comes: the archive may hold other bytes than it
    // did when it was listed (its owner may rewrite it), and the bounds hold for what is written.
    auto allowance = ExtractionBounds::Allowance::of(folder.descriptor());
    if (!allowance) {
        result.error = ExtractionBounds::unreadableRoom();
        return result;
    }
    ReadHandle reader;
    if (!openArchive(reader, file_.get())) {
        result.error = errorOf(reader.handle, "The file cannot be opened.");
        return result;
    }
    int64_t total = 0;
    for (const auto& entry : entries_) total += entry.size;
    int64_t done = 0;
    EntryRules rules;
    EntryWriter writer(folder);
    archive_entry* entry = nullptr;
    int status = ARCHIVE_OK;
    while (isHeader(status = archive_read_next_header(reader.handle, &entry))) {
        const auto info = infoOf(entry);
        auto outcome = EntryWriter::Outcome::refused({});
        // The rules come first, so a refused entry uses up none of the allowance; the charge comes
        // before the write, so an entry over the limit is never begun.
        if (const auto reason = rules.refusal(info)) {
            outcome.reason = *reason;
        } else if (const auto over = allowance->charge(info)) {
            outcome = EntryWriter::Outcome::stopped(*over);
        } else {
            outcome = write(reader.handle, entry, info, writer, result.error);
        }
        if (outcome.kind == EntryWriter::Outcome::Kind::stopped) {
            result.error = outcome.reason;
            break;
        }
        if (outcome.kind == EntryWriter::Outcome::Kind::refused) {
            result.refused.push_back({info.pathname, outcome.reason});
            // Ends the run once the list is full; entries already written stay, and the refusals
            // so far are still returned.
            if (result.refused.size() >= ExtractionBounds::refusalLimit) {
                result.error = ExtractionBounds::tooManyRefusals();
                break;
            }
            continue;
        }
        // With files of 300 and 100 bytes the first reports 0.75 and the second is capped at
        // 0.999. Refused entries add nothing, and an archive whose sizes total 0 reports nothing
        // until the end.
        done += info.size;
        if (progress && total > 0) progress(info, std::min(0.999, static_cast<double>(done) / total));
    }
    // After a break the status is still that of a good header; the error already set keeps it from
    // being told as damage.
    if (result.error.empty() && status != ARCHIVE_EOF) result.error = errorOf(reader.handle, "The archive is damaged.");
    if (result.error.empty()) {
        // Runs only when the archive was read to its end. It may add refusals, so it has to come
        // before succeeded() is asked.
        const auto finished = writer.finish(result.refused);
        if (finished.kind == EntryWriter::Outcome::Kind::stopped) result.error = finished.reason;
    }
    // When called from extract(), this 1.0 is dropped by its filter and told again after settle().
    if (result.succeeded() && progress) progress(ArchiveEntryInfo{}, 1.0);
    return result;
}

}  // namespace platform
