#include "App/Service/Earlier/ExtensionService.h"

#include <cmath>

#include "App/Model/Earlier/EarlierModules.h"
#include "App/Service/Earlier/JunkFileService.h"
#include "App/Service/Earlier/ModuleScan.h"

namespace sweepora {

void ExtensionService::scan(Progress progress, ShowPercent showPercent, Done done) {
    const auto& modules = AppModuleService::appModules();
    const bool held = static_cast<std::size_t>(moduleIndex) < modules.size() && modules[moduleIndex].categories;
    const float count = held ? static_cast<float>(modules[moduleIndex].categories->size()) : 0.0f;
    // Read and written on the main queue only, where the folder walk posts its shares. Divided by
    // the number of categories, not a fixed five, so that a list of any length ends at the whole.
    auto total = std::make_shared<float>(0.0f);
    ShowPercent showPercents;
    if (showPercent) {
        showPercents = [showPercent, total, count](float percent) {
            *total += percent;
            showPercent(std::trunc(*total) / count);
        };
    }
    ModuleScan::scanModule(
        moduleIndex, [&](Category& category) { JunkFileService::scanFolder(category, progress, showPercents); },
        std::move(done));
}

void ExtensionService::remove(const platform::URL& url, std::shared_ptr<DeleteFilesProgressProtocol> delegate) {
    FolderInfo::helperToolMoveFiles({url.absoluteString()}, std::move(delegate));
}

}  // namespace sweepora
