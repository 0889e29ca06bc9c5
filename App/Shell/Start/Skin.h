#pragma once
#include <string>

namespace sweepora {

// The user-interface skin a brand key chooses, by case-sensitive substring, in this order:
// "quillfen" or "ostrelle" the standard skin, else "velmora" or "tarnwell" the alternate skin.
enum class Skin { standard, alternate, none };

Skin skinFor(const std::string& company);

// Where the brand's skin has its archive windows: the storyboard and the scene of each (the
// standard skin's unless told).
struct ArchiveWindowScenes {
    std::string storyboard = "proToolKitModel";
    std::string extraction = "DecompressionWindowController";
    std::string compress = "CompressWindowContoller";
};
ArchiveWindowScenes archiveWindowScenes(const std::string& company);

}  // namespace sweepora
