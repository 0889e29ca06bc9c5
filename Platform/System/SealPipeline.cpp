// Sealing a file with the check of what was written, on four threads: a reader fills blocks from
// the clear file, the calling thread seals them, a writer writes whole blocks, and a checker reads
// back what has been written and authenticates it chunk by chunk. A verified stream holds exactly
// what was sealed, so no digest of the content is needed.
#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "Platform/System/FileSteps.h"
#include "Platform/System/SealFormat.h"

namespace platform {
namespace {

using namespace sealformat;

// Writes are this large and start at multiples of it, so every write but the last is page-aligned.
constexpr std::size_t blockSize = 4u << 20;
constexpr std::size_t blocksInFlight = 4;

using Block = std::vector<unsigned char>;

// Blocks passed from one thread to the next, with a pool of empty ones so memory stays bounded.
class Channel {
public:
    Channel() {
        for (std::size_t i = 0; i < blocksInFlight; ++i) {
            empty_.emplace_back();
            empty_.back().reserve(blockSize);
        }
    }
    // An empty block to fill; nothing once the pipeline has stopped.
    std::optional<Block> take() { return pop(empty_); }
    void send(Block block) { push(full_, std::move(block)); }
    // The next filled block; nothing at the end or once the pipeline has stopped.
    std::optional<Block> receive() { return pop(full_); }
    void giveBack(Block block) {
        block.clear();
        push(empty_, std::move(block));
    }
    void finish() {
        change([&] { finished_ = true; });
    }
    void stop() {
        change([&] { stopped_ = true; });
    }

private:
    std::optional<Block> pop(std::deque<Block>& from) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stopped_ || !from.empty() || (&from == &full_ && finished_); });
        if (stopped_ || from.empty()) return std::nullopt;
        Block block = std::move(from.front());
        from.pop_front();
        return block;
    }
    void push(std::deque<Block>& to, Block block) {
        change([&] { to.push_back(std::move(block)); });
    }
    template <typename F>
    void change(F&& f) {
        {
            const std::lock_guard lock(mutex_);
            f();
        }
        changed_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Block> empty_, full_;
    bool finished_ = false;
    bool stopped_ = false;
};

// How far the written file reaches, for the checker that follows the writer.
class Progress {
public:
    void advance(std::uint64_t to) {
        change([&] { written_ = to; });
    }
    void finish() {
        change([&] { finished_ = true; });
    }
    void stop() {
        change([&] { stopped_ = true; });
    }
    // Waits until `end` bytes are written or the writing ended; false once the pipeline has stopped.
    bool waitFor(std::uint64_t end, std::uint64_t& available) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stopped_ || finished_ || written_ >= end; });
        available = written_;
        return !stopped_;
    }

private:
    template <typename F>
    void change(F&& f) {
        {
            const std::lock_guard lock(mutex_);
            f();
        }
        changed_.notify_all();
    }
    std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t written_ = 0;
    bool finished_ = false;
    bool stopped_ = false;
};

