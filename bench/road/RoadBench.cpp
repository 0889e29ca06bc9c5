// Sends delete requests through the bundled broker to the root helper and reports entries per
// second and callback latencies. It lays out a bundle of its own in a temporary folder (every
// place redirected there), installs the helper as root and then runs itself from that bundle as
// the application, since the broker serves only its bundle's application.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "App/Service/Clean/XPCUtil.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Process.h"
#include "Platform/ServiceManagement/LaunchJobs.h"
#include "Platform/ServiceManagement/ServiceLauncher.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Collects the callbacks of one request. The mutex guards the timestamps and the result, while
// `over` is atomic so that the wait in remove() can poll it without the lock.
class Timings : public sweepora::DeleteFilesProgressProtocol {
public:
    // One timestamp is kept per call and the arguments are ignored; client() later requires as
    // many timestamps as files.
    void processed(const std::string&, std::int64_t, std::int64_t) override {
        std::lock_guard lock(mutex);
        arrivals.push_back(Clock::now());
    }
    void finished(bool result, const sweepora::Folders& folders, std::int64_t) override {
        std::lock_guard lock(mutex);
        end = Clock::now();
        ok = result;
        answered = folders.size();
        // Set last, still under the mutex: a waiter that sees it and then takes the lock reads a
        // complete `end`, `ok` and `answered`.
        over = true;
    }
    void installFail(const std::string& error, std::int64_t) override {
        std::fprintf(stderr, "installFail %s\n", error.c_str());
        // `ok` stays false here, so client() reports a failure at once instead of waiting out the
        // time limit.
        over = true;
    }

    std::mutex mutex;
    std::vector<Clock::time_point> arrivals;
    Clock::time_point end;
    bool ok = false;
    std::size_t answered = 0;
    std::atomic<bool> over{false};
};

// Files laid out as a scan records them: the helper removes nothing else.
sweepora::Folders scannedFiles(const std::string& folder, int count) {
    sweepora::Folders request;
    for (int i = 0; i < count; ++i) {
        const std::string path = folder + "/f" + std::to_string(i);
        std::FILE* file = std::fopen(path.c_str(), "w");
        std::fputs("x", file);
        std::fclose(file);
        // Read only after the close, so the identity describes the file with its one byte already
        // written.
        const auto values = platform::FileManager::resourceValues(path);
        // A file without attributes is left out of the request, though client() still expects
        // `count` callbacks.
        if (!values) continue;
        request[path] =
            sweepora::deleteEntryValue({{0, i}, sweepora::ScannedItem{platform::ItemIdentity::of(*values), {}}});
    }
    return request;
}

std::shared_ptr<Timings> remove(const sweepora::Folders& request) {
    auto timings = std::make_shared<Timings>();
    sweepora::XPCUtil::main()->operation(request, timings, 1, 0);
    // Runs the main queue while waiting. If the five minutes pass without finished(), `ok` is
    // still false and client() treats the run as failed.
    platform::DispatchQueue::pumpMainUntil([&] { return timings->over.load(); }, std::chrono::minutes(5));
    return timings;
}

double milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

