#include "server/storage/PostgresSchema.h"

#include <pqxx/except>
#include <pqxx/nontransaction>
#include <pqxx/transaction>

#include <array>

#include "server/storage/PostgresLink.h"

namespace server {
namespace {

// Key of the advisory lock that serialises migrations among every server of one database.
constexpr long long kMigrationLock = 0x4e696e65666f6c64;  // "Ninefold"

// Step n brings version n - 1 to version n, the same versions as the SQLite file. Only append: a
// released step never changes.
constexpr std::array<const char*, 5> kSteps = {
    // 1: players with their rank record, and finished matches. Ids come from one sequence, so they are
    // unique and in registration order whichever server registers.
    R"sql(
CREATE TABLE players (
    id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    serial INTEGER NOT NULL UNIQUE CHECK (serial > 0),
    name TEXT NOT NULL DEFAULT '??',
    points BIGINT NOT NULL DEFAULT 0,
    played BIGINT NOT NULL DEFAULT 0,
    won BIGINT NOT NULL DEFAULT 0,
    registered_at BIGINT NOT NULL DEFAULT (EXTRACT(EPOCH FROM now())::BIGINT)
);
CREATE INDEX players_by_rank ON players (points DESC, id ASC);
CREATE TABLE matches (
    id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    started_at_ms BIGINT NOT NULL,
    duration_ms BIGINT NOT NULL,
    player1_serial INTEGER NOT NULL,
    player1_name TEXT NOT NULL,
    player2_serial INTEGER NOT NULL,
    player2_name TEXT NOT NULL,
    friendly SMALLINT NOT NULL,
    winner SMALLINT NOT NULL CHECK (winner IN (0, 1, 2)),
    ending TEXT NOT NULL,
    rounds INTEGER NOT NULL
);
CREATE INDEX matches_by_start ON matches (started_at_ms);
)sql",
    // 2: the rank index. Counts of listed players per points value, per band of 256 values and per block
    // of 1024 ids within a points value, kept by a trigger in the transaction of every change. Each key
    // carries its count in the index, so a position sums index entries without visiting the tables. Counts
    // that reach zero stay as rows of zero: deleting them would race with a server adding one back.
    // The two changes of a move are applied lower points first, so that two servers moving players in
    // opposite directions lock the count rows in the same order.
    R"sql(
ALTER TABLE players ADD COLUMN listed SMALLINT NOT NULL DEFAULT 1 CHECK (listed IN (0, 1));
DROP INDEX players_by_rank;
CREATE INDEX players_ranked ON players (points DESC, id ASC) WHERE listed = 1;
CREATE TABLE rank_points (points BIGINT NOT NULL, players BIGINT NOT NULL, PRIMARY KEY (points) INCLUDE (players));
CREATE TABLE rank_bands (band BIGINT NOT NULL, players BIGINT NOT NULL, PRIMARY KEY (band) INCLUDE (players));
CREATE TABLE rank_ties (
    points BIGINT NOT NULL,
    block BIGINT NOT NULL,
    players BIGINT NOT NULL,
    PRIMARY KEY (points, block) INCLUDE (players)
);
-- Blocks of 65536 ids within a points value: a position sums at most N / 65536 of these and 64 blocks
-- of 1024 inside its own, however the players of one points value are spread over the ids.
CREATE TABLE rank_ties_wide (
    points BIGINT NOT NULL,
    wide BIGINT NOT NULL,
    players BIGINT NOT NULL,
    PRIMARY KEY (points, wide) INCLUDE (players)
);
INSERT INTO rank_ties_wide SELECT points, id >> 16, COUNT(*) FROM players WHERE listed = 1
    GROUP BY points, id >> 16;
-- Their counts change all the time: vacuumed often, so that the sums read the index alone.
ALTER TABLE rank_points SET (autovacuum_vacuum_scale_factor = 0.01, autovacuum_vacuum_threshold = 200);
ALTER TABLE rank_bands SET (autovacuum_vacuum_scale_factor = 0, autovacuum_vacuum_threshold = 200);
ALTER TABLE rank_ties SET (autovacuum_vacuum_scale_factor = 0.01, autovacuum_vacuum_threshold = 200);
ALTER TABLE rank_ties_wide SET (autovacuum_vacuum_scale_factor = 0.01, autovacuum_vacuum_threshold = 200);
INSERT INTO rank_points SELECT points, COUNT(*) FROM players WHERE listed = 1 GROUP BY points;
INSERT INTO rank_bands SELECT points >> 8, COUNT(*) FROM players WHERE listed = 1 GROUP BY points >> 8;
INSERT INTO rank_ties SELECT points, id >> 10, COUNT(*) FROM players WHERE listed = 1
    GROUP BY points, id >> 10;
CREATE FUNCTION rank_count(p BIGINT, i BIGINT, delta BIGINT) RETURNS void LANGUAGE sql AS $$
    INSERT INTO rank_points VALUES (p, delta)
        ON CONFLICT (points) DO UPDATE SET players = rank_points.players + EXCLUDED.players;
    INSERT INTO rank_bands VALUES (p >> 8, delta)
        ON CONFLICT (band) DO UPDATE SET players = rank_bands.players + EXCLUDED.players;
    INSERT INTO rank_ties VALUES (p, i >> 10, delta)
        ON CONFLICT (points, block) DO UPDATE SET players = rank_ties.players + EXCLUDED.players;
    INSERT INTO rank_ties_wide VALUES (p, i >> 16, delta)
        ON CONFLICT (points, wide) DO UPDATE SET players = rank_ties_wide.players + EXCLUDED.players;
$$;
-- A bulk import counts its players in one statement of its own and marks its transaction so.
CREATE FUNCTION rank_track() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF current_setting('ninefold.bulk_import', true) = 'on' THEN
        RETURN NULL;
    END IF;
    IF TG_OP = 'INSERT' THEN
        IF NEW.listed = 1 THEN PERFORM rank_count(NEW.points, NEW.id, 1); END IF;
    ELSIF TG_OP = 'DELETE' THEN
        IF OLD.listed = 1 THEN PERFORM rank_count(OLD.points, OLD.id, -1); END IF;
    ELSIF NEW.points < OLD.points THEN
        IF NEW.listed = 1 THEN PERFORM rank_count(NEW.points, NEW.id, 1); END IF;
        IF OLD.listed = 1 THEN PERFORM rank_count(OLD.points, OLD.id, -1); END IF;
    ELSE
        IF OLD.listed = 1 THEN PERFORM rank_count(OLD.points, OLD.id, -1); END IF;
        IF NEW.listed = 1 THEN PERFORM rank_count(NEW.points, NEW.id, 1); END IF;
    END IF;
    RETURN NULL;
END
$$;
CREATE TRIGGER rank_add AFTER INSERT ON players FOR EACH ROW EXECUTE FUNCTION rank_track();
CREATE TRIGGER rank_remove AFTER DELETE ON players FOR EACH ROW EXECUTE FUNCTION rank_track();
CREATE TRIGGER rank_move AFTER UPDATE OF points, listed, id ON players FOR EACH ROW
    WHEN (OLD.points IS DISTINCT FROM NEW.points OR OLD.listed IS DISTINCT FROM NEW.listed
          OR OLD.id IS DISTINCT FROM NEW.id)
    EXECUTE FUNCTION rank_track();
)sql",
    // 3: what the result rules need (see the SQLite step 3).
    R"sql(
ALTER TABLE players ADD COLUMN last_result_ms BIGINT NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN referee_pending BIGINT NOT NULL DEFAULT 0;
ALTER TABLE matches ADD COLUMN credited SMALLINT NOT NULL DEFAULT 0;
UPDATE players SET listed = 0 WHERE played = 0;
)sql",
    // 4: the id of the result the player's last counted report named.
    R"sql(
