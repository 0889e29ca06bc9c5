/*
 * Turns the finders' results into removal entries and hands them to the roads of the selection
 * clean. Each public clean supplies only its own walk; the shared frame creates the coordinator,
 * runs the walk on a global queue and starts the roads with what it gathered. When the roads are
 * done, the coordinator comes back to removeCategory here, because the frame marked it as a
 * multiple clean.
 */
#include "App/Service/Clean/MultipleCleanService.h"

#include <charconv>
#include <functional>
#include <unordered_set>

#include "App/Service/Clean/CleanRoads.h"
#include "App/Service/Clean/CleanServices.h"
#include "App/Service/Finders/DuplicateMembers.h"
#include "App/Service/Finders/DuplicateService.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora {
namespace {

constexpr std::int64_t on = 1;

using Roads = CleanRoads::Entries;

// Walks the manager's categories into roads; what it keeps from the clean it tells the manager.
using Walk = std::function<void(HelpToolCleanManager& manager, Roads& roads)>;

// The common frame: the walk runs on a global queue, then the selection clean's roads.
void clean(std::int64_t featureI, std::vector<CategoryInfo> categoryInfo, std::shared_ptr<CleanServiceProtocol> cleanService,
           Walk walk) {
    platform::DispatchQueue::global().async(
        [featureI, categoryInfo = std::move(categoryInfo), cleanService, walk = std::move(walk)] {
            // Owned by a shared_ptr because finished() calls shared_from_this() to keep the
            // coordinator alive until its main queue block has run.
            auto manager = std::make_shared<HelpToolCleanManager>(cleanService, categoryInfo);
            // Set before the roads start, since finished() reads it to choose which rebuild runs.
            manager->isMultipleClean = true;
            Roads roads;
            walk(*manager, roads);
            CleanServices::startRoads(featureI, roads.inProcess, std::move(roads.helper), manager);
        });
}

std::optional<std::int64_t> decimal(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The number must fill the whole text: "12" gives 12, while "12a", an empty text or a value
    // too large for 64 bits gives nothing.
    if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return value;
}

}  // namespace

void MultipleCleanService::multipleSameFileCleanModel(std::int64_t featureI, std::vector<CategoryInfo> categoryInfo,
                                                      std::shared_ptr<CleanServiceProtocol> cleanService) {
    clean(featureI, std::move(categoryInfo), std::move(cleanService), [](HelpToolCleanManager& manager, Roads& roads) {
        // One copy of every group stays, so no group is ever cleaned whole and no entry removes a
        // group node's own place: that would take the copy meant to stay with it.
        auto ticked = manager.categoryInfo;
        // Runs before the walk, which reads the ticks from the same list. The members it reports
        // are recorded as failures before any road starts, so they are in the list when the last
        // road finishes.
        const auto kept = DuplicateService::keepOneCopy(ticked, DuplicateMembers::isAsScanned);
        for (const auto& member : kept.changed) manager.failed(*member, RemovalFailures::changed);
        for (const auto& member : kept.lastCopies) manager.failed(*member, RemovalFailures::noCopyLeft);
        // Holds the groups already turned into entries, by address, so a group listed under
        // several categories is not queued twice.
        std::unordered_set<const DetailInfo*> handled;
        for (const auto& category : ticked) {
            for (const auto& group : category.details) {
                if (handled.contains(group.get())) continue;
                if (group->children.empty()) {
                    if (group->state == on) handled.insert(group.get());
                    roads.add(group, CleanServices::entry(category.finder, group->findex, group));
                    continue;
                }
                for (const auto& child : group->children) {
                    // A copy that goes with its ticked folder is removed with the folder's entry.
                    if (child->state != on || child->goesWithFolder) continue;
                    // Marked only once a ticked copy is found: a group without one is looked at
                    // again if another category lists it. The check sits outside this loop, so the
                    // group's other ticked copies are still added.
                    handled.insert(group.get());
                    auto entry = CleanServices::entry(category.finder, group->findex, group, child);
                    // Ties the removal to what the copy's folder held, so the key travels with the
                    // entry to the road that removes it.
                    entry.contentsKey = DuplicateMembers::contentsKey(*child);
                    roads.add(child, std::move(entry));
                }
            }
        }
    });
}

std::int64_t MultipleCleanService::largeAndOldPosition(const CategoryInfo& category, const DetailInfo& detail) {
    const bool ageCategory = category.type == CategoryKind::LargeAndOldFilesOldThan30Days ||
                             category.type == CategoryKind::LargeAndOldFilesOldThan1Year;
    std::optional<std::string> text;
    // With both texts present the kind of category picks one: for id "3" and id2 "7", an age
    // category gives 3 and any other gives 7. With a single text, that one is used whatever the
    // category.
    if (detail.id && detail.id2)
        text = ageCategory ? detail.id : detail.id2;
    else
        text = detail.id ? detail.id : detail.id2;
    return decimal(text).value_or(detail.findex);
}

void MultipleCleanService::LargeAndOldFilesCleanModel(std::int64_t featureI, std::vector<CategoryInfo> categoryInfo,
                                                      std::shared_ptr<CleanServiceProtocol> cleanService) {
    clean(featureI, std::move(categoryInfo), std::move(cleanService), [](HelpToolCleanManager& manager, Roads& roads) {
        std::unordered_set<const DetailInfo*> handled;
        for (const auto& category : manager.categoryInfo) {
            for (const auto& file : category.details) {
                // A file can be reached through more than one category. The first one that lists
                // it ticked supplies the finder and position of its only entry.
                if (handled.contains(file.get()) || file->state != on) continue;
                handled.insert(file.get());
                roads.add(file, CleanServices::entry(category.finder, largeAndOldPosition(category, *file), file));
            }
        }
    });
}

void MultipleCleanService::SimilarCleanModel(std::int64_t featureI, std::vector<CategoryInfo> categoryInfo,
                                             std::shared_ptr<CleanServiceProtocol> cleanService) {
    clean(featureI, std::move(categoryInfo), std::move(cleanService), [](HelpToolCleanManager& manager, Roads& roads) {
        // Each picture's position is its index in the category's list at this moment. No tick is
        // checked in this loop; every detail is passed to the roads with its entry.
        for (const auto& category : manager.categoryInfo)
            for (std::size_t i = 0; i < category.details.size(); ++i)
                roads.add(category.details[i],
                          CleanServices::entry(category.finder, static_cast<std::int64_t>(i), category.details[i]));
    });
}

std::int64_t MultipleCleanService::getTotalSizeInChildren(const std::vector<DetailInfoPtr>& details) {
    std::int64_t total = 0;
    for (const auto& detail : details) total += detail->size;
    return total;
}

void MultipleCleanService::removeCategory(HelpToolCleanManager& helpToolCleanManager) {
    // Called on the main queue after the last road, when the marks on the nodes are final. Parents
    // are recomputed because they may have lost children.
    CleanRoads::removeCleaned(helpToolCleanManager.categoryInfo, CleanRoads::Rebuild::recomputeParents);
}

}  // namespace sweepora
