#pragma once

#include <string>

#include "server/storage/Storage.h"

namespace bench {

// Fills the storage with `players` players (serials 1..players) the way a grown ranking looks: 0 to 300
// finished matches each, about 45 % of them won; those who never played are unlisted. False with
// `error` set when an import fails.
bool FillRanking(server::Storage& storage, int players, std::string& error);

}  // namespace bench
