/*
 * Runs the caller's scan over a copy of one module's categories and hands the result to the table
 * on the main queue, so the table keeps its old categories until the scan is over.
 */
#include "App/Service/Earlier/ModuleScan.h"

#include <optional>
#include <vector>

#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora::ModuleScan {

void scanModule(std::int64_t moduleIndex, const std::function<void(Category& category)>& scanCategory,
                std::function<void()> done) {
    auto& modules = AppModuleService::appModules();
    // A negative index turns into a huge unsigned value here and so fails both size tests.
    const auto index = static_cast<std::size_t>(moduleIndex);
    std::optional<std::vector<Category>> categories = index < modules.size() ? modules[index].categories : std::nullopt;
    if (categories) {
        for (auto& category : *categories) scanCategory(category);
    }
    platform::DispatchQueue::main().async([index, categories = std::move(categories), done = std::move(done)]() mutable {
        auto& table = AppModuleService::appModules();
        if (index < table.size()) table[index].categories = std::move(categories);
        if (done) done();
    });
}

}  // namespace sweepora::ModuleScan
