#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace sweepora {

// A BK-tree of picture hashes under the Hamming distance. Every node keeps one hash, the name that
// first brought it and the names of further pictures with exactly that hash. A query reports each
// node once: it marks what it reports, so that later queries on the same tree skip it. No lock:
// insert everything first, then query, from one thread at a time.
class BKTreeService {
public:
    using Term = std::vector<int>;

    class Node {
    public:
        Node(Term term, std::string name) : value(std::move(term)), name(std::move(name)) {}
        ~Node();  // tears the subtree down without recursion, however deep it is
        Node(const Node&) = delete;
        Node& operator=(const Node&) = delete;

        Term value;
        std::string name;
        std::vector<std::string> sameName;  // further names with a hash equal to `value`, each once
        std::map<int, std::unique_ptr<Node>> children;  // keyed by distance to `value`, always >= 1
        bool hasChoose = false;                         // every name of the node reported by a query; never cleared
        std::set<std::string> reported;                 // the names reported so far, while some are not

        // Whether a name within the threshold may be reported to this query; one refused stays for
        // later queries.
        using Accept = std::function<bool(const std::string& name)>;

        void add(const Term& term, const std::string& name);
        // Adds to `results` the names of every unreported node of this subtree within `threshold` of
        // `term` (each name only when `accept`, if given, takes it) and marks them reported.
        // Returns the number of nodes whose distance it computed. A negative threshold matches
        // nothing.
        std::size_t query(const Term& term, int64_t threshold, std::set<std::string>& results, const Accept& accept = {});

        // A query in two steps, so that its names can be judged together before any is reported:
        // the nodes it would report from, in the order it meets them, adding to `visited` the nodes
        // whose distance it computed; then their names reported as query reports them.
        std::vector<Node*> within(const Term& term, int64_t threshold, std::size_t* visited = nullptr);
        static void report(const std::vector<Node*>& nodes, std::set<std::string>& results, const Accept& accept = {});
        // The names of this node a query would still ask `accept` about.
        std::vector<const std::string*> unreported() const;
    };

    std::unique_ptr<Node> root;

    void put(const Term& term, const std::string& name);
    std::set<std::string> query(const Term& term, int64_t threshold);

    static BKTreeService mkBKTree(const std::map<std::string, Term>& elems);
    // Positions of pic1 at which pic2 differs; positions of pic2 beyond pic1 are not looked at, and
    // positions of pic1 beyond a shorter pic2 count as different.
    static int calculateHamming(const Term& pic1, const Term& pic2);
};

}  // namespace sweepora
