/*
 * Checks the exact text LogUtil prints, by capturing standard output around each call. The
 * expected line is the trimmed file name, the function, the line number in brackets, a colon and
 * the message.
 */
#include "Shared/LogUtil.h"

#include <gtest/gtest.h>

#include <ostream>

using sweepora::LogType;
using sweepora::LogUtil;

namespace {

struct Size {
    int bytes;
};
// Lets a type of the test's own be logged, showing that a message needs only a stream operator.
std::ostream& operator<<(std::ostream& out, const Size& size) { return out << "Size(" << size.bytes << ")"; }

template <class Write>
std::string stdoutOf(Write write) {
    testing::internal::CaptureStdout();
    write();
    return testing::internal::GetCapturedStdout();
}

void run(int& line) {
    // The macro must stay directly below this line, or the number reported to the caller no longer
    // matches the call site.
    line = __LINE__ + 1;
    SWEEPORA_LOG("done");
}

}  // namespace

TEST(LogUtil, FileNameLosesEveryExtensionWordAndKeepsTheRest) {
    // Only the folder and the word "cpp" go, wherever it stands, while dots stay:
    // "cppTool.cpp.cpp" becomes "Tool..". The dot before "run()" is thus the file name's own,
    // which is why "Tool.h" runs straight into it.
    struct Case {
        std::string fileName;
        std::string expected;
    } cases[] = {
        {"/src/Helper/Tool.cpp", "Tool.run()[12]:done"},
        {"Tool.cpp", "Tool.run()[12]:done"},
        {"/src/cppTool.cpp.cpp", "Tool..run()[12]:done"},
        {"/src/Tool.h", "Tool.hrun()[12]:done"},
        {"/src/", "run()[12]:done"},
        {"", "run()[12]:done"},
    };
    for (const auto& c : cases) EXPECT_EQ(LogUtil::line("done", c.fileName, "run()", 12), c.expected) << c.fileName;
}

TEST(LogUtil, LevelsWriteTheSameLineOfTheMessagesTextualForm) {
    EXPECT_EQ(stdoutOf([] { LogUtil::log(42, "/a/Tool.cpp", "run()", 3); }), "Tool.run()[3]:42\n");
    EXPECT_EQ(stdoutOf([] { LogUtil::debug(Size{7}, "/a/Tool.cpp", "run()", 3); }), "Tool.run()[3]:Size(7)\n");
    EXPECT_EQ(stdoutOf([] { LogUtil::info(std::string("ok"), "/a/Tool.cpp", "run()", 3); }), "Tool.run()[3]:ok\n");
}

TEST(LogUtil, MacroPassesTheCallSite) {
    int line = 0;
    const auto out = stdoutOf([&] { run(line); });
    EXPECT_EQ(out, "LogUtilTest.run()[" + std::to_string(line) + "]:done\n");
}

// The format comes out unexpanded, with "x" and 3 ignored. The line number depends on the type
// alone, and error and fault share 51.
TEST(LogUtil, OsLogWritesTheBareFormatFromItsOwnFixedLocation) {
    struct Case {
        LogType type;
        int line;
    } cases[] = {{LogType::info, 48}, {LogType::debug, 45}, {LogType::error, 51}, {LogType::fault, 51}};
    for (const auto& c : cases) {
        EXPECT_EQ(stdoutOf([&] { LogUtil::os_log("%@ removed %d", nullptr, c.type, "x", 3); }),
                  "LogUtil.os_log(_:dso:type:_:)[" + std::to_string(c.line) + "]:%@ removed %d\n");
    }
}
