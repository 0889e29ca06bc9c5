#include "App/Service/Hide/HideKind.h"

#include <algorithm>
#include <array>

#include "Platform/Foundation/Path.h"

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

HideType hideTypeOfFile(std::string_view path) {
    static constexpr std::array<std::string_view, 12> audio{"mp3", "m4a", "aac", "wav", "flac", "ogg",
                                                            "oga", "opus", "aiff", "aif", "wma", "mid"};
    static constexpr std::array<std::string_view, 12> video{"mp4", "m4v", "mov", "mkv", "avi", "webm",
                                                            "mpg", "mpeg", "wmv", "flv", "3gp", "ogv"};
    std::string extension = platform::path::extension(path);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    if (std::find(audio.begin(), audio.end(), extension) != audio.end()) return HideType::music;
    if (std::find(video.begin(), video.end(), extension) != video.end()) return HideType::video;
    return HideType::file;
}

}  // namespace sweepora
