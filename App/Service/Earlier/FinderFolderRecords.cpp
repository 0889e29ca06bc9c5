/*
 * Small helpers supply the earlier finders with data: a colour value widened to a list of 64-bit
 * numbers, placeholder categories, and a folder walk that reports through callbacks only.
 */
#include "App/Service/Earlier/FinderFolderRecords.h"

#include <chrono>
#include <filesystem>

namespace sweepora {

std::vector<std::int64_t> SimilarFolderInfo::getOsxBlock(const AHAAlgorithm::Colour& value) {
    return {value.begin(), value.end()};
}

Category SimilarFolderInfo::emptyCategory() {
    FolderInfoFields placeholder;
    placeholder.name = "";
    placeholder.icon = ImageRef::named("");
    placeholder.date = std::chrono::system_clock::now();
    placeholder.url = platform::URL::fileURLWithPath("");
    Category category;
    // This placeholder holds one node, so files.front() is valid on it; the one from
    // DuplicateFolderInfo adds none.
    category.files.push_back(FolderInfo::make(std::move(placeholder)));
    category.finder = 0;
    return category;
}

Category DuplicateFolderInfo::emptyCategory() { return Category(); }

std::vector<Category> LargeAndOldFileFolderInfo::getLargeAndOldFileInfoList(std::vector<Category> categories,
                                                                            const FolderInfo::Progress& progress,
                                                                            const FolderInfo::ShowPercent& showPercent,
                                                                            const FolderInfo::ListingFilter& filter) {
    // The start folder is the process's working directory at the time of the call; current_path()
    // throws when it cannot be read.
    const auto here = platform::URL::fileURLWithPath(std::filesystem::current_path().native());
    // Whatever the walk returns is dropped.
    FolderInfo::filesFromDirWithFilter(FolderUrl(here.absoluteString()), progress, showPercent, filter);
    return categories;
}

}  // namespace sweepora
