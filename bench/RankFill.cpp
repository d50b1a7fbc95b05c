/*
 * Builds a made-up ranking from a fixed random seed and hands it to the storage in chunks,
 * stopping at the first import that fails.
 */
#include "RankFill.h"

#include <random>
#include <vector>

namespace bench {

bool FillRanking(server::Storage& storage, int players, std::string& error) {
    std::mt19937 random(12);
    std::vector<server::ImportedPlayer> chunk;
    constexpr size_t kChunk = 50000;
    for (int i = 0; i < players; ++i) {
        server::ImportedPlayer player;
        player.record.serial = i + 1;
        player.record.name = "player" + std::to_string(i + 1);
        const int played = std::uniform_int_distribution<int>(0, 300)(random);
        const int won = std::binomial_distribution<int>(played, 0.45)(random);
        player.record.played = played;
        player.record.won = won;
        // With 100 played and 45 won this is 1125 - 550 = 575; it goes negative once losses exceed
        // 2.5 times the wins.
        player.record.points = 25 * won - 10 * (played - won);
        player.listed = played > 0;
        chunk.push_back(std::move(player));
        // The last player also flushes, so 120000 players go out as 50000, 50000 and 20000.
        if (chunk.size() == kChunk || i + 1 == players) {
            if (storage.ImportPlayers(chunk) != server::StorageStatus::Ok) {
                error = storage.LastError();
                return false;
            }
            chunk.clear();
        }
    }
    return true;
}

}  // namespace bench
