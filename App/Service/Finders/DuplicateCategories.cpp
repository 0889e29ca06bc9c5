// The duplicate finder's result model: group nodes, their categories, the rebuild after a clean and
// the rule that keeps one copy of every group.
#include "App/Service/Finders/DuplicateService.h"

#include <algorithm>
#include <limits>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "App/Model/Modules.h"
#include "App/Service/Finders/DuplicateMembers.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/Foundation/FileManager.h"

namespace sweepora {

namespace {

constexpr std::string_view allTitle = "All";
constexpr std::string_view fileTitle = "File";

int64_t saturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? std::numeric_limits<int64_t>::max() : sum;
}

CategoryInfo* titled(std::vector<CategoryInfo>& categories, std::string_view title) {
    for (auto& category : categories)
        if (category.title == title) return &category;
    return nullptr;
}

// The members' total and count, written into the group node.
void measure(DetailInfo& group) {
    int64_t total = 0;
    for (const auto& member : group.children) total = saturatingAdd(total, member->size);
    group.size = total;
    group.childrenInfos.totalSize = total;
    group.childrenInfos.totalNumber = static_cast<int64_t>(group.children.size());
}

DetailInfoPtr groupNode(std::vector<DetailInfoPtr> members) {
    for (std::size_t i = 0; i < members.size(); ++i) members[i]->findex = static_cast<int64_t>(i);
    const DetailInfo& first = *members.front();
    auto group = DetailInfo::make({.state = 0,
                                   .findex = 0,
                                   .title = first.title,
                                   .icon = first.icon,
                                   .size = 0,
                                   .kind = first.kind,
                                   .date = first.date,
                                   .url = first.url,
                                   .description = first.description,
                                   .isHidden = first.isHidden,
                                   .canModify = first.canModify,
                                   .children = std::move(members)});
    measure(*group);
    return group;
}

// Numbers the groups by position and files each into its kind's category and, unless it is a folder
// group, into "File"; the other categories' lists start empty. Returns the bytes of all groups.
int64_t distribute(std::vector<CategoryInfo>& categories, const std::vector<DetailInfoPtr>& groups,
                   const CategoryInfo* all) {
    for (auto& category : categories) {
        if (&category == all) continue;
        category.details.clear();
        category.size = 0;
    }
    CategoryInfo* files = titled(categories, fileTitle);
    // Reading a type opens the file: do it for all groups at once.
    std::vector<DuplicateService::Kind> kinds(groups.size());
    FinderWalk::parallelFor(groups.size(), [&](std::size_t i) { kinds[i] = DuplicateService::categoryFilter(*groups[i]); });
    int64_t total = 0;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        DetailInfo& group = *groups[i];
        group.findex = group.hashValue = group.childrenInfos.finder = static_cast<int64_t>(i);
        total = saturatingAdd(total, group.size);
        const auto kind = kinds[i];
        const auto file = [&](CategoryInfo* category) {
            if (!category || category == all) return;
            category->details.push_back(groups[i]);
            category->size = saturatingAdd(category->size, group.size);
        };
        file(titled(categories, DuplicateService::rawValue(kind)));
        if (kind != DuplicateService::Kind::folder) file(files);
    }
    return total;
}

// The copy a group keeps when every copy is ticked: the oldest one still on disk as it was scanned
// (earliest modification time, then the shortest path), most likely the original the others copy.
DetailInfoPtr original(const DetailInfo& group, const std::function<bool(const DetailInfo&)>& isThere) {
    using Key = std::tuple<platform::Date, std::size_t, std::string>;
    DetailInfoPtr oldest;
    Key oldestKey;
    for (const auto& member : group.children) {
        if (!isThere(*member)) continue;
        const std::string path = member->url.path();
        const auto values = platform::FileManager::resourceValues(path);
        Key key{values ? values->modificationDate : platform::Date::max(), path.size(), path};
        if (!oldest || key < oldestKey) oldest = member, oldestKey = std::move(key);
    }
    return oldest;
}

// Every group of the categories once, a group filed in several categories too.
std::vector<DetailInfoPtr> everyGroup(const std::vector<CategoryInfo>& categoryInfo) {
    std::vector<DetailInfoPtr> groups;
    std::unordered_set<const DetailInfo*> gathered;
    for (const auto& category : categoryInfo)
        for (const auto& group : category.details)
            if (!group->children.empty() && gathered.insert(group.get()).second) groups.push_back(group);
    return groups;
}

