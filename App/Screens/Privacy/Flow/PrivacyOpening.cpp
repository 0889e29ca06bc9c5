/*
 * Sorts an address or path into open, reveal or nothing; both entry points end in the same check
 * on a parsed URL, so node addresses and plain text obey the same rules.
 */
#include "App/Screens/Privacy/Flow/PrivacyOpening.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/URL.h"

namespace sweepora::PrivacyOpening {

namespace {

Target ofURL(const platform::URL& url) {
    if (url.scheme() == "http" || url.scheme() == "https") {
        if (url.host().empty()) return {};
        return {Target::Kind::open, url.absoluteString()};
    }
    if (!url.isFileURL()) return {};
    std::string path = url.path();
    if (path.empty() || path.front() != '/' || !platform::FileManager::fileExists(path)) return {};
    return {Target::Kind::reveal, path};
}

}  // namespace

Target of(const NodeURL& url) { return ofURL(url.url()); }

Target ofText(const std::string& text) {
    // A bare path such as "/tmp/a.txt" has no scheme and would end as none if parsed as an
    // address, so it becomes a file URL first.
    if (!text.empty() && text.front() == '/') return ofURL(platform::URL::fileURLWithPath(text));
    auto url = platform::URL::fromString(text);
    return url ? ofURL(*url) : Target{};
}

}  // namespace sweepora::PrivacyOpening
