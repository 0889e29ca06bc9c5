/*
 * Runs the built archiver as a child process and reads archives back through two independent
 * readers: libarchive within the process, and the unar program. Failures come back in the results,
 * for the test to judge.
 */
#include "tests/Tools/CreateRAR/ArchiveReaders.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>

#include "Platform/Foundation/Bundle.h"
#include "tests/Support/TempDir.h"

namespace createrar_test {

ReadArchive readWithLibarchive(const std::string& archivePath) {
    ReadArchive result;
    std::unique_ptr<archive, decltype(&archive_read_free)> reader(archive_read_new(), archive_read_free);
    // RAR5 is the one format registered, so an archive of another kind ends in an error.
    archive_read_support_format_rar5(reader.get());
    if (archive_read_open_filename(reader.get(), archivePath.c_str(), 1 << 16) != ARCHIVE_OK) {
        result.error = archive_error_string(reader.get());
        return result;
    }
    archive_entry* entry = nullptr;
    int status;
    while ((status = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK) {
        ReadEntry read;
        read.name = archive_entry_pathname(entry);
        read.type = archive_entry_filetype(entry);
        read.permissions = archive_entry_perm(entry);
        if (const char* target = archive_entry_symlink(entry)) read.linkTarget = target;
        read.modifiedSeconds = archive_entry_mtime(entry);
        read.modifiedNanoseconds = archive_entry_mtime_nsec(entry);
        char buffer[65536];
        la_ssize_t got = 0;
        // `got` stays 0 for folders and links, whose data is not read. For a file the loop stops
        // at 0, its end, or at a negative value, a failure.
        while (read.type == AE_IFREG && (got = archive_read_data(reader.get(), buffer, sizeof buffer)) > 0)
            read.data.append(buffer, static_cast<std::size_t>(got));
        // The entry whose data failed is left out, while those read before it stay in the result.
        if (got < 0) {
            result.error = archive_error_string(reader.get());
            return result;
        }
        result.entries.push_back(std::move(read));
    }
    // The loop stops at any status other than OK, so a mere warning on a header counts as an error
    // too.
    if (status != ARCHIVE_EOF) result.error = archive_error_string(reader.get());
    return result;
}

std::string createRarPath() {
    // The bundle's resource of that name, without a type.
    return platform::Bundle(testsupport::bundleDir()).pathForResource("CreateRAR", "").value_or("");
}

platform::ProcessResult runCreateRar(const std::vector<std::string>& arguments, const std::string& input) {
    platform::ProcessOptions options;
    options.standardInput = input;
    options.timeout = std::chrono::seconds(60);
    return platform::Process::run(createRarPath(), arguments, options);
}

platform::ProcessResult extractWithUnar(const std::string& archivePath, const std::string& folder,
                                        const std::string& password) {
    // "-no-directory" keeps unar from adding an enclosing folder, so the extracted paths compare
    // directly with the packed ones. The "--" further down ends the options, whatever the
    // archive's path begins with.
    std::vector<std::string> arguments{"-q", "-no-directory", "-o", folder};
    if (!password.empty()) arguments.insert(arguments.end(), {"-p", password});
    arguments.insert(arguments.end(), {"--", archivePath});
    platform::ProcessOptions options;
    options.timeout = std::chrono::seconds(60);
    options.standardInput = "";
    return platform::Process::run("/usr/bin/unar", arguments, options);
}

}  // namespace createrar_test
