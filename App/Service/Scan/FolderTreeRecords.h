#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sweepora {

class FolderInfo;
using FolderInfoPtr = std::shared_ptr<FolderInfo>;

// One root to be read: a URL string (the tables give "file://..." texts), how a list of roots treats
// it ("Folder", "Children", "File" or "FolderWithChildren") and the state given to its nodes.
struct FolderUrl {
    std::string url;
    std::string type = "Folder";
    int64_t checked = 0;

    explicit FolderUrl(std::string url) : url(std::move(url)) {}
    FolderUrl(std::string url, std::string type, int64_t checked)
        : url(std::move(url)), type(std::move(type)), checked(checked) {}
};

// The children a directory reader met, in enumeration order, and the sum of their sizes.
struct ChildrenInfo {
    std::vector<FolderInfoPtr> children;
    int64_t totalSize = 0;
};

// A filter's answer to a walk: whether the item is recorded and whether the walk enters it.
enum class FilterType { SkipSelf, SkipChildren, SkipSelfAndChildren, NoSkip };

}  // namespace sweepora
