#pragma once
#include <string>
#include <string_view>

namespace platform::path {

// Byte-string path helpers with the component rules of file URLs: trailing slashes are ignored when
// finding the last component, and a leading dot does not start an extension.

// `base` + "/" + `component`, without doubling a slash already at the end of `base`.
std::string join(std::string_view base, std::string_view component);
// Last non-empty component ("/" for "/", "" for "").
std::string lastComponent(std::string_view path);
// Extension of the last component without the dot ("" for ".profile" or "name.").
std::string extension(std::string_view path);
// The path without its last component ("/a/b" -> "/a", "/a" -> "/", "a" -> "").
std::string deletingLastComponent(std::string_view path);
// The folder that holds the item at `path`: deletingLastComponent, or "." for a bare name.
std::string folderOf(std::string_view path);
// The path without the extension of its last component ("/a/b.tar.gz" -> "/a/b.tar").
std::string deletingExtension(std::string_view path);

}  // namespace platform::path
