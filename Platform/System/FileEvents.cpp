#include "Platform/System/FileEvents.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <thread>

namespace platform {

struct FileEvents::Stream {
    int notify = -1;
    std::array<int, 2> wake{-1, -1};
    std::thread reader;

    ~Stream() {
        if (reader.joinable()) {
            const char byte = 0;
            [[maybe_unused]] const auto written = ::write(wake[1], &byte, 1);
            reader.join();
        }
        for (const int fd : {notify, wake[0], wake[1]})
            if (fd >= 0) ::close(fd);
    }
};

FileEvents::FileEvents(std::string folder, Handler handler, Overflow overflow)
    : folder_(std::move(folder)), handler_(std::move(handler)), overflow_(std::move(overflow)) {}

FileEvents::~FileEvents() { stop(); }

bool FileEvents::isRunning() const { return stream_ != nullptr; }

bool FileEvents::start() {
    if (stream_) return true;
    auto stream = std::make_unique<Stream>();
    stream->notify = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (stream->notify < 0 || ::pipe2(stream->wake.data(), O_CLOEXEC) != 0) return false;
    constexpr uint32_t mask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR;
    if (::inotify_add_watch(stream->notify, folder_.c_str(), mask) < 0) return false;
    stream->reader =
        std::thread([notify = stream->notify, wake = stream->wake[0], handler = handler_, overflow = overflow_] {
            alignas(inotify_event) std::array<char, 4096> buffer{};
            while (true) {
                std::array<pollfd, 2> fds{{{notify, POLLIN, 0}, {wake, POLLIN, 0}}};
                if (::poll(fds.data(), fds.size(), -1) < 0) {
                    if (errno == EINTR) continue;
                    return;
                }
                if (fds[1].revents != 0) return;
                const ssize_t length = ::read(notify, buffer.data(), buffer.size());
                for (ssize_t offset = 0; offset < length;) {
                    inotify_event event{};
                    std::memcpy(&event, buffer.data() + offset, sizeof event);
                    const char* name = buffer.data() + offset + sizeof(inotify_event);
                    if ((event.mask & IN_Q_OVERFLOW) != 0 && overflow) overflow();
                    if (event.len > 0 && handler) handler(std::string(name));
                    offset += static_cast<ssize_t>(sizeof(inotify_event) + event.len);
                }
            }
        });
    stream_ = std::move(stream);
    return true;
}

void FileEvents::stop() { stream_.reset(); }

}  // namespace platform
