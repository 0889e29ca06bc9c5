#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "App/Model/CategoryInfo.h"
#include "App/Service/Clean/CleanServiceProtocol.h"
#include "App/Service/Clean/HelpToolCleanManager.h"
#include "App/Service/Scan/Service.h"

namespace sweepora {

/// The cleans of the finders' results: duplicates, large and old files, similar pictures. Each
/// walks its finder's model into entries and then runs the selection clean's roads.
class MultipleCleanService : public Service {
public:
    /// Never removes every copy of a group: with all its copies ticked, the first stays.
    static void multipleSameFileCleanModel(std::int64_t featureI, std::vector<CategoryInfo> categoryInfo,
                                           std::shared_ptr<CleanServiceProtocol> cleanService);
    static void LargeAndOldFilesCleanModel(std::int64_t featureI, std::vector<CategoryInfo> categoryInfo,
                                           std::shared_ptr<CleanServiceProtocol> cleanService);
    static void SimilarCleanModel(std::int64_t featureI, std::vector<CategoryInfo> categoryInfo,
                                  std::shared_ptr<CleanServiceProtocol> cleanService);

    /// Drops the removed nodes, keeps the positions of what stays, recomputes each kept parent.
    static void removeCategory(HelpToolCleanManager& helpToolCleanManager);
    static std::int64_t getTotalSizeInChildren(const std::vector<DetailInfoPtr>& details);

    /// The position of a large or old file in `category`, from the text the finder stored; its
    /// `findex` when the text is missing or not a number.
    static std::int64_t largeAndOldPosition(const CategoryInfo& category, const DetailInfo& detail);
};

}  // namespace sweepora
