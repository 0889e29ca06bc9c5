#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "App/Service/Privacy/BinaryCookies.h"
#include "App/Service/Privacy/PrivacyFolderInfo.h"
#include "App/Service/Privacy/PrivacyInfos.h"
#include "Platform/Foundation/FileManager.h"
#include "tests/App/Service/Privacy/Support/BrowserFixtures.h"
#include "tests/Support/ChildPeak.h"

namespace sweepora {
namespace {

using PrivacyInfos::BowserList;

// What a hostile store may make resident at most, while a scan or a clean reads it.
constexpr long long boundBytes = 64LL << 20;

DetailInfoPtr& node(CategoryInfo& category, BowserList kind) { return category.details.at(static_cast<std::size_t>(kind)); }

void tickWhole(CategoryInfo& category, BowserList kind) {
    node(category, kind)->state = 1;
    for (auto& record : node(category, kind)->children) record->state = 1;
    category.state = -1;
}

// Whether the kind lists nothing of `store` and says why.
void expectRefused(CategoryInfo& category, BowserList kind, const std::string& store, DatabaseProblem problem) {
    const auto* traces = TraceKind::of(node(category, kind));
    if (!node(category, kind)->children.empty()) throw std::runtime_error("listed");
    for (const auto& said : traces->problems())
        if (said.store == store && said.problem == problem) return;
    throw std::runtime_error("not said");
}

void expectFailed(const CleanTally& tally, DatabaseProblem problem) {
    if (tally.number != 0 || tally.failures.size() != 1 || tally.failures.front().problem != problem)
        throw std::runtime_error("the clean did not say why it left the store");
}

// `work` in a child of this process, its memory bounded whatever the store holds.
void expectBounded(const std::string& what, const std::function<void()>& work) {
    const auto peak = testsupport::peakBytesOf(work);
    ASSERT_TRUE(peak.has_value()) << what << ": ran out of memory or did not say why";
    EXPECT_LT(*peak, boundBytes) << what;
}

void putBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift & 0xff));
}

void putLittleEndian(std::string& out, uint32_t value) {
    for (int shift = 0; shift <= 24; shift += 8) out.push_back(static_cast<char>(value >> shift & 0xff));
}

// A cookie file of one page whose `offsets` offsets all name its one cookie, a domain of
// `domainBytes`: read naively, each offset copies the cookie again.
std::string offsetsNamingOneCookie(uint32_t offsets, std::size_t domainBytes) {
    const BinaryCookie cookie = privacytest::cookieRecord(std::string(domainBytes, 'd'), "n", "/");
    std::string page;
    putBigEndian(page, 0x00000100u);
    putLittleEndian(page, offsets);
    for (uint32_t i = 0; i < offsets; ++i) putLittleEndian(page, 8 + 4 * offsets + 4);
    putLittleEndian(page, 0);
    page += cookie.bytes;
    std::string file = "cook";
    putBigEndian(file, 1);
    putBigEndian(file, static_cast<uint32_t>(page.size()));
    file += page;
    putBigEndian(file, 0);
    return file;
}

// A cookie file whose page offsets all name one large cookie, or one of a gigabyte (sparse), is
// refused with its reason, by the scan and by a clean of what an earlier scan listed, in bounded memory.
TEST(HostileStore, ACookieFileNamingOneCookieAgainAndAgainOrOfAGigabyteIsRefusedInBoundedMemory) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> write;
        DatabaseProblem said;
    };
    const Case cases[] = {
        {"offsets naming one cookie",
         [](const std::string& path) {
             platform::FileManager::writeAtomically(path, offsetsNamingOneCookie(22000, 90 * 1024));
         },
         DatabaseProblem::Unreadable},
        {"a gigabyte",
         [](const std::string& path) {
             platform::FileManager::writeAtomically(path, offsetsNamingOneCookie(1, 10));
             std::filesystem::resize_file(path, 1LL << 30);
         },
         DatabaseProblem::TooLarge},
    };
    for (const auto& test : cases) {
        privacytest::BrowserHome home;
        const std::string folder = home.safariFolder();
        privacytest::fillSafari(folder, home.dir().write("Downloads/photo.jpg", "123"));
        const std::string path = folder + "/Cookies.binarycookies";
        auto listed = PrivacyInfos::getSafariInfoList(*PrivacyInfos::safariProfile());
        ASSERT_FALSE(node(listed, BowserList::Cookie)->children.empty());
        test.write(path);
        expectBounded(std::string(test.what) + ", scanned", [&] {
            auto category = PrivacyInfos::getSafariInfoList(*PrivacyInfos::safariProfile());
            expectRefused(category, BowserList::Cookie, "Cookies.binarycookies", test.said);
        });
        expectBounded(std::string(test.what) + ", cleaned", [&] {
            tickWhole(listed, BowserList::Cookie);
            expectFailed(PrivacyFolderInfo::cleanSafari(listed), test.said);
        });
    }
}

}  // namespace
}  // namespace sweepora
