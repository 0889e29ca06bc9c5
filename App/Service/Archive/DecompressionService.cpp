#include "App/Service/Archive/DecompressionService.h"

#include "App/Service/Archive/ArchiveNames.h"
#include "Platform/Archive/ArchiveReader.h"
#include "Platform/Archive/ExtractionFolder.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Process.h"
#include "Platform/Foundation/ProgramPaths.h"
#include "Platform/Foundation/Utf8.h"

namespace sweepora {

namespace {

void reportFailure(const DecompressionService::Progress& progress) {
    if (progress) progress(platform::ArchiveEntryInfo{}, -1.0);
}

// Extracts into `folder`; a folder made for nothing goes again, what was written stays.
platform::ArchiveExtraction extractInto(const platform::ArchiveReader& archive, const std::string& password,
                                        const platform::ExtractionFolder& folder,
                                        const DecompressionService::Progress& progress) {
    auto result = archive.extract(folder, password, progress);
    if (!result.succeeded()) {
        if (folder.madeHere()) folder.removeIfEmpty();
        reportFailure(progress);
    }
    return result;
}

}  // namespace

std::string DecompressionService::tolerantUTF8(const std::string& bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        if (const auto length = platform::utf8::characterLength(std::string_view(bytes).substr(i))) {
            text.append(bytes, i, length);
            i += length;
        } else {
            text += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return text;
}

bool DecompressionService::RaRIsPasswordProtected(const std::string& path) {
    std::string error;
    const auto archive = platform::ArchiveReader::open(path, error);
    return archive && archive->isPasswordProtected();
}

std::pair<bool, std::string> DecompressionService::createRAR(const std::string& password,
                                                             const std::vector<std::string>& paths,
                                                             const std::string& goalPath) {
    auto archiver = platform::ProgramPaths::replacementFor(archiverName);
    if (!archiver) archiver = platform::Bundle::mainBundle()->pathForResource(archiverName, "");
    if (!archiver) return {false, "Fail"};
    std::vector<std::string> arguments{"a", "-u", "-ep1", "-m0"};
    platform::ProcessOptions options;
    if (!password.empty()) {
        arguments.push_back("-p");
        options.standardInput = password + "\n";
    }
    arguments.push_back(goalPath);
    arguments.insert(arguments.end(), paths.begin(), paths.end());
    const auto run = platform::Process::run(*archiver, arguments, options);
    if (run.launchError) return {false, "Fail"};
    auto output = tolerantUTF8(run.standardOutput);
    const bool done = run.succeeded() && output.find("Done\n") != std::string::npos;
    if (!done) output += tolerantUTF8(run.standardError);
    return {done, std::move(output)};
}

platform::ArchiveExtraction DecompressionService::uncompressionRAR(const std::string& password, const std::string& rarPath,
                                                                   const std::string& extraPath, const Progress& progress) {
    platform::ArchiveExtraction result;
    const auto archive = platform::ArchiveReader::open(rarPath, result.error);
    if (!archive) {
        reportFailure(progress);
        return result;
    }
    const auto folder = platform::ExtractionFolder::prepare(extraPath, result.error);
    if (!folder) {
        reportFailure(progress);
        return result;
    }
    return extractInto(*archive, password, *folder, progress);
}

platform::ArchiveExtraction DecompressionService::extractBeside(const platform::ArchiveReader& archive,
                                                                const std::string& password, const Progress& progress,
                                                                std::string& folder) {
    platform::ArchiveExtraction result;
    const auto made = ArchiveNames::makeExtractionFolder(archive.folderDescriptor(), archive.path(), result.error);
    if (!made) {
        reportFailure(progress);
        return result;
    }
    folder = made->path();
    return extractInto(archive, password, *made, progress);
}

}  // namespace sweepora
