/*
 * Hands out decoded thumbnails, from a cache when it can and otherwise through one shared job for
 * each path and pixel size. A request on the main thread adds its waiter to the job, a background
 * queue decodes, and the result returns to the main thread, which caches it and calls the waiters.
 * The cache and its table of pending jobs need no lock because only the main thread touches them;
 * a job's waiter list has one because the decoding thread reads it too.
 */
#include "App/Screens/Lists/Thumbnails.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "Platform/AppKit/Image.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Imaging/ImageReader.h"

namespace sweepora::Thumbnails {

namespace {

using ImagePtr = std::shared_ptr<platform::Image>;
using Ready = std::function<void(ImagePtr)>;

struct Key {
    std::string path;
    int width = 0;
    int height = 0;
    friend bool operator<(const Key& a, const Key& b) {
        return std::tie(a.path, a.width, a.height) < std::tie(b.path, b.width, b.height);
    }
};

struct Waiter {
    Ready ready;
    Interest wanted;
    bool live() const { return !wanted || wanted->load(); }
};

// One decode in flight and who waits for it; the waiters are added on the main thread and looked
// at by the decoding thread when its turn comes.
struct Job {
    Key key;
    double scale = 1;
    std::mutex lock;
    std::vector<Waiter> waiters;
    bool anyoneWaits() {
        std::lock_guard guard(lock);
        return std::any_of(waiters.begin(), waiters.end(), [](const Waiter& waiter) { return waiter.live(); });
    }
};

// Main thread only.
struct Cache {
    std::size_t budget = 64u << 20;
    std::size_t bytes = 0;
    std::list<std::pair<Key, ImagePtr>> recent;  // most recently shown first
    std::map<Key, std::list<std::pair<Key, ImagePtr>>::iterator> byKey;
    std::map<Key, std::shared_ptr<Job>> pending;

    ImagePtr find(const Key& key) {
        const auto found = byKey.find(key);
        if (found == byKey.end()) return nullptr;
        // Splicing moves the node without invalidating iterators, so the one stored in byKey stays
        // right.
        recent.splice(recent.begin(), recent, found->second);
        return found->second->second;
    }
    void keep(const Key& key, ImagePtr image) {
        bytes += image->pixels().size();
        recent.emplace_front(key, std::move(image));
        byKey[key] = recent.begin();
        // The newest picture stays even when it alone exceeds the budget.
        while (bytes > budget && recent.size() > 1) {
            bytes -= recent.back().second->pixels().size();
            byKey.erase(recent.back().first);
            recent.pop_back();
        }
    }
};

Cache& cache() {
    static Cache shared;
    return shared;
}

// A few decoding queues taken in turn: a fast scroll past thousands of files never occupies every
// core, and each request's turn comes in order.
platform::DispatchQueue& decoder() {
    static std::vector<platform::DispatchQueue> queues = [] {
        std::vector<platform::DispatchQueue> made;
        for (int i = 0; i < 3; ++i)
            made.push_back(platform::DispatchQueue::serial("thumbnails", platform::QoS::userInitiated));
        return made;
    }();
    // Unguarded because jobs are started from the main thread only; the fourth job goes to the
    // first queue again.
    static std::size_t next = 0;
    return queues[next++ % queues.size()];
}

void start(const std::shared_ptr<Job>& job);

void finish(const std::shared_ptr<Job>& job, bool decoded, ImagePtr image) {
    std::vector<Waiter> waiters;
    {
        std::lock_guard guard(job->lock);
        waiters.swap(job->waiters);
    }
    std::erase_if(waiters, [](const Waiter& waiter) { return !waiter.live(); });
    if (!decoded && !waiters.empty()) {
        // Skipped because nobody wanted it then, but somebody asked since.
        job->waiters = std::move(waiters);
        // The job is still in pending, so requests made meanwhile join it instead of starting a
        // second decode.
        return start(job);
    }
    cache().pending.erase(job->key);
    // A null result is not remembered, so a later request tries the file again.
    if (image) cache().keep(job->key, image);
    // Called after the cache is updated and without the job's lock, so a callback may call
    // request() again, even for the same key.
    for (auto& waiter : waiters) waiter.ready(image);
}

void start(const std::shared_ptr<Job>& job) {
    decoder().async([job] {
        std::optional<platform::RGBAImage> pixels;
        // True means the read was tried, not that it gave a picture; false makes finish() look for
        // waiters who came since.
        const bool decoded = job->anyoneWaits();
        if (decoded) pixels = platform::ImageReader::decodeThumbnail(job->key.path, job->key.width, job->key.height);
        platform::DispatchQueue::main().async([job, decoded, pixels = std::move(pixels)]() mutable {
            ImagePtr image;
            if (pixels)
                image = platform::Image::withPixels({pixels->width / job->scale, pixels->height / job->scale},
                                                    pixels->width, pixels->height, std::move(pixels->pixels));
            finish(job, decoded, image);
        });
    });
}

}  // namespace

Interest interest() { return std::make_shared<std::atomic<bool>>(true); }

ImagePtr request(const std::string& path, platform::Size size, double scale, Ready ready, Interest wanted) {
    // Sizes are rounded to whole pixels and kept at 1 or more: 40.3 points at scale 2 give 80.6,
    // so 81, and a zero size gives 1.
    const Key key{path, std::max(1, static_cast<int>(std::lround(size.width * scale))),
                  std::max(1, static_cast<int>(std::lround(size.height * scale)))};
    auto& shared = cache();
    if (auto image = shared.find(key)) return image;
    // The lookup adds an empty slot for a new key; the null pointer in it marks the first asker,
    // who starts the job.
    auto& job = shared.pending[key];
    const bool fresh = !job;
    if (fresh) {
        job = std::make_shared<Job>();
        job->key = key;
        job->scale = scale;
    }
    {
        std::lock_guard guard(job->lock);
        job->waiters.push_back({std::move(ready), std::move(wanted)});
    }
    if (fresh) start(job);
    return nullptr;
}

// A smaller budget evicts nothing until the next picture is kept.
void setBudget(std::size_t bytes) { cache().budget = bytes; }
std::size_t cachedBytes() { return cache().bytes; }
// Pending jobs go on, so their pictures can still enter the cache after this.
void clear() {
    auto& shared = cache();
    shared.recent.clear();
    shared.byKey.clear();
    shared.bytes = 0;
}

}  // namespace sweepora::Thumbnails
