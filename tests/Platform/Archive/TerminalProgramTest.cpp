#include <gtest/gtest.h>
#include <sys/stat.h>

#include "Platform/Archive/TerminalProgram.h"
#include "tests/Support/TempDir.h"

namespace platform {
namespace {

// A stand-in that asks as the unarchiver does and shows what reached it where.
std::string asker(const testsupport::TempDir& dir) {
    const auto path = dir.write("asker", R"(#!/bin/sh
stty -echo 2>/dev/null
printf 'Password (will not be shown): '
read -r answer
stty echo 2>/dev/null
echo
echo "arguments: $*"
echo "answer: $answer"
[ "$answer" = "open sesame" ] || { printf 'Password (will not be shown): '; read -r again; exit 2; }
)");
    ::chmod(path.c_str(), 0755);
    return path;
}

TEST(TerminalProgram, TypesTheAnswerOnTheTerminalNotAmongTheArguments) {
    testsupport::TempDir dir;
    const auto run =
        runOnTerminal(asker(dir), {"-o", "out", "--", "a.rar"}, "Password", "open sesame", std::chrono::seconds(10));
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_NE(run.output.find("arguments: -o out -- a.rar"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("answer: open sesame"), std::string::npos) << run.output;
    // Not echoed back before the program printed it itself.
    EXPECT_EQ(run.output.find("open sesame"), run.output.find("answer: open sesame") + 8);
}

TEST(TerminalProgram, ASecondPromptEndsTheProgram) {
    testsupport::TempDir dir;
    const auto run = runOnTerminal(asker(dir), {}, "Password", "wrong", std::chrono::seconds(10));
    EXPECT_EQ(run.exitStatus, -1);
}

}  // namespace
}  // namespace platform
