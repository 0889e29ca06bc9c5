#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "App/Service/Scan/Service.h"
#include "Platform/Archive/ArchiveEntry.h"

namespace platform {
class ArchiveReader;
}

namespace sweepora {

// The archive tool's engine. Packs through the bundle's RAR writer ("CreateRAR" among the
// resources) and extracts RAR archives through the archive reader. Every operation blocks and runs
// on the caller's thread; none touches a screen.
class DecompressionService : public Service {
public:
    static constexpr const char* archiverName = "CreateRAR";

    // The current entry and the share done; exactly 1.0 ends a complete extraction, and a failure
    // is one call with -1.0 (and an empty entry).
    using Progress = std::function<void(const platform::ArchiveEntryInfo& info, double progress)>;

    // False when the archive cannot be opened.
    static bool RaRIsPasswordProtected(const std::string& path);

    // Runs the writer with "a -u -ep1 -m0 [-p] <goalPath> <paths...>"; the password, when there is
    // one, goes to its standard input, never among its arguments, which every user of the machine
    // can read in the process table. Success is the writer's exit status 0 with "Done" and a line
    // feed in its output; the text is that output read as UTF-8 (a byte that is no UTF-8 becomes
    // U+FFFD), so that an accented file name it echoes does not turn a written archive into a
    // failure, followed on failure by what it said on standard error, its reason; "Fail" when the
    // writer could not be run.
    static std::pair<bool, std::string> createRAR(const std::string& password, const std::vector<std::string>& paths,
                                                  const std::string& goalPath);

    // Extracts the whole archive into `extraPath` (made when missing, in its folder as reached
    // from "/" through no link another user could have placed; an existing one must be an empty
    // folder of the user's, no link), never replacing a file and never writing outside it; the
    // password is used only when it is not empty. A folder made for an extraction that wrote
    // nothing is removed again. The result tells what failed, which entries were refused and
    // where they are when the folder was moved meanwhile; the progress calls tell the same as above.
    static platform::ArchiveExtraction uncompressionRAR(const std::string& password, const std::string& rarPath,
                                                        const std::string& extraPath, const Progress& progress);

    // Extracts the archive already opened into a new folder beside it, made for it alone in the
    // folder held with the archive (`ArchiveNames::makeExtractionFolder`), whose path goes to
    // `folder`; the folder goes again when nothing was written into it. Progress as above.
    static platform::ArchiveExtraction extractBeside(const platform::ArchiveReader& archive, const std::string& password,
                                                     const Progress& progress, std::string& folder);

    // `bytes` as UTF-8, each byte of a broken sequence replaced by U+FFFD.
    static std::string tolerantUTF8(const std::string& bytes);
};

}  // namespace sweepora
