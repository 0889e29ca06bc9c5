#include "App/Service/Finders/SimilarService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <random>
#include <set>

using sweepora::BKTreeService;
using sweepora::CategoryInfo;
using sweepora::DetailInfo;
using sweepora::DetailInfoPtr;
using sweepora::FeatureInfo;
using sweepora::Service;
using sweepora::SimilarService;

namespace {

constexpr int64_t scanID = 4242;

BKTreeService::Term withOnes(std::initializer_list<int> ones) {
    BKTreeService::Term term(64, 0);
    for (int i : ones) term[static_cast<std::size_t>(i)] = 1;
    return term;
}

DetailInfoPtr node(const std::string& path, int64_t findex, int64_t size) {
    return DetailInfo::make({.findex = findex, .title = path, .size = size, .url = platform::URL::fileURLWithPath(path)});
}

std::vector<std::string> paths(const CategoryInfo& category) {
    std::vector<std::string> result;
    for (const auto& member : category.details) result.push_back(member->url.path());
    return result;
}

struct Scanned {
    FeatureInfo feature;
    int64_t total = 0;
    int calls = 0;
    std::optional<int> stateAtDone;
};

// Runs the grouping as a scan hands it over and waits on the main queue for its end.
Scanned group(const SimilarService::Hashes& data, const SimilarService::Nodes& nodes,
              SimilarService::FinerLooks looks = {}) {
    BKTreeService tree;
    for (const auto& [key, hash] : data) tree.put(hash, key);
    FeatureInfo feature;
    feature.finder = scanID;
    feature.title = "Similar Photos";
    feature.categoryInfo.push_back(CategoryInfo{.title = "left over"});
    Service::ScanStatus::set(scanID, Service::ScanState::start);

    auto scanned = std::make_shared<Scanned>();
    SimilarService::analyzingData(
        data, nodes, std::move(tree), feature,
        [scanned](FeatureInfo result, int64_t total) {
            scanned->feature = std::move(result);
            scanned->total = total;
            ++scanned->calls;
            scanned->stateAtDone = Service::ScanStatus::value(scanID);
        },
        platform::DispatchQueue::concurrent("scanDispatch"), std::move(looks));
    // The bound is for a scan that never ends: grouping every pair of many pictures under the
    // sanitizers on a loaded machine takes well over ten seconds.
    EXPECT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return scanned->calls > 0; }, std::chrono::seconds(60)));
    // Nothing else arrives later.
    platform::DispatchQueue::pumpMainUntil([] { return false; }, std::chrono::milliseconds(20));
    EXPECT_EQ(scanned->calls, 1);
    return *scanned;
}

SimilarService::Nodes nodesFor(const SimilarService::Hashes& data, int64_t size = 10) {
    SimilarService::Nodes nodes;
    int64_t findex = 0;
    for (const auto& [key, hash] : data) nodes[key] = node(key, findex++, size);
    return nodes;
}

}  // namespace

TEST(SimilarService, EachQueryGroupsOnlyPicturesNotReportedBefore) {
    SimilarService::threshold = 5;
    // A-B 3 apart, B-C 4, A-C 7 at threshold 5: A takes B, and B's query then finds C alone.
    const SimilarService::Hashes chain{{"/p/A.png", withOnes({})},
                                       {"/p/B.png", withOnes({0, 1, 2})},
                                       {"/p/C.png", withOnes({0, 1, 2, 3, 4, 5, 6})}};
    auto scanned = group(chain, nodesFor(chain));
    ASSERT_EQ(scanned.feature.categoryInfo.size(), 1u);
    EXPECT_EQ(paths(scanned.feature.categoryInfo[0]), (std::vector<std::string>{"/p/A.png", "/p/B.png"}));

    // A-B, B-C, B-D and C-D within 5, A-C and A-D not: A forms {A, B}, B forms {C, D} without itself.
    const SimilarService::Hashes star{{"/p/A.png", withOnes({})},
                                      {"/p/B.png", withOnes({0, 1, 2, 3})},
                                      {"/p/C.png", withOnes({0, 1, 2, 3, 4, 5, 6})},
                                      {"/p/D.png", withOnes({0, 1, 2, 3, 4, 5, 7})}};
    scanned = group(star, nodesFor(star));
    ASSERT_EQ(scanned.feature.categoryInfo.size(), 2u);
    EXPECT_EQ(paths(scanned.feature.categoryInfo[0]), (std::vector<std::string>{"/p/A.png", "/p/B.png"}));
    EXPECT_EQ(paths(scanned.feature.categoryInfo[1]), (std::vector<std::string>{"/p/C.png", "/p/D.png"}));
    SimilarService::threshold = SimilarService::defaultThreshold;
}

