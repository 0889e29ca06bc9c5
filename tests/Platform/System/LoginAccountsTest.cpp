/*
 * Checks, by tables of cases, how the first uid belonging to a person is read from login.defs
 * text, and how that threshold then decides whether an item's owner is a person other than the
 * requester.
 */
#include "Platform/System/LoginAccounts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace platform;

TEST(LoginAccounts, FirstPersonUidIsLoginDefsUidMinAndOnlyThat) {
    struct Case {
        std::string text;
        uid_t first;
    };
    // 01750 is 512 + 448 + 40 = 1000, not 1750. Since 1000 is also the fallback, it is 0X7D0,
    // giving 2000, that shows hexadecimal being read.
    const std::vector<Case> cases{
        {"", 1000},
        {"UID_MIN\t\t\t 2000\nUID_MAX\t\t\t60000\n", 2000},
        {"#UID_MIN 5\nSYS_UID_MIN 100\nSUB_UID_MIN 100000\nUID_MIN_X 7\n", 1000},
        {"  UID_MIN 500\r\n", 500},
        {"UID_MIN 12x\nUID_MIN\n", 1000},
        {"UID_MIN 900\nUID_MIN 1200", 1200},  // the last one counts, as for the tools that read it
        {"UID_MIN 01750\n", 1000},  // octal and hexadecimal, as the tools read them
        {"UID_MIN 0x3e8\n", 1000},
        {"UID_MIN 0X7D0\n", 2000},
        {"UID_MIN 0\n", 0},
        {"UID_MIN 0x\nUID_MIN 089\n", 1000},  // neither is a number to them
    };
    for (const Case& c : cases) EXPECT_EQ(LoginAccounts::firstPersonUid(c.text), c.first) << c.text;
}

TEST(LoginAccounts, EveryAccountFromTheFirstPersonsButNobodyAndTheRequesterIsAnotherPersons) {
    struct Case {
        uid_t owner;
        uid_t requester;
        bool another;
    };
    // With 1000 as the first person's uid, 999 is a system account. Root as requester gets no
    // exemption: an owner of 1000 is still another person to it.
    const std::vector<Case> cases{
        {0, 1000, false},
        {999, 1000, false},
        {1000, 1000, false},
        {1001, 1000, true},
        {60001, 1000, true},
        {524288, 1000, true},
        {LoginAccounts::nobody, 1000, false},
        {1000, 0, true},
        {0, 0, false},
        {1000, LoginAccounts::nobody, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoginAccounts::isAnotherPersons(c.owner, c.requester, 1000), c.another) << c.owner << " " << c.requester;
}

}  // namespace
