// The main queue's longest stall while each slow action of the screens runs on a big input: the work
// run on the main queue, as the screens once did it ("onMain"), against the way the screens run it now
// ("now"). Goal: no stall over 50 ms. SWEEPORA_BENCH_STALL_DIR (default /tmp/sweepora-bench-stall)
// holds the inputs, made once; SWEEPORA_BENCH_VIEW_BYTES sizes the viewed file (default 1 GiB).
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "App/Model/CleanWindowControllerProtocol.h"
#include "App/Screens/Clean/Flow/CleanSession.h"
#include "App/Screens/Clean/Flow/ResultRules.h"
#include "App/Screens/Lists/FileIcons.h"
#include "App/Service/FileManager/FileManagerService.h"
#include "App/Service/FileManager/ItemDetailsFill.h"
#include "App/Service/FileManager/ShredJob.h"
#include "App/Service/Finders/DuplicateMembers.h"
#include "App/Service/Finders/DuplicateService.h"
#include "App/Service/Ntfs/VolumeEject.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/Process.h"
#include "Platform/System/FolderContents.h"
#include "Platform/Imaging/FileIcon.h"
#include "bench/mainqueue/MainQueueStall.h"
#include "bench/support/BenchWindow.h"
#include "tests/Support/IconBundle.h"

