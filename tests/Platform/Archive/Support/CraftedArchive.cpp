#include "tests/Platform/Archive/Support/CraftedArchive.h"

#include <archive.h>
#include <archive_entry.h>

#include <stdexcept>

namespace testsupport {

void write7z(const std::string& path, const std::vector<CraftedEntry>& entries, const char* options) {
    archive* writer = archive_write_new();
    archive_write_set_format_7zip(writer);
    if (options && archive_write_set_options(writer, options) != ARCHIVE_OK)
        throw std::runtime_error(std::string("7-Zip options refused: ") + options);
    if (archive_write_open_filename(writer, path.c_str()) != ARCHIVE_OK)
        throw std::runtime_error("cannot write " + path);
    for (const auto& crafted : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, crafted.name.c_str());
        archive_entry_set_perm(entry, 0644);
        switch (crafted.kind) {
            case CraftedEntry::Kind::file:
                archive_entry_set_filetype(entry, AE_IFREG);
                archive_entry_set_size(entry, static_cast<la_int64_t>(crafted.contents.size()));
                break;
            case CraftedEntry::Kind::folder:
                archive_entry_set_filetype(entry, AE_IFDIR);
                archive_entry_set_perm(entry, 0755);
                break;
            case CraftedEntry::Kind::symlink:
                archive_entry_set_filetype(entry, AE_IFLNK);
                archive_entry_set_symlink(entry, crafted.contents.c_str());
                break;
        }
        archive_write_header(writer, entry);
        if (crafted.kind == CraftedEntry::Kind::file)
            archive_write_data(writer, crafted.contents.data(), crafted.contents.size());
        archive_entry_free(entry);
    }
    archive_write_close(writer);
    archive_write_free(writer);
}

}  // namespace testsupport
