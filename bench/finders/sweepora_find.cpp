// sweepora-find: runs one finder engine headless over a folder and prints its groups as JSON.
//   sweepora-find duplicates FOLDER [--limit-kib N]
//   sweepora-find similar FOLDER [--threshold N]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <unistd.h>

#include "App/Service/Finders/DuplicateService.h"
#include "App/Service/Finders/SimilarService.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Path.h"
#include "Platform/Imaging/FilePreview.h"

using namespace sweepora;

namespace {

// Length of the well-formed UTF-8 sequence at `text[at]`, or 0 when the bytes there are not one.
std::size_t utf8Length(const std::string& text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    char32_t code = 0, least = 0;
    if (lead < 0x80) return 1;
    if (lead >= 0xc2 && lead <= 0xdf) length = 2, code = lead & 0x1f, least = 0x80;
    else if (lead >= 0xe0 && lead <= 0xef) length = 3, code = lead & 0x0f, least = 0x800;
    else if (lead >= 0xf0 && lead <= 0xf4) length = 4, code = lead & 0x07, least = 0x10000;
    else return 0;
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80) return 0;
        code = (code << 6) | (byte(at + i) & 0x3f);
    }
    if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
    return length;
}

// A JSON string of the bytes of `text`. A byte that is not part of well-formed UTF-8 becomes the
// lone surrogate U+DC00 + byte, as Python's "surrogateescape" reads it, so every name round-trips.
std::string json(const std::string& text) {
    std::string out = "\"";
    out.reserve(text.size() + 2);
    char escaped[8];
    for (std::size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {  // most of every path: copied in runs
            std::size_t end = at + 1;
            while (end < text.size()) {
                const auto next = static_cast<unsigned char>(text[end]);
                if (next < 0x20 || next >= 0x80 || next == '"' || next == '\\') break;
                ++end;
            }
            out.append(text, at, end - at);
            at = end;
            continue;
        }
        const std::size_t length = utf8Length(text, at);
        if (length == 0) {
            std::snprintf(escaped, sizeof escaped, "\\u%04x", 0xdc00 + c);
            out += escaped;
            ++at;
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++at;
        } else if (c < 0x20) {
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
            ++at;
        } else {
            out.append(text, at, length);
            at += length;
        }
    }
    return out + "\"";
}

// Each group's text made on all cores and written in one go: reading a hundred thousand paths out of
// their nodes on one thread took longer than some of the finder's own steps.
void print(const std::string& mode, double seconds, const std::vector<std::pair<std::string, std::vector<DetailInfoPtr>>>& groups) {
    std::vector<std::string> texts(groups.size());
    FinderWalk::parallelFor(groups.size(), [&](std::size_t g) {
        std::string& text = texts[g];
        text = (g ? ",\n  " : "\n  ");
        text += "{\"kind\": " + json(groups[g].first) + ", \"paths\": [";
        for (std::size_t p = 0; p < groups[g].second.size(); ++p) {
            if (p) text += ", ";
            text += json(groups[g].second[p]->url.path());
        }
        text += "]}";
    });
    std::string out = "{\"engine\": \"sweepora\", \"mode\": " + json(mode) + ", \"seconds\": " + std::to_string(seconds) +
                      ", \"groups\": [";
    for (const std::string& text : texts) out += text;
    out += "\n]}\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
}

int usage() {
    std::cerr << "usage: sweepora-find duplicates|similar FOLDER [--limit-kib N] [--threshold N]\n";
    return 2;
}

}  // namespace

// The built bundle beside the build folder becomes this program's, for its picture renderer; a run
// without one says so, since every SVG would read as no picture.
void takeTheBuiltBundle() {
    std::string self(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", self.data(), self.size());
    self.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    platform::Bundle::setMainBundlePath(platform::path::join(platform::path::deletingLastComponent(self), SWEEPORA_BUNDLE_FROM_HERE));
    if (!platform::Bundle::mainBundle()->pathForResource(platform::FilePreview::rendererName, ""))
        std::cerr << "sweepora-find: no picture renderer in " << platform::Bundle::mainBundle()->bundlePath()
                  << ": SVG pictures read as no picture\n";
}

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    takeTheBuiltBundle();
    const std::string mode = argv[1], folder = argv[2];
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const long long value = std::atoll(argv[i + 1]);
        if (option == "--limit-kib") DuplicateService::limitSize = value;
        else if (option == "--threshold") SimilarService::threshold = value;
        else return usage();
    }
    FeatureInfo feature;
    feature.finder = 1;
    bool finished = false;
    std::vector<std::pair<std::string, std::vector<DetailInfoPtr>>> groups;
    FeatureInfo answer;  // kept whole to the end, as a screen keeps it
    const auto start = std::chrono::steady_clock::now();
    const auto queue = platform::DispatchQueue::concurrent("scanDispatch");
    if (mode == "duplicates") {
        feature.categoryInfo.push_back(CategoryInfo{.finder = 0, .title = "All"});
        DuplicateService::setScanPath(folder);
        DuplicateService::scanDuplicate(feature, "pro", {}, {}, {}, [&](FeatureInfo result, int64_t) {
            for (const auto& group : result.categoryInfo[0].details)
                groups.emplace_back(group->kind == DetailKind::File ? "file" : "folder", group->children);
            answer = std::move(result);
            finished = true;
        }, queue);
    } else if (mode == "similar") {
        SimilarService::setPath(folder);
        SimilarService::scanSimilar(feature, "pro", {}, {}, {}, [&](FeatureInfo result, int64_t) {
            for (const auto& category : result.categoryInfo) groups.emplace_back("picture", category.details);
            answer = std::move(result);
            finished = true;
        }, queue);
    } else {
        return usage();
    }
    platform::DispatchQueue::pumpMainUntil([&] { return finished; }, std::chrono::hours(2));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    print(mode, seconds, groups);
    // The answer is out, and that ends a person's wait: the nodes go back with the process instead of
    // one by one (a tenth of a second over 100k files).
    std::fflush(stdout);
    std::_Exit(finished ? 0 : 1);
}
