#pragma once
#include <cstdint>
#include <memory>
#include <utility>

#include "Platform/Foundation/URL.h"

namespace sweepora {

// The summary of one walked root, shared like a node: its folders and packages, its plain files.
class Folder {
public:
    platform::URL url{};
    int64_t folderSize = 0;
    int64_t folderNumber = 0;
    int64_t fileSize = 0;
    int64_t fileNumber = 0;

    explicit Folder(platform::URL url, int64_t foSize = 0, int64_t foNumber = 0, int64_t fiSize = 0, int64_t fiNumber = 0)
        : url(std::move(url)), folderSize(foSize), folderNumber(foNumber), fileSize(fiSize), fileNumber(fiNumber) {}
};

using FolderPtr = std::shared_ptr<Folder>;

}  // namespace sweepora
