// The receive dispatch: one handler per message id. Every message is read whole through its
// description first and applied only when all its fields were there, so a damaged message changes
// nothing.
#include <array>
#include <string>
#include <vector>

#include "battle/MainBattleManager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "net/CPacketSender.h"
#include "net/CRankTitle.h"
#include "net/MatchRejoin.h"
#include "net/MatchWatch.h"
#include "net/NetSettings.h"
#include "net/OnlineScreens.h"
#include "net/korvid/CPacket.h"
#include "profile/PlayDataManager.h"
#include "protocol/Messages.h"

namespace {

// Seconds before the lobby is asked again for a serial number it could not give.
constexpr float kSerialRetrySeconds = 10.0f;

// Pairs a message id with the member function that handles it. The pointer carries no object, so
// on_recv supplies its own instance when it calls.
struct Route {
    int16_t id;
    void (CRankTitle::*handler)(Korvid::CPacket&);
};

// Brings the PROTOCOL enumerators to the same int16_t as the protocol_ext ids, so both kinds fit
// one table; constexpr because kRoutes is built at compile time.
constexpr int16_t Id(PROTOCOL protocol) {
    return ToProtocolId(protocol);
}

// Ids the client does not handle, and ids outside the protocol, have no route and are ignored.
constexpr std::array kRoutes = {
    Route{Id(PROTOCOL::PROGRAM_VER_REQ), &CRankTitle::OnVersionResult},
    Route{Id(PROTOCOL::ROOM_CONNECTED_REQ), &CRankTitle::OnRoomConnected},
    Route{Id(PROTOCOL::FINGER_MOVE_REQ), &CRankTitle::OnFingerMove},
    Route{Id(PROTOCOL::EXIT_USER_REQ), &CRankTitle::OnExitUser},
    Route{Id(PROTOCOL::FIREND_FIND_REG), &CRankTitle::OnFriendInvitation},
    Route{Id(PROTOCOL::TURN_HEROLIST_REG), &CRankTitle::OnTurnHeroList},
    Route{Id(PROTOCOL::BUY_ITEM_REG), &CRankTitle::OnBuyItem},
    Route{Id(PROTOCOL::LOBBY_USER_LIST), &CRankTitle::OnLobbyUserList},
    Route{Id(PROTOCOL::LOBBY_USER_CHAT), &CRankTitle::OnLobbyChat},
    Route{Id(PROTOCOL::FIRST_SN_REQ), &CRankTitle::OnSerialAssigned},
    Route{Id(PROTOCOL::RANK_LIST_REQ), &CRankTitle::OnRankLists},
    Route{Id(PROTOCOL::MY_RANK_REQ), &CRankTitle::OnMyRank},
    Route{protocol_ext::kEndGameResult, &CRankTitle::OnEndGameAnswer},
    Route{protocol_ext::kServerVersion, &CRankTitle::OnServerVersion},
    Route{protocol_ext::kSeatToken, &CRankTitle::OnSeatToken},
    Route{protocol_ext::kRejoinResult, &CRankTitle::OnRejoinResult},
    Route{protocol_ext::kHistoryPart, &CRankTitle::OnHistoryPart},
    Route{protocol_ext::kOpponentSeat, &CRankTitle::OnOpponentSeat},
    Route{protocol_ext::kPlayingList, &CRankTitle::OnPlayingList},
    Route{protocol_ext::kWatchResult, &CRankTitle::OnWatchResult},
    Route{protocol_ext::kWatchEnd, &CRankTitle::OnWatchEnd},
    Route{protocol_ext::kWatcherCount, &CRankTitle::OnWatcherCount},
};

}  // namespace

// The id is taken off the packet before a handler gets it, so the handler's read begins at the
// message's own fields. The search stops at the first match: a second route with the same id
// further down the table would never run.
void CRankTitle::on_recv(Korvid::CPacket& msg) {
    const int16_t id = msg.pop_protocol_id();
    for (const Route& route : kRoutes)
        if (route.id == id) return (this->*route.handler)(msg);
}

