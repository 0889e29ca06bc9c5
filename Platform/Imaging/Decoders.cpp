#include "Platform/Imaging/Decoders.h"

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <mutex>
#include <span>
#include <thread>

#include <QBuffer>
#include <QImageReader>

#include "Platform/Foundation/SpawnAttributes.h"
#include "Platform/Imaging/FilePreview.h"
#include "Platform/System/ProcessMemory.h"
#include "Platform/System/Processors.h"

extern char** environ;

namespace platform::imaging {
namespace {

using Clock = std::chrono::steady_clock;

// The most sizes one request asks: ImageReader's callers ask one or two.
constexpr std::int32_t mostSizes = 64;

// What a request starts with; its sizes follow, then each picture's format. The pictures' files
// come with it, one descriptor each, and each picture has an answer of its own, in order.
struct RequestHead {
    std::int32_t road = 0;
    std::int32_t sizes = 0;
    std::int32_t pictures = 0;
};
using FormatName = std::array<char, 16>;  // NUL-padded

// What the decoder's address space may grow by past its start besides the bound: the format
// libraries its first decodes load and the stacks of the threads the toolkit scales on.
constexpr long long roomForLibraries = 96LL << 20;

// What a decode may take of processor time a pixel its header tells, past readingProcessorTime: the
// slowest ordinary formats (progressive JPEG, 16-bit PNG) scaled take far less. A thumbnail or an
// icon takes no longer than a person waits for one.
constexpr std::chrono::nanoseconds processorTimeAPixel{50};
constexpr std::chrono::milliseconds shownProcessorTime{2000};
static_assert(readingProcessorTime + readingProcessorTime + processorTimeAPixel * (ImageReader::decodingBound / 4) <=
              ImageReader::mostProcessorTime);

// How often a wait for an answer looks whether its decoder still takes processor time.
constexpr std::chrono::milliseconds answerLook{250};

// How much each request's share of a processor moves the decoders' share of late, and the least
// share counted: a few requests tell that other work shares the processors, or no longer does. A
// share above contendedShare is the process's own threads' and the machine's passing work taking
// turns with the decoders, not work that keeps the processors busy.
constexpr double shareWeight = 0.5;
constexpr double leastShare = 0.05;
constexpr double contendedShare = 0.7;
// How often a request's share is told while its answers come, so that a scan's first requests
// tell it before they end.
constexpr std::chrono::milliseconds shareLook{10};

// Decoders for a process that may use `usable` processors: one for each of the machine's, even when
// it may use fewer (see decoderCount).
int decodersFor(int usable) {
    static const int machine = int(std::thread::hardware_concurrency());
    return std::clamp(std::max(usable, machine), 1, mostDecoders);
}

// --- the decoder's side ---

#if !defined(__SANITIZE_ADDRESS__)
long long addressSpaceNow() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0;
    statm >> pages;
    return pages * ::sysconf(_SC_PAGESIZE);
}
#endif

// Bounds this process as a decoder. Threads share one heap and take small stacks, whose
// reservations would otherwise count as much as a decode; a decoder that ends at its bound leaves
// no core behind.
bool limitThisDecoder() {
    ::mallopt(M_ARENA_MAX, 1);
    pthread_attr_t threads;
    if (::pthread_attr_init(&threads) != 0) return false;
    ::pthread_attr_setstacksize(&threads, 1 << 20);
    const bool defaulted = ::pthread_setattr_default_np(&threads) == 0;
    ::pthread_attr_destroy(&threads);
    const rlimit noCore{0, 0};
    if (!defaulted || ::setrlimit(RLIMIT_CORE, &noCore) != 0) return false;
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer maps terabytes of shadow memory up front.
    return true;
#else
    const auto most = rlim_t(addressSpaceNow() + ImageReader::decodingBound + roomForLibraries);
    const rlimit addressSpace{most, most};
    return ::setrlimit(RLIMIT_AS, &addressSpace) == 0;
#endif
}

// Writes every byte of `parts` in as few writes as the socket takes: an answer's parts in one, so
// that its reader wakes once.
bool writeAll(int socket, std::vector<iovec> parts) {
    std::erase_if(parts, [](const iovec& part) { return part.iov_len == 0; });
    std::size_t first = 0;
    while (first < parts.size()) {
        msghdr message{};
        message.msg_iov = parts.data() + first;
        message.msg_iovlen = std::min<std::size_t>(parts.size() - first, IOV_MAX);
        const ssize_t written = ::sendmsg(socket, &message, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        for (auto left = std::size_t(written); left > 0 && first < parts.size();) {
            iovec& part = parts[first];
            const std::size_t taken = std::min(left, part.iov_len);
            part.iov_base = static_cast<char*>(part.iov_base) + taken;
            part.iov_len -= taken;
            left -= taken;
            if (part.iov_len == 0) ++first;
        }
    }
    return true;
}

bool writeAll(int socket, const void* data, std::size_t size) {
    return writeAll(socket, {iovec{const_cast<void*>(data), size}});
}

// How long the application waits for one decoder's answer: while the decoder takes processor time
// (its own clock bounds how much), up to decodeDeadline; no longer than stallBound while it takes
// none.
class AnswerWait {
public:
    explicit AnswerWait(pid_t decoder) : decoder_(decoder), time_(processorTimeOf(decoder)) {}
    // Whether to wait on after a while without a byte of the answer.
    bool goingOn() {
        const auto now = Clock::now();
        if (now > deadline_ || !time_) return false;
        if (moved()) lastMoved_ = now;
        return now - lastMoved_ < stallBound;
    }

private:
    // Whether the decoder's processor clock moved since last looked at.
    bool moved() {
        const auto time = processorTimeOf(decoder_);
        if (!time) return false;
        const bool changed = *time != *time_;
        time_ = time;
        return changed;
    }

    const pid_t decoder_;
    std::optional<std::chrono::nanoseconds> time_;
    const Clock::time_point deadline_ = Clock::now() + decodeDeadline;
    Clock::time_point lastMoved_ = Clock::now();
};

// Reads exactly `size` bytes, while `wait` goes on when one is given; false at the end of the stream.
bool readAll(int socket, void* data, std::size_t size, AnswerWait* wait = nullptr) {
    auto* at = static_cast<char*>(data);
    while (size > 0) {
        if (wait) {
            pollfd ready{socket, POLLIN, 0};
            const int polled = ::poll(&ready, 1, int(answerLook.count()));
            if (polled < 0 && errno != EINTR) return false;
            if (polled == 0 && !wait->goingOn()) return false;
            if (polled <= 0) continue;
        }
        const ssize_t read = ::recv(socket, at, size, 0);
        if (read < 0 && errno == EINTR) continue;
        if (read <= 0) return false;
        at += read;
        size -= std::size_t(read);
    }
    return true;
}

// `size` bytes of `socket` and the files sent with them, at most mostBatch; false at the end of the
// stream.
bool receiveWithFiles(int socket, void* data, std::size_t size, std::vector<int>& files) {
    char control[CMSG_SPACE(sizeof(int) * mostBatch)] = {};
    iovec bytes{data, size};
    msghdr message{};
    message.msg_iov = &bytes;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    ssize_t read = 0;
    do read = ::recvmsg(socket, &message, MSG_CMSG_CLOEXEC);
    while (read < 0 && errno == EINTR);
    if (read <= 0) return false;
    for (cmsghdr* part = CMSG_FIRSTHDR(&message); part; part = CMSG_NXTHDR(&message, part)) {
        if (part->cmsg_level != SOL_SOCKET || part->cmsg_type != SCM_RIGHTS) continue;
        const std::size_t count = (part->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (std::size_t i = 0; i < count; ++i) {
            int file = -1;
            std::memcpy(&file, CMSG_DATA(part) + i * sizeof file, sizeof file);
            files.push_back(file);
        }
    }
    const auto got = std::size_t(read);
    return got == size || readAll(socket, static_cast<char*>(data) + got, size - got);
}

// `size` bytes of `socket` and the one file sent with them (-1 when none was); false at the end of
// the stream or when more came.
bool receiveWithFile(int socket, void* data, std::size_t size, int& file) {
    std::vector<int> files;
    const bool received = receiveWithFiles(socket, data, size, files);
    file = files.empty() ? -1 : files.front();
    for (std::size_t i = 1; i < files.size(); ++i) ::close(files[i]);
    return received && files.size() <= 1;
}

// Sends `size` bytes and `files` with them (at most mostBatch).
bool sendWithFiles(int socket, const void* data, std::size_t size, std::span<const int> files) {
    char control[CMSG_SPACE(sizeof(int) * mostBatch)] = {};
    iovec bytes{const_cast<void*>(data), size};
    msghdr message{};
    message.msg_iov = &bytes;
    message.msg_iovlen = 1;
    if (files.size() > std::size_t(mostBatch)) return false;
    if (!files.empty()) {
        message.msg_control = control;
        message.msg_controllen = CMSG_SPACE(sizeof(int) * files.size());
        cmsghdr* part = CMSG_FIRSTHDR(&message);
        part->cmsg_level = SOL_SOCKET;
        part->cmsg_type = SCM_RIGHTS;
        part->cmsg_len = CMSG_LEN(sizeof(int) * files.size());
        std::memcpy(CMSG_DATA(part), files.data(), sizeof(int) * files.size());
    }
    ssize_t sent = 0;
    do sent = ::sendmsg(socket, &message, MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    if (sent <= 0) return false;
    return writeAll(socket, static_cast<const char*>(data) + sent, size - std::size_t(sent));
}

// Sends `size` bytes and, unless it is -1, `file` with them.
bool sendWithFile(int socket, const void* data, std::size_t size, int file) {
    return file < 0 ? sendWithFiles(socket, data, size, {}) : sendWithFiles(socket, data, size, std::span(&file, 1));
}

// Whether a request comes within `time`.
bool requestWithin(std::chrono::milliseconds time) {
    pollfd ready{STDIN_FILENO, POLLIN, 0};
    int polled = 0;
    do polled = ::poll(&ready, 1, int(time.count()));
    while (polled < 0 && errno == EINTR);
    return polled != 0;
}

// Ends this decoder once the application has ended, however it ended: its end of the socket is
// closed then, and a decode under way is never waited for.
void endWithTheApplication() {
    std::thread([] {
        pollfd closed{STDIN_FILENO, POLLRDHUP, 0};
        while (::poll(&closed, 1, -1) < 0 && errno == EINTR) {}
        ::_exit(0);
    }).detach();
}

// The bound on a request's processor time, on this process's own processor clock: the kernel
// kills the decoder once it passes, whatever its reader is doing.
class ProcessorBound {
public:
    ProcessorBound() {
        sigevent kill{};
        kill.sigev_notify = SIGEV_SIGNAL;
        kill.sigev_signo = SIGKILL;
        made_ = ::timer_create(CLOCK_PROCESS_CPUTIME_ID, &kill, &timer_) == 0;
    }
    explicit operator bool() const { return made_; }
    // Allows `time` more from now; zero lifts the bound.
    void allow(std::chrono::nanoseconds time) {
        itimerspec when{};
        when.it_value.tv_sec = time_t(time.count() / 1'000'000'000);
        when.it_value.tv_nsec = long(time.count() % 1'000'000'000);
        ::timer_settime(timer_, 0, &when, nullptr);
    }

private:
    timer_t timer_{};
    bool made_ = false;
};

// The picture in `descriptor` (taken) decoded as `request` asks, within its own processor time.
std::optional<std::vector<RGBAImage>> decodeOne(int descriptor, const DecodeRequest& request, ProcessorBound& bound) {
    bound.allow(readingProcessorTime);
    std::optional<std::vector<RGBAImage>> images;
    QFile file;
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        ::close(descriptor);
    else if (file.seek(0))
        images = decodeHere(file, request, [&](QSize full) { bound.allow(processorTimeFor(request.road, full)); });
    bound.allow({});
    return images;
}

bool answer(const std::optional<std::vector<RGBAImage>>& images) {
    const std::int32_t count = images ? std::int32_t(images->size()) : 0;
    std::vector<std::array<std::int32_t, 2>> sizes;
    std::vector<iovec> parts{{const_cast<std::int32_t*>(&count), sizeof count}};
    if (images) {
        sizes.reserve(images->size());
        for (const auto& image : *images) {
            parts.push_back({sizes.emplace_back(std::array{image.width, image.height}).data(), sizeof sizes.back()});
            parts.push_back({const_cast<std::uint8_t*>(image.pixels.data()), image.pixels.size()});
        }
    }
    return writeAll(STDOUT_FILENO, std::move(parts));
}

// --- the starter's side ---

// Loads every format's reader, as a picture no format claims does: the decoders forked from this
// process find them loaded.
void loadFormatReaders() {
    QBuffer none;
    none.setData(QByteArray(64, '\0'));
    if (none.open(QIODevice::ReadOnly)) (void)QImageReader(&none).canRead();
}

// --- the application's side ---

struct Decoder {
    pid_t pid = -1;
    int socket = -1;
    int process = -1;  // a descriptor of the decoder's process, which the starter forked
};

// The renderer program started with decoderWord: the process decoders are forked from.
std::optional<Decoder> spawnStarter() {
    const auto program = FilePreview::rendererProgram();
    if (!program) return std::nullopt;
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    const SpawnAttributes attributes;
    std::string word(decoderWord);
    char* argv[] = {const_cast<char*>(program->c_str()), word.data(), nullptr};
    pid_t pid = -1;
    const int error = ::posix_spawn(&pid, program->c_str(), &actions, attributes.get(), argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (error != 0) {
        ::close(ends[0]);
        return std::nullopt;
    }
    return Decoder{pid, ends[0]};
}

// Up to `count` new decoders forked by `starter`, all asked before the first answer is read, so
// that it forks them back to back; each goes to `started` as its answer comes. Gives how many
// started: fewer when the starter does not answer within stallBound.
int forkedBy(const Decoder& starter, int count, const std::function<void(const Decoder&)>& started) {
    std::vector<int> ours;
    for (int i = 0; i < count; ++i) {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) break;
        const char ask = 0;
        const bool asked = sendWithFile(starter.socket, &ask, sizeof ask, ends[1]);
        ::close(ends[1]);
        if (!asked) {
            ::close(ends[0]);
            break;
        }
        ours.push_back(ends[0]);
    }
    std::size_t answered = 0;
    for (; answered < ours.size(); ++answered) {
        std::int32_t pid = -1;
        int process = -1;
        pollfd ready{starter.socket, POLLIN, 0};
        if (::poll(&ready, 1, int(std::chrono::milliseconds(stallBound).count())) != 1 ||
            !receiveWithFile(starter.socket, &pid, sizeof pid, process) || pid <= 0 || process < 0) {
            if (process >= 0) ::close(process);
            break;
        }
        started(Decoder{pid, ours[answered], process});
    }
    // A decoder forked for a socket closed here ends as it finds it closed.
    for (std::size_t i = answered; i < ours.size(); ++i) ::close(ours[i]);
    return int(answered);
}

void end(const Decoder& decoder) {
    ::close(decoder.socket);
    if (decoder.process < 0) {
        ::kill(decoder.pid, SIGKILL);
        while (::waitpid(decoder.pid, nullptr, 0) < 0 && errno == EINTR) {}
        return;
    }
    // The starter reaps it; its descriptor tells when it has ended.
    ::syscall(SYS_pidfd_send_signal, decoder.process, SIGKILL, nullptr, 0);
    pollfd ended{decoder.process, POLLIN, 0};
    while (::poll(&ended, 1, -1) < 0 && errno == EINTR) {}
    ::close(decoder.process);
}

// Up to `count` new decoders, forked from a starter that has loaded the format readers already (a
// decoder costs a fork, not a program's start), each given to `started`; gives how many started. A
// starter that ended is replaced.
struct Starter {
    std::mutex mutex;
    std::optional<Decoder> process;
};
Starter& theStarter() {
    // Never destroyed: a scan's workers may still ask for decoders while the process exits.
    static Starter* shared = new Starter;
    return *shared;
}

int start(int count, const std::function<void(const Decoder&)>& started) {
    Starter& shared = theStarter();
    const std::lock_guard guard(shared.mutex);
    std::optional<Decoder>& starter = shared.process;
    int made = 0;
    for (int attempt = 0; attempt < 2 && made < count; ++attempt) {
        if (!starter) starter = spawnStarter();
        if (!starter) return made;
        made += forkedBy(*starter, count - made, started);
        if (made == count) return made;
        end(*starter);
        starter.reset();
    }
    return made;
}

// One of the decoders, held while it decodes: a free one, or one started while fewer run than may;
// waits for one otherwise, up to decodeDeadline. What is not shown holds one decoder for each
// processor the process may use, or more, up to decoderCount, as its decoders get less than a
// processor each (othersMay). A thumbnail or an icon (`shown`) may have shownReserve decoders more
// than decoderCount and takes the next one freed before the others, so that the hashes of a scan of
// slow pictures never keep it waiting. A decoder freed wakes one waiter that may take it, not every
// one: a scan's threads outnumber its decoders.
class DecoderTurn {
public:
    explicit DecoderTurn(bool shown) : shown_(shown) {
        Pool& shared = pool();
        std::unique_lock guard(shared.mutex);
        shared.waiting(shown_) += 1;
        const bool got = shared.freed(shown_).wait_until(guard, Clock::now() + decodeDeadline,
                                                         [&] { return shared.freeFor(shown_); });
        shared.waiting(shown_) -= 1;
        if (!got) {
            shared.wakeNext();
            return;
        }
        if (!shown_) ++shared.othersBusy;
        counted_ = true;
        if (!shared.idle.empty()) {
            decoder_ = shared.idle.back();
            shared.idle.pop_back();
            shared.wakeNext();
            return;
        }
        ++shared.running;
        shared.wakeNext();
        guard.unlock();
        start(1, [this](const Decoder& decoder) { decoder_ = decoder; });
        if (!decoder_) released(true);
    }
    ~DecoderTurn() {
        if (!decoder_) return;
        if (!healthy_) {
            end(*decoder_);
            released(true);
            return;
        }
        const std::lock_guard guard(pool().mutex);
        pool().idle.push_back(*decoder_);
        releasedLocked(false);
    }
    DecoderTurn(const DecoderTurn&) = delete;
    DecoderTurn& operator=(const DecoderTurn&) = delete;

    // Starts decoders, idle, until as many run as what is not shown may hold: each may be taken as
    // soon as it has started.
    static void startIdle() {
        Pool& shared = pool();
        int wanted = 0;
        {
            const std::lock_guard guard(shared.mutex);
            wanted = shared.othersMay(usableProcessors()) - shared.running;
            if (wanted <= 0) return;
            shared.running += wanted;
        }
        const int started = start(wanted, [&shared](const Decoder& decoder) {
            const std::lock_guard guard(shared.mutex);
            shared.idle.push_back(decoder);
            shared.wakeNext();
        });
        const std::lock_guard guard(shared.mutex);
        shared.running -= wanted - started;
        shared.wakeNext();
    }

    explicit operator bool() const { return decoder_.has_value(); }
    int socket() const { return decoder_->socket; }
    pid_t pid() const { return decoder_->pid; }
    // The decoder ended, or its stream can no longer be trusted: it is ended and not reused.
    void spoilt() { healthy_ = false; }
    bool healthy() const { return healthy_; }

    // Tells the share of a processor a decoder has just had while it decoded: taken in processor
    // time, of `wall`. Gives whether more decoders may run now than do.
    static bool decoded(std::chrono::nanoseconds taken, std::chrono::nanoseconds wall) {
        if (wall <= std::chrono::nanoseconds::zero()) return false;
        const double share = std::clamp(double(taken.count()) / double(wall.count()), leastShare, 1.0);
        Pool& shared = pool();
        const std::lock_guard guard(shared.mutex);
        shared.share += (share - shared.share) * shareWeight;
        shared.wakeNext();
        return shared.othersMay(usableProcessors()) > shared.running;
    }

    // Takes the processors the process may use for its own again, until its decoders tell otherwise:
    // decoders grown past them keep one another's share low after the busy work that grew them ends.
    static void processorsOwnAgain() {
        const std::lock_guard guard(pool().mutex);
        pool().share = 1;
    }

private:
    struct Pool {
        std::mutex mutex;
        std::condition_variable shownFreed, othersFreed;
        std::vector<Decoder> idle;
        int running = 0;       // decoders started, idle ones included
        int othersBusy = 0;    // held by what is not shown
        int shownWaiting = 0;  // thumbnails and icons waiting for a decoder
        int othersWaiting = 0;
        double share = 1;  // of a processor, each decoder's of late

        // As many decoders as the `processors` the process may use would take whole at the share each
        // has had of late: other work on them takes turns with each runnable decoder.
        int othersMay(int processors) const {
            const int most = decodersFor(processors), usable = std::min(processors, most);
            if (share >= contendedShare) return usable;
            return std::clamp(int(double(usable) / share), usable, most);
        }

        std::condition_variable& freed(bool shown) { return shown ? shownFreed : othersFreed; }
        int& waiting(bool shown) { return shown ? shownWaiting : othersWaiting; }
        bool freeFor(bool shown) const {
            // Asked at every wake of a waiter: the processors are read once for both bounds.
            const int processors = usableProcessors();
            const bool free = !idle.empty() || running < decodersFor(processors) + shownReserve;
            return shown ? free : free && shownWaiting == 0 && othersBusy < othersMay(processors);
        }
        // Wakes one waiter that may take a decoder now, a thumbnail or an icon first.
        void wakeNext() {
            if (shownWaiting > 0) {
                if (freeFor(true)) shownFreed.notify_one();
            } else if (othersWaiting > 0 && freeFor(false)) {
                othersFreed.notify_one();
            }
        }
    };
    static Pool& pool() {
        // Never destroyed: workers may still decode while the process exits.
        static Pool* shared = new Pool;
        return *shared;
    }
    void released(bool ended) {
        const std::lock_guard guard(pool().mutex);
        releasedLocked(ended);
    }
    void releasedLocked(bool ended) {
        if (ended) --pool().running;
        if (counted_ && !shown_) --pool().othersBusy;
        counted_ = false;
        pool().wakeNext();
    }

    const bool shown_;
    bool counted_ = false;
    std::optional<Decoder> decoder_;
    bool healthy_ = true;
};

// Tells the pool the share of a processor a decoder has while it answers a request, every shareLook.
class ShareLook {
public:
    explicit ShareLook(pid_t decoder) : decoder_(decoder), taken_(processorTimeOf(decoder)) {}
    // Tells it when a shareLook has passed since last told; gives whether more decoders may run now
    // than do.
    bool told() {
        const auto now = Clock::now();
        if (!taken_ || now - from_ < shareLook) return false;
        const auto taken = processorTimeOf(decoder_);
        if (!taken) return false;
        const bool more = DecoderTurn::decoded(*taken - *taken_, now - from_);
        from_ = now;
        taken_ = taken;
        return more;
    }

private:
    const pid_t decoder_;
    std::optional<std::chrono::nanoseconds> taken_;
    Clock::time_point from_ = Clock::now();
};

bool send(int socket, std::span<const EncodedPicture> pictures, const DecodeRequest& request) {
    const RequestHead head{std::int32_t(request.road), std::int32_t(request.sizes.size()), std::int32_t(pictures.size())};
    const std::size_t sizeBytes = request.sizes.size() * sizeof(ImageReader::Size);
    std::vector<char> bytesSent(sizeof head + sizeBytes + pictures.size() * sizeof(FormatName));
    std::memcpy(bytesSent.data(), &head, sizeof head);
    if (sizeBytes > 0) std::memcpy(bytesSent.data() + sizeof head, request.sizes.data(), sizeBytes);
    char* format = bytesSent.data() + sizeof head + sizeBytes;
    std::vector<int> files;
    for (const auto& picture : pictures) {
        std::memcpy(format, picture.format.constData(),
                    std::min<std::size_t>(std::size_t(picture.format.size()), sizeof(FormatName) - 1));
        format += sizeof(FormatName);
        files.push_back(picture.file);
    }
    return sendWithFiles(socket, bytesSent.data(), bytesSent.size(), files);
}

// Whether an image of width x height is what `request` asked as its image `index`.
bool asked(const DecodeRequest& request, std::size_t index, int width, int height) {
    if (width < 1 || height < 1 || double(width) * height * 4 > ImageReader::decodingBound) return false;
    switch (request.road) {
        case DecodeRequest::Road::scaled:
            return width == request.sizes[index].width && height == request.sizes[index].height;
        case DecodeRequest::Road::thumbnail:
        case DecodeRequest::Road::icon:
            return width <= request.sizes.front().width && height <= request.sizes.front().height;
        case DecodeRequest::Road::whole:
            return true;
    }
    return false;
}

// The decoder's answer to `request`; nothing, the decoder spoilt, when it ends or strays.
std::optional<std::vector<RGBAImage>> receive(DecoderTurn& decoder, const DecodeRequest& request) {
    AnswerWait wait(decoder.pid());
    const std::size_t expected = request.road == DecodeRequest::Road::scaled ? request.sizes.size() : 1;
    std::int32_t count = 0;
    if (!readAll(decoder.socket(), &count, sizeof count, &wait)) {
        decoder.spoilt();
        return std::nullopt;
    }
    if (count == 0) return std::nullopt;
    std::vector<RGBAImage> images;
    for (std::size_t index = 0; index < expected; ++index) {
        std::int32_t size[2] = {};
        if (std::size_t(count) != expected || !readAll(decoder.socket(), size, sizeof size, &wait) ||
            !asked(request, index, size[0], size[1])) {
            decoder.spoilt();
            return std::nullopt;
        }
        RGBAImage& image = images.emplace_back(size[0], size[1]);
        if (!readAll(decoder.socket(), image.pixels.data(), image.pixels.size(), &wait)) {
            decoder.spoilt();
            return std::nullopt;
        }
    }
    return images;
}

}  // namespace

int decoderCount() { return decodersFor(usableProcessors()); }

std::chrono::nanoseconds processorTimeFor(DecodeRequest::Road road, QSize full) {
    const long long pixels = std::min(qint64(full.width()) * full.height(), ImageReader::decodingBound / 4);
    const std::chrono::nanoseconds needed = readingProcessorTime + processorTimeAPixel * pixels;
    const bool shown = road == DecodeRequest::Road::thumbnail || road == DecodeRequest::Road::icon;
    return shown ? std::min<std::chrono::nanoseconds>(needed, shownProcessorTime) : needed;
}

void startStarter() {
    Starter& shared = theStarter();
    const std::lock_guard guard(shared.mutex);
    if (!shared.process) shared.process = spawnStarter();
}

void startDecoders() {
    DecoderTurn::processorsOwnAgain();
    DecoderTurn::startIdle();
}

std::vector<std::optional<std::vector<RGBAImage>>> decodeInDecoders(std::span<const EncodedPicture> pictures,
                                                                    const DecodeRequest& request) {
    std::vector<std::optional<std::vector<RGBAImage>>> decoded(pictures.size());
    if (std::ssize(request.sizes) > mostSizes) return decoded;
    double askedBytes = 0;
    for (const auto& size : request.sizes) askedBytes += double(size.width) * size.height * 4;
    if (request.road == DecodeRequest::Road::scaled && askedBytes > ImageReader::decodingBound) return decoded;
    const bool shown = request.road == DecodeRequest::Road::thumbnail || request.road == DecodeRequest::Road::icon;
    std::size_t next = 0;
    // A decoder that ended while it waited is found at the request and replaced: every one may have.
    for (int refused = 0; next < pictures.size() && refused <= decoderCount() + shownReserve;) {
        if (pictures[next].file < 0) {
            ++next;
            continue;
        }
        std::optional<DecoderTurn> decoder(std::in_place, shown);
        if (!*decoder) break;
        std::size_t end = next + 1;
        for (long long bytes = pictures[next].bytes; end < pictures.size() && end - next < std::size_t(mostBatch) &&
                                                     pictures[end].file >= 0 && bytes + pictures[end].bytes <= batchBytes;
             ++end)
            bytes += pictures[end].bytes;
        ShareLook share(decoder->pid());
        if (!send(decoder->socket(), pictures.subspan(next, end - next), request)) {
            decoder->spoilt();
            ++refused;
            continue;
        }
        // The answers come in order: a decoder that ends has ended at the picture it was decoding,
        // which gets nothing, and the pictures after it go to another.
        bool more = false;
        while (next < end && decoder->healthy()) {
            decoded[next++] = receive(*decoder, request);
            if (!shown && decoder->healthy()) more = share.told() || more;
        }
        decoder.reset();
        // The decoders that may run now are forked together, as each fork waits for the starter's turn.
        if (more) DecoderTurn::startIdle();
    }
    return decoded;
}

std::optional<std::vector<RGBAImage>> decodeInDecoder(int file, const DecodeRequest& request) {
    const EncodedPicture picture{file, request.format, 0};
    return std::move(decodeInDecoders(std::span(&picture, 1), request).front());
}

int serveDecodes() {
    ProcessorBound bound;
    if (!limitThisDecoder() || !bound) return 1;
    endWithTheApplication();
    for (;;) {
        if (!requestWithin(idleBeforeGivingBack)) ProcessMemory::giveBackFreed();
        RequestHead head;
        std::vector<int> files;
        if (!receiveWithFiles(STDIN_FILENO, &head, sizeof head, files)) return 0;
        bound.allow(readingProcessorTime);
        if (head.sizes < 0 || head.sizes > mostSizes || head.pictures < 0 || std::size_t(head.pictures) != files.size())
            return 1;
        DecodeRequest request;
        request.road = DecodeRequest::Road(head.road);
        request.sizes.resize(std::size_t(head.sizes));
        std::vector<FormatName> formats(files.size());
        if (!readAll(STDIN_FILENO, request.sizes.data(), request.sizes.size() * sizeof(ImageReader::Size)) ||
            !readAll(STDIN_FILENO, formats.data(), formats.size() * sizeof(FormatName)))
            return 1;
        bound.allow({});
        for (std::size_t i = 0; i < files.size(); ++i) {
            request.format = QByteArray(formats[i].data(), qsizetype(::strnlen(formats[i].data(), formats[i].size())));
            if (!answer(decodeOne(files[i], request, bound))) return 1;
        }
    }
}

// Forks a decoder on each socket the application sends, and answers its process id and a
// descriptor of it, until the application closes its end. The starter keeps no thread, so that
// a fork copies all there is; it reaps the decoders that ended when it is asked for the next.
int serveStarts() {
    loadFormatReaders();
    for (;;) {
        while (::waitpid(-1, nullptr, WNOHANG) > 0) {}
        char ask = 0;
        int socket = -1;
        if (!receiveWithFile(STDIN_FILENO, &ask, sizeof ask, socket)) return 0;
        if (socket < 0) return 1;
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (::dup2(socket, STDIN_FILENO) < 0 || ::dup2(socket, STDOUT_FILENO) < 0) ::_exit(1);
            ::close(socket);
            ::_exit(serveDecodes());
        }
        ::close(socket);
        const int process = pid > 0 ? int(::syscall(SYS_pidfd_open, pid, 0)) : -1;
        const std::int32_t told = pid;
        // Without a descriptor no decoder is told: one forked ends as its socket closes.
        const bool answered = sendWithFile(STDOUT_FILENO, &told, sizeof told, process);
        if (process >= 0) ::close(process);
        if (!answered) return 0;
    }
}

}  // namespace platform::imaging
