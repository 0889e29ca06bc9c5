// Hides one file into a fresh vault and shows it again, timing each step, for bench/hide/compare.sh.
//   sweepora-vault <work folder> <file>
// The vault lives under <work folder> (SWEEPORA_ROOT); the passcode comes from SWEEPORA_BENCH_PASSCODE.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

#include "App/Service/Hide/HideService.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Path.h"
#include "bench/hide/VaultBench.h"

namespace {

using vaultbench::Clock;
using vaultbench::fail;
using vaultbench::secondsSince;

// Linux gives ru_maxrss in kilobytes, as the high-water mark of the whole process so far, so the
// figure covers the key derivation as well as the hide and the show.
long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace sweepora;
    if (argc != 3) {
        std::fprintf(stderr, "usage: sweepora-vault <work folder> <file>\n");
        return 2;
    }
    const char* passcode = std::getenv("SWEEPORA_BENCH_PASSCODE");
    // Has to come before the first vault call, so that the list and the stored copy land under the
    // work folder.
    vaultbench::placeVaultUnder(argv[1]);
    const std::string file = argv[2];
    // Taken before the file is hidden; both throughput figures use this one size.
    const auto size = platform::FileManager::resourceValues(file)->fileSize.value_or(0);

    // The passcode becomes the key here.
    auto start = Clock::now();
    HideService::setPassword(passcode ? passcode : "bench passcode");
    if (const auto made = HideService::createHidePlist(); !made.ok) return fail("list", made.message);
    const double keySeconds = secondsSince(start);

    HideModel model(HideKind::Hide);
    model.reloadData();
    const HideInfo record(0, hideTypeOfFile(file), platform::path::lastComponent(file), file, "", HideKind::Hide, "",
                          0, true, -1);
    start = Clock::now();
    if (const auto hidden = HideService::addFile(model.plistDictonary, record); !hidden.ok)
        return fail("hide", hidden.message);
    const double hideSeconds = secondsSince(start);

    // Reads the list again so that the entry shown is the one the hide recorded. Entry 0 is the
    // hidden file only because the vault started empty; at() throws if the list has no entry.
    model.reloadData();
    auto entry = model.infos.at(0);
    // The flag carries the wanted state: false asks updateHideShowStatus to bring the file back.
    entry->showOrHide = false;
    start = Clock::now();
    if (const auto shown = HideService::updateHideShowStatus(model.plistDictonary, *entry); !shown.ok)
        return fail("show", shown.message);
    const double showSeconds = secondsSince(start);

    // Decimal megabytes: 250,000,000 bytes hidden in 0.5 s print as 500.0 MB/s.
    const double megabytes = static_cast<double>(size) / 1e6;
    std::printf("key_seconds %.3f\nhide_seconds %.3f\nhide_mb_s %.1f\nshow_seconds %.3f\nshow_mb_s %.1f\npeak_kb %ld\n",
                keySeconds, hideSeconds, megabytes / hideSeconds, showSeconds, megabytes / showSeconds,
                peakKilobytes());
    HideService::clearPassword();
    return 0;
}
