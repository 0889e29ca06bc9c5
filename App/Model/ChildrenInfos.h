#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

namespace sweepora {

// Position numbers and child totals of a result node.
struct ChildrenInfos {
    int64_t hashValue = 0;
    int64_t finder = 0;
    int64_t totalSize = 0;
    int64_t totalNumber = 0;

    ChildrenInfos() = default;
    ChildrenInfos(int64_t hasValue, int64_t finder, int64_t totalSize, int64_t totalNumber)
        : hashValue(hasValue), finder(finder), totalSize(totalSize), totalNumber(totalNumber) {}

    friend bool operator==(const ChildrenInfos&, const ChildrenInfos&) = default;
};

}  // namespace sweepora

// Equal records have equal `hashValue`s, so hashing that field alone agrees with equality.
template <>
struct std::hash<sweepora::ChildrenInfos> {
    std::size_t operator()(const sweepora::ChildrenInfos& infos) const noexcept { return std::hash<int64_t>{}(infos.hashValue); }
};
