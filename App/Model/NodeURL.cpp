#include "App/Model/NodeURL.h"

#include <utility>

namespace sweepora {

NodeURL::NodeURL(const platform::URL& url) {
    std::string path = url.path();
    if (url.isFileURL() && url == platform::URL::fileURLWithPath(path)) path_ = SharedText(path);
    else other_ = std::make_shared<const platform::URL>(url);
}

NodeURL NodeURL::file(SharedText path) {
    NodeURL url;
    url.path_ = std::move(path);
    return url;
}

platform::URL NodeURL::url() const { return other_ ? *other_ : platform::URL::fileURLWithPath(path_.str()); }

bool operator==(const NodeURL& a, const NodeURL& b) {
    if (!a.other_ && !b.other_) return a.path_ == b.path_;
    return a.url() == b.url();
}

}  // namespace sweepora
