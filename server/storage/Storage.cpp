/*
 * Gives fixed English words for the storage enums; a value outside the listed cases falls through
 * to "unknown".
 */
#include "server/storage/Storage.h"

namespace server {

const char* StorageStatusName(StorageStatus status) {
    switch (status) {
        case StorageStatus::Ok:
            return "ok";
        case StorageStatus::NotFound:
            return "not found";
        case StorageStatus::Duplicate:
            return "duplicate";
        case StorageStatus::Failed:
            return "failed";
    }
    return "unknown";
}

// These words are also written to the ending column of the matches table, so changing one makes
// new rows differ from old ones.
const char* MatchEndName(MatchEnd end) {
    switch (end) {
        case MatchEnd::Defeat:
            return "defeat";
        case MatchEnd::Left:
            return "left";
        case MatchEnd::TimedOut:
            return "timed out";
        case MatchEnd::Aborted:
            return "aborted";
    }
    return "unknown";
}

}  // namespace server
