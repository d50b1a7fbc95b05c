/*
 * Gives a test a throwaway database on SQLite or PostgreSQL and a way into it that bypasses the
 * storage layer. Raw SQL runs on a short-lived connection of its own, to the same file or URL that
 * Open passes to the storage, so it sees what is committed and not what a storage still holds in
 * an open transaction. Faults are triggers that abort a write, spelled differently per backend.
 * Query is built on Rows, so a failing query, no row and a NULL end alike as -1.
 */
#include "support/StorageBackends.h"

#include <sqlite3.h>

#include <pqxx/connection>
#include <pqxx/except>
#include <pqxx/nontransaction>
#include <pqxx/result>

#include "common/PostgresCluster.h"
#include "server/storage/OpenStorage.h"
#include "support/TempDir.h"

namespace server_test {
namespace {

class SqliteBackend : public StorageBackend {
  public:
    BackendKind kind() const override { return BackendKind::Sqlite; }
    std::unique_ptr<server::Storage> Open(std::string& error) override {
        return server::OpenStorage(path_, error);
    }
    std::string Location() const override { return path_; }

    bool Exec(const std::string& sql, std::string& error) override {
        sqlite3* db = nullptr;
        if (sqlite3_open(path_.c_str(), &db) != SQLITE_OK) {
            // SQLite normally hands out a handle even when opening fails. It holds the error text,
            // so the text is copied first, and it still has to be closed.
            error = sqlite3_errmsg(db);
            sqlite3_close(db);
            return false;
        }
        char* message = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
        // The message stays null on success, which empties `error`; otherwise it is SQLite's
        // memory and is copied before sqlite3_free.
        error = message != nullptr ? message : "";
        sqlite3_free(message);
        sqlite3_close(db);
        return rc == SQLITE_OK;
    }

    long long Query(const std::string& sql) override {
        const auto rows = Rows(sql);
        // Rows turns NULL into an empty string, which stoll would throw on, so it counts as no
        // value. Text that does not start with a number still throws.
        if (rows.empty() || rows[0].empty() || rows[0][0].empty()) return -1;
        return std::stoll(rows[0][0]);
    }

    std::vector<std::vector<std::string>> Rows(const std::string& sql) override {
        std::vector<std::vector<std::string>> rows;
        sqlite3* db = nullptr;
        sqlite3_open(path_.c_str(), &db);
        sqlite3_stmt* stmt = nullptr;
        // SQL that does not compile leaves stmt null and the result empty; finalizing null does
        // nothing. Just the first statement in `sql` is run.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                std::vector<std::string> row;
                for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                    const auto* text = sqlite3_column_text(stmt, i);
                    row.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
                }
                rows.push_back(std::move(row));
            }
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return rows;
    }

    bool AddFault(const std::string& name, const std::string& event, const std::string& table,
                  const std::string& when, const std::string& message) override {
        std::string error;
        // Name "full", event "INSERT", table "t", no condition and message "no" give CREATE
        // TRIGGER full BEFORE INSERT ON t BEGIN SELECT RAISE(ABORT, 'no'); END; so an insert fails
        // with that message and its changes are undone. The message must not contain a single
        // quote.
        return Exec("CREATE TRIGGER " + name + " BEFORE " + event + " ON " + table +
                        (when.empty() ? "" : " WHEN " + when) + " BEGIN SELECT RAISE(ABORT, '" + message +
                        "'); END;",
                    error);
    }
    bool DropFault(const std::string& name) override {
        std::string error;
        return Exec("DROP TRIGGER " + name, error);
    }
    long long SchemaVersion() override { return Query("PRAGMA user_version"); }
    std::string Distinct() const override { return "IS NOT"; }

  private:
    TempDir dir_;
    std::string path_ = dir_.File("storage.db");
};

class PostgresBackend : public StorageBackend {
  public:
    explicit PostgresBackend(std::string url) : url_(std::move(url)) {}
    BackendKind kind() const override { return BackendKind::Postgres; }
    std::unique_ptr<server::Storage> Open(std::string& error) override {
        return server::OpenStorage(url_, error);
    }
    std::string Location() const override { return url_; }

    bool Exec(const std::string& sql, std::string& error) override {
        try {
            pqxx::connection connection(url_);
            // With no transaction around it the SQL takes effect as it runs, so no commit is
            // needed before returning.
            pqxx::nontransaction work(connection);
            work.exec(sql);
            return true;
        } catch (const std::exception& e) {
            error = e.what();
            return false;
        }
    }

    long long Query(const std::string& sql) override {
        const auto rows = Rows(sql);
        if (rows.empty() || rows[0].empty() || rows[0][0].empty()) return -1;
        return std::stoll(rows[0][0]);
    }

    std::vector<std::vector<std::string>> Rows(const std::string& sql) override {
        std::vector<std::vector<std::string>> rows;
        try {
            pqxx::connection connection(url_);
            pqxx::nontransaction work(connection);
            for (const auto& row : work.exec(sql)) {
                std::vector<std::string> fields;
                for (const auto& field : row)
                    fields.emplace_back(field.is_null() ? "" : field.c_str());
                rows.push_back(std::move(fields));
            }
        } catch (const std::exception&) {
        }
        return rows;
    }

    bool AddFault(const std::string& name, const std::string& event, const std::string& table,
                  const std::string& when, const std::string& message) override {
        std::string error;
        // PostgreSQL drops a trigger by name and table, while DropFault is given just the name, so
        // the table is remembered.
        tables_.emplace_back(name, table);
        // With the condition "NEW.id = 3" and the message "no" the body becomes IF NEW.id = 3 THEN
        // RAISE EXCEPTION 'no'; END IF; RETURN NEW; where returning NEW lets the other rows be
        // written. RAISE reads a % as a placeholder, so the message must not contain one.
        const std::string raise = "RAISE EXCEPTION '" + message + "';";
        // Prefixed: a name such as "full" is a keyword here.
        return Exec("CREATE FUNCTION fault_" + name + "() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN " +
                        (when.empty() ? raise : "IF " + when + " THEN " + raise + " END IF;") +
                        " RETURN NEW; END $$; CREATE TRIGGER fault_" + name + " BEFORE " + event + " ON " +
                        table + " FOR EACH ROW EXECUTE FUNCTION fault_" + name + "();",
                    error);
    }
    bool DropFault(const std::string& name) override {
        for (const auto& [fault, table] : tables_) {
            if (fault != name) continue;
            std::string error;
            // The trigger goes first, because PostgreSQL refuses to drop a function that a trigger
            // still uses.
            return Exec(
                "DROP TRIGGER fault_" + name + " ON " + table + "; DROP FUNCTION fault_" + name + "();",
                error);
        }
        return false;
    }
    long long SchemaVersion() override { return Query("SELECT version FROM schema_version"); }
    std::string Distinct() const override { return "IS DISTINCT FROM"; }

  private:
    std::string url_;
    std::vector<std::pair<std::string, std::string>> tables_;
};

}  // namespace

const char* BackendName(BackendKind kind) {
    return kind == BackendKind::Sqlite ? "Sqlite" : "Postgres";
}

std::unique_ptr<StorageBackend> MakeBackend(BackendKind kind, std::string& error) {
    if (kind == BackendKind::Sqlite) return std::make_unique<SqliteBackend>();
    auto& cluster = testing_support::PostgresCluster::Shared();
    // An empty URL means that no database could be had; the cluster holds the reason.
    const std::string url = cluster.NewDatabase();
    if (url.empty()) {
        error = cluster.error();
        return nullptr;
    }
    return std::make_unique<PostgresBackend>(url);
}

}  // namespace server_test
