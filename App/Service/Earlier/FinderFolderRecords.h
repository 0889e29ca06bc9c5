#pragma once

#include <cstdint>
#include <vector>

#include "App/Model/Earlier/EarlierModules.h"
#include "App/Service/Earlier/AHAAlgorithm.h"
#include "App/Service/Scan/FolderInfo.h"

namespace sweepora {

// The folder records of the earlier finders.
namespace SimilarFolderInfo {
// One block's numbers in order.
std::vector<std::int64_t> getOsxBlock(const AHAAlgorithm::Colour& value);
// A placeholder category holding one empty node.
Category emptyCategory();
}  // namespace SimilarFolderInfo

namespace DuplicateFolderInfo {
// A category with no node.
Category emptyCategory();
}  // namespace DuplicateFolderInfo

namespace LargeAndOldFileFolderInfo {
// Walks the current folder through the callbacks and the filter and hands `categories` back as
// they came: the earlier large-and-old pass sorts nothing into them.
std::vector<Category> getLargeAndOldFileInfoList(std::vector<Category> categories, const FolderInfo::Progress& progress,
                                                 const FolderInfo::ShowPercent& showPercent,
                                                 const FolderInfo::ListingFilter& filter);
}  // namespace LargeAndOldFileFolderInfo

}  // namespace sweepora
