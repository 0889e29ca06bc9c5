/*
 * Writes a shell script that plays the RAR writer and registers it under the name CreateRAR until
 * the object is destroyed. The accessors read the files the script leaves behind, so they tell of
 * the latest run.
 */
#include "tests/App/Service/Archive/Support/FakeArchiver.h"

#include <sys/stat.h>

#include <fstream>

#include "Platform/Foundation/ProgramPaths.h"

namespace testsupport {

namespace {

std::string contentsOf(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

FakeArchiver::FakeArchiver(const std::string& folder, const std::string& output, int status) : folder_(folder) {
    const auto script = folder + "/CreateRAR";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before it is made executable and run.
    std::ofstream(script) << "#!/bin/sh\n"
                          << "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << folder << "/args'\n"
                          << "cat > '" << folder << "/stdin'\n"
                          << "printf '" << output << "'\n"
                          << "exit " << status << "\n";
    ::chmod(script.c_str(), 0755);
    platform::ProgramPaths::replace("CreateRAR", script);
}

FakeArchiver::~FakeArchiver() { platform::ProgramPaths::restore("CreateRAR"); }

std::string FakeArchiver::arguments() const { return contentsOf(folder_ + "/args"); }
std::string FakeArchiver::standardInput() const { return contentsOf(folder_ + "/stdin"); }

}  // namespace testsupport
