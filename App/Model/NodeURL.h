#pragma once
#include <cstddef>
#include <string>

#include "App/Model/SharedText.h"
#include "Platform/Foundation/URL.h"

namespace sweepora {

// The location of a result node, read like a URL. A file URL, the usual case, keeps only its path as
// shared text (its folder's part shared with the folder's other items); any other URL keeps only its
// text, read again when asked for (a history lists a million web addresses).
class NodeURL {
public:
    NodeURL() = default;  // the file URL of the empty path
    NodeURL(const platform::URL& url);
    // The file URL of `path`.
    static NodeURL file(SharedText path);

    platform::URL url() const;
    operator platform::URL() const { return url(); }
    // The path as shared text, when this is the file URL of a path; empty otherwise.
    const SharedText& filePath() const { return path_; }

    std::string path() const { return other_.empty() ? path_.str() : url().path(); }
    bool isFileURL() const { return other_.empty() || url().isFileURL(); }
    std::string absoluteString() const { return url().absoluteString(); }
    std::string lastPathComponent() const { return url().lastPathComponent(); }
    std::string pathExtension() const { return url().pathExtension(); }
    platform::URL appendingPathComponent(std::string_view component) const {
        return url().appendingPathComponent(component);
    }
    platform::URL deletingLastPathComponent() const { return url().deletingLastPathComponent(); }

    // Equal when the URLs are equal.
    friend bool operator==(const NodeURL& a, const NodeURL& b);
    std::size_t hash() const { return url().hash(); }

private:
    SharedText path_;
    SharedText other_;  // the whole text of a URL that is not a path's file URL
};

}  // namespace sweepora

template <>
struct std::hash<sweepora::NodeURL> {
    std::size_t operator()(const sweepora::NodeURL& url) const noexcept { return url.hash(); }
};
