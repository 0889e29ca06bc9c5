#include "App/Service/Hide/HideKind.h"

#include "Platform/Foundation/Path.h"
#include "Platform/Imaging/FileType.h"

namespace sweepora {

std::optional<HideKind> hideKindFrom(std::string_view raw) {
    if (raw == "Hide") return HideKind::Hide;
    if (raw == "Encrypt") return HideKind::Encrypt;
    return std::nullopt;
}

std::string rawValue(HideType type) {
    switch (type) {
    case HideType::music: return "music";
    case HideType::video: return "video";
    case HideType::file: break;
    }
    return "file";
}

std::optional<HideType> hideTypeFrom(std::string_view raw) {
    for (const auto type : allHideTypes())
        if (rawValue(type) == raw) return type;
    return std::nullopt;
}

const std::vector<HideType>& allHideTypes() {
    static const std::vector<HideType> types{HideType::file, HideType::music, HideType::video};
    return types;
}

// Linux gives a file no localised kind text to search for words like "movie"; its MIME type stands
// in, and by it a video is a video whatever its kind would have been called.
HideType hideTypeOfFile(const std::string& path) {
    // The name first: reading the file to learn its type counts as an access of it.
    std::string mime = platform::FileType::mimeTypeOfName(platform::path::lastComponent(path));
    if (mime == "application/octet-stream") mime = platform::FileType::mimeType(path);
    if (mime.starts_with("video/")) return HideType::video;
    if (mime.starts_with("audio/")) return HideType::music;
    return HideType::file;
}

}  // namespace sweepora