namespace {

using namespace std::chrono;
using namespace sweepora;
namespace fs = std::filesystem;

// The values travel as benchmark arguments and come back through state.range(0). Only BM_ViewFiles
// is registered with again.
enum Way { onMain = 0, now = 1, again = 2 };

// A variable that is set but empty counts as unset, so the fallback applies.
std::string setting(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

const std::string& root() {
    // The environment is read on the first call only; later calls return the same folder, which
    // all inputs on disk share.
    static const std::string folder = setting("SWEEPORA_BENCH_STALL_DIR", "/tmp/sweepora-bench-stall");
    return folder;
}

// `count` small files under `folder`, a hundred a subfolder, made once.
std::string filesUnder(const std::string& folder, int count, const std::string& contents) {
    // The marker is trusted as it stands: neither the count nor the contents are compared, so
    // after changing either, the old folder has to be deleted for the change to show.
    if (fs::exists(folder + "/.made")) return folder;
    for (int i = 0; i < count; ++i) {
        // File 1234 goes to 12/1234.txt.
        const std::string sub = folder + "/" + std::to_string(i / 100);
        fs::create_directories(sub);
        // The index makes the files of one folder differ from each other, while the same index in
        // two folders made with the same contents gives identical files. The duplicate copies rely
        // on this.
        std::ofstream(sub + "/" + std::to_string(i) + ".txt") << contents << i << '\n';
    }
    // Written last, so a run cut short leaves no marker and the next one writes the files again
    // over the partial set.
    std::ofstream(folder + "/.made") << "";
    return folder;
}

// One MainQueueStall spans all iterations of a benchmark and keeps the maximum, so stall_ms is the
// worst wait of the whole run, not an average.
void report(benchmark::State& state, const bench::MainQueueStall& stall) {
    state.counters["stall_ms"] = stall.longest.count();
    state.SetLabel(state.range(0) == onMain ? "on the main queue" : state.range(0) == now ? "now" : "shown again");
}

// Runs `work` inside one main-queue block, as the screens once did, and measures around it.
void blockOnMain(bench::MainQueueStall& stall, std::function<void()> work) {
    // The queued block borrows done and work from this frame, so the frame has to outlive it;
    // runUntil pumps the queue until done is set. A block of 300 ms holds back the beat due after
    // 2 ms and reads as a stall of about 298 ms.
    bool done = false;
    platform::DispatchQueue::main().async([&] {
        work();
        done = true;
    });
    stall.runUntil([&] { return done; });
}

void BM_ViewFiles(benchmark::State& state) {
    const std::string file = root() + "/viewed.bin";
    const auto bytes = std::stoll(setting("SWEEPORA_BENCH_VIEW_BYTES", "1073741824"));
    // A size that differs from the setting forces a rewrite, so a new SWEEPORA_BENCH_VIEW_BYTES
    // takes effect on the next run.
    if (!fs::exists(file) || static_cast<long long>(fs::file_size(file)) != bytes) {
        fs::create_directories(root());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        const std::string line = "words in a line of a big text file, read whole by the viewer\n";
        // The last write is cut to what remains, so the file has exactly the wanted size: for 100
        // bytes, the 61-byte line is written once and then its first 39 bytes. An inexact size
        // would fail the check above on every run.
        for (long long written = 0; written < bytes; written += static_cast<long long>(line.size()))
            out.write(line.data(), static_cast<std::streamsize>(std::min<long long>(line.size(), bytes - written)));
    }
    const auto url = platform::URL::fileURLWithPath(file);
    ItemDetailsFill fill;
    // The warm-up goes through the same fill object as the measured show, and ends before the
    // stall meter exists, so the first read does not count.
    if (state.range(0) == again) {  // read once before
        int parts = 0;
        fill.show(url, [&](ItemDetailsFill::Part, const InfoDict&) { ++parts; });
        platform::DispatchQueue::pumpMainUntil([&] { return parts == 2; }, minutes(10));
    }
    bench::MainQueueStall stall;
    for (auto _ : state) {
        if (state.range(0) == onMain) {
            blockOnMain(stall, [&] {
                InfoDict base, more;
                FileManagerService::handleBaseInfo(url, base);
                FileManagerService::handlerAdditionalInfo(url, more);
            });
        } else {
            int parts = 0;
            fill.show(url, [&](ItemDetailsFill::Part, const InfoDict&) { ++parts; });
            // A show is over when its callback has run for both parts; stopping at the first would
            // leave the second unmeasured and its callback pointing at a dead counter.
            stall.runUntil([&] { return parts == 2; });
        }
    }
    report(state, stall);
}

using bench::BenchWindow;

// Two copies of a 10,000-file folder, one group recorded by a scan, both copies ticked.
std::shared_ptr<BenchWindow> duplicateFolders() {
    std::vector<DetailInfoPtr> members;
    for (const char* copy : {"copyA", "copyB"}) {
        const std::string folder = filesUnder(root() + "/duplicates/" + copy, 10000, "same ");
        auto member = DetailInfo::make({.state = 1, .title = copy, .size = 10000, .kind = DetailKind::Folder,
                                        .url = platform::URL::fileURLWithPath(folder)});
        // The key is read from the folder as it stands now, so the later as-scanned check has
        // something to compare with. The dereference needs a readable folder, which filesUnder has
        // just provided.
        DuplicateMembers::recordFolder(*member, *platform::FolderContents::key(folder));
        members.push_back(member);
    }
    auto group = DetailInfo::make({.state = 1, .title = "copyA", .size = 20000, .children = members});
    auto window = std::make_shared<BenchWindow>();
    FeatureInfo feature;
    CategoryInfo all;
    all.title = "All";
    all.details = {group};
    feature.categoryInfo = {all};
    window->feature = feature;
    return window;
}

// A tick (or Confirm) that leaves every copy ticked: the rule must find the copy that stays.
void BM_DuplicateTick(benchmark::State& state) {
    const auto window = duplicateFolders();
    bench::MainQueueStall stall;
    for (auto _ : state) {
        // Settling unticks a copy to keep, so the ticks are put back each time; without this,
        // later iterations would start from a group already settled.
        for (const auto& member : window->feature->categoryInfo[0].details[0]->children) member->state = 1;
        // Both ways run inside a main-queue block, since a tick is handled there; the difference
        // is how long each holds the queue.
        blockOnMain(stall, [&] {
            if (state.range(0) == onMain)
                DuplicateService::keepOneCopy(window->feature->categoryInfo, DuplicateMembers::isAsScanned);
            else
                ResultRules::duplicates().settle(*window);
        });
    }
    report(state, stall);
}

// A clean that removes nothing, then the copy of the lists and the regroup, which checks every copy.
void BM_DuplicateClean(benchmark::State& state) {
    const auto window = duplicateFolders();
    // One copy stays unticked, so the selection is already one that a clean may act on.
    window->feature->categoryInfo[0].details[0]->children[1]->state = 0;
    const auto rules = ResultRules::duplicates();
    bench::MainQueueStall stall;
    for (auto _ : state) {
        if (state.range(0) == onMain) {
            blockOnMain(stall, [&] {
                auto copy = CleanSelection::detached(window->feature->categoryInfo);
                // Taken before rules.removed works on the copy, because the regroup needs the
                // parents from the lists as they were.
                const auto before = CleanSelection::detached(copy);
                rules.removed(before, copy);
                window->feature->categoryInfo = rules.rebuild(std::move(copy), CleanSelection::parentsOf(before));
            });
        } else {
            bool finished = false;
            auto session = CleanSession::make(
                [window]() -> std::shared_ptr<CleanWindowControllerProtocol> { return window; },
                {{}, {}, {}, [&](int64_t) { finished = true; }, {}, {}},
                [](int64_t, std::vector<CategoryInfo> categories, std::shared_ptr<CleanServiceProtocol> receiver) {
                    // Answers at once with the categories it was given and deletes nothing, so the
                    // measured time is the session's own work and both folders survive for the
                    // next iteration.
                    receiver->allFinish(categories);
                },
                rules.rebuild, rules.removed);
            session->clean();
            stall.runUntil([&] { return finished; });
        }
    }
    report(state, stall);
}

// A shred of a 10,000-file folder whose helper shreds nothing: both walks of the folder run.
void BM_ShredFolder(benchmark::State& state) {
    const std::string folder = filesUnder(root() + "/shred", 10000, "shred ");
    bench::MainQueueStall stall;
    for (auto _ : state) {
        if (state.range(0) == onMain) {
            blockOnMain(stall, [&] {
                ShredJob::request(folder);
                ShredJob::request(folder);
            });
        } else {
            bool over = false;
            // Holding the job in a local keeps it alive until over is set.
            const auto job = ShredJob::start(
                folder, [&](const std::string&, bool, const std::string&) { over = true; },
                [](const Folders& request, std::shared_ptr<DeleteFilesProgressProtocol> receiver) {
                    // Reports success for the request without touching a file, which lets every
                    // iteration walk the same 10,000 files.
                    receiver->finished(true, request, 0);
                });
            stall.runUntil([&] { return over; });
        }
    }
    report(state, stall);
}

// An unmount that takes 5 s (a disk flushing its cache).
void BM_Eject(benchmark::State& state) {
    platform::Volume disk;
    disk.mountPoint = "/media/bench/DISK";
    disk.device = "/dev/sdz1";
    const std::vector<platform::Volume> mounted{disk};
    // Takes the place of the real unmount: it only sleeps and reports success. On the main queue
    // the sleep shows as a stall of about 5000 ms; in the background the beats go on during it.
    const auto slow = [](const platform::Volume&) {
        std::this_thread::sleep_for(seconds(5));
        return true;
    };
    bench::MainQueueStall stall;
    for (auto _ : state) {
        if (state.range(0) == onMain) {
            blockOnMain(stall, [&] { VolumeEject::eject("/media/bench/DISK", mounted, slow); });
        } else {
            bool over = false;
            VolumeEject::ejectInBackground("/media/bench/DISK", mounted, slow, [&](VolumeEject::Result) { over = true; });
            stall.runUntil([&] { return over; });
        }
    }
    report(state, stall);
}

// Count Words on /dev/zero and on a FIFO nobody writes: the counter never ends. On the main queue it
// is cut here after 3 s (the screens had no deadline: the window froze for good).
void BM_CountWords(benchmark::State& state) {
    const std::string fifo = root() + "/fifo";
    // mkfifo does not create parent folders, so the root has to exist first.
    fs::create_directories(root());
    if (!fs::exists(fifo)) ::mkfifo(fifo.c_str(), 0600);
    bench::MainQueueStall stall;
    for (auto _ : state) {
        // The two inputs hang differently: /dev/zero keeps delivering bytes without an end, while
        // opening the FIFO for reading blocks until a writer appears.
        for (const std::string& path : {std::string("/dev/zero"), fifo}) {
            if (state.range(0) == onMain) {
                blockOnMain(stall, [&] {
                    platform::ProcessOptions options;
                    // Each path gets its own block and its own 3 s, with beats able to run in
                    // between, so the longest stall is near 3000 ms and not 6000.
                    options.timeout = seconds(3);
                    platform::Process::runProgram("wc", {"-l", "-w", "-m", "--", path}, options);
                });
            } else {
                std::atomic<bool> over = false;
                // Only the end of the count is posted to the main queue, which stays free for
                // beats meanwhile. The blocks borrow path and over, so the loop must not move on
                // before over is set.
                platform::DispatchQueue::global().async([&] {
                    FileManagerService::calacuteWord(platform::URL::fileURLWithPath(path));
                    platform::DispatchQueue::main().async([&] { over = true; });
                });
                stall.runUntil([&] { return over.load(); });
            }
        }
    }
    report(state, stall);
}

// A list of 500 applications, each with its own icon file, shown at once.
void BM_ApplicationIcons(benchmark::State& state) {
    const std::string apps = root() + "/apps";
    std::vector<std::string> bundles;
    for (int i = 0; i < 500; ++i) {
        bundles.push_back(apps + "/App" + std::to_string(i) + ".app");
        if (!fs::exists(bundles.back())) testsupport::writeIconBundle(bundles.back());
    }
    std::vector<std::shared_ptr<platform::ImageView>> rows;
    for (std::size_t i = 0; i < bundles.size(); ++i) rows.push_back(platform::ImageView::make({0, 0, 24, 24}));
    bench::MainQueueStall stall;
    for (auto _ : state) {
        // Both caches are emptied before every iteration; otherwise the second and third would
        // find the icons in memory and measure no loading.
        platform::FileIcon::clearCache();
        FileIcons::clear();
        // All 500 rows are asked for in a single block, so their costs add up to one stall instead
        // of being spread over many turns.
        blockOnMain(stall, [&] {
            for (std::size_t i = 0; i < bundles.size(); ++i)
                if (state.range(0) == onMain)
                    platform::FileIcon::forPath(bundles[i], 48);
                else
                    FileIcons::showIn(rows[i], ImageRef::iconForFile(bundles[i]), "Folder");
        });
        // The icons may arrive after the block has returned, so the wait goes on until the last
        // row holds a bitmap. This keeps the delivery of icons to the rows inside the measurement.
        if (state.range(0) == now)
            stall.runUntil([&] { return rows.back()->image() && rows.back()->image()->kind() == platform::Image::Kind::bitmap; });
    }
    report(state, stall);
}

}  // namespace

// Real time is used because much of the work happens off the benchmark's thread, where its CPU
// time would miss it. That time also includes the extra pumping at the end of runUntil, so
// stall_ms is the figure to compare between ways.
BENCHMARK(BM_ViewFiles)->Arg(onMain)->Arg(now)->Arg(again)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_DuplicateTick)->Arg(onMain)->Arg(now)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_DuplicateClean)->Arg(onMain)->Arg(now)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ShredFolder)->Arg(onMain)->Arg(now)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
// A single iteration is enough here and for BM_CountWords, since the waits are fixed: 5 s for the
// unmount, and twice 3 s for the counts on the main queue.
BENCHMARK(BM_Eject)->Arg(onMain)->Arg(now)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_CountWords)->Arg(onMain)->Arg(now)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ApplicationIcons)->Arg(onMain)->Arg(now)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_MAIN();
