#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sweepora {

// The two modes of the file hider: a hidden file is moved into the vault and encrypted there, an
// encrypted file is encrypted where it lies. The raw values name the list's two entry collections.
enum class HideKind { Hide, Encrypt };

inline std::string rawValue(HideKind kind) { return kind == HideKind::Hide ? "Hide" : "Encrypt"; }
std::optional<HideKind> hideKindFrom(std::string_view raw);

// The file types the hide lists group by.
enum class HideType { file, music, video };

std::string rawValue(HideType type);
std::optional<HideType> hideTypeFrom(std::string_view raw);
// file, music, video, in this order.
const std::vector<HideType>& allHideTypes();
// The type of a file by its MIME type, from its name or, when the name says nothing, from what it
// holds: audio is music, video is video, the rest is file.
HideType hideTypeOfFile(const std::string& path);

}  // namespace sweepora