TEST(SimilarService, BuildsOneCategoryPerGroupAndEndsTheScan) {
    const SimilarService::Hashes data{{"/u/Pictures/IMG_0001.JPG", withOnes({1})},
                                      {"/u/Pictures/Copy", withOnes({1})},  // a twin, found even at threshold 1; no extension
                                      {"/u/Pictures/trip.2019.png", withOnes({10, 11, 12, 13, 14, 15, 16, 17})},
                                      {"/u/Pictures/trip.2019b.png", withOnes({10, 11, 12, 13, 14, 15, 16})},
                                      {"/u/Pictures/alone.png", withOnes({30, 31, 32, 33, 34, 35, 36, 37, 38})}};
    auto nodes = nodesFor(data);
    nodes["/u/Pictures/IMG_0001.JPG"]->size = 100;
    nodes["/u/Pictures/Copy"]->size = 50;
    SimilarService::threshold = 1;
    const auto scanned = group(data, nodes);
    SimilarService::threshold = SimilarService::defaultThreshold;

    EXPECT_EQ(scanned.stateAtDone, static_cast<int>(Service::ScanState::end));
    EXPECT_EQ(scanned.feature.title, "Similar Photos");
    const auto& categories = scanned.feature.categoryInfo;
    ASSERT_EQ(categories.size(), 2u);
    ASSERT_EQ(scanned.feature.categoryURL.size(), 2u);
    const std::pair<const char*, int64_t> expected[] = {{"Copy", 150}, {"trip.2019", 20}};
    for (std::size_t i = 0; i < categories.size(); ++i) {
        EXPECT_EQ(categories[i].title, expected[i].first);
        EXPECT_EQ(categories[i].size, expected[i].second);
        EXPECT_EQ(categories[i].finder, static_cast<int64_t>(i));
        EXPECT_EQ(categories[i].state, 0);
        EXPECT_EQ(categories[i].type, sweepora::CategoryKind::Similar);
        EXPECT_EQ(scanned.feature.categoryURL[i].finder, static_cast<int64_t>(i));
        ASSERT_EQ(scanned.feature.categoryURL[i].url.size(), 1u);
        EXPECT_EQ(scanned.feature.categoryURL[i].url[0].url.path(), "!?");
    }
    EXPECT_EQ(scanned.total, 170);
    // The members are the scan's own nodes.
    EXPECT_EQ(categories[0].details[1], nodes["/u/Pictures/IMG_0001.JPG"]);
}

TEST(SimilarService, ReadsTheThresholdWhenItQueries) {
    const SimilarService::Hashes data{{"/p/a.png", withOnes({})}, {"/p/b.png", withOnes({0, 1, 2})}};
    SimilarService::threshold = 2;
    EXPECT_TRUE(group(data, nodesFor(data)).feature.categoryInfo.empty());
    SimilarService::threshold = 3;
    EXPECT_EQ(group(data, nodesFor(data)).feature.categoryInfo.size(), 1u);
    SimilarService::threshold = SimilarService::defaultThreshold;
}

TEST(SimilarService, DropsGroupsLeftWithFewerThanTwoNodesAndEndsEmptyScans) {
    const SimilarService::Hashes data{{"/p/a.png", withOnes({})}, {"/p/empty.png", withOnes({})}};
    auto nodes = nodesFor(data);
    nodes.erase("/p/empty.png");  // a file of 0 bytes has no node
    auto scanned = group(data, nodes);
    EXPECT_TRUE(scanned.feature.categoryInfo.empty());
    EXPECT_TRUE(scanned.feature.categoryURL.empty());
    EXPECT_EQ(scanned.total, 0);

    scanned = group({}, {});
    EXPECT_TRUE(scanned.feature.categoryInfo.empty());
    EXPECT_EQ(scanned.stateAtDone, static_cast<int>(Service::ScanState::end));
}