ALTER TABLE players ADD COLUMN last_report_id INTEGER NOT NULL DEFAULT 0;
)sql",
    // 5: each match's history of steps, in its compact binary form (NULL for matches stored before).
    R"sql(
ALTER TABLE matches ADD COLUMN history BYTEA;
)sql",
};

// The version lives in a table of one row, created under the lock.
int ReadVersion(pqxx::connection& connection) {
    pqxx::work work(connection);
    work.exec0("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    const pqxx::result rows = work.exec("SELECT version FROM schema_version");
    int version = 0;
    if (rows.empty())
        work.exec0("INSERT INTO schema_version VALUES (0)");
    else
        version = rows[0][0].as<int>();
    work.commit();
    return version;
}

bool MigrateLocked(pqxx::connection& connection, std::string& error) {
    const int version = ReadVersion(connection);
    if (version > PostgresSchemaSteps()) {
        error = "the database has schema version " + std::to_string(version) + ", newer than this server's " +
                std::to_string(PostgresSchemaSteps());
        return false;
    }
    for (int next = version + 1; next <= PostgresSchemaSteps(); ++next) {
        try {
            pqxx::work work(connection);
            work.exec(kSteps[static_cast<size_t>(next - 1)]);
            work.exec_params0("UPDATE schema_version SET version = $1", next);
            work.commit();
        } catch (const pqxx::sql_error& e) {
            error = "schema step " + std::to_string(next) + " failed: " + OneLine(e.what());
            return false;
        }
    }
    return true;
}

}  // namespace

int PostgresSchemaSteps() {
    return static_cast<int>(kSteps.size());
}

bool MigratePostgresSchema(pqxx::connection& connection, std::string& error) {
    try {
        pqxx::nontransaction session(connection);
        session.exec_params("SELECT pg_advisory_lock($1)", kMigrationLock);
        session.commit();
    } catch (const std::exception& e) {
        error = "cannot take the migration lock: " + OneLine(e.what());
        return false;
    }
    bool ok = false;
    try {
        ok = MigrateLocked(connection, error);
    } catch (const std::exception& e) {
        error = "cannot read the schema version: " + OneLine(e.what());
    }
    // The lock ends with the session too, should the unlock itself fail.
    try {
        pqxx::nontransaction session(connection);
        session.exec_params("SELECT pg_advisory_unlock($1)", kMigrationLock);
        session.commit();
    } catch (const std::exception&) {
    }
    return ok;
}

}  // namespace server
