/*
 * Runs KeepAwakeRun against shell scripts that take the place of systemd-inhibit, so real child
 * processes are started and watched without a login manager. A script leaves its arguments and pid
 * in the temporary folder, and the tests read them to see what was asked for and whether the child
 * still lives. start only launches the child; held, failure and changed follow later, which is why
 * the tests pump the main queue before checking them. The cases cover stopping, replacing,
 * destruction, a parent's sudden death, failure and a run that ends by itself.
 */
#include "App/Service/Maintenance/KeepAwakeRun.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/ProgramPaths.h"
#include "Platform/System/KeepAwake.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

namespace sweepora {
namespace {

using namespace std::chrono_literals;

// A stand-in for systemd-inhibit that records its arguments and its pid, then either runs the
// command after its options (the lock taken) or fails as it does without a login manager.
std::string fakeInhibit(const testsupport::TempDir& dir, bool logind) {
    // The loop drops leading arguments while removing a -- prefix changes them, so
    // --what=idle:sleep goes and the command behind the options remains. exec then replaces the
    // shell, so the pid written from $$ is also the pid of the running command.
    const std::string script =
        dir.write("inhibit", "#!/bin/sh\necho \"$@\" > '" + dir / "args" + "'\necho $$ > '" + dir / "pid" + "'\n" +
                                 (logind ? "while [ \"${1#--}\" != \"$1\" ]; do shift; done\nexec \"$@\"\n"
                                         : "echo 'Failed to inhibit: Could not activate remote peer.' >&2\nexit 1\n"));
    ::chmod(script.c_str(), 0755);
    return script;
}

// Gives 0 when the file is absent or holds no number, which alive treats as no process.
pid_t pidIn(const testsupport::TempDir& dir) {
    std::ifstream in(dir / "pid");
    pid_t pid = 0;
    in >> pid;
    return pid;
}

// Signal 0 only tests whether the process exists. The check for a positive pid is needed because
// kill with pid 0 addresses the caller's own process group and would succeed. A child that has
// ended but was not yet waited for still counts as alive.
bool alive(pid_t pid) { return pid > 0 && ::kill(pid, 0) == 0; }

bool pumpUntil(const std::function<bool()>& done) { return platform::DispatchQueue::pumpMainUntil(done, 10s); }

struct FakeProgram {
    explicit FakeProgram(const testsupport::TempDir& dir, bool logind = true) {
        platform::ProgramPaths::replace("systemd-inhibit", fakeInhibit(dir, logind));
    }
    // The replacement applies to the whole process, so it is undone here before the next test
    // looks the program up.
    ~FakeProgram() { platform::ProgramPaths::restore("systemd-inhibit"); }
};

TEST(KeepAwakeRunTest, SliderPositionsAndDurations) {
    EXPECT_EQ(KeepAwakeRun::tickMask().size(), 10u);
    // Position 1 is half an hour, 5 is 8 hours and 8 is 48 hours. The ten ticks are positions 0 to
    // 9, so 10 and -1 lie outside and give 0, the same as never.
    const std::pair<int64_t, int64_t> cases[] = {{0, 0},  {1, 1800}, {5, 28800}, {8, 172800}, {9, KeepAwakeRun::always},
                                                 {10, 0}, {-1, 0}};
    for (const auto& [position, seconds] : cases) EXPECT_EQ(KeepAwakeRun::secondsOf(position), seconds) << position;
    KeepAwakeRun run;
    EXPECT_FALSE(run.start());  // "Never": nothing starts
    EXPECT_FALSE(run.held());
}

TEST(KeepAwakeRunTest, OnOnlyOnceHeldAndTheChildGoesWhenStoppedOrReplaced) {
    testsupport::TempDir dir;
    FakeProgram fake(dir);
    KeepAwakeRun run;
    run.choose(1);
    ASSERT_TRUE(run.start());
    EXPECT_FALSE(run.held());  // not before the lock is taken
    ASSERT_TRUE(pumpUntil([&] { return run.held(); }));
    std::ifstream args(dir / "args");
    std::string line;
    std::getline(args, line);
    EXPECT_NE(line.find("--what=idle:sleep"), std::string::npos) << line;
    EXPECT_NE(line.find("1800"), std::string::npos) << line;
    // The pid has to be kept now, because the next child overwrites the same file.
    const pid_t first = pidIn(dir);
    EXPECT_TRUE(alive(first));

    // Replaced: the first child ends before the second runs.
    run.choose(9);
    ASSERT_TRUE(run.start());
    // Nothing is pumped between start and this check, so start itself must have ended and reaped
    // the first child before it returned.
    EXPECT_FALSE(alive(first));
    ASSERT_TRUE(pumpUntil([&] { return run.held(); }));
    const pid_t second = pidIn(dir);
    EXPECT_NE(second, first);

    run.stop();
    EXPECT_FALSE(run.held());
    EXPECT_FALSE(alive(second));
}

TEST(KeepAwakeRunTest, AnOwnerThatGoesTakesItsChildAlong) {
    testsupport::TempDir dir;
    FakeProgram fake(dir);
    pid_t child = 0;
    {
        KeepAwakeRun run;  // as the application's at quit
        run.choose(9);
        run.start();
        ASSERT_TRUE(pumpUntil([&] { return run.held(); }));
        child = pidIn(dir);
    }
    EXPECT_FALSE(alive(child));

    // A parent that dies without cleaning up leaves no child behind either.
    const pid_t parent = ::fork();
    // The forked process uses platform::KeepAwake directly and only sleeps while it waits, up to 5
    // seconds. The callback therefore has to set held from another thread, which is why held is
    // atomic.
    if (parent == 0) {
        std::atomic<bool> held{false};
        auto keepAwake = platform::KeepAwake::start(dir / "inhibit", std::nullopt, {[&] { held = true; }, {}, {}});
        for (int i = 0; i < 500 && !held; ++i) std::this_thread::sleep_for(10ms);
        ::_exit(held ? 0 : 1);  // no destructors
    }
    int status = 0;
    ::waitpid(parent, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const pid_t orphan = pidIn(dir);
    // The end of the orphan is not tied to anything this process can wait on, so it is polled for
    // up to 2 seconds.
    for (int i = 0; i < 100 && alive(orphan); ++i) std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(alive(orphan));
}

TEST(KeepAwakeRunTest, WithoutALoginManagerTheRunFailsAndSaysWhy) {
    testsupport::TempDir dir;
    FakeProgram fake(dir, false);
    KeepAwakeRun run;
    run.choose(2);
    // The launch itself succeeds even here; the refusal shows only when the child has written its
    // error and exited, so it arrives through failure and not through the return value.
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(pumpUntil([&] { return !run.failure().empty(); }));
    EXPECT_FALSE(run.held());
    EXPECT_NE(run.failure().find("Failed to inhibit"), std::string::npos) << run.failure();
}

TEST(KeepAwakeRunTest, ARunThatRunsOutTurnsTheFlagOff) {
    testsupport::TempDir dir;
    const std::string script = dir.write("inhibit", "#!/bin/sh\necho held\n");  // held, then over at once
    ::chmod(script.c_str(), 0755);
    platform::ProgramPaths::replace("systemd-inhibit", script);
    KeepAwakeRun run;
    int changes = 0;
    run.changed = [&] { ++changes; };
    run.choose(1);
    run.start();
    // Two changes are expected, one when the lock is reported held and one when the child is over.
    // Waiting for both keeps the check of held from passing before the run has begun.
    ASSERT_TRUE(pumpUntil([&] { return changes >= 2; }));
    EXPECT_FALSE(run.held());
    // A child that ends by itself after holding the lock counts as a run that is over, not as an
    // error.
    EXPECT_TRUE(run.failure().empty());
    platform::ProgramPaths::restore("systemd-inhibit");
}

}  // namespace
}  // namespace sweepora
