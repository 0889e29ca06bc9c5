#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A URL held in its encoded form. File paths are byte strings; percent-encoding exists only in
// absoluteString(). For every byte string p: URL::fileURLWithPath(p).path() == p, including empty
// strings, non-UTF-8 bytes, "%", "%2F", spaces, "#", "?" and trailing slashes.
class URL {
public:
    // The file URL of the empty path.
    URL();

    // A file URL for `path` exactly as given (relative paths stay relative, nothing is resolved).
    static URL fileURLWithPath(std::string_view path);

    // Parses `text` as an absolute or relative URL reference. Rejects what a strict URL parser
    // rejects: empty text, spaces and other characters that must be escaped (controls, non-ASCII,
    // `"<>\^`{|}`), a malformed "%" escape, a second "#", and a malformed scheme.
    static std::optional<URL> fromString(std::string_view text);

    // Lower-case scheme ("file", "https"); empty for a relative reference.
    const std::string& scheme() const { return scheme_; }
    bool isFileURL() const { return scheme_ == "file"; }

    // Host of the authority, percent-decoded; empty when there is none.
    std::string host() const;

    // The percent-decoded path, byte for byte; a trailing slash is kept.
    std::string path() const;

    // Query and fragment as written (still encoded), without "?" and "#"; absent when not given.
    const std::optional<std::string>& query() const { return query_; }
    const std::optional<std::string>& fragment() const { return fragment_; }

    // The whole URL in its encoded form, e.g. "file:///tmp/My%20File.txt".
    std::string absoluteString() const;

    // Last non-empty component of path() ("/" for the root path, "" for an empty path).
    std::string lastPathComponent() const;
    // Extension of lastPathComponent() without the dot; "" when none (".profile" has none).
    std::string pathExtension() const;

    // Adds `component` (raw bytes, encoded here) after a "/" separator.
    URL appendingPathComponent(std::string_view component) const;
    URL deletingLastPathComponent() const;
    URL deletingPathExtension() const;

    // Percent-decodes `text` into bytes; nothing when a "%" is not followed by two hexadecimal digits.
    // Every other byte stands as it is.
    static std::optional<std::string> percentDecoded(std::string_view text);

    // Equal when the absolute strings are equal.
    bool operator==(const URL& other) const;
    std::size_t hash() const;

private:
    std::string scheme_;
    std::optional<std::string> authority_;  // encoded; present for "scheme://..." forms
    std::string encodedPath_;
    std::optional<std::string> query_;
    std::optional<std::string> fragment_;
};

}  // namespace platform

template <>
struct std::hash<platform::URL> {
    std::size_t operator()(const platform::URL& url) const noexcept { return url.hash(); }
};
