#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace sweepora::tristate {

// The selection arithmetic shared by both module tables, over any node type that has a state field
// and a list of shared children: 1 on, 0 off, -1 mixed.
template <class Node>
struct Fields {
    int64_t Node::*state;
    std::vector<std::shared_ptr<Node>> Node::*children;
};

template <class Node>
int64_t parentState(const std::vector<std::shared_ptr<Node>>& nodes, Fields<Node> fields) {
    if (nodes.empty()) return 0;
    int64_t folded = 0;
    for (const auto& node : nodes) {
        const int64_t value = (*node).*fields.state;
        folded = (folded == -1 || value == -1) ? -1 : folded + value;
    }
    if (folded == 0) return 0;
    return folded == static_cast<int64_t>(nodes.size()) ? 1 : -1;
}

// Whether the indices name positions that exist: -1 and none are not positions.
template <class Node>
bool validPositions(const std::vector<std::shared_ptr<Node>>& files, Fields<Node> fields,
                    std::optional<int64_t> fileIndex, std::optional<int64_t> childrenIndex) {
    auto inRange = [](int64_t index, std::size_t count) { return index >= 0 && static_cast<std::size_t>(index) < count; };
    if (!fileIndex || *fileIndex == -1) return true;
    if (!inRange(*fileIndex, files.size())) return false;
    if (!childrenIndex || *childrenIndex == -1) return true;
    return inRange(*childrenIndex, ((*files[*fileIndex]).*fields.children).size());
}

// Writes `state` where the indices point and recomputes the parents bottom-up (see Modules::updateState).
// The caller has checked the positions with validPositions.
template <class Node>
void update(int64_t state, int64_t& categoryState, const std::vector<std::shared_ptr<Node>>& files,
            Fields<Node> fields, std::optional<int64_t> fileIndex, std::optional<int64_t> childrenIndex) {
    if (!fileIndex) {
        categoryState = state;
        return;
    }
    auto setChildren = [&](Node& item) {
        for (const auto& child : item.*fields.children) (*child).*fields.state = state;
    };
    if (*fileIndex == -1) {
        for (const auto& item : files) {
            if (!childrenIndex) {
                (*item).*fields.state = state;
            } else if (*childrenIndex == -1) {
                setChildren(*item);
                (*item).*fields.state = state;
            }
        }
    } else {
        Node& item = *files[*fileIndex];
        const auto& children = item.*fields.children;
        if (!childrenIndex) {
            item.*fields.state = state;
        } else if (*childrenIndex == -1) {
            setChildren(item);
            if (!children.empty()) item.*fields.state = parentState(children, fields);
        } else {
            (*children[*childrenIndex]).*fields.state = state;
            item.*fields.state = parentState(children, fields);
        }
    }
    categoryState = parentState(files, fields);
}

}  // namespace sweepora::tristate
