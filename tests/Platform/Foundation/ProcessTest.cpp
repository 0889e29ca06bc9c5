/*
 * Runs real system programs through Process and checks output, exit status, signals and launch
 * errors, then swaps a program path for a script. ProcessOptions carries input, environment,
 * folder and timeout; the result tells a normal exit from a kill or a failed launch. The programs
 * are named by fixed paths, so the tests need a Unix system that has them there.
 */
#include "Platform/Foundation/Process.h"
#include "Platform/Foundation/ProgramPaths.h"

#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

using platform::Process;
using platform::ProcessOptions;
using platform::ProgramPaths;

TEST(ProcessTest, PassesArgumentsWithoutAShellAndCapturesOutput) {
    // The argument after the script becomes $0, so "$@" starts at "a b". printf repeats its format
    // per argument, giving four fields that each end in a bar; a second shell pass would expand
    // $HOME and the star.
    auto result = Process::run("/bin/sh", {"-c", "printf '%s|' \"$@\"; echo err >&2; exit 3", "sh", "a b", "$HOME",
                                           "; rm -rf /", "*"});
    EXPECT_FALSE(result.launchError);
    EXPECT_EQ(result.standardOutput, "a b|$HOME|; rm -rf /|*|");
    EXPECT_EQ(result.standardError, "err\n");
    EXPECT_EQ(result.exitStatus, 3);
    EXPECT_FALSE(result.succeeded());
}

TEST(ProcessTest, FeedsStandardInputAndSetsEnvironmentAndFolder) {
    testsupport::TempDir dir;
    // One MiB exceeds the usual Linux pipe buffer, so the input cannot be handed over in one go
    // before the child reads.
    std::string big(1 << 20, 'x');
    ProcessOptions options;
    options.standardInput = big;
    auto counted = Process::run("/usr/bin/wc", {"-c"}, options);
    EXPECT_TRUE(counted.succeeded());
    EXPECT_EQ(std::stoul(counted.standardOutput), big.size());

    options = {};
    options.environment = {{"SWEEPORA_TEST_VALUE", "42"}};
    options.currentDirectory = dir.path();
    auto env = Process::run("/bin/sh", {"-c", "echo $SWEEPORA_TEST_VALUE; pwd"}, options);
    EXPECT_EQ(env.standardOutput, "42\n" + dir.path() + "\n");

    // A program that never reads its input must not stall or kill the caller.
    options = {};
    options.standardInput = big;
    EXPECT_TRUE(Process::run("/bin/true", {}, options).succeeded());
}

TEST(ProcessTest, TimeoutKillsTheProgramAndItsChildren) {
    ProcessOptions options;
    options.timeout = std::chrono::milliseconds(200);
    // The redirection lets go of the output pipes, so their end of file arrives early and the
    // timeout must still apply.
    auto result = Process::run("/bin/sh", {"-c", "exec >/dev/null 2>&1; sleep 30 & sleep 30"}, options);
    EXPECT_TRUE(result.timedOut);
    EXPECT_EQ(result.terminationSignal, SIGKILL);
    EXPECT_EQ(result.exitStatus, -1);
}

TEST(ProcessTest, ReportsLaunchFailuresAndSignals) {
    auto missing = Process::run("/nonexistent/program", {});
    EXPECT_EQ(missing.launchError, std::errc::no_such_file_or_directory);
    // $$ is the shell's own process id, so the shell itself dies by the signal.
    auto signalled = Process::run("/bin/sh", {"-c", "kill -TERM $$"});
    EXPECT_EQ(signalled.terminationSignal, SIGTERM);
    EXPECT_EQ(Process::runProgram("no-such-program-anywhere", {}).launchError, std::errc::no_such_file_or_directory);
}

TEST(ProcessTest, ProgramPathsCanStandAFakeIn) {
    testsupport::TempDir dir;
    std::string fake = dir.write("nmap", "#!/bin/sh\necho fake nmap \"$1\"\n");
    // Without the execute bit the script could not be launched.
    chmod(fake.c_str(), 0755);
    EXPECT_EQ(ProgramPaths::pathFor("sh"), "/usr/bin/sh");
    ProgramPaths::replace("nmap", fake);
    EXPECT_EQ(ProgramPaths::pathFor("nmap"), fake);
    EXPECT_EQ(Process::runProgram("nmap", {"-sn"}).standardOutput, "fake nmap -sn\n");
    ProgramPaths::restore("nmap");
    EXPECT_NE(ProgramPaths::pathFor("nmap"), fake);
    // An absolute path comes back unchanged; the test creates no such file.
    EXPECT_EQ(ProgramPaths::pathFor("/opt/tool"), "/opt/tool");
}
