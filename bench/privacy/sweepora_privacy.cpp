// sweepora-privacy [--root DIR] [--clean KIND[:TEXT]]...
//
// Scans the browser profiles of the current user (of DIR/home/<login> with --root, as the tests
// redirect every place) and prints the traces as JSON: per browser its kinds with their counts,
// sizes, the stores they could not read and why (a store refused is no empty one), and each
// record's title and key. Each --clean ticks a kind in every browser (KIND is a kind's
// text or one of visits, downloads, files, searches, cookies, logins, autofill, storage), or with
// :TEXT only its records whose title contains TEXT; then the clean runs and its result and a new scan
// are printed.
#include <cstdlib>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "App/Service/Privacy/PrivacyFolderInfo.h"
#include "App/Service/Privacy/PrivacyInfos.h"
#include "App/Service/Privacy/PrivacyService.h"
#include "App/Service/Privacy/SQLiteUtil.h"
#include "App/Service/Privacy/TraceRecord.h"

using namespace sweepora;
using PrivacyInfos::BowserList;

namespace {

std::optional<BowserList> kindNamed(const std::string& name) {
    static const std::map<std::string, BowserList> shortNames{
        {"visits", BowserList::Visit},     {"downloads", BowserList::Download}, {"files", BowserList::DownloadFile},
        {"searches", BowserList::KeyWord}, {"cookies", BowserList::Cookie},     {"logins", BowserList::Login},
        {"autofill", BowserList::Auto},    {"storage", BowserList::LocalStore}};
    if (auto found = shortNames.find(name); found != shortNames.end()) return found->second;
    return PrivacyInfos::fromRawValue(name);
}

const char* storeName(TraceStore store) {
    switch (store) {
        case TraceStore::Row:
            return "row";
        case TraceStore::File:
            return "file";
        case TraceStore::FileAndRow:
            return "file and row";
        case TraceStore::LoginEntry:
            return "login entry";
        case TraceStore::DownloadEntry:
            return "download entry";
        case TraceStore::Cookie:
            return "cookie";
    }
    return "";
}

nlohmann::json describe(const std::vector<CategoryInfo>& categories) {
    nlohmann::json browsers = nlohmann::json::array();
    for (const auto& category : categories) {
        nlohmann::json kinds = nlohmann::json::array();
        for (const auto& kind : category.details) {
            nlohmann::json records = nlohmann::json::array();
            for (const auto& record : kind->children) {
                nlohmann::json entry{{"title", record->title}, {"size", record->size}};
                if (const TraceKey* key = TraceRecord::keyOf(record)) {
                    entry["store"] = storeName(key->store);
                    entry["location"] = (key->store == TraceStore::File ? key->file : key->location).str();
                    entry["key"] = key->values;
                }
                records.push_back(std::move(entry));
            }
            nlohmann::json problems = nlohmann::json::array();
            if (const TraceKind* traced = TraceKind::of(kind))
                for (const auto& problem : traced->problems())
                    problems.push_back({{"store", problem.store}, {"problem", problemText(problem.problem)}});
            kinds.push_back({{"kind", kind->title},
                             {"count", kind->children.size()},
                             {"problems", problems},
                             {"size", kind->size},
                             {"records", records}});
        }
        browsers.push_back({{"browser", category.title}, {"problems", category.description}, {"kinds", kinds}});
    }
    return browsers;
}

// Ticks `kind` (or its records whose title holds `text`) and fixes the states above.
void tick(std::vector<CategoryInfo>& categories, BowserList kind, const std::optional<std::string>& text) {
    for (auto& category : categories) {
        auto& node = category.details.at(static_cast<std::size_t>(kind));
        for (auto& record : node->children)
            if (!text || record->title.find(*text) != std::string::npos) record->state = 1;
        node->state = node->children.empty() ? 0 : PrivacyFolderInfo::updateDetailStatus(node->children);
        if (!text) node->state = 1;
    }
    categories = PrivacyFolderInfo::updateLeftCategoryState(std::move(categories));
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::pair<BowserList, std::optional<std::string>>> cleans;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--root" && i + 1 < argc) {
            setenv("SWEEPORA_ROOT", argv[++i], 1);
        } else if (argument == "--clean" && i + 1 < argc) {
            std::string name = argv[++i];
            std::optional<std::string> text;
            if (auto colon = name.find(':'); colon != std::string::npos) {
                text = name.substr(colon + 1);
                name.resize(colon);
            }
            auto kind = kindNamed(name);
            if (!kind) {
                std::cerr << "sweepora-privacy: no trace kind " << name << "\n";
                return 2;
            }
            cleans.emplace_back(*kind, text);
        } else {
            std::cerr << "usage: sweepora-privacy [--root DIR] [--clean KIND[:TEXT]]...\n";
            return 2;
        }
    }
    nlohmann::json out;
    FeatureInfo feature{.finder = 10, .categoryInfo = PrivacyService::scanBrowsers()};
    out["scan"] = describe(feature.categoryInfo);
    if (!cleans.empty()) {
        for (const auto& [kind, text] : cleans) tick(feature.categoryInfo, kind, text);
        CleanTally tally;
        for (auto& category : feature.categoryInfo) {
            if (category.title == "Firefox")
                tally += PrivacyFolderInfo::cleanFirefox(category);
            else if (category.title == "Safari")
                tally += PrivacyFolderInfo::cleanSafari(category);
            else
                tally += PrivacyFolderInfo::cleanChrome(category);
        }
        nlohmann::json failures = nlohmann::json::array();
        for (const auto& failure : tally.failures)
            failures.push_back({{"store", failure.store}, {"problem", problemText(failure.problem)}});
        out["clean"] = {{"size", tally.size}, {"number", tally.number}, {"failures", failures}};
        out["after"] = describe(PrivacyService::scanBrowsers());
    }
    std::cout << out.dump(2) << "\n";
    return 0;
}