// Being a template defined in this source file, it can only be instantiated here, and it has to
// stand above the handlers that use it. The text in what goes to the log and nowhere else; callers
// must test the result before using a field.
template <typename Message>
std::optional<Message> CRankTitle::ReadOrDrop(Korvid::CPacket& msg, const char* what) {
    auto message = protocol::Read<Message>(msg);
    if (!message)
        log().Warning(std::string("Dropped a ") + what + " message that does not hold exactly its fields");
    return message;
}

// Ends the wait for an answer, whatever the answer was. With 12 in flight and 12 still in the
// profile, the 12 are cleared; if the profile holds 20 by now, the 20 stay for the next report.
// The count in flight drops to 0 either way, so a second call clears nothing.
void CRankTitle::SettleReport(bool server_has_it) {
    PlayDataManager* data = PlayDataManager::current.get();
    // Only the points that were reported go: a value stored since then is another match's.
    if (server_has_it && data && m_ReportInFlight != 0 && data->GetEndGamePoint() == m_ReportInFlight)
        data->ClearEndGamePoint();
    m_ReportInFlight = 0;
}

void CRankTitle::OnEndGameAnswer(Korvid::CPacket& msg) {
    const auto answer = protocol::Read<protocol::EndGameResult>(msg);
    if (!answer) {
        log().Warning("Dropped an end-game answer that is shorter than its fields");
        return;
    }
    // An answer naming 12 points is ignored while 15 are in flight, or while nothing is.
    if (answer->points != m_ReportInFlight) return;  // not the report this connection sent
    // Only this one outcome keeps the points. Any other value, even one without an enumerator,
    // falls through and settles the report.
    if (static_cast<protocol_ext::EndGameOutcome>(answer->outcome) ==
        protocol_ext::EndGameOutcome::NotStoredYet) {
        // Kept for the next visit; the player learns why the rank did not move.
        log().Warning("The server could not store the last result yet; it is kept and sent again next time");
        // Passing false leaves the profile's points alone but zeroes the count in flight. Without
        // that, the next MY_RANK_REQ would find the report still open and OnMyRank would clear
        // points the server has not stored.
        SettleReport(false);
        if (screens) screens->ShowNotice(OnlineScreens::Notice::ResultNotSavedYet);
        return;
    }
    // Stored, counted already by the match server, or never to be counted: nothing is left to send.
    SettleReport(true);
}

// Adds the number to a refusal that OnVersionResult has already announced without one. A note that
// comes before the refusal is ignored, because the flag is not set yet.
void CRankTitle::OnServerVersion(Korvid::CPacket& msg) {
    const auto note = protocol::Read<protocol::ServerVersion>(msg);
    if (!note) {
        log().Warning("Dropped a server version note that is shorter than its fields");
        return;
    }
    // Only a refusal on this connection makes the version worth naming.
    if (m_VersionRefused && on_version_refused) on_version_refused(note->server_version);
}

// Invoked by name some seconds after OnSerialAssigned got a 0, so the state is checked afresh. Had
// a serial arrived meanwhile, FIRST_SN_REQ_SEND would ask for the rank record instead of a serial.
// Another 0 from the server schedules the next try, so the retries go on until a serial is
// assigned.
void CRankTitle::RetryFirstSerial() {
    PlayDataManager* data = PlayDataManager::current.get();
    if (LobbyCheck && data && data->GetSN() == 0) CPacketSender::FIRST_SN_REQ_SEND();
}