int client(const std::string& folder, int count) {
    // This result is not checked, only the timed one. The names f0 to f9 are used again, so the
    // next call to scannedFiles creates those files anew in the same folder.
    remove(scannedFiles(folder, 10));  // starts the broker and links it to the helper
    // Timed from the request on, as rm is timed from its start: making the files is the scan's.
    const sweepora::Folders request = scannedFiles(folder, count);
    ::sync();
    // The clock starts after the sync, so writing the new files to disk is not charged to their
    // removal.
    const auto start = Clock::now();
    auto timings = remove(request);
    // Held to the end of the function, since a late callback could otherwise change the timestamps
    // while they are read.
    std::lock_guard lock(timings->mutex);
    // Figures are printed only for a full run: a success reported with fewer or more callbacks
    // than files counts as a failure too.
    if (!timings->ok || timings->arrivals.size() != static_cast<std::size_t>(count)) {
        std::fprintf(stderr, "the request failed: %zu of %d removed\n", timings->arrivals.size(), count);
        return 1;
    }
    std::vector<double> gaps;
    for (std::size_t i = 1; i < timings->arrivals.size(); ++i)
        gaps.push_back(milliseconds(timings->arrivals[i] - timings->arrivals[i - 1]));
    std::sort(gaps.begin(), gaps.end());
    // Runs from before the request is sent to finished(), so it includes the waits before the
    // first callback and after the last, which are also printed on their own. For example, 10000
    // entries in 2000 ms give 5000 entries/s.
    const double total = milliseconds(timings->end - start);
    std::printf("entries: %d answered: %zu processed callbacks: %zu\n", count, timings->answered, timings->arrivals.size());
    std::printf("total: %.1f ms, %.0f entries/s\n", total, count / (total / 1000.0));
    std::printf("first callback after: %.2f ms\n", milliseconds(timings->arrivals.front() - start));
    // Percentiles are picked by index from the sorted gaps. 10000 callbacks leave 9999 gaps, so
    // the median is at index 4999 and p99 at 9999 * 99 / 100 = 9899.
    std::printf("callback gap median: %.3f ms, p99: %.3f ms\n", gaps[gaps.size() / 2], gaps[gaps.size() * 99 / 100]);
    std::printf("finished after last callback: %.2f ms\n", milliseconds(timings->end - timings->arrivals.back()));
    return 0;
}

void place(const std::string& from, const std::string& to) {
    fs::create_directories(fs::path(to).parent_path());
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before the root check and the setup: the copy started from the bundle takes this
    // branch, and would otherwise lay out a bundle of its own.
    if (argc > 3 && std::string(argv[1]) == "--client") return client(argv[2], std::atoi(argv[3]));
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    if (::geteuid() != 0) {
        std::fprintf(stderr, "run as root\n");
        return 1;
    }
    // Under TMPDIR when set: compare.sh gives the road a file system of its own there.
    const char* temporary = std::getenv("TMPDIR");
    std::string pattern = std::string(temporary && *temporary ? temporary : "/tmp") + "/road-bench-XXXXXX";
    // mkdtemp replaces the X's in place, so `pattern` holds the real folder name afterwards.
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string root = pattern;
    // mkdtemp creates the folder with mode 0700; 0755 lets processes of other users reach the
    // bundle inside.
    fs::permissions(root, fs::perms(0755));
    ::setenv("SWEEPORA_ROOT", (root + "/world").c_str(), 1);
    fs::create_directories(root + "/world");
    const std::string contents = root + "/Bench.app/Contents";
    place(ROAD_APP_INFO, contents + "/Info.plist");
    // The benchmark's own executable takes the application's place in the bundle.
    place(platform::ServiceLauncher::currentExecutable(), contents + "/MacOS/Sweepora");
    const std::string xpc = contents + "/XPCServices/SweeporaXPCService.xpc/Contents";
    place(ROAD_BROKER, xpc + "/MacOS/SweeporaXPCService");
    place(ROAD_BROKER_INFO, xpc + "/Info.plist");
    place(ROAD_HELPER, contents + "/Library/LaunchServices/" ROAD_HELPER_NAME);
    fs::create_directories(root + "/data");

    // Stays 1 unless the client runs, so a failed installation also ends in a failing exit status,
    // after the same cleanup.
    int status = 1;
    if (platform::Process::run(xpc + "/MacOS/SweeporaXPCService", {"--install-helper"}).succeeded()) {
        platform::ProcessOptions options;
        options.timeout = std::chrono::minutes(5);
        auto result =
            platform::Process::run(contents + "/MacOS/Sweepora", {"--client", root + "/data", std::to_string(count)}, options);
        std::fputs(result.standardOutput.c_str(), stdout);
        std::fputs(result.standardError.c_str(), stderr);
        status = result.exitStatus;
    } else {
        std::fprintf(stderr, "the helper could not be installed\n");
    }
    // Reached whether or not the installation succeeded. The job is stopped before the folder with
    // its bundle is deleted.
    platform::LaunchJobs::stop(ROAD_HELPER_NAME);
    fs::remove_all(root);
    return status;
}
