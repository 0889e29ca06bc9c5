/*
 * Checks the process list against invented /proc entries, and the mapping from ELF machine numbers
 * to processor types. The helper writes both files that a listing draws on: stat for ids, name and
 * state, and status for the user.
 */
#include <gtest/gtest.h>

#include "App/Service/Status/ProcessAPI.h"
#include "tests/App/Service/Status/StatusFixture.h"

namespace sweepora {
namespace {

class ProcessListTest : public test::StatusFixture {
protected:
    void process(int pid, const std::string& name, char state, int ppid, int pgid, int uid) {
        proc(std::to_string(pid) + "/stat", std::to_string(pid) + " (" + name + ") " + state + " " +
                                                std::to_string(ppid) + " " + std::to_string(pgid) +
                                                " 1 0 -1 0 0 0 0 0 7 3 0 0 20 0 1 0 10 1000 25 0\n");
        // Only the first Uid column, the real user, carries the value; reading another column
        // would give 0.
        proc(std::to_string(pid) + "/status", "Name:\t" + name + "\nUid:\t" + std::to_string(uid) + "\t0\t0\t0\n");
    }
};

// Each listing reads the processes afresh, in the kernel's order, each with its ids, name and state.
TEST_F(ProcessListTest, ListsEveryProcessAfreshWithItsIdsNameAndState) {
    // The name itself contains ")", so the fields after it can only be found from the last bracket
    // of the line.
    process(10, "busy (x)", 'R', 1, 7, 1000);
    process(20, "sleeper", 'S', 10, 20, 0);
    const auto first = ProcessAPI::list();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].pid, 10);
    EXPECT_EQ(first[0].ppid, 1);
    EXPECT_EQ(first[0].pgid, 7);
    EXPECT_EQ(first[0].uid, 1000);
    EXPECT_EQ(first[0].command, "busy (x)") << "a name holding brackets is read whole";
    EXPECT_EQ(first[0].status, 'R');
    EXPECT_EQ(first[1].pid, 20);
    EXPECT_EQ(first[1].ppid, 10);
    EXPECT_EQ(first[1].status, 'S');

    // Replaces the stat file of 20 while 10 stays as it was, so the second list must show the new
    // state at the same position.
    process(20, "sleeper", 'Z', 10, 20, 0);
    process(30, "new", 'R', 20, 30, 0);
    const auto second = ProcessAPI::list();
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[1].status, 'Z');
    EXPECT_EQ(second[2].command, "new");
}

TEST_F(ProcessListTest, CpuTypesOfTheExecutables) {
    // The 64-bit flag 0x01000000 plus 7, the number of the x86 family.
    EXPECT_EQ(CPU_TYPE_X86_64, 16777223);
    EXPECT_EQ(CPU_TYPE_I386, CPU_TYPE_X86);
    // 62 and 183 are the ELF header's machine numbers for x86-64 and AArch64; -1 is no machine
    // number, so it maps to the type for any processor.
    EXPECT_EQ(ProcessAPI::archOfElfMachine(62), CPU_TYPE_X86_64);
    EXPECT_EQ(ProcessAPI::archOfElfMachine(183), CPU_TYPE_ARM64);
    EXPECT_EQ(ProcessAPI::archOfElfMachine(-1), CPU_TYPE_ANY);
}

}  // namespace
}  // namespace sweepora