// Result 1 is acceptance and every other value a refusal. What follows acceptance depends on the
// connection: the lobby gets the pending report and the serial request, a match connection is
// first offered to MatchRejoin, and only if that does not claim it are the screens told.
void CRankTitle::OnVersionResult(Korvid::CPacket& msg) {
    const auto answer = ReadOrDrop<protocol::VersionResult>(msg, "PROGRAM_VER_REQ");
    if (!answer) return;
    if (answer->result == 1) {
        if (LobbyCheck) {
            // The report must go before the serial request. For a registered player that second
            // call asks for the rank record, and OnMyRank takes its reply as proof that the report
            // was already handled.
            m_ReportInFlight = CPacketSender::END_GAME_REQ_SEND();
            CPacketSender::FIRST_SN_REQ_SEND();
        } else if (MatchRejoin* rejoin = Rejoin(); rejoin && rejoin->OnVersionAccepted()) {
            // This connection is there to take a seat back, not for the matchmaking lobby.
        } else if (screens) {
            screens->VersionAccepted();
        }
        return;
    }
    log().Error("Client version does not match the game server version");
    // The name must match the one registered in CRankTitle::Awake.
    Invoke("GotoStore", 2.0f);
    // Lets a later server version note through in OnServerVersion.
    m_VersionRefused = true;
    if (on_version_refused) on_version_refused(std::nullopt);
}

// The screens hear of the match before the battle is touched and again after it has started. In
// between, the battle gets the opponent's details and this player's own number before
// OnlineGameStart. Without a battle manager both screen calls still happen.
void CRankTitle::OnRoomConnected(Korvid::CPacket& msg) {
    const auto found = ReadOrDrop<protocol::RoomConnected>(msg, "ROOM_CONNECTED_REQ");
    if (!found) return;
    std::vector<HeroTypeSaveData> enemies;
    enemies.reserve(found->opponent_roster.size());
    for (const protocol::HeroSlot& hero : found->opponent_roster)
        enemies.emplace_back(FromInt<HEROTYPE>(hero.herotype), hero.slot);
    if (screens) screens->MatchFound();
    if (MainBattleManager* battle = MainBattleManager::current.get()) {
        battle->OnStartingSetting(found->opponent_rank_image, found->opponent_name);
        battle->SetOnlineUserNum(found->own_usernum);
        battle->OnlineGameStart(enemies);
    }
    if (screens) screens->MatchStarted();
}

void CRankTitle::OnFingerMove(Korvid::CPacket& msg) {
    const auto move = ReadOrDrop<protocol::FingerMove>(msg, "FINGER_MOVE_REQ");
    if (!move) return;
    if (MainBattleManager* battle = MainBattleManager::current.get())
        battle->OnlineMoveRecv(move->skill, move->team, move->floor);
}

void CRankTitle::OnExitUser(Korvid::CPacket& msg) {
    // No field is used; the read only serves to reject a packet that does not fit the message.
    if (!ReadOrDrop<protocol::ExitUser>(msg, "EXIT_USER_REQ")) return;
    if (MainBattleManager* battle = MainBattleManager::current.get()) battle->OnlineExitRecv();
}

void CRankTitle::OnFriendInvitation(Korvid::CPacket& msg) {
    const auto invitation = ReadOrDrop<protocol::FriendInvitation>(msg, "FIREND_FIND_REG");
    if (invitation && screens) screens->FriendInvitation(invitation->name, invitation->room_code);
}

void CRankTitle::OnTurnHeroList(Korvid::CPacket& msg) {
    const auto list = ReadOrDrop<protocol::TurnHeroList>(msg, "TURN_HEROLIST_REG");
    if (!list) return;
    std::vector<OnlineHeroData> entries;
    entries.reserve(list->heroes.size());
    // The four values are matched by position, so their order must follow OnlineHeroData. Entries
    // stay in the order the server sent them.
    for (const protocol::TurnHero& hero : list->heroes)
        entries.push_back({hero.usernum, hero.herotype, hero.heropos, hero.sp});
    if (MainBattleManager* battle = MainBattleManager::current.get())
        battle->OnlineTurnListRecv(entries, list->flag);
}

void CRankTitle::OnBuyItem(Korvid::CPacket& msg) {
    const auto buy = ReadOrDrop<protocol::BuyItem>(msg, "BUY_ITEM_REG");
    if (!buy) return;
    if (MainBattleManager* battle = MainBattleManager::current.get()) battle->OnlineBuyRecv(buy->item);
}

