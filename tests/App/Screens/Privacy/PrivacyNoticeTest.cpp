#include <gtest/gtest.h>

#include "App/Screens/Privacy/Flow/PrivacyClean.h"
#include "App/Service/Privacy/PrivacyInfos.h"

namespace sweepora {
namespace {

using PrivacyInfos::BowserList;

// The notice under a browser's name, in one language of a table that marks each text it translates.
TEST(PrivacyNotice, SaysEachReasonOnceWithItsStoresAndTheKindsThatListPartOfTheirTraces) {
    const PrivacyClean::Localizer marked = [](const std::string& text) { return "<" + text + ">"; };
    auto category = PrivacyInfos::makeCategory("Safari", "safari", "");
    auto kind = [&](BowserList which) { return TraceKind::of(category.details.at(static_cast<std::size_t>(which))); };
    EXPECT_EQ(PrivacyClean::notice(category, marked), "");
    EXPECT_EQ(PrivacyClean::kindNotice(category.details.at(0)), std::nullopt);

    kind(BowserList::Visit)->addProblem({"History.db", DatabaseProblem::Locked});
    kind(BowserList::Cookie)->addProblem({"Cookies.binarycookies", DatabaseProblem::Unreadable});
    kind(BowserList::LocalStore)->addProblem({"LocalStorage/StorageTracker.db", DatabaseProblem::Unreadable});
    kind(BowserList::Download)->addUnlisted(7);
    EXPECT_EQ(PrivacyClean::notice(category, marked),
              "<" + std::string(problemText(DatabaseProblem::Locked)) + "> (History.db)\n<" +
                  problemText(DatabaseProblem::Unreadable) +
                  "> (Cookies.binarycookies, LocalStorage/StorageTracker.db)\n<Not every trace is listed; after a "
                  "clean, scan again for those left out.> (<Downloads History>: 7)")
        << "no lock to judge: a held database is said as it was found";
    EXPECT_EQ(PrivacyClean::kindNotice(category.details.at(static_cast<std::size_t>(BowserList::Cookie))),
              "Cannot be read");
    EXPECT_EQ(PrivacyClean::kindNotice(category.details.at(static_cast<std::size_t>(BowserList::Download))), std::nullopt);
}

// A kind whose database its browser held in the scan says so on its row once the browser quit, as
// the notice does; one the scan could not read otherwise too, or whose browser cannot be judged,
// cannot be read.
TEST(PrivacyNotice, AKindItsBrowserHeldInTheScanSaysSoOnceTheBrowserQuit) {
    auto category = PrivacyInfos::makeCategory("Safari", "safari", "");
    auto node = [&](BowserList which) { return category.details.at(static_cast<std::size_t>(which)); };
    const auto quit = std::make_shared<const BrowserLock>(BrowserLock::Family::Chromium, "/nonexistent/browser");
    for (const auto which : {BowserList::Visit, BowserList::Cookie}) {
        TraceKind::of(node(which))->addLock(quit);
        TraceKind::of(node(which))->addProblem({"Default/History", DatabaseProblem::Locked});
    }
    TraceKind::of(node(BowserList::Cookie))->addProblem({"Default/Cookies", DatabaseProblem::Unreadable});
    TraceKind::of(node(BowserList::Download))->addProblem({"Default/History", DatabaseProblem::Locked});
    // The downloaded files have no lock of their kind: the lock of the database that lists them
    // judges them.
    TraceKind::of(node(BowserList::DownloadFile))->addProblem({"Default/History", DatabaseProblem::Locked, quit});
    EXPECT_EQ(PrivacyClean::kindNotice(node(BowserList::Visit)), "Running during the scan");
    EXPECT_EQ(PrivacyClean::kindNotice(node(BowserList::Cookie)), "Cannot be read");
    EXPECT_EQ(PrivacyClean::kindNotice(node(BowserList::Download)), "Cannot be read") << "no lock to judge";
    EXPECT_EQ(PrivacyClean::kindNotice(node(BowserList::DownloadFile)), "Running during the scan");
}

}  // namespace
}  // namespace sweepora
