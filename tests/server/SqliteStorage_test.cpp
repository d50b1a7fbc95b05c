// What only the SQLite storage has: its file in write-ahead mode, and the files it refuses. What every
// backend must do alike is in Storage_test.cpp.
#include "server/storage/SqliteStorage.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "server/storage/Schema.h"
#include "support/TempDir.h"

namespace server {
namespace {

using server_test::TempDir;

// Runs SQL on the file through a connection of its own, as another program would.
void ExecOutside(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    // The message stays null when the SQL succeeds, and a std::string must not be built from null.
    // The text is copied because the next line frees it.
    const std::string error = message != nullptr ? message : "";
    sqlite3_free(message);
    // Closed before the result is checked, because a failing ASSERT returns at once and would
    // leave the connection open.
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << error;
}

// Returns the first column of the first row, or -1 when the statement cannot be prepared or gives
// no row. A missing table therefore fails a check for 0 instead of passing as empty.
int64_t QueryOutside(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    int64_t value = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        value = sqlite3_column_int64(stmt, 0);
    // Must come before the close: sqlite3_close refuses while a statement is still open.
    // Finalizing a null statement does nothing.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

std::unique_ptr<SqliteStorage> OpenOrFail(const std::string& path) {
    std::string error;
    auto storage = SqliteStorage::Open(path, error);
    // An ASSERT cannot be used in a function that returns a value, so the caller still has to
    // check for null.
    EXPECT_NE(storage, nullptr) << error;
    return storage;
}

TEST(SqliteStorage, FreshFileGetsTheLatestSchemaInWriteAheadMode) {
    TempDir dir;
    const auto path = dir.File("fresh.db");
    // The returned storage is a temporary, destroyed at the end of this statement, so the checks
    // below read what was left in the file.
    ASSERT_NE(OpenOrFail(path), nullptr);
    EXPECT_EQ(QueryOutside(path, "PRAGMA user_version"), LatestSchemaVersion());
    EXPECT_EQ(QueryOutside(path, "SELECT COUNT(*) FROM players"), 0);
    EXPECT_EQ(QueryOutside(path, "SELECT COUNT(*) FROM matches"), 0);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    // Read by hand because the answer is text and QueryOutside returns integers. Write-ahead mode
    // is stored in the file, so a new connection sees it.
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST(SqliteStorage, RefusesFilesItCannotUse) {
    TempDir dir;
    const auto garbage = dir.File("garbage.db");
    // The temporary stream closes at the end of the statement, so all 8192 bytes are written
    // before the file is opened.
    std::ofstream(garbage) << std::string(8192, 'x');
    const auto newer = dir.File("newer.db");
    ExecOutside(newer, "PRAGMA user_version = 999");
    struct Case {
        std::string path;
        std::string reason;
    };
    for (const Case& bad : {Case{garbage, "not a database"}, Case{newer, "newer than this server"},
                            Case{dir.File("missing-folder/x.db"), "unable to open"}}) {
        std::string error;
        EXPECT_EQ(SqliteStorage::Open(bad.path, error), nullptr) << bad.path;
        EXPECT_NE(error.find(bad.reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace server
