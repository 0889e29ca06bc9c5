#include <gtest/gtest.h>

#include "App/Service/Privacy/SQLiteUtil.h"
#include "Platform/Foundation/FileManager.h"
#include "tests/App/Service/Privacy/Support/BrowserFixtures.h"
#include "tests/Support/TempDir.h"

namespace sweepora {
namespace {

TEST(SQLiteUtil, NeverCreatesADatabaseAndScansCannotWrite) {
    testsupport::TempDir dir;
    SQLiteUtil database;
    EXPECT_FALSE(database.openDB(dir / "History", SQLiteUtil::Access::ReadWrite));
    EXPECT_EQ(database.lastError(), DatabaseProblem::Missing);
    EXPECT_FALSE(platform::FileManager::fileExists(dir / "History"));

    privacytest::sql(dir / "History", "create table t(x); insert into t values (1);");
    ASSERT_TRUE(database.openDB(dir / "History", SQLiteUtil::Access::ReadOnly));
    EXPECT_FALSE(database.execSQL("delete from t"));
    EXPECT_EQ(privacytest::count(dir / "History", "t"), 1);

    dir.write("notes", "not a database at all, just some text that is long enough to be a header");
    EXPECT_FALSE(database.openDB(dir / "notes", SQLiteUtil::Access::ReadOnly));
    EXPECT_EQ(database.lastError(), DatabaseProblem::Unreadable);
}

TEST(SQLiteUtil, BoundValuesAreDataNeverStatementText) {
    testsupport::TempDir dir;
    privacytest::sql(dir / "db", "create table t(name text); insert into t values ('a'), ('b');");
    SQLiteUtil database;
    ASSERT_TRUE(database.openDB(dir / "db", SQLiteUtil::Access::ReadWrite));
    EXPECT_EQ(database.execSQL("delete from t where name = ?", {std::string("x' or '1'='1")}), 0);
    EXPECT_EQ(database.execSQL("delete from t where name = ?", {std::string("a'); delete from t; --")}), 0);
    EXPECT_EQ(database.execSQL("delete from t where name = ?", {std::string("a")}), 1);
    auto rows = database.queryDBData("select name, null as empty from t");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["name"], "b");
    EXPECT_EQ(rows[0]["empty"], std::nullopt);
}

TEST(SQLiteUtil, AStatementOfNoSQLDoesNothingAndFailsNothingEachTimeItRuns) {
    testsupport::TempDir dir;
    privacytest::sql(dir / "db", "create table t(x); insert into t values (1);");
    SQLiteUtil database;
    ASSERT_TRUE(database.openDB(dir / "db", SQLiteUtil::Access::ReadWrite));
    // Run twice: the second run meets whatever the first one kept.
    for (const std::string text : {"", "   ", "-- a comment only", "/* nothing */ ;"})
        for (int run = 0; run < 2; ++run) {
            EXPECT_EQ(database.execSQL(text), 0) << '"' << text << '"';
            EXPECT_TRUE(database.queryDBData(text).empty()) << '"' << text << '"';
            EXPECT_EQ(database.lastError(), std::nullopt) << '"' << text << '"';
        }
    EXPECT_EQ(database.execSQL("delete from t"), 1);
}

TEST(SQLiteUtil, ADatabaseHeldByARunningBrowserIsLocked) {
    testsupport::TempDir dir;
    privacytest::sql(dir / "Cookies", "create table cookies(host_key text); insert into cookies values ('a.test');");
    privacytest::HeldDatabase browser(dir / "Cookies");
    SQLiteUtil database;
    EXPECT_FALSE(database.openDB(dir / "Cookies", SQLiteUtil::Access::ReadOnly));
    EXPECT_EQ(database.lastError(), DatabaseProblem::Locked);
}

}  // namespace
}  // namespace sweepora
