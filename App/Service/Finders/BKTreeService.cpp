/*
 * Groups pictures by hash distance, so that a search can skip subtrees too far from the wanted
 * hash. put descends from the root by distance until it meets an equal hash or a free slot. query
 * runs in two steps: within collects nodes without marking them, then report offers their names to
 * `accept` and marks those taken. A name added to a node already marked as wholly reported would
 * not be found, hence inserting comes first.
 */
#include "App/Service/Finders/BKTreeService.h"

#include <algorithm>
#include <limits>

namespace sweepora {

// Children are moved to a heap list before their parent dies, so each node is destroyed with an
// empty map and the call depth stays constant.
BKTreeService::Node::~Node() {
    std::vector<std::unique_ptr<Node>> pending;
    const auto release = [&pending](Node& node) {
        for (auto& entry : node.children) pending.push_back(std::move(entry.second));
        node.children.clear();
    };
    release(*this);
    while (!pending.empty()) {
        std::unique_ptr<Node> node = std::move(pending.back());
        pending.pop_back();
        release(*node);
    }
}

void BKTreeService::Node::add(const Term& term, const std::string& newName) {
    Node* node = this;
    for (;;) {
        // The node's value goes first here and in within, because calculateHamming depends on the
        // argument order when lengths differ.
        const int distance = calculateHamming(node->value, term);
        if (distance == 0) {
            const auto& same = node->sameName;
            // Equal names only: a node's name that merely contains the new one (holiday.jpg.png
            // beside holiday.jpg) would drop that picture from every group.
            if (node->name != newName && std::find(same.begin(), same.end(), newName) == same.end())
                node->sameName.push_back(newName);
            return;
        }
        auto& child = node->children[distance];
        if (!child) {
            child = std::make_unique<Node>(term, newName);
            return;
        }
        node = child.get();
    }
}

std::size_t BKTreeService::Node::query(const Term& term, int64_t threshold, std::set<std::string>& results,
                                       const Accept& accept) {
    std::size_t visited = 0;
    report(within(term, threshold, &visited), results, accept);
    return visited;
}

std::vector<BKTreeService::Node*> BKTreeService::Node::within(const Term& term, int64_t threshold, std::size_t* visited) {
    std::vector<Node*> found;
    if (threshold < 0) return found;
    std::vector<Node*> pending{this};
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        if (visited) ++*visited;
        const int64_t distance = calculateHamming(node->value, term);
        // A node already reported is left out, but its children are still searched, as they carry
        // marks of their own.
        if (distance <= threshold && !node->hasChoose) found.push_back(node);
        // Triangle inequality: every match below lies under a key within threshold of distance.
        const int64_t lower = std::max<int64_t>(distance - threshold, 1);
        // Capping the threshold keeps the sum from overflowing. With distance 5 and threshold 2,
        // the children keyed 3 to 7 are searched.
        const int64_t upper = distance + std::min<int64_t>(threshold, std::numeric_limits<int>::max());
        for (auto it = node->children.lower_bound(static_cast<int>(lower));
             it != node->children.end() && it->first <= upper; ++it)
            pending.push_back(it->second.get());
    }
    return found;
}

void BKTreeService::Node::report(const std::vector<Node*>& nodes, std::set<std::string>& results, const Accept& accept) {
    for (Node* node : nodes) {
        if (node->hasChoose) continue;  // reported whole since it was found
        bool all = true;
        const auto take = [&](const std::string& name) {
            if (node->reported.contains(name)) return;
            if (accept && !accept(name)) {
                all = false;
                return;
            }
            results.insert(name);
            node->reported.insert(name);
        };
        take(node->name);
        for (const auto& name : node->sameName) take(name);
        // One refused name keeps the node open: if `a` is taken and `b` refused, a later query
        // offers only `b`. Once all are taken, the flag replaces the set.
        if (all) {
            node->hasChoose = true;
            node->reported.clear();
        }
    }
}

std::vector<const std::string*> BKTreeService::Node::unreported() const {
    std::vector<const std::string*> names;
    // The flag must be asked first, since `reported` is emptied when it is set. The pointers
    // returned lead into this node and may dangle once sameName grows.
    if (hasChoose) return names;
    if (!reported.contains(name)) names.push_back(&name);
    for (const auto& same : sameName)
        if (!reported.contains(same)) names.push_back(&same);
    return names;
}

void BKTreeService::put(const Term& term, const std::string& name) {
    if (!root)
        root = std::make_unique<Node>(term, name);
    else
        root->add(term, name);
}

std::set<std::string> BKTreeService::query(const Term& term, int64_t threshold) {
    std::set<std::string> results;
    if (root) root->query(term, threshold, results);
    return results;
}

BKTreeService BKTreeService::mkBKTree(const std::map<std::string, Term>& elems) {
    BKTreeService tree;
    // The map runs in name order, so the first name becomes the root, and among equal hashes the
    // first name becomes the node's own.
    for (const auto& [name, term] : elems) tree.put(term, name);
    return tree;
}

int BKTreeService::calculateHamming(const Term& pic1, const Term& pic2) {
    const std::size_t shared = std::min(pic1.size(), pic2.size());
    // Starts with the surplus of pic1: {1,0,1,1} against {1,1} gives 2 plus one differing
    // position, 3; the other way round gives 1.
    int count = static_cast<int>(pic1.size() - shared);
    for (std::size_t i = 0; i < shared; ++i) count += pic1[i] != pic2[i];
    return count;
}

}  // namespace sweepora
