#pragma once

#include <memory>
#include <string>

#include "server/storage/Storage.h"

namespace server {

// Opens the storage named by `location`: a file path for SQLite (the only backend built so far). A
// database URL of another backend is refused with a clear `error`, as is a file that cannot be opened.
std::unique_ptr<Storage> OpenStorage(const std::string& location, std::string& error);

}  // namespace server