TEST(SimilarService, RegroupingKeepsGroupsOfTwoRenumbersAndResizes) {
    const auto make = [](int count, int64_t stale) {
        CategoryInfo category{.finder = 9, .title = "g" + std::to_string(count), .size = stale};
        for (int i = 0; i < count; ++i) category.details.push_back(node("/p/" + std::to_string(i), 40 + i, 7));
        return category;
    };
    auto sharedMember = make(3, 999);
    const DetailInfoPtr held = sharedMember.details[2];

    const auto kept = SimilarService::updateCateogry({sharedMember, make(1, 7), make(2, 999)});
    ASSERT_EQ(kept.size(), 2u);
    const std::pair<const char*, std::size_t> expected[] = {{"g3", 3}, {"g2", 2}};
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i].title, expected[i].first);
        EXPECT_EQ(kept[i].finder, static_cast<int64_t>(i));
        ASSERT_EQ(kept[i].details.size(), expected[i].second);
        EXPECT_EQ(kept[i].size, static_cast<int64_t>(7 * expected[i].second));
        for (std::size_t j = 0; j < kept[i].details.size(); ++j) {
            EXPECT_EQ(kept[i].details[j]->findex, static_cast<int64_t>(j));
            EXPECT_EQ(kept[i].details[j]->hashValue, static_cast<int64_t>(j));
        }
    }
    EXPECT_EQ(held->findex, 2);  // the members are shared, so every holder sees the new numbers
    EXPECT_TRUE(SimilarService::updateCateogry({}).empty());
}

// Candidates come from the hashes of the grey levels as drawn, from their exact hashes, and for a
// faint picture from every other faint picture: pairs of one finer look whose hashes are 64 apart
// are grouped only when their exact hashes are alike or both are faint.
TEST(SimilarService, ExactHashesAndFaintnessProposeCandidatesTheHashesMiss) {
    sweepora::DHAAlgorithm::Signature signature(256);
    for (std::size_t i = 0; i < signature.size(); ++i)
        signature[i] = static_cast<float>(std::sin(0.37 * static_cast<double>(i)));
    const sweepora::DHAAlgorithm::Colours colours(48, 120);
    const auto look = [&](const BKTreeService::Term& exactHash, float spread) {
        return sweepora::DHAAlgorithm::Finer{
            .signature = signature, .colours = colours, .exactHash = exactHash, .spread = spread};
    };
    // Hashes at least 16 apart, but for the one exact hash the exact pair shares.
    const auto eighth = [](int k, bool inverted = false) {
        BKTreeService::Term term(64, inverted ? 1 : 0);
        for (int i = 8 * k; i < 8 * k + 8; ++i) term[static_cast<std::size_t>(i)] = inverted ? 0 : 1;
        return term;
    };
    const SimilarService::Hashes data{{"/p/faint A.png", eighth(0)}, {"/p/faint B.png", eighth(0, true)},
                                      {"/p/exact A.png", eighth(1)}, {"/p/exact B.png", eighth(1, true)},
                                      {"/p/plain A.png", eighth(2)}, {"/p/plain B.png", eighth(2, true)}};
    SimilarService::FinerLooks looks{
        {"/p/faint A.png", look(eighth(3), 3)},  {"/p/faint B.png", look(eighth(3, true), 3)},
        {"/p/exact A.png", look(eighth(4), 40)}, {"/p/exact B.png", look(eighth(4), 40)},
        {"/p/plain A.png", look(eighth(5), 40)}, {"/p/plain B.png", look(eighth(5, true), 40)}};
    const auto scanned = group(data, nodesFor(data), std::move(looks));
    std::set<std::vector<std::string>> groups;
    for (const auto& category : scanned.feature.categoryInfo) groups.insert(paths(category));
    EXPECT_EQ(groups, (std::set<std::vector<std::string>>{{"/p/exact A.png", "/p/exact B.png"},
                                                          {"/p/faint A.png", "/p/faint B.png"}}));
}

