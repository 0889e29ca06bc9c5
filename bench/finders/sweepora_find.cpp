// sweepora-find: runs one finder engine headless over a folder and prints its groups as JSON.
//   sweepora-find duplicates FOLDER [--limit-kib N]
//   sweepora-find similar FOLDER [--threshold N]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "App/Service/Finders/DuplicateService.h"
#include "App/Service/Finders/SimilarService.h"
#include "Platform/Dispatch/DispatchQueue.h"

using namespace sweepora;

namespace {

std::string json(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

void print(const std::string& mode, double seconds, const std::vector<std::pair<std::string, std::vector<DetailInfoPtr>>>& groups) {
    std::cout << "{\"engine\": \"sweepora\", \"mode\": " << json(mode) << ", \"seconds\": " << seconds
              << ", \"groups\": [";
    for (std::size_t g = 0; g < groups.size(); ++g) {
        std::cout << (g ? ",\n  " : "\n  ") << "{\"kind\": " << json(groups[g].first) << ", \"paths\": [";
        for (std::size_t p = 0; p < groups[g].second.size(); ++p)
            std::cout << (p ? ", " : "") << json(groups[g].second[p]->url.path());
        std::cout << "]}";
    }
    std::cout << "\n]}\n";
}

int usage() {
    std::cerr << "usage: sweepora-find duplicates|similar FOLDER [--limit-kib N] [--threshold N]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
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
    const auto start = std::chrono::steady_clock::now();
    const auto queue = platform::DispatchQueue::concurrent("scanDispatch");
    if (mode == "duplicates") {
        feature.categoryInfo.push_back(CategoryInfo{.finder = 0, .title = "All"});
        DuplicateService::setScanPath(folder);
        DuplicateService::scanDuplicate(feature, "pro", {}, {}, {}, [&](FeatureInfo result, int64_t) {
            for (const auto& group : result.categoryInfo[0].details)
                groups.emplace_back(group->kind == DetailKind::File ? "file" : "folder", group->children);
            finished = true;
        }, queue);
    } else if (mode == "similar") {
        SimilarService::setPath(folder);
        SimilarService::scanSimilar(feature, "pro", {}, {}, {}, [&](FeatureInfo result, int64_t) {
            for (const auto& category : result.categoryInfo) groups.emplace_back("picture", category.details);
            finished = true;
        }, queue);
    } else {
        return usage();
    }
    platform::DispatchQueue::pumpMainUntil([&] { return finished; }, std::chrono::hours(2));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    print(mode, seconds, groups);
    return finished ? 0 : 1;
}
