#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "App/Model/CategoryInfo.h"
#include "App/Service/Clean/CleanServiceProtocol.h"
#include "App/Service/Clean/DeleteInfo.h"
#include "App/Service/Clean/HelpToolCleanManager.h"
#include "App/Service/Scan/Service.h"

namespace sweepora {

/// The selection clean: removes what the user ticked, in this process where the user may delete
/// it and through the privileged helper otherwise, then hands the receiver the rebuilt categories.
class CleanServices : public Service {
public:
    /// Returns at once; the walk runs on a global queue. `featureI` routes the helper request.
    static void cleanModule(std::int64_t featureI, std::vector<CategoryInfo> categoryInfo,
                            std::shared_ptr<CleanServiceProtocol> cleanService);
    /// As cleanModule, except that an item ticked whole goes whole even when it lists children (a
    /// leftover folder with everything in it, opened or not); a partly ticked item still loses only
    /// its ticked children.
    static void cleanWholeItems(std::int64_t featureI, std::vector<CategoryInfo> categoryInfo,
                                std::shared_ptr<CleanServiceProtocol> cleanService);

    /// The in-process road, on the caller's thread. Returns the entries refused for want of rights
    /// (EACCES, EPERM), untouched in the model, for the helper.
    static std::vector<DeleteInfo> deleteDetailInfo(const std::vector<DeleteInfo>& deleteInfos,
                                 const std::shared_ptr<HelpToolCleanManager>& helpToolCleanManager);
    /// The helper road: sends one delete request; the answer comes back to the coordinator.
    static void helpToolDeleteDetailInfo(std::int64_t featureI, std::vector<DeleteInfo> helpToolDelete,
                                         const std::shared_ptr<HelpToolCleanManager>& helpToolCleanManager);
    /// Runs the roads the entries need: the in-process one, then the helper's for its entries and
    /// for what the in-process road was refused; the coordinator hears one finish per road.
    static void startRoads(std::int64_t featureI, const std::vector<DeleteInfo>& inProcess,
                           std::vector<DeleteInfo> helper, const std::shared_ptr<HelpToolCleanManager>& manager);
    /// Drops the removed nodes, sorts and renumbers what stays.
    static void removeCategory(HelpToolCleanManager& helpToolCleanManager);

    /// The plain path an entry's node is requested under.
    static std::string requestPath(const DeleteInfo& entry);
    /// An entry for `node` (a detail, or a child of `detail`) of category `ci`.
    static DeleteInfo entry(std::int64_t ci, std::int64_t di, const DetailInfoPtr& detail,
                            const DetailInfoPtr& child = nullptr);
};

}  // namespace sweepora
