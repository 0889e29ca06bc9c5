#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "App/Service/Privacy/PrivacyInfos.h"
#include "tests/App/Service/Privacy/Support/BrowserFixtures.h"

namespace {

std::atomic<int64_t> liveBytes{0};
std::atomic<int64_t> peakBytes{0};

void* counted(std::size_t size) {
    void* memory = std::malloc(size ? size : 1);
    if (!memory) throw std::bad_alloc();
    int64_t live = liveBytes += static_cast<int64_t>(malloc_usable_size(memory));
    int64_t peak = peakBytes.load();
    while (live > peak && !peakBytes.compare_exchange_weak(peak, live)) {
    }
    return memory;
}

void uncounted(void* memory) {
    if (!memory) return;
    liveBytes -= static_cast<int64_t>(malloc_usable_size(memory));
    std::free(memory);
}

}  // namespace

void* operator new(std::size_t size) { return counted(size); }
void* operator new[](std::size_t size) { return counted(size); }
void operator delete(void* memory) noexcept { uncounted(memory); }
void operator delete[](void* memory) noexcept { uncounted(memory); }
void operator delete(void* memory, std::size_t) noexcept { uncounted(memory); }
void operator delete[](void* memory, std::size_t) noexcept { uncounted(memory); }

namespace sweepora {
namespace {

using PrivacyInfos::BowserList;

// What the reader holds for a visit is what the list shows (title, address, date), its id and the key
// the clean needs, never the rows it read, so the bytes a visit costs, at the peak of the read and
// after it, stay within a few hundred.
TEST(PrivacyReadMemory, AVisitHoldsOnlyWhatTheListShowsAndItsKey) {
    constexpr int64_t visits = 20000;
    privacytest::BrowserHome home;
    std::string profile = home.chromiumProfile();
    privacytest::sql(profile + "/History",
                     privacytest::chromiumHistorySchema() +
                         "with recursive n(i) as (select 1 union all select i + 1 from n where i < 5000) insert into "
                         "urls (id, url, title, last_visit_time) select i, 'https://site' || (i % 97) || "
                         "'.example/page/' || i, 'Page number ' || i, 13300000000000000 + i from n;"
                         "with recursive n(i) as (select 1 union all select i + 1 from n where i < " +
                         std::to_string(visits) +
                         ") insert into visits (id, url, visit_time) select i, 1 + i % 5000, 13300000000000000 + i "
                         "from n;");
    auto browser = *PrivacyInfos::chromiumProfiles();
    const int64_t before = liveBytes.load();
    peakBytes = before;
    auto category = PrivacyInfos::getChromeInfoList(browser);
    const int64_t peak = peakBytes.load() - before, held = liveBytes.load() - before;
    const auto& records = category.details.at(static_cast<std::size_t>(BowserList::Visit))->children;
    ASSERT_EQ(records.size(), static_cast<std::size_t>(visits));
    // In the database's order: the last visit (20000) is of page 1.
    EXPECT_EQ(records.back()->url.absoluteString(), "https://site1.example/page/1");
    EXPECT_EQ(records.back()->title, "Page number 1");
    // About 45 bytes of title and address a visit, its id (the visit's time: 17 digits) and the node
    // every list row is, with the identity a scanned item carries.
    EXPECT_LE(held / visits, 600) << "bytes held a visit";
    EXPECT_LE(peak / visits, 640) << "bytes at the peak of the read, a visit";
}

}  // namespace
}  // namespace sweepora
