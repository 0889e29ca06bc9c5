#include "App/Shell/Start/Skin.h"

namespace sweepora {

Skin skinFor(const std::string& company) {
    const auto has = [&](const char* word) { return company.find(word) != std::string::npos; };
    if (has("quillfen") || has("ostrelle")) return Skin::standard;
    if (has("velmora") || has("tarnwell")) return Skin::alternate;
    return Skin::none;
}

// An archive opened from the desktop, or packed through the service, comes up in the running skin's
// own windows: the standard skin's would show a look and layout found nowhere else in this one.
ArchiveWindowScenes archiveWindowScenes(const std::string& company) {
    if (skinFor(company) == Skin::alternate)
        return {company + "proToolKitModel", "VelmoraDecompressionWindowController", "VelmoraCompressWindowContoller"};
    return {};
}

}  // namespace sweepora
