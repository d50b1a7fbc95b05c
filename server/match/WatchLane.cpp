#include "server/match/WatchLane.h"

#include <future>

#include "net/korvid/CNetworkService.h"
#include "server/match/MatchLane.h"
#include "server/match/MatchPackets.h"

namespace server {

using Korvid::CPacket;

WatcherPackets::WatcherPackets(std::vector<std::shared_ptr<CPacket>> taken) : packets(std::move(taken)) {
    views.reserve(packets.size());
    for (const auto& packet : packets)
        views.push_back(packet.get());
}

WatcherPackets::~WatcherPackets() {
    for (auto& packet : packets)
        CPacket::destroy(std::move(packet));
}

WatchLane::WatchLane(Korvid::CNetworkService& service, base::Log& log) : service_(service), log_(log) {}

bool WatchLane::on_its_thread() {
    return service_.io_context().get_executor().running_in_this_thread();
}

void WatchLane::Run(std::function<void()> work) {
    if (on_its_thread()) {
        work();
        return;
    }
    asio::post(service_.io_context(), std::move(work));
}

void WatchLane::Add(std::shared_ptr<Session> session, std::string who, uint64_t match_id, Left left) {
    Run([this, session = std::move(session), who = std::move(who), match_id,
         left = std::move(left)]() mutable {
        log_.Info("match " + std::to_string(match_id) + ": " + who + " watches");
        const uint64_t id = session->id();
        watchers_[id] = Watcher{std::move(session), std::move(who), match_id, std::move(left)};
    });
}

void WatchLane::Welcome(uint64_t watcher, std::string history) {
    Run([this, watcher, history = std::move(history)] {
        const auto found = watchers_.find(watcher);
        if (found == watchers_.end()) return;
        const WatcherPackets welcome(WatcherWelcome(history));
        Write(found->second, welcome);
    });
}

void WatchLane::Release(std::vector<uint64_t> watchers) {
    Run([this, watchers = std::move(watchers)] {
        for (const uint64_t id : watchers)
            if (const auto found = watchers_.find(id); found != watchers_.end()) found->second.left = nullptr;
    });
}

void WatchLane::Refuse(std::shared_ptr<Session> session, std::shared_ptr<const WatcherPackets> answer,
                       std::string reason) {
    Run([session = std::move(session), answer = std::move(answer), reason = std::move(reason)] {
        session->SendAll(answer->views);
        // It has left the lobby for this match: it comes back through a new connection.
        session->Close(reason);
    });
}

void WatchLane::Write(Watcher& watcher, const WatcherPackets& packets) {
    Session& session = *watcher.session;
    if (!session.closing() && session.queued() >= kWatcherQueueLimit)
        session.Close("a watcher that does not keep up (" + std::to_string(session.queued()) +
                      " messages waiting) is dropped");
    if (!session.closing()) {
        session.SendAll(packets.views);
        return;
    }
    if (watcher.left) watcher.left(watcher.match_id, session.id());
    watcher.left = nullptr;
}

void WatchLane::Send(std::vector<uint64_t> watchers, std::shared_ptr<const WatcherPackets> packets) {
    Run([this, watchers = std::move(watchers), packets = std::move(packets)] {
        for (const uint64_t id : watchers)
            if (const auto found = watchers_.find(id); found != watchers_.end())
                Write(found->second, *packets);
    });
}

void WatchLane::Drain() {
    if (on_its_thread()) return;
    std::promise<void> done;
    auto finished = done.get_future();
    asio::post(service_.io_context(), [&done] { done.set_value(); });
    finished.wait();
}

void WatchLane::OnMatchMessage(Session& session, int16_t protocol) {
    // Nothing a watcher sends reaches the referee; each try counts against its refusals.
    const auto found = watchers_.find(session.id());
    if (found != watchers_.end())
        RefusePlayer(session, found->second.who, protocol, "a watcher takes no part in the match");
}

void WatchLane::OnClosed(Session& session) {
    const auto found = watchers_.find(session.id());
    if (found == watchers_.end()) return;
    if (found->second.left) found->second.left(found->second.match_id, session.id());
    watchers_.erase(found);
}

std::size_t WatchLaneIndex(std::size_t lanes, uint64_t match_id) {
    return static_cast<std::size_t>(match_id % lanes);
}

WatchLane& WatchLaneOf(const std::vector<std::unique_ptr<WatchLane>>& lanes, uint64_t match_id) {
    return *lanes[WatchLaneIndex(lanes.size(), match_id)];
}

}  // namespace server
