#include "App/Screens/Clean/Flow/ResultRules.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>

#include "App/Model/Modules.h"
#include "App/Service/Clean/MultipleCleanService.h"
#include "App/Service/Finders/DuplicateMembers.h"
#include "App/Service/Finders/DuplicateService.h"
#include "App/Service/Finders/LargeAndOldFileService.h"
#include "App/Service/Finders/SimilarService.h"

namespace sweepora {

namespace {

using Window = CleanWindowControllerProtocol;
using Said = ResultRules::Said;
using TakenBack = CleanTexts::TakenBack;

std::vector<CategoryInfo>* model(Window& window) {
    auto& feature = window.featureInfo();
    return feature ? &feature->categoryInfo : nullptr;
}

const CategoryInfo* categoryAt(Window& window, int64_t finder) {
    const auto* categories = model(window);
    if (!categories || finder < 0 || static_cast<std::size_t>(finder) >= categories->size()) return nullptr;
    return &(*categories)[static_cast<std::size_t>(finder)];
}

std::optional<int64_t> positionOf(const std::vector<DetailInfoPtr>& nodes, const DetailInfo& node) {
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].get() == &node) return static_cast<int64_t>(i);
    return std::nullopt;
}

// `node` at its place in category `finder` of the model (a child of `parent` below it), with
// everything below it; a node the model does not hold there changes nothing.
void tickNode(Window& window, int64_t finder, const DetailInfo& node, const DetailInfo* parent, int state) {
    const auto* category = categoryAt(window, finder);
    if (!category) return;
    if (parent) {
        const auto item = positionOf(category->details, *parent);
        const auto child = item ? positionOf(parent->children, node) : std::nullopt;
        if (child) Modules::updateState(state, window, finder, *item, *child);
        return;
    }
    const auto item = positionOf(category->details, node);
    if (!item) return;
    if (node.children.empty())
        Modules::updateState(state, window, finder, *item, std::nullopt);
    else
        Modules::updateState(state, window, finder, *item, -1);
}

void tickNodes(Window& window, int64_t finder, const std::vector<DetailInfoPtr>& nodes, int state) {
    for (const auto& node : std::vector<DetailInfoPtr>(nodes)) tickNode(window, finder, *node, nullptr, state);
}

void tickWhole(Window& window, int64_t finder, int state) { Modules::updateState(state, window, finder, -1, -1); }

void followItems(Window& window) {
    if (auto* categories = model(window))
        for (auto& category : *categories) category.state = Modules::calculateParentState(category.details);
}

Said tickEveryCategory(Window& window, int state) {
    const auto* categories = model(window);
    const std::size_t count = categories ? categories->size() : 0;
    // A utility's box is not the select-all's: no clean acts on it.
    for (std::size_t i = 0; i < count; ++i)
        if (!isUtilityKind((*categories)[i].type)) tickWhole(window, (*categories)[i].finder, state);
    return {};
}

// Sizes and states of every category from the items a rebuild left in it.
std::vector<CategoryInfo> measured(std::vector<CategoryInfo> categories) {
    for (auto& category : categories) {
        category.size = MultipleCleanService::getTotalSizeInChildren(category.details);
        category.state = Modules::calculateParentState(category.details);
    }
    return categories;
}

ResultRules::Settled noneKept(Window&) { return {}; }

// The copies a click on these nodes names: a group's members, a copy itself.
std::vector<DetailInfoPtr> copiesIn(const std::vector<DetailInfoPtr>& nodes) {
    std::vector<DetailInfoPtr> copies;
    for (const auto& node : nodes) {
        if (node->children.empty()) copies.push_back(node);
        copies.insert(copies.end(), node->children.begin(), node->children.end());
    }
    return copies;
}

// A click on duplicate copies: the copies it names become ticks of the person's own (none going with
// a folder any more), then the one-copy rule settles every tick. What it did beyond the click is
// said: the ticked copies not named that it unticked, and a named copy that a ticked folder keeps
// ticked against an untick.
class CopyClick {
public:
    CopyClick(Window& window, std::vector<DetailInfoPtr> named)
        : window_(window), named_(std::move(named)), isNamed_(named_.begin(), named_.end()) {}

    // `write` puts `state` into the window's model.
    void write(int state, const std::function<void(int)>& write) {
        for (const auto& copy : named_) copy->goesWithFolder = false;
        write(state);
        state_ = state;
        followItems(window_);
        for (const auto& member : FinderResults::keepOneCopy(window_).forOneCopy)
            if (!isNamed_.contains(member)) unticked_.push_back(member);
    }

    Said said(TakenBack takenBack = TakenBack::none) const {
        const auto ticked = [](const DetailInfoPtr& copy) { return copy->state == 1; };
        if (takenBack == TakenBack::none && state_ == 0 && std::any_of(named_.begin(), named_.end(), ticked))
            takenBack = TakenBack::goesWithFolder;
        Said said{takenBack, {}};
        std::unordered_set<std::string> told;
        for (const auto& member : unticked_) {
            std::string path = member->url.path();
            if (!ticked(member) && told.insert(path).second) said.unticked.push_back(std::move(path));
        }
        return said;
    }

private:
    Window& window_;
    std::vector<DetailInfoPtr> named_;
    std::unordered_set<DetailInfoPtr> isNamed_;
    std::vector<DetailInfoPtr> unticked_;
    int state_ = 0;
};