// The window is checked before the read, so a damaged list is not logged either while no lobby
// window is open. Chat lines and the list of running matches follow the same order.
void CRankTitle::OnLobbyUserList(Korvid::CPacket& msg) {
    if (!screens || !screens->LobbyOpen()) return;  // no lobby window: dropped unread
    const auto list = ReadOrDrop<protocol::LobbyUserList>(msg, "LOBBY_USER_LIST");
    if (list) screens->LobbyUsers(list->users);
}

void CRankTitle::OnLobbyChat(Korvid::CPacket& msg) {
    if (!screens || !screens->LobbyOpen()) return;
    const auto line = ReadOrDrop<protocol::ChatLine>(msg, "LOBBY_USER_CHAT");
    if (line) screens->LobbyChat(line->sender, line->text, line->rank_image);
}

void CRankTitle::OnSerialAssigned(Korvid::CPacket& msg) {
    const auto assigned = ReadOrDrop<protocol::SerialAssigned>(msg, "FIRST_SN_REQ");
    if (!assigned) return;
    // A 0 is passed on like any other serial; the profile's serial is what RetryFirstSerial checks
    // later.
    if (PlayDataManager* data = PlayDataManager::current.get()) data->SetSN(assigned->serial);
    if (assigned->serial == 0 && LobbyCheck) {
        // The server could not register the player now: ask again a little later.
        if (screens) screens->ShowNotice(OnlineScreens::Notice::NotRegisteredYet);
        Invoke("RetryFirstSerial", kSerialRetrySeconds);
    }
}

void CRankTitle::OnRankLists(Korvid::CPacket& msg) {
    const auto lists = ReadOrDrop<protocol::RankLists>(msg, "RANK_LIST_REQ");
    // BeginRankLists is tested last, so a damaged message never reaches it, and no rank is added
    // unless it agrees.
    if (!lists || !screens || !screens->BeginRankLists()) return;
    // List 0 takes its ranks from the position in the message: the entry at index 0 is shown as
    // rank 1.
    for (size_t i = 0; i < lists->top.size(); ++i)
        screens->AddRank(0, lists->top[i].name, static_cast<int>(i) + 1, lists->top[i].points);
    // The player's own part is optional; without it list 1 gets no entries here.
    if (!lists->own) return;
    const protocol::OwnRanking& own = *lists->own;
    // own_index counts from 0, so index 25 is shown as rank 26.
    screens->AddRank(1, own.own.name, own.own_index + 1, own.own.points);
    // List 1 places each new entry first: the player ends up last, the others above in rising rank.
    for (size_t j = 0; j < own.around.size(); ++j) {
        // Ranks count down as j rises. With own_index 25 the neighbours get 25, 24, 23 and so on,
        // just above the player's 26. With own_index 9 or lower the count starts at 10 instead,
        // giving 10, 9, 8 and so on.
        const int r = own.own_index <= 9 ? 10 - static_cast<int>(j) : own.own_index - static_cast<int>(j);
        screens->AddRank(1, own.around[j].name, r, own.around[j].points);
    }
}

void CRankTitle::OnMyRank(Korvid::CPacket& msg) {
    const auto rank = ReadOrDrop<protocol::MyRank>(msg, "MY_RANK_REQ");
    if (!rank) return;
    // The lobby answers a connection's messages in order: this reply follows the handling of the
    // report sent before it. Still unanswered means a server that does not answer reports.
    if (m_ReportInFlight != 0) SettleReport(true);
    // The server's record replaces the local one. PROGRAM_VER_REQ_SEND reads the ranking, games
    // played, games won and rank image from the profile for the next match server check.
    if (PlayDataManager* data = PlayDataManager::current.get()) {
        data->SetRanking(rank->ranking);
        data->SetRankPoint(rank->points);
        data->SetTotal(rank->played);
        data->SetWinCount(rank->won);
        data->SetRankImage(rank->rank_image);
    }
    // Comes after the profile is written, so screens that read it find the new record.
    if (screens) screens->RankRecordChanged();
}