// A faint picture asks only the faint pictures its colours may match: the groups are those of
// asking every picture (all hashes alike, so that the hashes propose every pair), with copies
// brightened, darkened and of other contrast on both sides of what the colour check accepts.
TEST(SimilarService, FaintPicturesAskedByLightGroupAsAllPairs) {
    using sweepora::DHAAlgorithm;
    std::mt19937_64 random(5);
    std::uniform_real_distribution<float> level(0, 255), drift(-14, 14), gain(0.5f, 1.6f), shift(-90, 90);
    DHAAlgorithm::Signature signature(256);
    for (std::size_t i = 0; i < signature.size(); ++i)
        signature[i] = static_cast<float>(std::sin(0.37 * static_cast<double>(i)));
    SimilarService::FinerLooks looks;
    std::vector<DHAAlgorithm::Colours> colours;
    for (int original = 0; original < 30; ++original) {
        const float base[] = {level(random), level(random), level(random)};
        DHAAlgorithm::Colours first(48);
        for (std::size_t c = 0; c < first.size(); ++c) first[c] = std::clamp(base[c % 3] + drift(random), 0.0f, 255.0f);
        colours.push_back(first);
        // Copies of any edit, and copies brightened or darkened by about as much as the check accepts.
        for (int copy = 0; copy < 6; ++copy) {
            const bool edge = copy >= 4;
            const float g = edge ? 1 : gain(random), channels[] = {drift(random), drift(random), drift(random)};
            const float common = edge ? (copy == 4 ? 1.0f : -1.0f) * std::uniform_real_distribution<float>(50, 72)(random)
                                      : shift(random);
            DHAAlgorithm::Colours edited(first.size());
            for (std::size_t c = 0; c < first.size(); ++c)
                edited[c] = std::clamp(g * (first[c] - 128) + 128 + common + channels[c % 3], 0.0f, 255.0f);
            colours.push_back(std::move(edited));
        }
    }
    // The fixture holds pairs the colour check accepts far apart in light and pairs near in light
    // that it refuses; what it accepts lies within reach.
    int farAccepted = 0, nearRefused = 0;
    for (const auto& a : colours)
        for (const auto& b : colours) {
            const double gap = std::abs(DHAAlgorithm::lightOf(a) - DHAAlgorithm::lightOf(b));
            const bool same = DHAAlgorithm::sameColours(a, b);
            farAccepted += same && gap > 60;
            nearRefused += !same && gap < 20;
            if (!same) continue;
            const auto summaryA = DHAAlgorithm::summaryOf(a), summaryB = DHAAlgorithm::summaryOf(b);
            const auto [lowest, highest] = DHAAlgorithm::lightReach(summaryA);
            EXPECT_TRUE(DHAAlgorithm::mayShareColours(summaryA, summaryB));
            EXPECT_TRUE(lowest <= summaryB.light && summaryB.light <= highest);
        }
    EXPECT_GT(farAccepted, 0);
    EXPECT_GT(nearRefused, 0);

    std::mt19937_64 bits(9);
    const auto randomHash = [&bits] {
        BKTreeService::Term term(64);
        for (auto& bit : term) bit = static_cast<int>(bits() & 1);
        return term;
    };
    SimilarService::Hashes alike, apart;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const auto name = "/p/faint " + std::to_string(1000 + i) + ".png";
        alike[name] = BKTreeService::Term(64, 0);
        apart[name] = randomHash();
        looks[name] = DHAAlgorithm::Finer{.signature = signature, .colours = colours[i], .exactHash = randomHash(), .spread = 3};
    }
    // Apart, no hashes propose a pair: only faintness does.
    const auto limit = SimilarService::threshold.load();
    for (const auto& [a, hashA] : apart)
        for (const auto& [b, hashB] : apart)
            if (a != b) {
                ASSERT_GT(BKTreeService::calculateHamming(hashA, hashB), limit);
                ASSERT_GT(BKTreeService::calculateHamming(looks[a].exactHash, looks[b].exactHash), limit);
            }
    const auto groupsOf = [&](const SimilarService::Hashes& data) {
        std::set<std::vector<std::string>> groups;
        for (const auto& category : group(data, nodesFor(data), looks).feature.categoryInfo)
            groups.insert(paths(category));
        return groups;
    };
    const auto allPairs = groupsOf(alike);
    EXPECT_GT(allPairs.size(), 10u);
    EXPECT_EQ(groupsOf(apart), allPairs);
}
