// sweepora-archive list ARCHIVE
// sweepora-archive extract ARCHIVE FOLDER
// sweepora-archive create [-p] ARCHIVE PATH...
//
// Drives the archive service as the archive screens do and prints what it did as JSON. extract
// writes below FOLDER only and never replaces a file; for a protected archive it reads the
// password from the first line of standard input. create runs the bundle's RAR writer (or the one
// named by SWEEPORA_ARCHIVER); with -p the password is the first line of standard input. Exit
// status 0 when everything was done, 1 when not, 2 for unusable arguments.
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "App/Service/Archive/DecompressionService.h"
#include "Platform/Archive/ArchiveReader.h"
#include "Platform/Foundation/ProgramPaths.h"

using namespace sweepora;

namespace {

const char* typeName(platform::ArchiveEntryInfo::Type type) {
    switch (type) {
        case platform::ArchiveEntryInfo::Type::file:
            return "file";
        case platform::ArchiveEntryInfo::Type::directory:
            return "folder";
        case platform::ArchiveEntryInfo::Type::symlink:
            return "symlink";
        case platform::ArchiveEntryInfo::Type::hardlink:
            return "hardlink";
        case platform::ArchiveEntryInfo::Type::other:
            break;
    }
    return "other";
}

int print(const nlohmann::json& json, bool done) {
    // Names need not be UTF-8: such bytes print as U+FFFD rather than failing.
    std::cout << json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
    return done ? 0 : 1;
}

std::string passwordLine() {
    std::string line;
    std::getline(std::cin, line);
    return line;
}

int list(const std::string& path) {
    std::string error;
    const auto archive = platform::ArchiveReader::open(path, error);
    if (!archive) return print({{"archive", path}, {"error", error}}, false);
    nlohmann::json entries = nlohmann::json::array();
    for (const auto& entry : archive->entries()) {
        nlohmann::json item{{"path", entry.pathname}, {"type", typeName(entry.type)}, {"size", entry.size}};
        if (!entry.linkTarget.empty()) item["linkTarget"] = entry.linkTarget;
        entries.push_back(item);
    }
    return print({{"archive", path}, {"passwordProtected", archive->isPasswordProtected()}, {"entries", entries}}, true);
}

int extract(const std::string& path, const std::string& folder) {
    const auto password = DecompressionService::RaRIsPasswordProtected(path) ? passwordLine() : std::string();
    double last = 0;
    const auto result = DecompressionService::uncompressionRAR(
        password, path, folder, [&](const platform::ArchiveEntryInfo&, double fraction) { last = fraction; });
    nlohmann::json refused = nlohmann::json::array();
    for (const auto& refusal : result.refused)
        refused.push_back({{"path", refusal.pathname}, {"reason", refusal.reason}});
    return print({{"archive", path},
                  {"folder", folder},
                  {"succeeded", result.succeeded()},
                  {"error", result.error},
                  {"refused", refused},
                  {"lastProgress", last}},
                 result.succeeded());
}

int create(bool withPassword, const std::string& goal, const std::vector<std::string>& paths) {
    const char* archiver = std::getenv("SWEEPORA_ARCHIVER");
    platform::ProgramPaths::replace(DecompressionService::archiverName, archiver ? archiver : BUNDLED_ARCHIVER);
    const auto password = withPassword ? passwordLine() : std::string();
    const auto [done, output] = DecompressionService::createRAR(password, paths, goal);
    return print({{"archive", goal}, {"succeeded", done}, {"output", output}}, done);
}

int usage() {
    std::cerr << "usage: sweepora-archive list ARCHIVE\n"
                 "       sweepora-archive extract ARCHIVE FOLDER   (a protected archive's password on stdin)\n"
                 "       sweepora-archive create [-p] ARCHIVE PATH...  (-p: the password on stdin)\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (words.size() == 2 && words[0] == "list") return list(words[1]);
    if (words.size() == 3 && words[0] == "extract") return extract(words[1], words[2]);
    if (words.size() >= 2 && words[0] == "create") {
        const bool withPassword = words[1] == "-p";
        const std::size_t goal = withPassword ? 2 : 1;
        if (words.size() <= goal) return usage();
        return create(withPassword, words[goal], {words.begin() + static_cast<long>(goal) + 1, words.end()});
    }
    return usage();
}
