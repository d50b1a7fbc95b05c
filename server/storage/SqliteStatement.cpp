/*
 * Wraps one SQLite statement handle that is freed together with its object. A caller prepares it
 * once, then for each use resets it, binds parameters counted from 1, steps it, and reads columns
 * counted from 0 while the last step gave a row. Text and bytes are copied on the way in and on
 * the way out, so neither side has to keep a buffer alive.
 */
#include "server/storage/SqliteStatement.h"

namespace server {

bool SqliteStatement::Prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    // The length is passed because a string_view need not end in a zero byte.
    const int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                      &raw, nullptr);
    stmt_.reset(raw);
    // SQL holding only white space or comments compiles to no statement without an error.
    return rc == SQLITE_OK && raw != nullptr;
}

void SqliteStatement::Reset() {
    // sqlite3_reset keeps the old bindings, hence the second call.
    sqlite3_reset(stmt_.get());
    sqlite3_clear_bindings(stmt_.get());
}

void SqliteStatement::Bind(int index, int64_t value) {
    sqlite3_bind_int64(stmt_.get(), index, value);
}

void SqliteStatement::Bind(int index, std::string_view text) {
    sqlite3_bind_text(stmt_.get(), index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::BindBlob(int index, std::string_view bytes) {
    if (bytes.empty()) {
        sqlite3_bind_null(stmt_.get(), index);
        return;
    }
    sqlite3_bind_blob(stmt_.get(), index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

int SqliteStatement::Step() {
    return sqlite3_step(stmt_.get());
}

int64_t SqliteStatement::ColumnInt(int column) const {
    return sqlite3_column_int64(stmt_.get(), column);
}

std::string SqliteStatement::ColumnText(int column) const {
    const auto* text = sqlite3_column_text(stmt_.get(), column);
    // Asked after the text, since reading a value as text may convert it and change its size.
    const int bytes = sqlite3_column_bytes(stmt_.get(), column);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes))
                           : std::string();
}

std::string SqliteStatement::ColumnBlob(int column) const {
    const void* bytes = sqlite3_column_blob(stmt_.get(), column);
    const int size = sqlite3_column_bytes(stmt_.get(), column);
    return bytes != nullptr ? std::string(static_cast<const char*>(bytes), static_cast<size_t>(size))
                            : std::string();
}

bool SqliteStatement::ColumnIsNull(int column) const {
    return sqlite3_column_type(stmt_.get(), column) == SQLITE_NULL;
}

}  // namespace server
