/*
 * Finds the installed applications with their leftovers and turns each into a category of the
 * module. scan gathers the paths on the calling thread, posting progress to the main queue, and
 * passes the map to origainData. That starts one worker per application, and the last one to
 * report on the main queue stores the whole list and calls done.
 */
#include "App/Service/Earlier/UninstallService.h"

#include <algorithm>
#include <mutex>

#include "App/Model/Earlier/EarlierModules.h"
#include "App/Service/Earlier/ApplicationCategory.h"
#include "App/Service/Earlier/ModuleCleanService.h"
#include "App/Service/Scan/FolderInfo.h"
#include "App/Service/Scan/MainQueuePost.h"
#include "App/Service/Uninstaller/InstalledApplication.h"
#include "App/Service/Uninstaller/UninstallFolderInfo.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/Path.h"

namespace sweepora {
namespace {

std::vector<std::string> applicationPaths() {
    const auto& blackList = UninstallFolderInfo::BLACK_LIST();
    std::vector<std::string> paths;
    for (const auto& folder : platform::Locations::applicationFolders()) {
        for (const auto& name : platform::FileManager::contentsOfDirectory(folder)) {
            if (!InstalledApplication::isBundleName(name) && !InstalledApplication::isAppImageName(name)) continue;
            // The black list is matched against the bare file name, so an entry leaves out that
            // name in every applications folder.
            if (std::find(blackList.begin(), blackList.end(), name) != blackList.end()) continue;
            paths.push_back(folder + "/" + name);
        }
    }
    return paths;
}

void storeCategories(std::vector<Category> categories) {
    auto& modules = AppModuleService::appModules();
    // Index 8 needs at least nine modules in the table; with fewer the categories are dropped.
    if (modules.size() > static_cast<std::size_t>(UninstallService::moduleIndex))
        modules[UninstallService::moduleIndex].categories = std::move(categories);
}

}  // namespace

void UninstallService::scan(Progress progress, ShowPercent showPercent, Done done) {
    const auto paths = applicationPaths();
    // The added 2 keeps the divisor above zero when there are no applications. With three, a share
    // is 1/5: the loop posts three of them and the line after it a fourth, 0.8 in total.
    const float share = 1.0f / static_cast<float>(paths.size() + 2);
    AppMatchFile appMatchFile;
    for (const auto& appPath : paths) {
        const std::string name = platform::path::lastComponent(appPath);
        postToMain(progress, name, std::int64_t{0});
        appMatchFile[appPath] = ApplicationCategory::leftovers(appPath, "Chrome");
        postToMain(showPercent, share);
    }
    postToMain(showPercent, share);
    origainData(appMatchFile, std::move(progress), std::move(showPercent), std::move(done));
}

void UninstallService::origainData(const AppMatchFile& appMatchFile, Progress, ShowPercent, Done done) {
    storeCategories({});
    if (appMatchFile.empty()) return postToMain(done);
    struct Run {
        std::mutex mutex;
        std::vector<Category> categories;
        std::size_t finished = 0;  // main queue only
    };
    // Each worker and each main queue block holds a reference, so the shared state lives until the
    // last of them is done.
    auto run = std::make_shared<Run>();
    const std::size_t count = appMatchFile.size();
    for (const auto& [appPath, leftovers] : appMatchFile) {
        platform::DispatchQueue::global().async([run, appPath, leftovers, count, done] {
            auto category = ApplicationCategory::make(appPath, leftovers);
            {
                std::lock_guard lock(run->mutex);
                // Position and push share one lock, so finder matches the category's place in the
                // list. That place follows the order in which workers finish, not the order of the
                // paths.
                category.finder = static_cast<std::int64_t>(run->categories.size());
                run->categories.push_back(std::move(category));
            }
            platform::DispatchQueue::main().async([run, count, done] {
                // A worker pushes its category before it posts this block, so when the count is
                // reached all categories are in and the list can be moved without the lock. With
                // three applications the first two blocks return here.
                if (++run->finished != count) return;
                storeCategories(std::move(run->categories));
                if (done) done();
            });
        });
    }
}

void UninstallService::cleanModule(std::shared_ptr<CleanProtocol> cleanController) {
    ModuleCleanService::cleanModule(moduleIndex, std::move(cleanController));
}

}  // namespace sweepora