// Both give 0 or the error met.
int readFully(int fd, unsigned char* data, std::size_t length, std::size_t& got) {
    got = 0;
    while (got < length) {
        const ssize_t n = ::read(fd, data + got, length - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return 0;
}

int writeFully(int fd, const unsigned char* data, std::size_t length, off_t offset) {
    while (length > 0) {
        const ssize_t n = ::pwrite(fd, data, length, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        data += n;
        offset += n;
        length -= static_cast<std::size_t>(n);
    }
    return 0;
}

class Pipeline {
public:
    Pipeline(int in, int out, int readBack) : in_(in), out_(out), readBack_(readBack) {}

    std::error_code run(const SealKey& key, const SealMetadata& metadata) {
        std::thread reader([this] { readClear(); });
        std::thread writer([this] { writeSealed(); });
        bool checked = false;
        std::thread checker([&] { checked = check(key); });
        const bool sealed = seal(clearReader(), sealedWriter(), key, metadata) && flush();
        if (!sealed) stopAll();
        sealedBlocks_.finish();
        reader.join();
        writer.join();
        checker.join();
        if (sealed && !failed_ && checked) return {};
        return std::error_code(met_ ? met_.load() : EIO, std::generic_category());
    }

private:
    void stopAll(int met = 0) {
        if (met) {
            int none = 0;
            met_.compare_exchange_strong(none, met);
        }
        failed_ = true;
        clearBlocks_.stop();
        sealedBlocks_.stop();
        progress_.stop();
    }

    void readClear() {
        for (;;) {
            auto block = clearBlocks_.take();
            if (!block) return;
            block->resize(blockSize);
            std::size_t got = 0;
            if (const int met = readFully(in_, block->data(), blockSize, got)) return stopAll(met);
            block->resize(got);
            clearBlocks_.send(std::move(*block));
            if (got < blockSize) return clearBlocks_.finish();
        }
    }

    // The sealer's view of the clear blocks: fewer bytes than asked only at the end.
    Reader clearReader() {
        return [this](unsigned char* data, std::size_t length) -> long {
            std::size_t got = 0;
            while (got < length) {
                if (current_ && offset_ == current_->size()) {
                    const bool last = current_->size() < blockSize;
                    clearBlocks_.giveBack(std::move(*current_));
                    current_.reset();
                    if (last) break;
                }
                if (!current_) {
                    current_ = clearBlocks_.receive();
                    offset_ = 0;
                    if (!current_) {
                        if (failed_) return -1;
                        break;
                    }
                }
                const std::size_t n = std::min(length - got, current_->size() - offset_);
                std::memcpy(data + got, current_->data() + offset_, n);
                offset_ += n;
                got += n;
            }
            return static_cast<long>(got);
        };
    }

    // The sealer's output, gathered into whole blocks.
    Writer sealedWriter() {
        return [this](const unsigned char* data, std::size_t length) {
            while (length > 0) {
                if (!filling_) filling_ = sealedBlocks_.take();
                if (!filling_) return false;
                const std::size_t n = std::min(length, blockSize - filling_->size());
                filling_->insert(filling_->end(), data, data + n);
                data += n;
                length -= n;
                if (filling_->size() == blockSize) {
                    sealedBlocks_.send(std::move(*filling_));
                    filling_.reset();
                }
            }
            return true;
        };
    }

    bool flush() {
        if (filling_ && !filling_->empty()) sealedBlocks_.send(std::move(*filling_));
        filling_.reset();
        return !failed_;
    }

    void writeSealed() {
        std::uint64_t offset = 0;
        while (auto block = sealedBlocks_.receive()) {
            FileSteps::reach();
            if (const int met = writeFully(out_, block->data(), block->size(), static_cast<off_t>(offset)))
                return stopAll(met);
            // Start the write-back now, so the final sync has little left to do.
            (void)::sync_file_range(out_, static_cast<off_t>(offset), static_cast<off_t>(block->size()),
                                    SYNC_FILE_RANGE_WRITE);
            offset += block->size();
            progress_.advance(offset);
            sealedBlocks_.giveBack(std::move(*block));
        }
        progress_.finish();
    }

    // Reads back what the writer wrote, as it is written, and opens it without keeping the clear bytes.
    bool check(const SealKey& key) {
        std::uint64_t offset = 0;
        const Reader read = [&](unsigned char* data, std::size_t length) -> long {
            std::uint64_t available = 0;
            if (!progress_.waitFor(offset + length, available)) return -1;
            const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(length, available - offset));
            std::size_t got = 0;
            while (got < n) {
                const ssize_t r = ::pread(readBack_, data + got, n - got, static_cast<off_t>(offset + got));
                if (r < 0 && errno == EINTR) continue;
                if (r <= 0) return -1;
                got += static_cast<std::size_t>(r);
            }
            offset += got;
            return static_cast<long>(got);
        };
        const Writer discard = [](const unsigned char*, std::size_t) { return true; };
        const bool ok = open(read, discard, key, SealKind::file, nullptr, {});
        if (!ok) stopAll();
        return ok;
    }

    int in_, out_, readBack_;
    Channel clearBlocks_, sealedBlocks_;
    Progress progress_;
    std::optional<Block> current_, filling_;
    std::size_t offset_ = 0;
    std::atomic<bool> failed_{false};
    std::atomic<int> met_{0};  // the first error a read or a write met
};

}  // namespace

std::error_code Sealing::sealFdVerified(int in, int out, int readBack, const SealKey& key, const SealMetadata& metadata) {
    if (!sodiumReady()) return std::make_error_code(std::errc::io_error);
    Pipeline pipeline(in, out, readBack);
    return pipeline.run(key, metadata);
}

}  // namespace platform
