#pragma once

#include <pqxx/connection>

#include <string>

namespace server {

// Brings a PostgreSQL database to the latest schema (the same versions as the SQLite file's), one step
// per version in its own transaction. Every server runs it on start; a session advisory lock makes the
// servers that start at once take turns, so each step runs once. False with `error` set when a step
// fails or the database was written by a newer build.
bool MigratePostgresSchema(pqxx::connection& connection, std::string& error);

// Number of migration steps this build knows; equal to LatestSchemaVersion().
int PostgresSchemaSteps();

}  // namespace server
