#include "App/Service/Finders/BKTreeService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using sweepora::BKTreeService;
using Term = BKTreeService::Term;
using Names = std::set<std::string>;

namespace {

// `length` zeros with ones at the given positions.
Term withOnes(std::initializer_list<int> ones, std::size_t length = 8) {
    Term term(length, 0);
    for (int i : ones) term[static_cast<std::size_t>(i)] = 1;
    return term;
}

// The same contract without a tree: every distinct hash with its names, checked one by one.
class BruteForce {
public:
    void put(const Term& term, const std::string& name) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.term == term; });
        if (it == entries_.end()) {
            entries_.push_back({term, {name}});
        } else if (std::find(it->names.begin(), it->names.end(), name) == it->names.end()) {
            it->names.push_back(name);
        }
    }
    Names query(const Term& term, int64_t threshold) {
        Names results;
        for (auto& entry : entries_) {
            if (entry.reported || BKTreeService::calculateHamming(entry.term, term) > threshold) continue;
            results.insert(entry.names.begin(), entry.names.end());
            entry.reported = true;
        }
        return results;
    }
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Term term;
        std::vector<std::string> names;
        bool reported = false;
    };
    std::vector<Entry> entries_;
};

}  // namespace

TEST(BKTreeService, HammingCountsDifferingPositionsOverTheFirstHash) {
    struct Case {
        Term a, b;
        int expected;
    };
    const Case cases[] = {
        {{1, 0, 1}, {1, 1, 1}, 1},
        {{1, 0}, {1, 0, 1, 1}, 0},        // the second hash's extra positions are not looked at
        {{1, 0, 1, 1}, {1, 0}, 2},        // missing positions count as different
        {{0, 4, 2, 3}, {1, 4, 0, 3}, 2},  // values other than 0 and 1 compare by equality
        {{}, {}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(BKTreeService::calculateHamming(c.a, c.b), c.expected);
}

TEST(BKTreeService, IdenticalHashesShareOneNodeAndNamesAreComparedExactly) {
    BKTreeService tree;
    EXPECT_TRUE(tree.query(withOnes({}), 5).empty());

    tree.put(withOnes({1}), "/pics/holiday.jpg.png");
    tree.put(withOnes({1}), "/pics/holiday.jpg.png");  // same name again: nothing new
    tree.put(withOnes({1}), "/pics/holiday.jpg");      // a prefix of the first name is another name
    tree.put(withOnes({1}), "/pics/holiday.jpg");
    ASSERT_TRUE(tree.root);
    EXPECT_EQ(tree.root->sameName, std::vector<std::string>{"/pics/holiday.jpg"});
    EXPECT_TRUE(tree.root->children.empty());
    EXPECT_EQ(tree.query(withOnes({1}), 1), (Names{"/pics/holiday.jpg", "/pics/holiday.jpg.png"}));
}

TEST(BKTreeService, StoresChildrenUnderTheirDistance) {
    BKTreeService tree;
    tree.put(withOnes({}), "root");
    tree.put(withOnes({0, 1, 2}), "a");  // 3 from root
    tree.put(withOnes({5, 6, 7}), "b");  // 3 from root, 6 from a
    tree.put(withOnes({0, 1, 2}), "c");  // a's twin

    ASSERT_EQ(tree.root->children.size(), 1u);
    const auto& a = *tree.root->children.at(3);
    EXPECT_EQ(a.name, "a");
    EXPECT_EQ(a.sameName, std::vector<std::string>{"c"});
    ASSERT_EQ(a.children.size(), 1u);
    EXPECT_EQ(a.children.at(6)->name, "b");
}

TEST(BKTreeService, ReportsWithinTheThresholdInclusiveAndOnlyOnce) {
    BKTreeService tree;
    tree.put(withOnes({}), "zero");
    tree.put(withOnes({0, 1, 2, 3, 4}), "five");
    tree.put(withOnes({0, 1, 2, 3, 4, 5}), "six");

    EXPECT_EQ(tree.query(withOnes({}), 5), (Names{"zero", "five"}));
    // The same query again finds only what was not reported before.
    EXPECT_EQ(tree.query(withOnes({}), 6), Names{"six"});
    EXPECT_TRUE(tree.query(withOnes({}), 8).empty());
    EXPECT_TRUE(tree.root->hasChoose);
}

TEST(BKTreeService, SearchesOnlyChildrenWhoseKeyCanHoldAMatch) {
    // Root 0000_0000 with leaf children under keys 1 to 5.
    BKTreeService tree;
    tree.put(withOnes({}), "root");
    for (int key = 1; key <= 5; ++key) {
        std::vector<int> ones(static_cast<std::size_t>(key));
        for (int i = 0; i < key; ++i) ones[static_cast<std::size_t>(i)] = 7 - i;
        Term term(8, 0);
        for (int i : ones) term[static_cast<std::size_t>(i)] = 1;
        tree.put(term, "child" + std::to_string(key));
    }
    ASSERT_EQ(tree.root->children.size(), 5u);

    Names results;
    // Distance 2 from the root at threshold 1: keys 1 to 3.
    EXPECT_EQ(tree.root->query(withOnes({0, 1}), 1, results), 4u);
    // Distance 0: only key 1.
    results.clear();
    EXPECT_EQ(tree.root->query(withOnes({}), 1, results), 2u);
    // A negative threshold matches nothing and visits nothing.
    results.clear();
    EXPECT_EQ(tree.root->query(withOnes({}), -1, results), 0u);
    EXPECT_TRUE(results.empty());
}

TEST(BKTreeService, AgreesWithABruteForceScanOnRandomHashes) {
    struct Shape {
        std::size_t length;
        int values;  // positions hold 0 .. values - 1
        int items;
        int64_t maxThreshold;
    };
    // Short hashes make twins and near neighbours common; long ones are the finder's own shape.
    const Shape shapes[] = {{6, 2, 150, 3}, {12, 2, 300, 6}, {64, 2, 400, 24}, {16, 5, 200, 10}};
    for (unsigned seed = 1; seed <= 5; ++seed) {
        for (const auto& shape : shapes) {
            std::mt19937 random(seed);
            std::uniform_int_distribution<int> value(0, shape.values - 1);
            std::uniform_int_distribution<int64_t> threshold(0, shape.maxThreshold);
            std::uniform_int_distribution<int> pick(0, shape.items - 1);
            const auto randomTerm = [&] {
                Term term(shape.length);
                for (auto& v : term) v = value(random);
                return term;
            };

            BKTreeService tree;
            BruteForce expected;
            std::vector<Term> terms;
            for (int i = 0; i < shape.items; ++i) {
                // Some names come twice and some hashes repeat under new names.
                Term term = i > 0 && i % 7 == 0 ? terms[static_cast<std::size_t>(pick(random) % i)] : randomTerm();
                const std::string name = "p" + std::to_string(i % 11 == 10 ? i - 1 : i);
                terms.push_back(term);
                tree.put(term, name);
                expected.put(term, name);
            }
            for (int q = 0; q < shape.items; ++q) {
                const Term term = q % 3 == 0 ? randomTerm() : terms[static_cast<std::size_t>(pick(random))];
                const int64_t t = threshold(random);
                Names results;
                const std::size_t visited = tree.root->query(term, t, results);
                ASSERT_EQ(results, expected.query(term, t)) << "seed " << seed << " length " << shape.length << " query " << q;
                ASSERT_LE(visited, expected.size());
            }
        }
    }
}

TEST(BKTreeService, MakesATreeFromADictionary) {
    auto tree = BKTreeService::mkBKTree({{"a", withOnes({})}, {"b", withOnes({1})}, {"c", withOnes({1, 2, 3, 4})}});
    EXPECT_EQ(tree.query(withOnes({}), 1), (Names{"a", "b"}));
    EXPECT_EQ(tree.query(withOnes({}), 4), Names{"c"});
}

// A name the query refuses stays for a later query, also when it shares its node's hash with names
// that were taken.
TEST(BKTree, RefusedNamesStayForLaterQueries) {
    BKTreeService tree;
    const BKTreeService::Term zero(64, 0);
    tree.put(zero, "a");
    tree.put(zero, "b");
    tree.put(zero, "c");
    std::set<std::string> first;
    tree.root->query(zero, 0, first, [](const std::string& name) { return name != "b"; });
    EXPECT_EQ(first, (std::set<std::string>{"a", "c"}));
    EXPECT_FALSE(tree.root->hasChoose);
    std::set<std::string> second;
    tree.root->query(zero, 0, second);
    EXPECT_EQ(second, (std::set<std::string>{"b"}));
    EXPECT_TRUE(tree.root->hasChoose);
    std::set<std::string> third;
    tree.root->query(zero, 0, third);
    EXPECT_TRUE(third.empty());
}

// Nodes found ahead of their report give what a query made then would: what another query reported
// between the two, whole or in part, is not reported again, and each name left is asked once.
TEST(BKTree, NodesFoundAheadReportOnlyWhatIsStillUnreported) {
    BKTreeService tree;
    const Term zero = withOnes({});
    tree.put(zero, "a");
    tree.put(zero, "b");
    tree.put(withOnes({1}), "c");
    tree.put(withOnes({1, 2}), "d");
    const auto foundAhead = tree.root->within(zero, 2);
    ASSERT_EQ(foundAhead.size(), 3u);
    std::set<std::string> between;
    tree.root->query(withOnes({1}), 0, between);  // c's node, whole
    tree.root->query(zero, 0, between, [](const std::string& name) { return name == "a"; });
    EXPECT_EQ(between, (std::set<std::string>{"a", "c"}));
    std::vector<std::string> asked;
    for (const auto* node : foundAhead)
        for (const auto* name : node->unreported()) asked.push_back(*name);
    std::ranges::sort(asked);
    EXPECT_EQ(asked, (std::vector<std::string>{"b", "d"}));
    std::set<std::string> results;
    std::vector<std::string> judged;
    BKTreeService::Node::report(foundAhead, results, [&judged](const std::string& name) {
        judged.push_back(name);
        return true;
    });
    EXPECT_EQ(results, (std::set<std::string>{"b", "d"}));
    std::ranges::sort(judged);
    EXPECT_EQ(judged, asked);
}
