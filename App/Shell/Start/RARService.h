#pragma once
#include <string>
#include <utility>
#include <vector>

#include "App/Shell/Start/Skin.h"

namespace sweepora {

// The provider of the "CreateRAR" service: packs an item chosen in the file manager into a RAR
// archive beside it, through the compress window.
class RARService {
public:
    static const std::string createRARService;

    // The compress window is the running skin's.
    explicit RARService(ArchiveWindowScenes scenes = {}) : scenes_(std::move(scenes)) {}

    // `fileNames`: the items of the request; only the first is packed, none does nothing.
    void CreateRAR(const std::vector<std::string>& fileNames);

private:
    ArchiveWindowScenes scenes_;
};

}  // namespace sweepora
