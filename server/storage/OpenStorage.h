#pragma once

#include <memory>
#include <string>

#include "server/storage/Storage.h"

namespace server {

// True for a PostgreSQL URL (postgresql://... or postgres://...).
bool IsDatabaseUrl(const std::string& location);

// `location` fit for a log line: a URL's password replaced by "***".
std::string PrintableLocation(const std::string& location);

// Opens the storage named by `location`: a PostgreSQL URL (postgresql://user@host/dbname,
// postgresql:///dbname?host=/socket/folder ...) for a database several servers share, anything else a
// SQLite file path. nullptr with a clear `error` when it cannot be opened or migrated.
std::unique_ptr<Storage> OpenStorage(const std::string& location, std::string& error);

}  // namespace server
