/*
 * Joins the network side of the lobby to its storage worker. A message arrives on the hub's
 * network thread, passes a per-address budget if it asks about rankings, and is copied to the
 * worker. The worker's reply is posted back to the hub's io context, where Deliver finds the
 * session again by its connection id. Sessions are held as weak pointers, so a reply that outlives
 * its connection is dropped and its packets are still given back. Shutdown has to stop the hub
 * before the worker.
 */
#include "server/lobby/LobbyServer.h"

#include <vector>

#include "base/numbers.h"
#include "protocol/MessageFields.h"
#include "protocol/PROTOCOL.h"
#include "server/common/MessageReader.h"

namespace server {
namespace {

bool IsRankingRequest(int16_t protocol) {
    const auto id = static_cast<PROTOCOL>(protocol);
    return id == PROTOCOL::MY_RANK_REQ || id == PROTOCOL::RANK_LIST_REQ;
}

}  // namespace

LobbyServer::LobbyServer(HubSettings settings, std::unique_ptr<Storage> storage, base::Log& log,
                         LobbyLimits limits, std::vector<std::unique_ptr<Storage>> readers,
                         LobbyService::SerialSource serials)
    : log_(log),
      limits_(limits),
      ranking_budget_(limits.ranking_per_second, limits.ranking_burst),
      worker_(
          std::move(storage), std::move(readers), log,
          [this](uint64_t connection, int16_t protocol, LobbyReply reply) {
              // The reply rides to the network thread; shared so the handler stays copyable.
              auto shared = std::make_shared<LobbyReply>(std::move(reply));
              // The worker calls this from its own threads. Posting moves the lookup in sessions_
              // to the network thread, so that map needs no lock.
              asio::post(hub_.io_context(),
                         [this, connection, protocol, shared] { Deliver(connection, protocol, *shared); });
          },
          std::move(serials), limits.rules),
      hub_(std::move(settings), log, *this) {}

LobbyServer::~LobbyServer() {
    Shutdown();
}

void LobbyServer::Shutdown() {
    // The hub goes first so that no message comes in while the worker finishes its queue; once
    // stopped, Submit merely logs what it is given.
    hub_.Shutdown();
    worker_.Stop();
}

void LobbyServer::OnOpened(Session& session) {
    sessions_.emplace(session.id(), session.weak_from_this());
}

void LobbyServer::LogDropped(const asio::ip::address& address, std::size_t dropped) {
    if (dropped == 0) return;
    log_.Info("lobby: dropped " + std::to_string(dropped) + " ranking requests from " + address.to_string() +
              " over its budget");
}

bool LobbyServer::WithinBudget(Session& session, int16_t protocol) {
    if (!IsRankingRequest(protocol)) return true;
    const BudgetVerdict verdict = ranking_budget_.Spend(session.address(), Clock::now());
    LogDropped(session.address(), verdict.refused_before);
    // Logged at the first refusal instead of per request, so a flood of requests does not become a
    // flood of log lines. LogDropped tells the number later.
    if (verdict.first_refusal) {
        log_.Info("lobby: ranking requests from " + session.address().to_string() + " exceed " +
                  base::ShortestFloat(static_cast<float>(limits_.ranking_per_second)) +
                  " per second; dropping them until it slows down");
    }
    return verdict.allowed;
}

void LobbyServer::OnMessage(Session& session, int16_t protocol, Korvid::CPacket& packet) {
    // A ranking request over the budget is dropped unanswered: the protocol has no refusal for it, and
    // an empty rank record would overwrite the player's own.
    if (!WithinBudget(session, protocol)) return;
    // The whole message: what was read so far and what is left (both within the 1024-byte buffer).
    const std::size_t end =
        static_cast<std::size_t>(packet.position()) + static_cast<std::size_t>(protocol::UnreadBytes(packet));
    // False means that this connection's queue is full. A stopped worker returns true, so a
    // shutdown does not close sessions with this reason.
    if (!worker_.Submit(session.id(), protocol, std::span<const uint8_t>(packet.buffer().data(), end),
                        session.address())) {
        session.Close("it does not wait for its answers (" + std::to_string(LobbyWorker::kMaxWaiting) +
                      " messages waiting)");
    }
}

void LobbyServer::OnClosed(Session& session) {
    // The count is told when the address is served again, or here when it goes without coming back.
    LogDropped(session.address(), ranking_budget_.TakeRefused(session.address()));
    sessions_.erase(session.id());
    worker_.Closed(session.id());
}

void LobbyServer::Deliver(uint64_t connection, int16_t protocol, LobbyReply& reply) {
    const auto found = sessions_.find(connection);
    const std::shared_ptr<Session> session = found != sessions_.end() ? found->second.lock() : nullptr;
    if (session && !reply.refused.empty()) {
        session->Refused("lobby: refused " + ProtocolName(protocol) + " from connection " +
                         std::to_string(connection) + " (" + session->peer_text() + "): " + reply.refused);
    }
    // A refused reply can carry packets too, such as serial 0 or an end-game result, so the
    // refusal above does not end the delivery.
    if (session) {
        std::vector<const Korvid::CPacket*> out;
        out.reserve(reply.packets.size());
        for (const auto& packet : reply.packets)
            out.push_back(packet.get());
        session->SendAll(out);
    }
    // Runs with or without a session. The bare pointers given to SendAll are good only up to here.
    for (auto& packet : reply.packets)
        Korvid::CPacket::destroy(std::move(packet));
}

}  // namespace server
