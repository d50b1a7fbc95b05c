#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace server {

struct SqliteCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;

// One prepared statement, reused: every value reaches SQL through a bound parameter, never through the
// statement's text. Reset() clears the bindings and the last run before each use.
class SqliteStatement {
  public:
    SqliteStatement() = default;
    // False (with the error in the database handle) when the SQL does not compile.
    bool Prepare(sqlite3* db, std::string_view sql);

    void Reset();
    void Bind(int index, int64_t value);
    void Bind(int index, std::string_view text);
    // Bytes stored as they are; an empty view binds NULL.
    void BindBlob(int index, std::string_view bytes);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();

    int64_t ColumnInt(int column) const;
    std::string ColumnText(int column) const;
    std::string ColumnBlob(int column) const;
    bool ColumnIsNull(int column) const;

    explicit operator bool() const { return stmt_ != nullptr; }

  private:
    struct Finalizer {
        void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
    };
    std::unique_ptr<sqlite3_stmt, Finalizer> stmt_;
};

}  // namespace server
