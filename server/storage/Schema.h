#pragma once

#include <sqlite3.h>

#include <string>

namespace server {

// Version of the schema this build writes (kept in the database's user_version).
int LatestSchemaVersion();

// Brings the database to the latest schema, one migration step per version in its own transaction, so
// a run that stops half-way leaves a usable older version. A fresh file gets every step; an up-to-date
// one none. False with `error` set when a step fails or the file was written by a newer build.
bool MigrateSchema(sqlite3* db, std::string& error);

// Runs constant SQL text statement by statement (each prepared, run and finalized); never pass it
// anything that came from outside.
bool RunConstantSql(sqlite3* db, const char* sql, std::string& error);

}  // namespace server
