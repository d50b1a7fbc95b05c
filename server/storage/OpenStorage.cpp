#include "server/storage/OpenStorage.h"

#include "server/storage/PostgresStorage.h"
#include "server/storage/SqliteStorage.h"

namespace server {

bool IsDatabaseUrl(const std::string& location) {
    return location.starts_with("postgresql://") || location.starts_with("postgres://");
}

std::string PrintableLocation(const std::string& location) {
    if (!IsDatabaseUrl(location)) return location;
    // postgresql://user:password@host/...: the password never reaches a log.
    const size_t scheme_end = location.find("://") + 3;
    const size_t authority_end = location.find_first_of("/?", scheme_end);
    const size_t at = location.rfind('@', authority_end);
    std::string printable = location;
    if (at != std::string::npos && at >= scheme_end) {
        const size_t colon = location.find(':', scheme_end);
        if (colon != std::string::npos && colon < at) printable.replace(colon + 1, at - colon - 1, "***");
    }
    // ...?password=...: likewise.
    for (size_t key = printable.find("password="); key != std::string::npos;
         key = printable.find("password=", key + 1)) {
        const size_t value = key + 9;
        const size_t end = printable.find('&', value);
        printable.replace(value, (end == std::string::npos ? printable.size() : end) - value, "***");
    }
    return printable;
}

std::unique_ptr<Storage> OpenStorage(const std::string& location, std::string& error) {
    if (IsDatabaseUrl(location)) return PostgresStorage::Open(location, error);
    if (location.empty()) {
        error = "no database path given";
        return nullptr;
    }
    return SqliteStorage::Open(location, error);
}

}  // namespace server
