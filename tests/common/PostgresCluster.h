#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace testing_support {

// A throwaway PostgreSQL cluster for tests: initdb into a fresh temporary folder, the server listening
// only on a Unix socket in that folder (no TCP), run as the `postgres` system user when the tests run as
// root (PostgreSQL refuses root). A watchdog process stops the server and removes the folder once this
// process ends, however it ends (a failed assertion, a crash), so nothing is left behind.
class PostgresCluster {
  public:
    // The one cluster of this test program, started on first use; one per program keeps the suite quick
    // (a start takes a second or two). Each case takes a fresh database of it.
    static PostgresCluster& Shared();

    // `durable`: every commit synced to disk, as a production server runs (benchmarks); otherwise no
    // syncs, which tests do not need.
    explicit PostgresCluster(bool durable = false);
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    // False (with error()) when the cluster could not be set up.
    bool running() const { return running_; }
    const std::string& error() const { return error_; }

    // Creates an empty database and returns its URL (postgresql:///name?host=...&user=postgres); empty
    // with error() set when that fails.
    std::string NewDatabase();
    // The URL of an existing database.
    std::string Url(const std::string& database) const;
    // Runs SQL on a database with psql, as another program would; false with error() set when psql
    // fails. `output` gets what the statements printed (unaligned, tuples only).
    bool Sql(const std::string& database, const std::string& sql, std::string* output = nullptr);
    // One number a query returns, -1 when it fails.
    long long Number(const std::string& database, const std::string& sql);

    // Stops the server (as an operator's restart does: every connection is cut) and starts it again.
    bool Stop();
    bool Start();

    const std::string& folder() const { return folder_; }

  private:
    // Runs a program of PostgreSQL's bin folder, as the cluster's owner when `as_owner`; its output lands
    // in `output`. True when it exits with 0.
    bool RunTool(const std::string& tool, const std::vector<std::string>& args, bool as_owner,
                 std::string* output = nullptr);

    std::string bin_;
    std::string folder_;
    uid_t owner_uid_ = 0;
    gid_t owner_gid_ = 0;
    bool switch_user_ = false;
    int watchdog_pipe_ = -1;
    bool running_ = false;
    int databases_ = 0;
    std::string error_;
};

}  // namespace testing_support
