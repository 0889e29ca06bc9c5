/*
 * Crashes a forked child on purpose, so that the signal ends the child while the parent lives on
 * to read the report it left behind.
 */
#include "Platform/Diagnostics/CrashReporter.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Platform/Foundation/FileManager.h"
#include "tests/Support/TempDir.h"

namespace {

TEST(CrashReporterTest, FatalSignalWritesALocalReportAndStillEndsTheProcess) {
    const testsupport::TempDir dir;
    const std::string folder = dir / "Reports";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // _exit skips the exit handlers and buffers copied from the parent. Status 2 means the
        // install failed, 3 that the signal was survived.
        if (!platform::CrashReporter::install(folder, "3.1.4")) _exit(2);
        std::raise(SIGSEGV);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);

    const auto reports = platform::FileManager::contentsOfDirectory(folder);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports.front().rfind("crash-" + std::to_string(child) + "-", 0), 0u);
    std::ifstream file(folder + "/" + reports.front());
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str().rfind("signal: 11 (SIGSEGV)\nversion: 3.1.4\nbacktrace:\n", 0), 0u) << text.str();
    // The three header lines take 21 + 15 + 11 = 47 characters, so a longer text than 60 has at
    // least 14 more after them.
    EXPECT_GT(text.str().size(), 60u);  // at least one frame
}

}  // namespace
