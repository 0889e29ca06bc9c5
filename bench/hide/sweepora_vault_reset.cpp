// Resets a vault of many hidden files, timing the reset, for bench/hide/compare_reset.sh.
//   sweepora-vault-reset <work folder> <clear folder>
// Every regular file of <clear folder> is hidden in a fresh vault under <work folder> (SWEEPORA_ROOT),
// listed with one save, then all are reset at once: each comes back in clear at its own path.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "App/Service/Hide/HideService.h"
#include "App/Service/Hide/ListEntries.h"
#include "App/Service/Hide/VaultKeys.h"
#include "Platform/System/SealedFiles.h"
#include "bench/hide/VaultBench.h"

using vaultbench::Clock;
using vaultbench::fail;
using vaultbench::secondsSince;

int main(int argc, char** argv) {
    using namespace sweepora;
    if (argc != 3) {
        std::fprintf(stderr, "usage: sweepora-vault-reset <work folder> <clear folder>\n");
        return 2;
    }
    vaultbench::placeVaultUnder(argv[1]);
    HideService::setPassword("bench passcode");
    if (const auto made = HideService::createHidePlist(); !made.ok) return fail("list", made.message);
    HideModel model(HideKind::Hide);
    model.reloadData();

    // The files go into the vault as the hide step puts them there, and are listed with one save.
    const auto* key = vault::listKey();
    auto& entries = list::collection(model.plistDictonary, HideKind::Hide);
    for (const auto& item : std::filesystem::directory_iterator(argv[2])) {
        const auto original = item.path().string();
        const auto stored = HideService::freeStoredCopyPath();
        platform::FileIdentity read;
        if (platform::SealedFiles::sealInto(original, stored, *key, &read)) return fail("seal", original);
        std::filesystem::remove(original);
        const HideInfo info(0, HideType::file, item.path().stem().string(), original, stored, HideKind::Hide, "", 0,
                            true, -1);
        const auto index = list::freeKey(entries);
        entries[index] = list::entryFor(info, index);
    }
    auto start = Clock::now();
    if (const auto saved = HideService::saveList(model.plistDictonary); !saved.ok) return fail("save", saved.message);
    const double saveSeconds = secondsSince(start);
    start = Clock::now();
    model.reloadData();
    const double openSeconds = secondsSince(start);
    const auto listed = model.infos.size();

    start = Clock::now();
    const auto reset = HideService::deleteFilesOnPlist(model.plistDictonary, model.infos);
    const double seconds = secondsSince(start);
    if (!reset.ok) return fail("reset", reset.message);
    model.reloadData();
    std::printf("entries %zu\nleft %zu\nlist_save_seconds %.3f\nlist_open_seconds %.3f\nreset_seconds %.3f\n", listed,
                model.infos.size(), saveSeconds, openSeconds, seconds);
    HideService::clearPassword();
    return 0;
}
