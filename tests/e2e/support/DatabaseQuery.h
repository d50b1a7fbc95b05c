#pragma once

#include <cstdint>
#include <string>

namespace testing_support {

// The first column of the first row a query gives on the database file, read-only; -1 when there is
// none or the query fails.
int64_t QueryDatabaseInt(const std::string& path, const char* sql);

}  // namespace testing_support
