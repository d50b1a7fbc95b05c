#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "server/common/ConnectionHub.h"
#include "server/common/RateLimits.h"
#include "server/lobby/LobbyService.h"
#include "server/lobby/LobbyWorker.h"

namespace server {

struct LobbyLimits {
    // Ranking requests (MY_RANK_REQ, RANK_LIST_REQ) per remote address: this many per second on
    // average and `ranking_burst` at once; 0 per second: no limit. A game sends one of each per visit.
    double ranking_per_second = 20;
    double ranking_burst = 40;
    // Registrations, reports of unknown players and how fast a player's own results may come.
    LobbyRules rules;
};

// The lobby server: the lobby rules of LobbyService behind one listening port. The network thread
// only reads, checks the per-address budget and writes; the rules and the storage run on the worker.
class LobbyServer : public SessionHandler {
  public:
    // `storage` takes every write; each of `readers` (connections to the same database) answers
    // questions on a thread of its own. Without readers the writer answers them too.
    LobbyServer(HubSettings settings, std::unique_ptr<Storage> storage, base::Log& log,
                LobbyLimits limits = {}, std::vector<std::unique_ptr<Storage>> readers = {},
                LobbyService::SerialSource serials = {});
    ~LobbyServer() override;

    bool Start() { return hub_.Start(); }
    uint16_t port() const { return hub_.port(); }
    uint16_t web_port() const { return hub_.web_port(); }
    std::string listening() const { return hub_.listening(); }
    // Closes every connection, then stores every write still queued and stops. Idempotent.
    void Shutdown();

    void OnOpened(Session& session) override;
    void OnMessage(Session& session, int16_t protocol, Korvid::CPacket& packet) override;
    void OnClosed(Session& session) override;

  private:
    // Network thread: sends a reply the worker made, if its connection is still open.
    void Deliver(uint64_t connection, int16_t protocol, LobbyReply& reply);
    bool WithinBudget(Session& session, int16_t protocol);
    void LogDropped(const asio::ip::address& address, std::size_t dropped);

    base::Log& log_;
    LobbyLimits limits_;
    // Network thread only.
    AddressBudget ranking_budget_;
    std::unordered_map<uint64_t, std::weak_ptr<Session>> sessions_;
    LobbyWorker worker_;
    // Last member: its thread calls into everything above, so it stops first.
    ConnectionHub hub_;
};

}  // namespace server
