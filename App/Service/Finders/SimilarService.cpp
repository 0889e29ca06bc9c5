#include "App/Service/Finders/SimilarService.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <optional>
#include <tuple>

#include "App/Service/Finders/DHAAlgorithm.h"
#include "App/Service/Finders/FinderWalk.h"
#include "Platform/Foundation/URL.h"

namespace sweepora {

namespace {

// The leader's file name without its extension.
std::string groupTitle(const std::string& leader) {
    return platform::URL::fileURLWithPath(leader).deletingPathExtension().lastPathComponent();
}

// Each group needs a placeholder entry of its own so that the two lists stay paired by position.
CategoryURL placeholder(int64_t finder) {
    return CategoryURL{.finder = finder,
                       .url = {urlInfo{.state = 0, .url = platform::URL::fileURLWithPath("!?"), .type = ""}},
                       .icon = "",
                       .image = std::nullopt};
}

// Whether `accept` takes each of a query's candidates, asked of them all at once on the processors
// the process may run on: their checks take nearly all of the grouping, and each stands alone. A
// name not among them is asked of `accept` itself.
class Verdicts {
public:
    Verdicts(std::vector<const std::string*> names, const BKTreeService::Node::Accept& accept) : accept_(accept) {
        std::ranges::sort(names, [](const std::string* a, const std::string* b) { return *a < *b; });
        const auto repeated = std::ranges::unique(names, [](const std::string* a, const std::string* b) { return *a == *b; });
        names.erase(repeated.begin(), repeated.end());
        names_ = std::move(names);
        verdicts_.resize(names_.size());
        const auto judge = [this](std::size_t i) { verdicts_[i] = takes(*names_[i]); };
        if (names_.size() < judgedTogether) {
            for (std::size_t i = 0; i < names_.size(); ++i) judge(i);
        } else {
            FinderWalk::parallelFor(names_.size(), judge);
        }
    }
    bool operator()(const std::string& name) const {
        const auto at = std::ranges::lower_bound(names_, name, {}, [](const std::string* judged) { return *judged; });
        if (at == names_.end() || **at != name) return takes(name);
        return verdicts_[std::size_t(at - names_.begin())] != 0;
    }

private:
    bool takes(const std::string& name) const { return !accept_ || accept_(name); }