using TickedAt = std::unordered_map<std::string, std::vector<DetailInfoPtr>>;  // path -> ticked copies there

// The ticked copies at `path` or at a folder above it: all of them go when the clean runs.
std::vector<DetailInfoPtr> removersOf(const TickedAt& tickedAt, const std::string& path) {
    std::vector<DetailInfoPtr> found;
    for (std::string at = path;;) {
        if (auto hit = tickedAt.find(at); hit != tickedAt.end())
            found.insert(found.end(), hit->second.begin(), hit->second.end());
        const auto slash = at.find_last_of('/');
        if (slash == std::string::npos || slash == 0) break;
        at.resize(slash);
    }
    return found;
}

// Whether a ticked folder above `path` takes it with it.
bool heldByTickedFolder(const TickedAt& tickedAt, const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash != std::string::npos && slash > 0 && !removersOf(tickedAt, path.substr(0, slash)).empty();
}

}  // namespace

void DuplicateService::analysisDataForDuplicate(SizeTable sizeAndPath, FeatureInfo featureInfo, Progress progress,
                                                ShowPercent, SingleDone, Done done, platform::DispatchQueue dispatch,
                                                std::shared_ptr<const FinderWalk::Tree> walked) {
    dispatch.async([sizeAndPath = std::move(sizeAndPath), featureInfo = std::move(featureInfo),
                    progress = std::move(progress), done = std::move(done), walked = std::move(walked)]() mutable {
        auto groups = duplicateGroups(sizeAndPath, walked.get());
        if (progress) progress(SwitchLanguageService::getLocalString("Make List"), 0);

        std::vector<DetailInfoPtr> nodes(groups.size());
        FinderWalk::parallelFor(groups.size(), [&](std::size_t i) { nodes[i] = groupNode(std::move(groups[i])); });
        auto& categories = featureInfo.categoryInfo;
        CategoryInfo* all = titled(categories, allTitle);
        const int64_t total = distribute(categories, nodes, all);
        if (all) {
            all->details = nodes;
            all->size = total;
        }
        platform::DispatchQueue::main().async([featureInfo = std::move(featureInfo), total, done = std::move(done)] {
            ScanStatus::set(featureInfo.finder, ScanState::end);
            if (done) done(featureInfo, total);
        });
    });
}

DuplicateService::Kind DuplicateService::categoryFilter(const DetailInfo& detailInfo) {
    return kindOfFile(detailInfo.url.path());
}

std::vector<CategoryInfo> DuplicateService::filterAllFile(std::vector<CategoryInfo> categoryInfo, int64_t allFinder) {
    if (allFinder < 0 || allFinder >= static_cast<int64_t>(categoryInfo.size())) return categoryInfo;
    CategoryInfo& all = categoryInfo[static_cast<std::size_t>(allFinder)];
    // What a clean left must be checked against the disk: a copy removed by another road, one inside a
    // removed folder, a folder whose contents lost a file. Only what is still as scanned stays listed,
    // so a second clean never takes a group's last real copy.
    std::vector<DetailInfo*> members;
    for (const auto& group : all.details)
        for (const auto& member : group->children) members.push_back(member.get());
    std::vector<char> gone(members.size());
    FinderWalk::parallelFor(members.size(), [&](std::size_t i) { gone[i] = !DuplicateMembers::isAsScanned(*members[i]); });
    std::unordered_set<const DetailInfo*> dropped;
    for (std::size_t i = 0; i < members.size(); ++i)
        if (gone[i]) dropped.insert(members[i]);
    for (const auto& group : all.details)
        std::erase_if(group->children, [&](const DetailInfoPtr& member) { return dropped.contains(member.get()); });
    std::erase_if(all.details, [](const DetailInfoPtr& group) { return group->children.size() < 2; });
    for (const auto& group : all.details) {
        for (std::size_t j = 0; j < group->children.size(); ++j)
            group->children[j]->findex = group->children[j]->hashValue = static_cast<int64_t>(j);
        measure(*group);
    }
    all.size = distribute(categoryInfo, all.details, &all);
    return categoryInfo;
}

