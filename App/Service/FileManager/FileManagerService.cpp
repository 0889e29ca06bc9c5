#include "App/Service/FileManager/FileManagerService.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "App/Service/Scan/FolderServices.h"
#include "App/UI/Text/ByteCount.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/DirectoryEnumerator.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Process.h"
#include "Platform/Foundation/URL.h"

namespace sweepora {

using platform::DigestAlgorithm;

std::optional<std::int64_t> FileManagerService::handleBaseInfo(const platform::URL& url, InfoDict& infoDict) {
    const std::string path = handleURLToString(url);
    const auto values = platform::FileManager::resourceValues(path);
    if (!values) return std::nullopt;
    const auto& dates = platform::DateFormatter::withFormat(dateFormatString);
    const std::int64_t size =
        values->isDirectory ? FolderServices::calculateSize(url, DetailKind::Folder) : values->fileSize.value_or(0);
    infoDict["Path"] = path;
    infoDict["Size"] = ByteCount::fileText(size);
    // A date the file system did not record is none, never made up as the current time.
    infoDict["Created"] = values->creationDate ? dates.string(*values->creationDate) : "";
    infoDict["Last Modified"] = dates.string(values->modificationDate);
    return size;
}

void FileManagerService::handlerAdditionalInfo(const platform::URL& url, InfoDict& infoDict) {
    const std::string path = handleURLToString(url);
    const auto values = platform::FileManager::resourceValues(path);
    if (!values) return;
    if (values->isDirectory) {
        std::string subPaths;
        platform::DirectoryEnumerator walk(path);
        bool holdsItems = false;
        while (auto entry = walk.nextObject()) {
            holdsItems = true;
            subPaths += entry->path + "\n";
        }
        if (holdsItems) {
            infoDict["MD5"] = folderDigest(DigestAlgorithm::md5, path).value_or("");
            infoDict["SHA512"] = folderDigest(DigestAlgorithm::sha512, path).value_or("");
        }
        infoDict["SubPath"] = subPaths;
        return;
    }
    infoDict["MD5"] = platform::Digest::ofFile(DigestAlgorithm::md5, path).value_or("");
    infoDict["SHA512"] = platform::Digest::ofFile(DigestAlgorithm::sha512, path).value_or("");
    const auto counts = calacuteWord(url);
    const auto count = [&](std::size_t i) { return counts.size() == 3 ? std::to_string(counts[i]) : std::string(); };
    infoDict["File Lines"] = count(0);
    infoDict["File Words"] = count(1);
    infoDict["File Characters"] = count(2);
}

std::vector<std::int64_t> FileManagerService::calacuteWord(const platform::URL& url) {
    const std::string path = handleURLToString(url);
    const auto values = platform::FileManager::resourceValues(path);
    if (!values || !values->isRegularFile) return {};
    platform::ProcessOptions options;
    // A file swapped for a FIFO after the look, or one on a hung mount, must not hold a thread for good.
    options.timeout = countDeadline;
    // Characters are counted as code points of UTF-8 text, whatever the user's locale.
    options.environment["LC_ALL"] = "C.UTF-8";
    const auto result =
        platform::Process::runProgram("wc", {"-l", "-w", "-m", "--", path}, options);
    if (!result.succeeded()) return {};
    // The three counts come first; the path after them is never read as a number.
    std::istringstream words(result.standardOutput);
    std::vector<std::int64_t> counts;
    std::string word;
    while (counts.size() < 3 && words >> word) {
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error != std::errc() || end != word.data() + word.size()) return {};
        counts.push_back(value);
    }
    return counts.size() == 3 ? counts : std::vector<std::int64_t>{};
}

std::optional<std::string> FileManagerService::folderDigest(DigestAlgorithm algorithm, const std::string& folder) {
    std::vector<std::string> files;
    bool complete = true;
    platform::DirectoryEnumerator walk(folder, {}, [&](const std::string&, std::error_code) {
        complete = false;
        return false;
    });
    while (auto entry = walk.nextObject())
        if (entry->values.isRegularFile) files.push_back(entry->path.substr(folder.size() + 1));
    if (!complete) return std::nullopt;
    std::sort(files.begin(), files.end());
    // Each file as its relative path and digest, both ended by a NUL, which no name holds.
    std::string listing;
    for (const auto& relative : files) {
        const auto digest = platform::Digest::ofFile(algorithm, folder + "/" + relative);
        if (!digest) return std::nullopt;
        listing += relative + '\0' + *digest + '\0';
    }
    return platform::Digest::ofBytes(algorithm, listing);
}

}  // namespace sweepora
