#pragma once

#include <memory>
#include <string>
#include <vector>

#include "server/storage/Storage.h"

namespace server_test {

enum class BackendKind { Sqlite, Postgres };

const char* BackendName(BackendKind kind);

// One test case's database on one backend, with a way past the storage to it (as another program or an
// operator would reach it), so that a test can check what is stored and make writes fail. SQL given to
// Exec/Query/Rows must be valid on the backend; the helpers below give what differs.
class StorageBackend {
  public:
    virtual ~StorageBackend() = default;
    virtual BackendKind kind() const = 0;
    // Opens the case's database through the storage layer (created on the first call); nullptr with the
    // reason in `error`.
    virtual std::unique_ptr<server::Storage> Open(std::string& error) = 0;
    // What the servers' --db would name.
    virtual std::string Location() const = 0;
    // Runs SQL past the storage; false with `error` set when it fails.
    virtual bool Exec(const std::string& sql, std::string& error) = 0;
    // The first field of the first row, -1 when there is none or the query fails.
    virtual long long Query(const std::string& sql) = 0;
    // Every row, its fields as text (NULL as "").
    virtual std::vector<std::vector<std::string>> Rows(const std::string& sql) = 0;
    // Makes every statement `event` ("INSERT", "UPDATE") on `table` fail with `message`, when the SQL
    // condition `when` holds (empty: always), until DropFault(name).
    virtual bool AddFault(const std::string& name, const std::string& event, const std::string& table,
                          const std::string& when, const std::string& message) = 0;
    virtual bool DropFault(const std::string& name) = 0;
    // The schema version the database holds.
    virtual long long SchemaVersion() = 0;
    // "a is not b" with NULLs as values.
    virtual std::string Distinct() const = 0;
};

// A fresh database of `kind`: a file in a temporary folder, or a database of the program's PostgreSQL
// cluster (started on first use). nullptr with `error` when the backend cannot be had.
std::unique_ptr<StorageBackend> MakeBackend(BackendKind kind, std::string& error);

}  // namespace server_test
