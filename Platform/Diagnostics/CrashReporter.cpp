/*
 * Prepares everything at install time so that a crash handler can write a report without
 * allocating. `install` fills the static buffers first and registers the handlers last, because
 * the handler reads those buffers without a lock. On a fatal signal the handler builds the file
 * name and header on its stack, writes them and the backtrace, then restores the default action
 * and raises the signal again, so the process still dies of it.
 */
#include "Platform/Diagnostics/CrashReporter.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstring>

#include "Platform/Foundation/FileManager.h"

namespace platform {

namespace {

constexpr int fatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// Everything the handler needs is prepared beforehand in fixed buffers.
char reportFolder[1024];
// Holds the complete line with its newline, so the handler only has to copy it.
char versionLine[256];
// After a stack overflow the normal stack has no room left for a handler, so it runs on this one.
char alternateStack[64 * 1024];

const char* signalName(int sig) {
    switch (sig) {
        case SIGSEGV: return "SIGSEGV";
        case SIGBUS: return "SIGBUS";
        case SIGILL: return "SIGILL";
        case SIGFPE: return "SIGFPE";
        case SIGABRT: return "SIGABRT";
        default: return "signal";
    }
}

// Appends `text` to `buffer` (length `used`), never past `size`.
void append(char* buffer, std::size_t& used, std::size_t size, const char* text) {
    while (*text && used + 1 < size) buffer[used++] = *text++;
    // The loop stops one byte short of `size`, which leaves room for this terminator; text that
    // does not fit is cut.
    buffer[used] = '\0';
}

// Takes digits from the lowest up, then turns them round: 507 is collected as 7, 0, 5. The
// do-while makes zero print as "0", and 24 places are more than the 20 digits a 64-bit value can
// need.
void appendNumber(char* buffer, std::size_t& used, std::size_t size, unsigned long long value) {
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value && count < 24);
    char reversed[25];
    for (int i = 0; i < count; ++i) reversed[i] = digits[count - 1 - i];
    reversed[count] = '\0';
    append(buffer, used, size, reversed);
}

// Gives up silently on an error, since the handler has nowhere to report it.
void writeAll(int fd, const char* text, std::size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(fd, text, length);
        if (written <= 0) return;
        text += written;
        length -= static_cast<std::size_t>(written);
    }
}

void onFatalSignal(int sig) {
    // The 64 extra bytes hold the fixed parts (12 characters) and two numbers of up to 20 digits
    // each.
    char path[sizeof reportFolder + 64];
    std::size_t used = 0;
    append(path, used, sizeof path, reportFolder);
    append(path, used, sizeof path, "/crash-");
    appendNumber(path, used, sizeof path, static_cast<unsigned long long>(::getpid()));
    append(path, used, sizeof path, "-");
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    appendNumber(path, used, sizeof path, static_cast<unsigned long long>(now.tv_sec));
    append(path, used, sizeof path, ".txt");

    // O_EXCL keeps an existing file from being overwritten; when the open fails, the report is
    // skipped but the signal is still raised.
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        char header[512];
        std::size_t length = 0;
        append(header, length, sizeof header, "signal: ");
        appendNumber(header, length, sizeof header, static_cast<unsigned long long>(sig));
        append(header, length, sizeof header, " (");
        append(header, length, sizeof header, signalName(sig));
        append(header, length, sizeof header, ")\n");
        append(header, length, sizeof header, versionLine);
        append(header, length, sizeof header, "backtrace:\n");
        // Written before the backtrace is taken, so the signal and version are kept even if
        // unwinding crashes.
        writeAll(fd, header, length);
        void* frames[64];
        const int count = ::backtrace(frames, 64);
        ::backtrace_symbols_fd(frames, count, fd);
        ::close(fd);
    }
    // The handler was reset on entry; the signal is blocked until we return, then ends the process.
    struct sigaction fallback{};
    fallback.sa_handler = SIG_DFL;
    ::sigaction(sig, &fallback, nullptr);
    ::raise(sig);
}

}  // namespace

bool CrashReporter::install(const std::string& folder, const std::string& version) {
    // A result from `createDirectory` that tests true counts as failure.
    if (!FileManager::isDirectory(folder) && FileManager::createDirectory(folder, true)) return false;
    const std::string line = "version: " + version + "\n";
    // Uses `>=` because the terminator is copied too: a folder of 1023 characters is the longest
    // that fits. Both lengths are checked before either copy, so a refusal leaves the earlier
    // settings whole.
    if (folder.size() >= sizeof reportFolder || line.size() >= sizeof versionLine) return false;
    std::memcpy(reportFolder, folder.c_str(), folder.size() + 1);
    std::memcpy(versionLine, line.c_str(), line.size() + 1);

    // The first backtrace loads the unwinder, which a signal handler must not have to do.
    void* warmUp[1];
    ::backtrace(warmUp, 1);

    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    ::sigaltstack(&stack, nullptr);

    struct sigaction action{};
    action.sa_handler = onFatalSignal;
    // With SA_RESETHAND a second signal of the same kind meets the default action instead of
    // entering the handler again.
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int sig : fatalSignals) ::sigaction(sig, &action, nullptr);
    return true;
}

}  // namespace platform
