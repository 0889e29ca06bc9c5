#pragma once
#include <string>
#include <vector>

namespace sweepora {

// The provider of the "CreateRAR" service: packs an item chosen in the file manager into a RAR
// archive beside it, through the compress window.
class RARService {
public:
    static const std::string createRARService;

    // `fileNames`: the items of the request; only the first is packed, none does nothing.
    void CreateRAR(const std::vector<std::string>& fileNames);
};

}  // namespace sweepora