// The ticks of these groups and of their copies.
std::vector<int64_t> groupTicks(const std::vector<DetailInfoPtr>& groups) {
    std::vector<int64_t> ticks;
    for (const auto& group : groups) {
        ticks.push_back(group->state);
        for (const auto& member : group->children) ticks.push_back(member->state);
    }
    return ticks;
}

// The bytes of the files at these paths, each once: one inside another listed path (a copy in a
// ticked duplicate folder) is counted with that folder.
int64_t bytesOnce(const std::map<std::string, int64_t>& files) {
    auto inside = [&files](std::string path) {
        for (auto slash = path.find_last_of('/'); slash != std::string::npos && slash > 0; slash = path.find_last_of('/')) {
            path.resize(slash);
            if (files.contains(path)) return true;
        }
        return false;
    };
    int64_t total = 0;
    for (const auto& [path, size] : files)
        if (!inside(path)) total += size;
    return total;
}

}  // namespace

namespace FinderResults {

int64_t allFinder(const std::vector<CategoryInfo>& categories) {
    for (const auto& category : categories)
        if (category.title == "All") return category.finder;
    return 0;
}

ResultRules::Settled keepOneCopy(Window& window) {
    auto* categories = model(window);
    if (!categories) return {};
    ResultRules::Settled settled;
    // On the main thread, after every tick: no folder is hashed here; the clean checks again fully.
    const auto unticked = DuplicateService::keepOneCopy(*categories, DuplicateMembers::isPresent);
    for (const auto& member : unticked.changed) {
        settled.changed.push_back({member->title, member->url.path(), RemovalFailures::changed});
        settled.changedCopies.push_back(member->url.path());
    }
    for (const auto& member : unticked.lastCopies)
        settled.changed.push_back({member->title, member->url.path(), RemovalFailures::noCopyLeft});
    for (const auto& member : unticked.changedKept) settled.changedCopies.push_back(member->url.path());
    settled.forOneCopy = unticked.forOneCopy;
    followItems(window);
    settled.keptCopies = DuplicateService::copiesKept(*categories);
    return settled;
}

int64_t removedBytes(const std::vector<CategoryInfo>& before, const std::vector<CategoryInfo>& after) {
    std::map<std::string, int64_t> files;
    std::function<void(const DetailInfoPtr&, std::map<std::string, int64_t>&)> gather =
        [&gather](const DetailInfoPtr& node, std::map<std::string, int64_t>& into) {
            if (node->children.empty()) into.emplace(node->url.path(), node->size);
            for (const auto& child : node->children) gather(child, into);
        };
    for (const auto& category : before)
        for (const auto& item : category.details) gather(item, files);
    std::map<std::string, int64_t> left;
    for (const auto& category : after)
        for (const auto& item : category.details) gather(item, left);
    std::erase_if(files, [&left](const auto& file) { return left.contains(file.first); });
    return bytesOnce(files);
}

}  // namespace FinderResults

ResultRules ResultRules::junk() {
    ResultRules rules;
    rules.tickCategory = [](Window& window, const CategoryInfo& shown, int state) {
        CleanSelection::tickCategory(window, shown.finder, state);
        return Said{};
    };
    rules.tickRow = [](Window& window, const CategoryInfo& shown, const DetailInfo& node, const DetailInfo* parent,
                       int state) {
        CleanSelection::tickRow(window, shown.finder, node, parent, state);
        return Said{};
    };
    rules.tickEverything = tickEveryCategory;
    // An item with children takes the tick with all of them, shown open or not: set alone, it would
    // read ticked over children still unticked, and a clean would take other than the boxes show.
    rules.tickItems = [](Window& window, const CategoryInfo& shown, const std::vector<DetailInfoPtr>& nodes, int state) {
        for (const auto& node : std::vector<DetailInfoPtr>(nodes))
            CleanSelection::tickRow(window, shown.finder, *node, nullptr, state);
        return Said{};
    };
    rules.selectedSize = CleanSelection::selectedSize;
    rules.settle = noneKept;
    rules.rebuild = CleanSelection::afterClean;
    return rules;
}