DuplicateService::KeptForAChange DuplicateService::keepOneCopy(std::vector<CategoryInfo>& categoryInfo,
                                                               const std::function<bool(const DetailInfo&)>& isThere) {
    const auto groups = everyGroup(categoryInfo);

    // A ticked member that is no longer on disk as it was scanned (another file put at its name, a
    // folder whose contents changed) is not the copy that was found: it is never removed as one.
    TickedAt tickedAt;
    KeptForAChange kept;
    std::unordered_set<const DetailInfo*> untickedHere;
    for (const auto& group : groups)
        for (const auto& member : group->children) {
            // A copy shown going with its folder is no tick of the person's: the folder is.
            if (member->state != 1 || member->goesWithFolder) continue;
            if (isThere(*member)) {
                tickedAt[member->url.path()].push_back(member);
                continue;
            }
            member->state = 0;
            kept.changed.push_back(member);
            untickedHere.insert(member.get());
        }
    const auto removers = [&tickedAt](const std::string& path) { return removersOf(tickedAt, path); };
    // Unticking only ever saves copies, so repeating until nothing changes ends.
    for (bool changed = true; changed;) {
        changed = false;
        for (const auto& group : groups) {
            const auto goes = [&](const DetailInfoPtr& m) { return !removers(m->url.path()).empty(); };
            if (std::none_of(group->children.begin(), group->children.end(), goes)) continue;
            // A copy that is no longer as scanned (changed or gone since) is no copy to keep.
            const bool everyCopyGoes = std::all_of(group->children.begin(), group->children.end(),
                                                   [&](const DetailInfoPtr& m) { return goes(m) || !isThere(*m); });
            if (!everyCopyGoes) continue;
            // Unticks what would remove `copy`; what it unticks goes into `said` when given.
            const auto save = [&](const DetailInfoPtr& copy, std::vector<DetailInfoPtr>* said) {
                for (const auto& remover : removers(copy->url.path())) {
                    remover->state = 0;
                    if (said) said->push_back(remover);
                    auto& list = tickedAt[remover->url.path()];
                    std::erase(list, remover);
                    if (list.empty()) tickedAt.erase(remover->url.path());
                }
            };
            // The copies the person kept, all changed or gone since the scan: their choice no longer
            // stands, so every ticked copy stays and is said.
            std::vector<DetailInfoPtr> keptByPerson;
            for (const auto& member : group->children)
                if (!goes(member) && !untickedHere.contains(member.get())) keptByPerson.push_back(member);
            if (!keptByPerson.empty()) {
                for (const auto& member : group->children)
                    if (goes(member)) save(member, &kept.lastCopies);
                kept.changedKept.insert(kept.changedKept.end(), keptByPerson.begin(), keptByPerson.end());
            } else if (auto oldest = original(*group, isThere)) {
                save(oldest, &kept.forOneCopy);
            } else {
                // No copy is really there as it was scanned: nothing of the group is trusted.
                for (const auto& member : group->children) save(member, nullptr);
            }
            changed = true;
        }
    }
    // A copy inside a ticked folder shows going, and is off again once no ticked folder holds it.
    for (const auto& group : groups)
        for (const auto& member : group->children) {
            const bool held = heldByTickedFolder(tickedAt, member->url.path());
            if (held && member->state != 1) {
                member->state = 1;
                member->goesWithFolder = true;
            } else if (!held && member->goesWithFolder) {
                member->state = 0;
                member->goesWithFolder = false;
            }
        }
    for (const auto& group : groups) group->state = Modules::calculateParentState(group->children);
    for (auto& category : categoryInfo)
        if (!category.details.empty()) category.state = Modules::calculateParentState(category.details);
    return kept;
}

int64_t DuplicateService::copiesKept(const std::vector<CategoryInfo>& categoryInfo) {
    const auto groups = everyGroup(categoryInfo);
    TickedAt tickedAt;
    for (const auto& group : groups)
        for (const auto& member : group->children)
            if (member->state == 1) tickedAt[member->url.path()].push_back(member);
    std::unordered_set<const DetailInfo*> kept;
    for (const auto& group : groups) {
        const auto goes = [&](const DetailInfoPtr& m) { return !removersOf(tickedAt, m->url.path()).empty(); };
        if (std::none_of(group->children.begin(), group->children.end(), goes)) continue;
        for (const auto& member : group->children)
            if (!goes(member)) kept.insert(member.get());
    }
    return static_cast<int64_t>(kept.size());
}

}  // namespace sweepora
