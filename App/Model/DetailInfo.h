#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "App/Model/ChildrenInfos.h"
#include "App/Model/ImageRef.h"
#include "App/Model/Kinds.h"
#include "App/Model/NodeURL.h"
#include "App/Model/OptionalText.h"
#include "App/Model/SharedText.h"
#include "App/Model/TextColor.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/ItemIdentity.h"

namespace sweepora {

class DetailInfo;
using DetailInfoPtr = std::shared_ptr<DetailInfo>;

// The earliest date the model can hold; the date of a node whose builder gives none.
inline constexpr platform::Date distantPast() { return platform::Date::min(); }

// What a builder gives a new node, in the order of the node's fields; designated initializers keep
// call sites readable: DetailInfo::make({.state = 1, .findex = 0, .title = "a", .size = 5, ...}).
// `state`, `findex`, `title`, `size`, `description` and `childrenInfos` are the ones every builder sets.
// A walk keeps a million of them, so the texts most nodes lack are a pointer wide (the description is
// empty in most), the location is shared text and the small fields share one word.
struct DetailFields {
    int64_t state = 0;
    int64_t findex = 0;
    std::string title{};
    ImageRef icon{};
    OptionalText image{};
    int64_t size = 0;
    TextColor color = TextColor::white();
    DetailKind kind = DetailKind::Folder;
    platform::Date date = distantPast();
    NodeURL url{};  // the file URL of the empty path
    SharedText description{};
    bool isHidden = false;
    bool canModify = true;
    // A maintenance entry the package manager installed: listed and switched, never removed.
    bool packageOwned = false;
    // A system-wide autostart entry this user's override keeps the desktop from starting.
    bool hiddenForUser = false;
    // Set by the clean, never by a builder; kept here to share the word of the flags above.
    bool removeFromCategory = false;
    // Set by the duplicate rule, never by a builder: a copy ticked only because a ticked folder of
    // another group holds it, so that it shows going; its folder unticked, it is off again.
    bool goesWithFolder = false;
    ChildrenInfos childrenInfos{};
    std::vector<DetailInfoPtr> children{};
    OptionalText id{};
    // What the scan saw at `url`: a clean removes only that item (none recorded: what is there).
    platform::ItemIdentity scanned{};
};

// The node of every result tree: a file, folder or package, a browser trace, a language pack. Nodes
// are shared: a category, a parent's `children` and a screen's filtered list hold the same object.
// A node holds its children, never its parent.
class DetailInfo : public DetailFields {
public:
    OptionalText id2{};
    // Kept for the builders that record a second number; equality and hashing both use `findex`, so
    // a node renumbered by the scanners (new `findex`, old `hashValue`) still hashes with its equals.
    int64_t hashValue;

    explicit DetailInfo(DetailFields fields) : DetailFields(std::move(fields)), hashValue(findex) {}
    static DetailInfoPtr make(DetailFields fields) { return std::make_shared<DetailInfo>(std::move(fields)); }

    // Nodes are the same node when their `findex` values are equal, whatever their other fields.
    friend bool operator==(const DetailInfo& a, const DetailInfo& b) { return a.findex == b.findex; }

    // Hash and equality of shared nodes by `findex`, for sets and maps of nodes. A node's `findex` must
    // not change while it sits in such a set.
    struct Hash {
        std::size_t operator()(const DetailInfo& node) const noexcept { return std::hash<int64_t>{}(node.findex); }
        std::size_t operator()(const DetailInfoPtr& node) const noexcept { return (*this)(*node); }
    };
    struct Equal {
        bool operator()(const DetailInfoPtr& a, const DetailInfoPtr& b) const noexcept { return *a == *b; }
    };
};

using DetailInfoSet = std::unordered_set<DetailInfoPtr, DetailInfo::Hash, DetailInfo::Equal>;

}  // namespace sweepora

template <>
struct std::hash<sweepora::DetailInfo> : sweepora::DetailInfo::Hash {};
