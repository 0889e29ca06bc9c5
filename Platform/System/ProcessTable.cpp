/*
 * Builds process entries from the text files of each numeric folder under the given root. The stat
 * file decides whether a process is listed at all; when status, cmdline or exe cannot be read, the
 * entry stays with -1 or an empty string in that place. Nothing holds a process still meanwhile,
 * so the values of one entry may come from slightly different moments. CPU time is left in ticks,
 * to be divided by ticksPerSecond for seconds.
 */
#include "Platform/System/ProcessTable.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace platform {
namespace {

// Reads to the end of the stream rather than by file size, which /proc reports as 0. A file that
// cannot be opened gives an empty string.
std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Reads 20 bytes, just enough to include e_machine at offsets 18 and 19. In a little-endian file
// the bytes 3E 00 give 62. A shorter file, or one without the ELF magic, gives -1.
int elfMachine(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[20] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) || std::memcmp(header, "\177ELF", 4) != 0) return -1;
    // Byte 5 gives the byte order of the 16-bit e_machine at offset 18.
    return header[5] == 2 ? (header[18] << 8) | header[19] : header[18] | (header[19] << 8);
}

// The name sits in parentheses and may itself hold blanks and parentheses: the last ")" ends it.
bool parseStat(const std::string& stat, ProcessEntry& entry) {
    // For "7 (a) b) S 1 7" the first "(" and the last ")" give the name "a) b", and the fields
    // after it start at the state.
    const auto open = stat.find('('), close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return false;
    entry.name = stat.substr(open + 1, close - open - 1);
    std::istringstream rest(stat.substr(close + 1));
    std::string skip;
    std::uint64_t utime = 0, stime = 0;
    std::int64_t rssPages = 0;
    rest >> entry.state >> entry.ppid >> entry.pgid;
    // Fields are numbered from 1 as in proc(5): skipping 6 to 13 leads to utime and stime at 14
    // and 15, and skipping 16 to 23 leads to the resident pages at 24.
    for (int field = 6; field <= 13; ++field) rest >> skip;  // session .. cmajflt
    rest >> utime >> stime;
    for (int field = 16; field <= 23; ++field) rest >> skip;  // cutime .. vsize
    // A stream that has failed stays failed, so this one test also catches a missing or malformed
    // field before it.
    if (!(rest >> rssPages)) return false;
    entry.cpuTicks = utime + stime;
    // The kernel counts pages: 3 pages of 4096 bytes give 12288. A negative count is raised to 0
    // first, since the unsigned cast would make it huge.
    entry.residentBytes = static_cast<std::uint64_t>(std::max<std::int64_t>(rssPages, 0)) *
                          static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    return true;
}

// The line lists the real, effective, saved and file system ids in that order, and only the first
// is taken. The newline in the search ties the match to the start of a line.
std::int64_t realUid(const std::string& status) {
    const auto at = status.find("\nUid:");
    if (at == std::string::npos) return -1;
    std::istringstream fields(status.substr(at + 5));
    std::int64_t uid = -1;
    fields >> uid;
    return uid;
}

bool isPidFolder(const std::string& name) {
    return !name.empty() && name.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

long ProcessTable::ticksPerSecond() { return sysconf(_SC_CLK_TCK); }

std::size_t ProcessTable::count(const std::string& procRoot) {
    std::size_t processes = 0;
    std::error_code error;
    for (const auto& folder : std::filesystem::directory_iterator(procRoot, error))
        if (isPidFolder(folder.path().filename().string())) ++processes;
    return processes;
}

std::vector<ProcessEntry> ProcessTable::list(const std::string& procRoot) {
    std::vector<ProcessEntry> processes;
    std::error_code error;
    for (const auto& folder : std::filesystem::directory_iterator(procRoot, error)) {
        const std::string name = folder.path().filename().string();
        if (!isPidFolder(name)) continue;
        ProcessEntry entry;
        entry.pid = std::stoll(name);
        const std::string base = folder.path().string();
        // A process that ended since the folder was listed has no stat text left, which fails to
        // parse.
        if (!parseStat(contents(base + "/stat"), entry)) continue;
        entry.uid = realUid(contents(base + "/status"));
        std::string arguments = contents(base + "/cmdline");
        while (!arguments.empty() && arguments.back() == '\0') arguments.pop_back();
        // Arguments are separated by NUL bytes: "ls\0-l\0" becomes "ls -l". The trailing ones must
        // be gone by now, or they would turn into blanks.
        std::replace(arguments.begin(), arguments.end(), '\0', ' ');
        entry.commandLine = std::move(arguments);
        entry.elfMachine = elfMachine(base + "/exe");
        processes.push_back(std::move(entry));
    }
    std::sort(processes.begin(), processes.end(), [](const auto& a, const auto& b) { return a.pid < b.pid; });
    return processes;
}

}  // namespace platform
