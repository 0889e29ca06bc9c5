/*
 * Gives the junk tests their input, a way to run a scanner, and a locale that does not depend on
 * the machine. `feature` turns a short list of categories into a FeatureInfo, `run` passes it to a
 * scanner and collects the callbacks in a Record until the scan reports its end, and the test then
 * reads that Record. For language tests, `Installed` puts a `FixedWorld` in place of the global
 * locale world and must stay alive while the services are asked.
 */
#pragma once
#include "App/Model/FeatureInfo.h"
#include "App/Service/Junk/JunkScan.h"
#include "App/Service/Junk/LocaleWorld.h"
#include "tests/App/Service/Scan/ScanTestSupport.h"
#include "tests/Support/RedirectedPlaces.h"
#include "tests/Support/TempDir.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace junktest {

using namespace sweepora;

// The position in the list passed to `feature` matters: it gives the category its finder and
// title, and the tests look up results by it.
struct Category {
    CategoryKind type = CategoryKind::Clean;
    std::vector<std::pair<std::string, std::string>> roots;  // path, table type
    int64_t state = 1;
};

inline FeatureInfo feature(int64_t finder, const std::vector<Category>& categories) {
    FeatureInfo info;
    info.finder = finder;
    for (size_t i = 0; i < categories.size(); ++i) {
        CategoryInfo category;
        // The first category gets 10, the second 11. The same number goes into the CategoryURL
        // below and ties the roots to their category.
        category.finder = static_cast<int64_t>(10 + i);
        category.state = categories[i].state;
        category.type = categories[i].type;
        category.title = "category " + std::to_string(i);
        info.categoryInfo.push_back(category);
        CategoryURL where;
        where.finder = category.finder;
        // A category without roots still gets its CategoryURL, with an empty list, so both lists
        // of the feature keep the same length and order.
        for (const auto& [path, type] : categories[i].roots)
            where.url.push_back(urlInfo{0, platform::URL::fileURLWithPath(path), type});
        info.categoryURL.push_back(where);
    }
    return info;
}

// What a scan told its screen.
struct Record {
    // Index and size as the scanner passed them, in order of arrival.
    std::vector<std::pair<int64_t, int64_t>> singles;
    std::vector<float> percents;
    std::vector<std::string> paths;
    // Counted rather than flagged, so a test can check that a scan ended exactly once.
    int dones = 0;
    ScanResults results;
    // One callback off the main thread turns this false for good; a scan that calls nothing back
    // leaves it true.
    bool mainThreadOnly = true;
};

// Runs a scanner entry of the common shape and waits for its done.
template <typename Entry>
Record run(Entry entry, const FeatureInfo& info, const std::string& version) {
    // The callbacks hold references to this local, so `run` must not return while the scan can
    // still call them. The done callback is taken as the last one.
    Record record;
    auto onMain = [&record] { record.mainThreadOnly = record.mainThreadOnly && platform::DispatchQueue::isMainThread(); };
    entry(
        info, version,
        [&](const std::string& path, int64_t) {
            onMain();
            record.paths.push_back(path);
        },
        [&](float percent) {
            onMain();
            record.percents.push_back(percent);
        },
        [&](int64_t index, int64_t size) {
            onMain();
            record.singles.emplace_back(index, size);
        },
        [&](const ScanResults& results) {
            onMain();
            record.results = results;
            ++record.dones;
        },
        platform::DispatchQueue::concurrent("scanDispatch"));
    // The callbacks are expected on the main thread, which is the one waiting here, so it has to
    // pump its queue rather than block.
    scantest::pumpUntil([&] { return record.dones > 0; });
    return record;
}

// Files and folders are totalled in separate fields; a test that lists both kinds needs the sum.
inline int64_t sizeOf(const CategoryResult& result) { return result.second->fileSize + result.second->folderSize; }

// A locale world with the given preferred languages and current locale and a small fixed table.
class FixedWorld : public LocaleWorld {
public:
    FixedWorld(std::vector<std::string> preferred, std::string locale) : preferred_(std::move(preferred)), locale_(std::move(locale)) {}
    std::vector<std::string> preferredLanguages() const override { return preferred_; }
    std::string currentLocaleIdentifier() const override { return locale_; }
    // Derived from the identifier, so the two cannot disagree: "fr_CA" gives "fr".
    std::string currentLanguageCode() const override { return LocaleParts::parse(locale_).language; }
    std::vector<std::string> knownIdentifiers() const override { return {"en", "en_US", "fr", "fr_CA", "fr_FR", "de", "zh_Hant_TW"}; }
    std::optional<std::string> displayName(const std::string& id) const override {
        // "de" is known but has no display name, which lets a test see the title used in its
        // place, "locale_de".
        if (id == "de") return std::nullopt;
        return "name " + id;
    }
    // These names matter for folders named in English, such as "German.lproj"; other identifiers
    // have none.
    std::optional<std::string> englishName(const std::string& id) const override {
        if (id == "fr") return "French";
        if (id == "de") return "German";
        if (id == "en") return "English";
        return std::nullopt;
    }

private:
    std::vector<std::string> preferred_;
    std::string locale_;
};

// Installs a world for the life of the object, with preferences of its own (the language the
// application shows is one in use): a test beside it never reads what this one chose.
struct Installed {
    // The world is global and the destructor puts back none rather than the one before, so two of
    // these must not be nested.
    explicit Installed(std::shared_ptr<const LocaleWorld> world) { LocaleWorld::install(std::move(world)); }
    ~Installed() { LocaleWorld::install(nullptr); }
    // Must be declared before `places`, which is built from its path and is destroyed first.
    testsupport::TempDir root;
    testsupport::RedirectedPlaces places{root.path()};
};

}  // namespace junktest
