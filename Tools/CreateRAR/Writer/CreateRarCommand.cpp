/*
 * Turns a command line into one run of the archive writer and an exit status. The arguments become
 * either a request or a problem text, and a problem ends the run with the usage before any
 * password is read. Otherwise the password is read, the sources are listed and the archive is
 * written, in that order. A standard exception from one of these steps becomes a message on
 * standard error.
 */
#include "Tools/CreateRAR/Writer/CreateRarCommand.h"

#include <openssl/crypto.h>

#include <iostream>

#include "Tools/CreateRAR/Writer/ArchiveWriter.h"
#include "Tools/CreateRAR/Writer/PasswordInput.h"
#include "Tools/CreateRAR/Writer/SourceItems.h"

namespace sweepora::createrar {
namespace {

constexpr int failedStatus = 1;
constexpr int usageStatus = 2;
constexpr const char* usage =
    "usage: CreateRAR a [-u] [-ep1] [-m0] [-p] [--] <archive> <paths...>\n"
    "  Stores each path, under its own name, in a new archive; -p encrypts the data with the\n"
    "  password read as one line from standard input. An existing archive is never changed.\n";

// Wipes the password from memory however the run ends.
struct WipedOnExit {
    // A reference, so that a password stored after this object is made is wiped too. The object
    // must be declared after the options it refers to, so that it is destroyed before them.
    std::optional<std::string>& secret;
    ~WipedOnExit() {
        if (secret) OPENSSL_cleanse(secret->data(), secret->size());
    }
};

}  // namespace

Parsed parseArguments(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments[0] != "a") return {{}, "the only command is \"a\""};
    Request request;
    std::size_t at = 1;
    // Options end at "--" or at the first argument without a dash. An archive called "-x"
    // therefore needs "--" before it, and in "a out.rar -p" the "-p" is a path.
    for (; at < arguments.size() && arguments[at].starts_with('-'); ++at) {
        const std::string& option = arguments[at];
        if (option == "--") {
            ++at;
            break;
        }
        // What this archiver always does: it makes new archives only (an existing one is refused,
        // so there is nothing to update), names each item from its parent and stores it as it is.
        if (option == "-u" || option == "-ep1" || option == "-m0") continue;
        // The exact match comes before the prefix test, which would otherwise refuse a plain "-p"
        // as well.
        if (option == "-p")
            request.encrypt = true;
        else if (option.starts_with("-p"))
            return {{}, "give -p alone: the password is read from standard input"};
        else if (option.starts_with("-m"))
            return {{}, "only stored entries (-m0) are written"};
        else
            return {{}, "unknown option " + option};
    }
    if (at == arguments.size()) return {{}, "no archive was named"};
    request.archivePath = arguments[at++];
    request.paths.assign(arguments.begin() + static_cast<std::ptrdiff_t>(at), arguments.end());
    if (request.paths.empty()) return {{}, "nothing to add"};
    return {request, {}};
}

int runCommand(int argc, char** argv) {
    // With argc 0 there is no program name to skip, and argv + 1 would lie beyond argv + argc.
    const Parsed parsed = parseArguments({argv + (argc > 0 ? 1 : 0), argv + argc});
    if (!parsed.request) {
        std::cerr << "CreateRAR: " << parsed.problem << "\n" << usage;
        return usageStatus;
    }
    const Request& request = *parsed.request;
    rar::ArchiveOptions options;
    const WipedOnExit wiped{options.password};
    try {
        if (request.encrypt) options.password = rar::readPassword();
        const rar::SourceList sources = rar::listSources(request.paths);
        // Skipped items are only reported; the run goes on and can still end with status 0.
        for (const auto& path : sources.skipped)
            std::cerr << "CreateRAR: skipped " << path << ": not a file, folder or link\n";
        rar::writeArchive(request.archivePath, sources, options);
    } catch (const std::exception& error) {
        std::cerr << "CreateRAR: " << error.what() << "\n";
        return failedStatus;
    }
    std::cout << "Done" << std::endl;
    // endl has flushed by now, so a "Done" that could not be written gives status 1 even though
    // the archive is already committed.
    return std::cout ? 0 : failedStatus;
}

}  // namespace sweepora::createrar
