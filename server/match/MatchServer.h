#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "net/korvid/AsioConfig.h"
#include "server/common/ConnectionHub.h"
#include "server/common/PostGate.h"
#include "server/common/RateLimits.h"
#include "server/common/ServerTiming.h"
#include "server/match/LobbyChannels.h"
#include "server/match/MatchLane.h"
#include "server/match/Roster.h"
#include "server/match/SeatTokens.h"
#include "server/match/WatchLane.h"
#include "server/storage/MatchRecorder.h"

namespace server {

// The match server: version check with the player's profile, the matchmaking lobby (user lists, chat,
// invitations, the random search) and the matches it referees. The lobby runs on the hub's network
// thread; each new match goes to the network thread (lane) running the fewest, the hub's own among
// them, and its two players' connections move there with it.
class MatchServer : public SessionHandler {
  public:
    // Invitations one player may have open at once.
    static constexpr std::size_t kMaxOpenInvitations = 8;
    // Changes of a lobby channel within this time go out as one user list.
    static constexpr std::chrono::milliseconds kListDelay{50};
    // How often the lobby's players learn of matches that started or ended elsewhere.
    static constexpr std::chrono::seconds kPlayingListInterval{1};
    // Watchers one match may have unless the operator says otherwise.
    static constexpr std::size_t kDefaultMaxWatchers = 50;
    // Watch requests within this time reach each match lane in one post: every post from the lobby's
    // thread briefly takes the lane's queue, which the lane then waits for, so a crowd of watchers must
    // not come one post each.
    static constexpr std::chrono::milliseconds kWatchHandOverDelay{20};

    // `network_threads` counts the hub's own thread: 1 runs everything on it. `max_watchers` 0 turns
    // watching off. The watchers' connections live on `watch_threads` threads of their own.
    MatchServer(HubSettings settings, ServerTiming timing, MatchRecorder& recorder, base::Log& log,
                int network_threads = 1, std::size_t max_watchers = kDefaultMaxWatchers,
                int watch_threads = 1);
    ~MatchServer() override;

    bool Start() { return hub_.Start(); }
    uint16_t port() const { return hub_.port(); }
    uint16_t web_port() const { return hub_.web_port(); }
    std::string listening() const { return hub_.listening(); }
    // Ends every running match (recorded as stopped), closes every connection and stops.
    void Shutdown();

    void OnOpened(Session& session) override;
    void OnMessage(Session& session, int16_t protocol, Korvid::CPacket& packet) override;
    void OnClosed(Session& session) override;
    int network_threads() const { return static_cast<int>(lanes_.size()); }
    int watch_threads() const { return static_cast<int>(watch_lanes_.size()); }

  private:
    // The watch lane a connection's lane() names, or nothing for a match lane.
    WatchLane* WatchLaneAt(int lane) const;

    enum class Stage { Connected, VersionRefused, Lobby, Playing, Watching };
    enum class Search { None, Random, Room };

    struct Player {
        explicit Player(std::shared_ptr<Session> connection, Clock::duration chat_interval)
            : session(std::move(connection)), chat(chat_interval) {}
        std::shared_ptr<Session> session;
        Stage stage = Stage::Connected;
        std::string name;
        uint8_t rank_image = 0;
        int32_t serial = 0;
        // Stands for the player in the user lists and invitations of its current lobby visit.
        int32_t visit_id = 0;
        std::size_t channel = 0;
        Search search = Search::None;
        int32_t room_code = 0;
        // The roster given with a random search, kept until the pairing.
        Roster roster;
        ChatPacer chat;
    };

    struct Room {
        uint64_t players[2] = {0, 0};
        bool accepted[2] = {false, false};
        Roster rosters[2];
        std::unique_ptr<asio::steady_timer> expiry;
    };

    // What arrives for the lobby, on the hub's thread.
    void OnLobbyMessage(Session& session, int16_t protocol, Korvid::CPacket& packet);
    void Refuse(Player& player, int16_t protocol, const std::string& reason);
    void Version(Player& player, Korvid::CPacket& packet);
    void Chat(Player& player, Korvid::CPacket& packet);
    void Invite(Player& player, Korvid::CPacket& packet);
    void Wait(Player& player, Korvid::CPacket& packet);
    // A player in the lobby takes back its seat of a running match.
    void Rejoin(Player& player, Korvid::CPacket& packet);
    // A player in the lobby watches a running match.
    void Watch(Player& player, Korvid::CPacket& packet);
    // Whether a held seat token's seat waits for its player (answered from the match's lane).
    void SeatQuery(Player& player, Korvid::CPacket& packet);
    void OutsideMatch(Player& player, int16_t protocol, Korvid::CPacket& packet);

    void JoinLobby(Player& player);
    void LeaveLobby(Player& player);
    // Notes a change of the channel's members; its list goes out a moment later, once for all changes.
    void ListChanged(std::size_t channel);
    void SendUserList(std::size_t channel);
    std::shared_ptr<Korvid::CPacket> PlayingListPacket() const;
    // While anyone is in the lobby: every kPlayingListInterval, the players of running matches when
    // matches started or ended since the last list.
    void ArmPlayingRefresh();
    void RefreshPlayingList();
    Player* FindInLobby(int32_t visit_id, uint64_t except);
    void CloseRoomsOf(uint64_t player_id);
    void ExpireRoom(int32_t code);
    void StartMatch(uint64_t first_id, const Roster& first_roster, uint64_t second_id,
                    const Roster& second_roster, bool friendly);
    std::string Who(const Player& player) const;
    MatchLane& PickLane();
    // Hands the watch requests gathered since the last time to their lanes, one post per lane.
    void HandOverWatchers();

    base::Log& log_;
    ServerTiming timing_;
    MatchRecorder& recorder_;
    // Shared with the lanes, which forget a match's tokens when it ends.
    SeatTokens seat_tokens_;
    // Shared with the lanes, which mark a match finished and keep its watcher count.
    RunningMatches running_;
    std::size_t max_watchers_;
    uint64_t playing_list_sent_at_ = 0;
    bool playing_timer_armed_ = false;
    LobbyChannels channels_;
    std::unordered_map<uint64_t, Player> players_;
    // Players in the lobby by their visit id. Serials never leave the server except to their owner.
    std::unordered_map<int32_t, uint64_t> lobby_by_visit_;
    std::deque<uint64_t> random_queue_;
    std::unordered_map<int32_t, Room> rooms_;
    uint64_t next_match_id_ = 1;
    std::size_t next_lane_ = 0;
    std::set<std::size_t> changed_channels_;
    bool list_timer_armed_ = false;
    // Watch requests not yet handed to their match lanes, by lane.
    std::vector<std::vector<MatchLane::NewWatcher>> new_watchers_;
    bool watch_timer_armed_ = false;
    // The network threads beside the hub's; connections moved to them use their io_contexts, so they go
    // after the hub.
    std::vector<std::unique_ptr<Korvid::CNetworkService>> lane_services_;
    std::vector<std::unique_ptr<Korvid::CNetworkService>> watch_services_;
    // Each on one of watch_services_; a watcher's connection has lane() lanes_.size() + its index here.
    std::vector<std::unique_ptr<WatchLane>> watch_lanes_;
    // Its thread calls into everything above, so it stops before them.
    ConnectionHub hub_;
    // Uses the hub's io_context, so it goes first.
    asio::steady_timer list_timer_;
    asio::steady_timer playing_timer_;
    asio::steady_timer watch_timer_;
    // The first runs on the hub's thread, each other on one of lane_services_.
    std::vector<std::unique_ptr<MatchLane>> lanes_;
};

}  // namespace server
