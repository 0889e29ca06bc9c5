/*
 * Cuts paths by byte position alone, without asking the file system. The last component is located
 * first, skipping trailing slashes, then the extension's dot is searched inside it, and the public
 * functions copy the bytes around those positions. Components such as "." and ".." get no special
 * treatment.
 */
#include "Platform/Foundation/Path.h"

namespace platform::path {

namespace {

// [begin, end) of the last non-empty component; both 0 when there is none.
std::pair<std::size_t, std::size_t> lastRange(std::string_view path) {
    std::size_t end = path.size();
    while (end > 0 && path[end - 1] == '/') --end;
    if (end == 0) return {0, 0};
    // The byte at end - 1 is no slash here, so the search finds the one before the component:
    // "/a/b//" has end 4, slash 2 and gives [3, 4).
    std::size_t slash = path.rfind('/', end - 1);
    std::size_t begin = slash == std::string_view::npos ? 0 : slash + 1;
    return {begin, end};
}

// Position of the extension's dot inside [begin, end), or npos.
std::size_t extensionDot(std::string_view path, std::size_t begin, std::size_t end) {
    if (end == begin) return std::string_view::npos;
    std::size_t dot = path.substr(begin, end - begin).rfind('.');
    // Refuses a leading dot and a dot with nothing after it, so ".." has no extension either.
    if (dot == std::string_view::npos || dot == 0 || begin + dot + 1 == end) return std::string_view::npos;
    return begin + dot;
}

}  // namespace

std::string join(std::string_view base, std::string_view component) {
    std::string result;
    result.reserve(base.size() + 1 + component.size());  // walks join every item's path
    result += base;
    // An empty base gets the slash too: joining "" and "a" gives "/a".
    if (result.empty() || result.back() != '/') result += '/';
    result += component;
    return result;
}

std::string lastComponent(std::string_view path) {
    auto [begin, end] = lastRange(path);
    if (begin == end) return path.empty() ? std::string() : std::string("/");
    return std::string(path.substr(begin, end - begin));
}

std::string extension(std::string_view path) {
    auto [begin, end] = lastRange(path);
    std::size_t dot = extensionDot(path, begin, end);
    return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot + 1, end - dot - 1));
}

std::string deletingLastComponent(std::string_view path) {
    auto [begin, end] = lastRange(path);
    if (begin == end) return std::string(path.empty() ? "" : "/");
    // Drops the whole run of slashes before the component: for "/a//b" begin is 4 and cut ends at
    // 2, giving "/a". A cut of 0 means the item lies at the root or is a bare name.
    std::size_t cut = begin;
    while (cut > 0 && path[cut - 1] == '/') --cut;
    if (cut == 0) return begin > 0 ? "/" : "";
    return std::string(path.substr(0, cut));
}

std::string folderOf(std::string_view path) {
    std::string folder = deletingLastComponent(path);
    return folder.empty() ? "." : folder;
}

std::string deletingExtension(std::string_view path) {
    auto [begin, end] = lastRange(path);
    std::size_t dot = extensionDot(path, begin, end);
    if (dot == std::string_view::npos) return std::string(path);
    // Trailing slashes are kept: "/a/b.app/" becomes "/a/b/".
    return std::string(path.substr(0, dot)) + std::string(path.substr(end));
}

}  // namespace platform::path
