#include "App/Service/Finders/DuplicateService.h"

#include <limits>
#include <utility>

#include "Platform/Imaging/FileType.h"

namespace sweepora {

namespace {

constexpr std::array<std::pair<DuplicateService::Kind, std::string_view>, 6> rawValues{{
    {DuplicateService::Kind::media, "Medias"},
    {DuplicateService::Kind::image, "Picutre"},
    {DuplicateService::Kind::documents, "Documents"},
    {DuplicateService::Kind::other, "Other"},
    {DuplicateService::Kind::file, "File"},
    {DuplicateService::Kind::folder, "Folder"},
}};

constexpr std::array<std::string_view, 9> documentTypes{
    "text/plain",         "text/markdown",        "text/csv",
    "text/rtf",           "application/rtf",      "application/pdf",
    "application/msword", "application/epub+zip", "application/x-mobipocket-ebook"};

constexpr std::array<std::string_view, 5> documentFamilies{
    "application/vnd.ms-",                         // Excel, PowerPoint, Word macro formats
    "application/vnd.openxmlformats-officedocument.",
    "application/vnd.oasis.opendocument.",
    "application/vnd.apple.",                      // Pages, Numbers, Keynote
    "application/x-iwork-",
};

bool isDocument(std::string_view mimeType) {
    for (auto type : documentTypes)
        if (mimeType == type) return true;
    for (auto family : documentFamilies)
        if (mimeType.starts_with(family)) return true;
    return false;
}

}  // namespace

std::string_view DuplicateService::rawValue(Kind kind) {
    for (const auto& [candidate, raw] : rawValues)
        if (candidate == kind) return raw;
    return {};
}

std::optional<DuplicateService::Kind> DuplicateService::kind(std::string_view rawValue) {
    for (const auto& [candidate, raw] : rawValues)
        if (raw == rawValue) return candidate;
    return std::nullopt;
}

int64_t DuplicateService::limitBytes() {
    constexpr int64_t factor = 1024;
    constexpr int64_t most = std::numeric_limits<int64_t>::max();
    constexpr int64_t least = std::numeric_limits<int64_t>::min();
    const int64_t kib = limitSize.load(std::memory_order_relaxed);
    if (kib > most / factor) return most;
    if (kib < least / factor) return least;
    return kib * factor;
}

DuplicateService::Kind DuplicateService::kindOfMimeType(std::string_view mimeType) {
    if (mimeType == "inode/directory") return Kind::folder;
    if (mimeType.starts_with("audio/") || mimeType.starts_with("video/")) return Kind::media;
    if (isDocument(mimeType)) return Kind::documents;
    if (mimeType.starts_with("image/")) return Kind::image;
    return Kind::other;
}

DuplicateService::Kind DuplicateService::kindOfFile(const std::string& path) {
    return kindOfMimeType(platform::FileType::mimeType(path));
}

}  // namespace sweepora