ResultRules ResultRules::duplicates() {
    // Every tick goes to the groups of "All", which the kind categories share. Keeping a copy of
    // each leaves a box of whole groups mixed once it is as ticked as the copies allow: a click on
    // it then changes nothing, so it unticks them instead.
    auto groups = [](Window& window, const std::vector<DetailInfoPtr>& nodes, int state) {
        const auto* categories = model(window);
        if (!categories) return Said{};
        const int64_t all = FinderResults::allFinder(*categories);
        const std::vector<DetailInfoPtr> ticked(nodes);
        const auto before = groupTicks(ticked);
        CopyClick click(window, copiesIn(ticked));
        const auto tick = [&](int to) {
            for (const auto& group : ticked) tickNode(window, all, *group, nullptr, to);
        };
        click.write(state, tick);
        if (state == 1 && groupTicks(ticked) == before) click.write(0, tick);
        return click.said();
    };
    ResultRules rules;
    rules.tickCategory = [groups](Window& window, const CategoryInfo& shown, int state) {
        return groups(window, shown.details, state);
    };
    rules.tickRow = [groups](Window& window, const CategoryInfo&, const DetailInfo& node, const DetailInfo* parent,
                             int state) {
        const auto* categories = model(window);
        if (!categories) return Said{};
        const int64_t all = FinderResults::allFinder(*categories);
        const auto* category = categoryAt(window, all);
        if (!category) return Said{};
        if (!parent) {
            const auto group = positionOf(category->details, node);
            return group ? groups(window, {category->details[static_cast<std::size_t>(*group)]}, state) : Said{};
        }
        const auto item = positionOf(category->details, *parent);
        const auto child = item ? positionOf(parent->children, node) : std::nullopt;
        if (!child) return Said{};
        CopyClick click(window, {parent->children[static_cast<std::size_t>(*child)]});
        click.write(state, [&](int to) { tickNode(window, all, node, parent, to); });
        // A tick taken back at once: unsaid, the box would seem not to take clicks.
        return click.said(state == 1 && node.state != 1 ? TakenBack::lastCopy : TakenBack::none);
    };
    rules.tickEverything = [groups](Window& window, int state) {
        const auto* categories = model(window);
        const auto* all = categories ? categoryAt(window, FinderResults::allFinder(*categories)) : nullptr;
        return all ? groups(window, all->details, state) : Said{};
    };
    rules.tickItems = [groups](Window& window, const CategoryInfo&, const std::vector<DetailInfoPtr>& nodes,
                               int state) { return groups(window, nodes, state); };
    rules.selectedSize = [](const std::vector<CategoryInfo>& categories) {
        const int64_t all = FinderResults::allFinder(categories);
        if (all < 0 || static_cast<std::size_t>(all) >= categories.size()) return int64_t{0};
        std::map<std::string, int64_t> ticked;
        for (const auto& group : categories[static_cast<std::size_t>(all)].details)
            for (const auto& member : group->children)
                if (member->state == 1) ticked.emplace(member->url.path(), member->size);
        return bytesOnce(ticked);
    };
    rules.settle = FinderResults::keepOneCopy;
    rules.starter = MultipleCleanService::multipleSameFileCleanModel;
    rules.rebuild = [](std::vector<CategoryInfo> finished, const CleanSelection::Parents&) {
        const int64_t all = FinderResults::allFinder(finished);
        auto rebuilt = DuplicateService::filterAllFile(std::move(finished), all);
        for (auto& category : rebuilt) {
            for (const auto& group : category.details) group->state = Modules::calculateParentState(group->children);
            category.state = Modules::calculateParentState(category.details);
        }
        return rebuilt;
    };
    rules.removed = FinderResults::removedBytes;
    return rules;
}

ResultRules ResultRules::largeAndOld() {
    ResultRules rules;
    // A file is one node in its size and its age category: a tick in one shows in the other.
    rules.tickCategory = [](Window& window, const CategoryInfo& shown, int state) {
        tickWhole(window, shown.finder, state);
        followItems(window);
        return Said{};
    };
    rules.tickRow = [](Window& window, const CategoryInfo& shown, const DetailInfo& node, const DetailInfo*,
                       int state) {
        tickNode(window, shown.finder, node, nullptr, state);
        followItems(window);
        return Said{};
    };
    rules.tickEverything = [](Window& window, int state) {
        tickEveryCategory(window, state);
        followItems(window);
        return Said{};
    };
    rules.tickItems = [](Window& window, const CategoryInfo& shown, const std::vector<DetailInfoPtr>& nodes, int state) {
        tickNodes(window, shown.finder, nodes, state);
        followItems(window);
        return Said{};
    };
    rules.selectedSize = CleanSelection::largeAndOldSelectedSize;
    rules.settle = noneKept;
    rules.starter = MultipleCleanService::LargeAndOldFilesCleanModel;
    rules.rebuild = [](std::vector<CategoryInfo> finished, const CleanSelection::Parents&) {
        return measured(LargeAndOldFileService::filterAllFile(std::move(finished)));
    };
    rules.removed = FinderResults::removedBytes;
    return rules;
}

ResultRules ResultRules::similar() {
    ResultRules rules = largeAndOld();
    rules.selectAllNeedsCurrent = true;
    rules.selectedSize = CleanSelection::selectedSize;
    rules.starter = MultipleCleanService::SimilarCleanModel;
    rules.rebuild = [](std::vector<CategoryInfo> finished, const CleanSelection::Parents&) {
        return measured(SimilarService::updateCateogry(std::move(finished)));
    };
    return rules;
}

}  // namespace sweepora
