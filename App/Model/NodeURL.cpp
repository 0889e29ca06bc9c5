#include "App/Model/NodeURL.h"

#include <utility>

namespace sweepora {

NodeURL::NodeURL(const platform::URL& url) {
    std::string path = url.path();
    if (url.isFileURL() && url == platform::URL::fileURLWithPath(path)) path_ = SharedText(path);
    else other_ = SharedText(url.absoluteString());
}

NodeURL NodeURL::file(SharedText path) {
    NodeURL url;
    url.path_ = std::move(path);
    return url;
}

// The text was a URL's own absolute string, so it reads back as that URL.
platform::URL NodeURL::url() const {
    if (other_.empty()) return platform::URL::fileURLWithPath(path_.str());
    return platform::URL::fromString(other_.str()).value_or(platform::URL());
}

bool operator==(const NodeURL& a, const NodeURL& b) {
    if (a.other_.empty() && b.other_.empty()) return a.path_ == b.path_;
    return a.url() == b.url();
}

}  // namespace sweepora