    // Fewer are judged here: handing them to other threads would cost more than their checks.
    static constexpr std::size_t judgedTogether = 32;
    const BKTreeService::Node::Accept& accept_;
    std::vector<const std::string*> names_;
    std::vector<char> verdicts_;  // not vector<bool>: written from several threads at once
};

// Whether the finer looks confirm a match of the hashes.
bool confirms(const DHAAlgorithm::Finer& queried, const DHAAlgorithm::Finer& other) {
    return DHAAlgorithm::likeness(queried.signature, other.signature) >=
               SimilarService::likenessFloorFor(queried.spread, other.spread) &&
           DHAAlgorithm::sameColours(queried.colours, other.colours);
}

// The member of `group` of the middle light among those with a finer look; none for fewer than three.
std::optional<std::string> middleInLight(const std::set<std::string>& group, const SimilarService::FinerLooks& looks) {
    std::vector<std::pair<double, std::string>> lights;
    for (const auto& name : group)
        if (const auto look = looks.find(name); look != looks.end())
            lights.emplace_back(DHAAlgorithm::lightOf(look->second.colours), name);
    if (lights.size() < 3) return std::nullopt;
    const auto middle = lights.begin() + static_cast<std::ptrdiff_t>(lights.size() / 2);
    std::nth_element(lights.begin(), middle, lights.end());
    return middle->second;
}

// A picture within an edit of two groups' pictures (a grey fill lightened is a lighter fill darkened)
// went to the group that asked first; it moves to the group whose middle member in light is nearest
// in colour, when that member confirms it. Moves are chosen before any is made.
void toNearestGroups(std::vector<std::set<std::string>>& groups, const SimilarService::FinerLooks& looks) {
    struct Middle {
        double light;
        std::size_t group;
        const DHAAlgorithm::Finer* look;
    };
    std::vector<Middle> middles;  // by light, so that only groups near enough in light are looked at
    for (std::size_t g = 0; g < groups.size(); ++g)
        if (const auto middle = middleInLight(groups[g], looks)) {
            const auto& look = looks.at(*middle);
            middles.push_back({DHAAlgorithm::lightOf(look.colours), g, &look});
        }
    std::sort(middles.begin(), middles.end(), [](const Middle& a, const Middle& b) { return a.light < b.light; });
    std::vector<std::size_t> middleOf(groups.size(), middles.size());
    for (std::size_t m = 0; m < middles.size(); ++m) middleOf[middles[m].group] = m;
    std::vector<std::vector<std::pair<std::string, std::size_t>>> moves(groups.size());  // each group's: name, to
    FinderWalk::parallelFor(groups.size(), [&](std::size_t g) {
        if (middleOf[g] == middles.size()) return;
        const auto& own = *middles[middleOf[g]].look;
        for (const auto& name : groups[g]) {
            const auto look = looks.find(name);
            if (look == looks.end() || &look->second == &own) continue;
            const auto& colours = look->second.colours;
            const double light = DHAAlgorithm::lightOf(colours);
            double nearest = DHAAlgorithm::colourGap(colours, own.colours);
            std::size_t to = g;
            const auto first = std::lower_bound(middles.begin(), middles.end(), light - nearest,
                                                [](const Middle& m, double value) { return m.light < value; });
            for (auto m = first; m != middles.end() && m->light <= light + nearest; ++m) {
                if (m->group == g) continue;
                const double gap = DHAAlgorithm::colourGap(colours, m->look->colours);
                if (gap < nearest && confirms(*m->look, look->second)) nearest = gap, to = m->group;
            }
            if (to != g) moves[g].emplace_back(name, to);
        }
    });
    for (std::size_t from = 0; from < groups.size(); ++from)
        for (const auto& [name, to] : moves[from]) {
            groups[from].erase(name);
            groups[to].insert(name);
        }
}

}  // namespace

double SimilarService::likenessFloorFor(double spreadA, double spreadB) {
    constexpr double noise = 1.5, lowest = 0.8;
    const double spread = std::max(std::min(spreadA, spreadB), 1e-3);
    return std::max(lowest, likenessFloor / std::sqrt(1 + noise * noise / (spread * spread)));
}

void SimilarService::analyzingData(Hashes data, Nodes detailData, BKTreeService bkTree, FeatureInfo featureInfo,
                                   Done done, platform::DispatchQueue dispatch, FinerLooks looks) {
    struct Work {
        Hashes data;
        Nodes detailData;
        BKTreeService tree;
        FeatureInfo featureInfo;
        Done done;
        FinerLooks looks;
    };
    auto work = std::make_shared<Work>(Work{std::move(data), std::move(detailData), std::move(bkTree),
                                            std::move(featureInfo), std::move(done), std::move(looks)});
    const auto queries = platform::DispatchQueue::serial("Similar-AnalyzingData-Serial-Queue1");
    // The queries run in key order, one at a time: each marks what it reports, so the order decides
    // the groups, and nothing else touches the tree meanwhile.
    queries.async([work, dispatch] {
        auto result = std::make_shared<AnalysisResult>();
        if (work->tree.root) {
            const auto& looks = work->looks;
            const auto limit = threshold.load(std::memory_order_relaxed);
            // The hash rounds each product of its grey levels, and a faint picture's neighbours
            // differ by about that rounding, so its bits flip on any edit: the hashes of unrounded
            // levels propose candidates too, in a tree of their own. A picture fainter still has a
            // hash of mostly noise: every other faint picture is its candidate. A picture joins one
            // group at most, whatever proposed it.
            BKTreeService exactTree;
            for (const auto& [name, look] : looks)
                if (!look.exactHash.empty()) exactTree.put(look.exactHash, name);
            // Each pair of faint pictures costs microseconds to check: by light, a faint picture asks
            // only those its colours may match, which the colour check would refuse anyway.
            struct Faint {
                DHAAlgorithm::ColourSummary colours;
                std::string name;
            };
            std::vector<Faint> faint;
            for (const auto& [name, look] : looks)
                if (look.spread < faintSpread && work->data.contains(name))
                    faint.push_back({DHAAlgorithm::summaryOf(look.colours), name});
            std::sort(faint.begin(), faint.end(), [](const Faint& a, const Faint& b) {
                return std::tie(a.colours.light, a.name) < std::tie(b.colours.light, b.name);
            });
            std::set<std::string> grouped;
            // What `asker` accepts for the group of `key`: the pictures it confirms; when it is not
            // `key`, only those that are also within two edits of `key`'s colours, so that a group
            // does not grow by a chain of edits into a neighbouring colour's.
            const auto accepting = [&looks, &grouped](const std::string& key, const std::string& asker) {
                BKTreeService::Node::Accept alike;
                const auto mine = looks.find(asker), first = looks.find(key);
                if (mine == looks.end()) return alike;
                const DHAAlgorithm::Finer* far = asker == key || first == looks.end() ? nullptr : &first->second;
                alike = [&looks, &grouped, &key, mine = &mine->second, far](const std::string& name) {
                    if (grouped.contains(name)) return false;
                    const auto other = looks.find(name);
                    return name == key || (other != looks.end() && confirms(*mine, other->second) &&
                                           (!far || DHAAlgorithm::sameColours(far->colours, other->second.colours, 2)));
                };
                return alike;
            };
            // The nodes of both trees a picture's hashes reach.
            struct Reach {
                std::vector<BKTreeService::Node*> tree, exact;
            };
            const auto reachOf = [&](const std::string& asker) {
                Reach reach{work->tree.root->within(work->data.at(asker), limit), {}};
                const auto look = looks.find(asker);
                if (look != looks.end() && exactTree.root) reach.exact = exactTree.root->within(look->second.exactHash, limit);
                return reach;
            };
            const auto ask = [&](const std::string& asker, const Reach& reach, std::set<std::string>& found,
                                 const BKTreeService::Node::Accept& accept) {
                std::vector<const std::string*> nearFaint;
                const auto look = looks.find(asker);
                if (look != looks.end() && look->second.spread < faintSpread) {
                    const auto mine = DHAAlgorithm::summaryOf(look->second.colours);
                    const auto [lowest, highest] = DHAAlgorithm::lightReach(mine);
                    auto near = std::lower_bound(
                        faint.begin(), faint.end(), lowest,
                        [](const Faint& picture, double light) { return picture.colours.light < light; });
                    for (; near != faint.end() && near->colours.light <= highest; ++near)
                        if (DHAAlgorithm::mayShareColours(mine, near->colours)) nearFaint.push_back(&near->name);
                }
                std::vector<const std::string*> candidates = nearFaint;
                for (const auto* nodes : {&reach.tree, &reach.exact})
                    for (const auto* node : *nodes) std::ranges::copy(node->unreported(), std::back_inserter(candidates));
                // A picture grouped already is refused at once: only the others' checks are shared out.
                std::erase_if(candidates, [&grouped](const std::string* name) { return grouped.contains(*name); });
                const Verdicts verdicts(std::move(candidates), accept);
                const BKTreeService::Node::Accept judged = [&verdicts](const std::string& name) { return verdicts(name); };
                BKTreeService::Node::report(reach.tree, found, judged);
                BKTreeService::Node::report(reach.exact, found, judged);
                for (const auto* name : nearFaint)
                    if (!found.contains(*name) && verdicts(*name)) found.insert(*name);
            };
            std::vector<const std::string*> keys;
            for (const auto& entry : work->data) keys.push_back(&entry.first);
            std::vector<std::set<std::string>> groups;
            // What the hashes reach is found for a run of pictures at once, on every processor, before
            // their queries, which pass over the nodes reported since. A run, not every picture: when
            // most pictures reach most others, what is held grows with the run, not with the square.
            constexpr std::size_t reachedAhead = 64;
            for (std::size_t first = 0; first < keys.size(); first += reachedAhead) {
                std::vector<Reach> reached(std::min(reachedAhead, keys.size() - first));
                FinderWalk::parallelFor(reached.size(), [&](std::size_t i) { reached[i] = reachOf(*keys[first + i]); });
                for (std::size_t i = 0; i < reached.size(); ++i) {
                    const std::string& key = *keys[first + i];
                    std::set<std::string> found;
                    ask(key, reached[i], found, accepting(key, key));
                    // The first name may be an edited copy, too far from a copy edited the other way to
                    // confirm it; the group's middle one in light, most likely the original, asks again.
                    if (const auto middle = middleInLight(found, looks); middle && *middle != key)
                        ask(*middle, reachOf(*middle), found, accepting(key, *middle));
                    if (found.size() > 1) {
                        grouped.insert(found.begin(), found.end());
                        groups.push_back(std::move(found));
                    }
                }
            }
            toNearestGroups(groups, looks);
            for (auto& group : groups) {
                if (group.size() < 2) continue;
                std::vector<std::string> members(group.begin(), group.end());
                std::string leader = members.front();
                (*result)[std::move(leader)] = std::move(members);
            }
        }
        dispatch.async([work, result] { organizeData(*result, work->detailData, work->featureInfo, work->done); });
    });
}

void SimilarService::organizeData(const AnalysisResult& analysisResult, const Nodes& detailData, FeatureInfo featureInfo,
                                  Done done) {
    FeatureInfo scanned = featureInfo;
    scanned.categoryInfo.clear();
    scanned.categoryURL.clear();
    int64_t total = 0;
    for (const auto& [leader, keys] : analysisResult) {
        std::vector<DetailInfoPtr> members;
        int64_t size = 0;
        for (const auto& key : keys) {
            const auto node = detailData.find(key);
            if (node == detailData.end()) continue;
            size += node->second->size;
            members.push_back(node->second);
        }
        // A picture of 0 bytes has no node: a group left with one picture would offer it as a copy of
        // nothing, and with none would be an empty row.
        if (members.size() < 2) continue;
        total += size;
        const auto finder = static_cast<int64_t>(scanned.categoryInfo.size());
        scanned.categoryInfo.push_back(CategoryInfo{.state = 0,
                                                    .finder = finder,
                                                    .title = groupTitle(leader),
                                                    .image = "",
                                                    .realImage = std::nullopt,
                                                    .size = size,
                                                    .description = "",
                                                    .type = CategoryKind::Similar,
                                                    .details = std::move(members)});
        scanned.categoryURL.push_back(placeholder(finder));
    }
    platform::DispatchQueue::main().async([scanID = featureInfo.finder, scanned = std::move(scanned), total,
                                           done = std::move(done)] {
        ScanStatus::set(scanID, ScanState::end);
        if (done) done(scanned, total);
    });
}

std::vector<CategoryInfo> SimilarService::updateCateogry(std::vector<CategoryInfo> finshCategory) {
    std::vector<CategoryInfo> kept;
    for (auto& category : finshCategory) {
        if (category.details.size() < 2) continue;
        int64_t size = 0;
        for (std::size_t j = 0; j < category.details.size(); ++j) {
            auto& member = *category.details[j];
            member.findex = static_cast<int64_t>(j);
            member.hashValue = static_cast<int64_t>(j);
            size += member.size;
        }
        category.finder = static_cast<int64_t>(kept.size());
        // The size handed in still counts the pictures the clean removed.
        category.size = size;
        kept.push_back(std::move(category));
    }
    return kept;
}

}  // namespace sweepora
