/*
 * Chooses the backend from the form of the location, refusing database URLs before SQLite could
 * take them for file names and empty text before it could open a temporary database.
 */
#include "server/storage/OpenStorage.h"

#include "server/storage/SqliteStorage.h"

namespace server {

std::unique_ptr<Storage> OpenStorage(const std::string& location, std::string& error) {
    if (location.starts_with("postgresql://") || location.starts_with("postgres://")) {
        error = "PostgreSQL storage is not built into this server; give a file path";
        return nullptr;
    }
    if (location.empty()) {
        error = "no database path given";
        return nullptr;
    }
    return SqliteStorage::Open(location, error);
}

}  // namespace server
