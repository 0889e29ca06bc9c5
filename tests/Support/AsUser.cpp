/*
 * Prepares files for another user and runs a program as that user, catching its output in a file.
 * The change of identity happens in a forked child, so the calling process keeps its own ids; it
 * must hold the privilege to change them.
 */
#include "tests/Support/AsUser.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testsupport {

namespace fs = std::filesystem;

void copyExecutable(const std::string& from, const std::string& to) {
    fs::create_directories(fs::path(to).parent_path());
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    fs::permissions(to, fs::perms(0755));
}

void chownTree(const std::string& path, uid_t uid) {
    ::chown(path.c_str(), uid, uid);
    // The iterator does not descend through links to folders and lchown changes the link itself,
    // so what a link below the path points to keeps its owner.
    for (const auto& entry : fs::recursive_directory_iterator(path)) ::lchown(entry.path().c_str(), uid, uid);
}

std::string runProgramAs(uid_t uid, const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& outputFile,
                         const std::vector<std::pair<std::string, std::string>>& environment) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    for (auto& argument : argv) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        // Opened before the ids change, so the user needs no right to write there.
        const int out = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(out, 2);
        for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
        // The user id goes last: without root's privilege the groups could no longer be changed.
        if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0) ::_exit(99);
        ::execv(pointers[0], pointers.data());
        ::_exit(98);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    std::ifstream file(outputFile, std::ios::binary);
    std::ostringstream output;
    output << file.rdbuf();
    std::string text = output.str();
    // Nothing is put between the two: output "no" with exit code 3 gives "noexit 3".
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) text += "exit " + std::to_string(WEXITSTATUS(status));
    return text;
}

}  // namespace testsupport
