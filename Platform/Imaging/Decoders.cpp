#include "Platform/Imaging/Decoders.h"

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <mutex>
#include <thread>

#include "Platform/Foundation/SpawnAttributes.h"
#include "Platform/Imaging/FilePreview.h"

extern char** environ;

namespace platform::imaging {
namespace {

using Clock = std::chrono::steady_clock;

// The most sizes one request asks: ImageReader's callers ask one or two.
constexpr std::int32_t mostSizes = 64;

// What a request starts with; its sizes follow.
struct RequestHead {
    std::int32_t road = 0;
    std::int32_t sizes = 0;
    char format[16] = {};  // NUL-padded
};

// What the decoder's address space may grow by past its start besides the bound: the format
// libraries its first decodes load and the stacks of the threads the toolkit scales on.
constexpr long long roomForLibraries = 96LL << 20;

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

bool writeAll(int socket, const void* data, std::size_t size) {
    const auto* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::send(socket, at, size, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        at += written;
        size -= std::size_t(written);
    }
    return true;
}

// Reads exactly `size` bytes, by `deadline` when one is given; false at the end of the stream.
bool readAll(int socket, void* data, std::size_t size, std::optional<Clock::time_point> deadline = {}) {
    auto* at = static_cast<char*>(data);
    while (size > 0) {
        if (deadline) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now());
            if (left.count() <= 0) return false;
            pollfd ready{socket, POLLIN, 0};
            const int polled = ::poll(&ready, 1, int(std::min<long long>(left.count(), 1000)));
            if (polled < 0 && errno != EINTR) return false;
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

// A request's head and the file it came with; false at the end of the stream.
bool receiveHead(RequestHead& head, int& file) {
    char control[CMSG_SPACE(sizeof(int))] = {};
    iovec bytes{&head, sizeof head};
    msghdr message{};
    message.msg_iov = &bytes;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    ssize_t read = 0;
    do read = ::recvmsg(STDIN_FILENO, &message, MSG_CMSG_CLOEXEC);
    while (read < 0 && errno == EINTR);
    if (read <= 0) return false;
    for (cmsghdr* part = CMSG_FIRSTHDR(&message); part; part = CMSG_NXTHDR(&message, part))
        if (part->cmsg_level == SOL_SOCKET && part->cmsg_type == SCM_RIGHTS)
            std::memcpy(&file, CMSG_DATA(part), sizeof file);
    const auto got = std::size_t(read);
    return got == sizeof head || readAll(STDIN_FILENO, reinterpret_cast<char*>(&head) + got, sizeof head - got);
}

bool answer(const std::optional<std::vector<RGBAImage>>& images) {
    const std::int32_t count = images ? std::int32_t(images->size()) : 0;
    if (!writeAll(STDOUT_FILENO, &count, sizeof count)) return false;
    if (!images) return true;
    for (const auto& image : *images) {
        const std::int32_t size[] = {image.width, image.height};
        if (!writeAll(STDOUT_FILENO, size, sizeof size) ||
            !writeAll(STDOUT_FILENO, image.pixels.data(), image.pixels.size()))
            return false;
    }
    return true;
}

// --- the application's side ---

struct Decoder {
    pid_t pid = -1;
    int socket = -1;
};

std::optional<Decoder> start() {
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

void end(const Decoder& decoder) {
    ::close(decoder.socket);
    ::kill(decoder.pid, SIGKILL);
    while (::waitpid(decoder.pid, nullptr, 0) < 0 && errno == EINTR) {}
}

// One of the decoders, held while it decodes: a free one, or one started while fewer than
// decoderCount run; waits for one otherwise.
class DecoderTurn {
public:
    DecoderTurn() {
        Pool& shared = pool();
        std::unique_lock guard(shared.mutex);
        shared.freed.wait(guard, [&] { return !shared.idle.empty() || shared.running < decoderCount(); });
        if (!shared.idle.empty()) {
            decoder_ = shared.idle.back();
            shared.idle.pop_back();
            return;
        }
        ++shared.running;
        guard.unlock();
        decoder_ = start();
        if (!decoder_) released();
    }
    ~DecoderTurn() {
        if (!decoder_) return;
        if (!healthy_) {
            end(*decoder_);
            released();
            return;
        }
        const std::lock_guard guard(pool().mutex);
        pool().idle.push_back(*decoder_);
        pool().freed.notify_one();
    }
    DecoderTurn(const DecoderTurn&) = delete;
    DecoderTurn& operator=(const DecoderTurn&) = delete;

    explicit operator bool() const { return decoder_.has_value(); }
    int socket() const { return decoder_->socket; }
    // The decoder ended, or its stream can no longer be trusted: it is ended and not reused.
    void spoilt() { healthy_ = false; }

private:
    struct Pool {
        std::mutex mutex;
        std::condition_variable freed;
        std::vector<Decoder> idle;
        int running = 0;
    };
    static Pool& pool() {
        // Never destroyed: workers may still decode while the process exits.
        static Pool* shared = new Pool;
        return *shared;
    }
    static void released() {
        const std::lock_guard guard(pool().mutex);
        --pool().running;
        pool().freed.notify_one();
    }

    std::optional<Decoder> decoder_;
    bool healthy_ = true;
};

bool send(int socket, int file, const DecodeRequest& request) {
    RequestHead head{std::int32_t(request.road), std::int32_t(request.sizes.size())};
    std::memcpy(head.format, request.format.constData(),
                std::min<std::size_t>(std::size_t(request.format.size()), sizeof head.format - 1));
    const std::size_t sizeBytes = request.sizes.size() * sizeof(ImageReader::Size);
    std::vector<char> bytesSent(sizeof head + sizeBytes);
    std::memcpy(bytesSent.data(), &head, sizeof head);
    if (sizeBytes > 0) std::memcpy(bytesSent.data() + sizeof head, request.sizes.data(), sizeBytes);
    char control[CMSG_SPACE(sizeof(int))] = {};
    iovec bytes{bytesSent.data(), bytesSent.size()};
    msghdr message{};
    message.msg_iov = &bytes;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* part = CMSG_FIRSTHDR(&message);
    part->cmsg_level = SOL_SOCKET;
    part->cmsg_type = SCM_RIGHTS;
    part->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(part), &file, sizeof file);
    ssize_t sent = 0;
    do sent = ::sendmsg(socket, &message, MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    if (sent <= 0) return false;
    return writeAll(socket, bytesSent.data() + sent, bytesSent.size() - std::size_t(sent));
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
    const auto deadline = Clock::now() + decodeDeadline;
    const std::size_t expected = request.road == DecodeRequest::Road::scaled ? request.sizes.size() : 1;
    std::int32_t count = 0;
    if (!readAll(decoder.socket(), &count, sizeof count, deadline)) {
        decoder.spoilt();
        return std::nullopt;
    }
    if (count == 0) return std::nullopt;
    std::vector<RGBAImage> images;
    for (std::size_t index = 0; index < expected; ++index) {
        std::int32_t size[2] = {};
        if (std::size_t(count) != expected || !readAll(decoder.socket(), size, sizeof size, deadline) ||
            !asked(request, index, size[0], size[1])) {
            decoder.spoilt();
            return std::nullopt;
        }
        RGBAImage& image = images.emplace_back(size[0], size[1]);
        if (!readAll(decoder.socket(), image.pixels.data(), image.pixels.size(), deadline)) {
            decoder.spoilt();
            return std::nullopt;
        }
    }
    return images;
}

}  // namespace

int decoderCount() { return std::clamp(int(std::thread::hardware_concurrency()), 1, mostDecoders); }

std::optional<std::vector<RGBAImage>> decodeInDecoder(int file, const DecodeRequest& request) {
    if (std::ssize(request.sizes) > mostSizes) return std::nullopt;
    double askedBytes = 0;
    for (const auto& size : request.sizes) askedBytes += double(size.width) * size.height * 4;
    if (request.road == DecodeRequest::Road::scaled && askedBytes > ImageReader::decodingBound) return std::nullopt;
    // A decoder that ended while it waited is found at the request and replaced: every one may have.
    for (int attempt = 0; attempt <= decoderCount(); ++attempt) {
        DecoderTurn decoder;
        if (!decoder) return std::nullopt;
        if (!send(decoder.socket(), file, request)) {
            decoder.spoilt();
            continue;
        }
        return receive(decoder, request);
    }
    return std::nullopt;
}

int serveDecodes() {
    if (!limitThisDecoder()) return 1;
    for (;;) {
        RequestHead head;
        int descriptor = -1;
        if (!receiveHead(head, descriptor)) return 0;
        DecodeRequest request;
        request.road = DecodeRequest::Road(head.road);
        request.format = QByteArray(head.format, qsizetype(::strnlen(head.format, sizeof head.format)));
        const std::int32_t count = head.sizes;
        if (count < 0 || count > mostSizes) return 1;
        request.sizes.resize(std::size_t(count));
        if (!readAll(STDIN_FILENO, request.sizes.data(), request.sizes.size() * sizeof(ImageReader::Size))) return 1;
        std::optional<std::vector<RGBAImage>> images;
        QFile file;
        if (descriptor >= 0 && file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle) && file.seek(0))
            images = decodeHere(file, request);
        else if (descriptor >= 0)
            ::close(descriptor);
        file.close();
        if (!answer(images)) return 1;
    }
}

}  // namespace platform::imaging
