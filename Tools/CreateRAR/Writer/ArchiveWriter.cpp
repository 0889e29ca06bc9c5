/*
 * Writes an archive from front to back: signature, main header, one header per listed item with a
 * file's data behind it, end header, then the commit. File contents pass through one buffer in
 * chunks, are summed with CRC32, encrypted in place when there is a password, and appended. The
 * checksum is known only once the data is out, so a file's header is written twice, the second
 * time over the first. A file whose length differs from the listed one throws, so the commit is
 * not reached.
 */
#include "Tools/CreateRAR/Writer/ArchiveWriter.h"

#include <zlib.h>

#include <algorithm>
#include <vector>

#include "Tools/CreateRAR/Writer/ArchiveFile.h"
#include "Tools/CreateRAR/Writer/EntryNames.h"
#include "Tools/CreateRAR/Writer/RarBlocks.h"
#include "Tools/CreateRAR/Writer/RarCipher.h"

namespace sweepora::rar {
namespace {

constexpr std::size_t chunkSize = 1 << 20;  // a multiple of the cipher's block

// The keys of one archive: one salt for all its entries, so the costly derivation runs once, and a
// fresh IV for each entry.
struct Encryption {
    EncryptionRecord record;
    std::unique_ptr<PasswordKeys> keys;

    Encryption(const std::string& password, std::uint8_t kdfCount) {
        record.kdfCount = kdfCount;
        if (!randomBytes(record.salt.data(), record.salt.size())) throw ArchiveError("no random numbers to be had");
        // The salt goes into the derivation, so it has to be filled before this call. The record's
        // IV stays zero here; forEntry sets it in the copy it returns.
        keys = PasswordKeys::derive(password, record.salt, kdfCount);
        record.checkValue = keys->checkValue;
    }

    EncryptionRecord forEntry() const {
        EncryptionRecord entry = record;
        if (!randomBytes(entry.iv.data(), entry.iv.size())) throw ArchiveError("no random numbers to be had");
        return entry;
    }
};

FileHeader headerFor(const SourceItem& item) {
    FileHeader header;
    header.name = item.unixName;  // UTF-8, checked when it was listed
    header.kind = item.kind;
    header.mode = item.mode;
    header.modified = fileTime(item.modifiedSeconds, item.modifiedNanoseconds);
    header.linkTarget = item.linkTarget;
    return header;
}

// Writes the header with the sizes it will have, then the data (encrypted when `encryption`), then
// the header again with the data's checksum.
void writeFile(ArchiveFile& archive, const SourceItem& item, const Encryption* encryption) {
    SourceFile source(item);
    FileHeader header = headerFor(item);
    header.unpackedSize = item.size;
    // CBC without padding needs whole blocks: 17 bytes take (17 + 15) / 16 * 16 = 32, 16 stay 16
    // and an empty file stays 0.
    header.packedSize = encryption ? (item.size + 15) / 16 * 16 : item.size;
    // The value is a placeholder, but one must be set: without it the header would lack the four
    // checksum bytes, and the rewritten header would run over the start of the data.
    header.dataCrc = 0;
    std::unique_ptr<CbcEncryptor> cipher;
    if (encryption) {
        header.encryption = encryption->forEntry();
        cipher = std::make_unique<CbcEncryptor>(encryption->keys->key, header.encryption->iv);
    }
    const std::uint64_t headerAt = archive.offset();
    archive.append(fileHeader(header));

    std::vector<char> buffer(chunkSize);
    std::uint64_t total = 0;
    uLong crc = crc32(0, nullptr, 0);
    for (;;) {
        const std::size_t got = source.read(buffer.data(), buffer.size());
        total += got;
        // A file that grew stops the loop before the excess is appended, as the header already
        // promises packedSize bytes; the check after the loop then throws.
        if (total > item.size) break;
        crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer.data()), static_cast<uInt>(got));
        std::size_t stored = got;
        if (cipher) {
            // Only the last chunk can be short, because read fills the buffer until the file ends.
            // Full chunks are a multiple of 16, so rounding up stays inside the buffer.
            stored = (got + 15) / 16 * 16;  // the last block padded with zeros
            std::fill(buffer.data() + got, buffer.data() + stored, '\0');
            cipher->encrypt(buffer.data(), stored);
        }
        archive.append({buffer.data(), stored});
        // A file of exactly 1 << 20 bytes takes a second pass with `got` 0, which leaves the
        // checksum as it is and ends the loop.
        if (got < buffer.size()) break;
    }
    if (total != item.size) throw ArchiveError(item.path + " changed while it was read");

    header.dataCrc = encryption ? keyedCrc(static_cast<std::uint32_t>(crc), encryption->keys->hashKey)
                                : static_cast<std::uint32_t>(crc);
    archive.rewrite(headerAt, fileHeader(header));
}

}  // namespace

void writeArchive(const std::string& goalPath, const SourceList& sources, const ArchiveOptions& options) {
    std::unique_ptr<Encryption> encryption;
    if (options.password) encryption = std::make_unique<Encryption>(*options.password, options.kdfCount);
    ArchiveFile archive(goalPath);
    archive.append(signature);
    archive.append(mainHeader());
    for (const auto& item : sources.items) {
        if (item.kind == EntryKind::File)
            writeFile(archive, item, encryption.get());
        else
            archive.append(fileHeader(headerFor(item)));
    }
    archive.append(endHeader());
    archive.commit();
}

}  // namespace sweepora::rar