void CRankTitle::OnSeatToken(Korvid::CPacket& msg) {
    const auto seat = ReadOrDrop<protocol::SeatToken>(msg, "seat token");
    const MainBattleManager* battle = MainBattleManager::current.get();
    PlayDataManager* data = PlayDataManager::current.get();
    // A token counts only in the battle scene while an online match is on; one that comes earlier
    // is dropped. Holding a seat has effects elsewhere: END_GAME_REQ_SEND sends no result while it
    // is held, and LeaveMatch clears it when the player gives up a running match.
    if (!seat || seat->token.empty() || LobbyCheck || !data || !battle || !battle->IsOnlineStart()) return;
    // Kept with the server that gave it: a token means nothing to another match server.
    data->SetHeldSeat(seat->token, NetSettings::Describe(engine().Service<NetSettings>().match));
}

void CRankTitle::OnRejoinResult(Korvid::CPacket& msg) {
    const auto result = ReadOrDrop<protocol::RejoinResult>(msg, "rejoin result");
    if (!result) return;
    if (MatchRejoin* rejoin = Rejoin()) rejoin->OnResult(*result);
}

// Looks the component up at each call instead of keeping a pointer. It is null in the lobby and
// wherever no MatchWatch sits on this object, so callers must test it.
MatchWatch* CRankTitle::Watch() {
    return LobbyCheck ? nullptr : gameObject().GetComponent<MatchWatch>();
}

void CRankTitle::OnPlayingList(Korvid::CPacket& msg) {
    if (!screens || !screens->LobbyOpen()) return;
    const auto list = ReadOrDrop<protocol::PlayingList>(msg, "list of players in matches");
    if (list) screens->LobbyPlaying(list->players);
}

void CRankTitle::OnWatchResult(Korvid::CPacket& msg) {
    const auto result = ReadOrDrop<protocol::WatchResult>(msg, "watch answer");
    if (!result) return;
    if (MatchWatch* watch = Watch()) watch->OnResult(result->outcome);
}

void CRankTitle::OnHistoryPart(Korvid::CPacket& msg) {
    const auto part = ReadOrDrop<protocol::HistoryPart>(msg, "match history part");
    if (!part) return;
    // The message wraps each byte in a RawByte, while the watch and rejoin components take plain
    // bytes.
    std::vector<uint8_t> bytes;
    bytes.reserve(part->bytes.size());
    for (const protocol::RawByte& byte : part->bytes)
        bytes.push_back(byte.value);
    // MatchWatch is offered the part first and ends the matter by returning true; otherwise
    // MatchRejoin gets the same bytes. A last of 1 marks the final part, and any other value means
    // that more will follow.
    if (MatchWatch* watch = Watch(); watch && watch->OnHistoryPart(bytes, part->last == 1)) return;
    if (MatchRejoin* rejoin = Rejoin()) rejoin->OnHistoryPart(bytes, part->last == 1);
}

void CRankTitle::OnOpponentSeat(Korvid::CPacket& msg) {
    const auto note = ReadOrDrop<protocol::OpponentSeat>(msg, "opponent seat");
    const MainBattleManager* battle = MainBattleManager::current.get();
    if (!note || !screens || !battle || LobbyCheck) return;
    // The note holds only the seat's state and the seconds left, so the name comes from the
    // battle. An empty of 1 means the opponent's seat is vacant.
    screens->OpponentSeat(battle->GetOpponentName(), note->empty == 1, note->seconds_left);
}

void CRankTitle::OnWatchEnd(Korvid::CPacket& msg) {
    const auto end = ReadOrDrop<protocol::WatchEnd>(msg, "end of a watched match");
    if (!end) return;
    if (MatchWatch* watch = Watch()) watch->OnEnd(end->how);
}

void CRankTitle::OnWatcherCount(Korvid::CPacket& msg) {
    const auto count = ReadOrDrop<protocol::WatcherCount>(msg, "watcher count");
    const MainBattleManager* battle = MainBattleManager::current.get();
    // Only someone playing in a running online match is shown the number; a spectating client
    // ignores it.
    if (count && screens && battle && battle->IsOnlineStart() && !battle->Spectating())
        screens->WatcherCount(count->watchers);
}
