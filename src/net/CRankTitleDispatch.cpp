// The receive dispatch: every message is read whole first and applied only when all
// its fields were there, so a short or damaged message changes nothing.
#include <string>
#include <vector>

#include "battle/MainBattleManager.h"
#include "engine/core/engine.h"
#include "net/CPacketSender.h"
#include "net/CRankTitle.h"
#include "net/korvid/CPacket.h"
#include "profile/PlayDataManager.h"
#include "protocol/PROTOCOL.h"
#include "protocol/ProtocolExtensions.h"
#include "shell/BattleFindLobby.h"
#include "shell/BeginMenu.h"
#include "shell/FindFriendWindow.h"
#include "shell/InGameLoadingImage.h"
#include "shell/RankingWindowManager.h"
#include "shell/ShellCaptions.h"

namespace {

struct NamedPoints {
    std::string name;
    int32_t points = 0;
};

// Seconds before the lobby is asked again for a serial number it could not give.
constexpr float kSerialRetrySeconds = 10.0f;

}  // namespace

void CRankTitle::SettleReport(bool server_has_it) {
    PlayDataManager* data = PlayDataManager::current.get();
    // Only the points that were reported go: a value stored since then is another match's.
    if (server_has_it && data && m_ReportInFlight != 0 && data->GetEndGamePoint() == m_ReportInFlight)
        data->ClearEndGamePoint();
    m_ReportInFlight = 0;
}

void CRankTitle::OnEndGameAnswer(Korvid::CPacket& msg) {
    int16_t version = 0;
    uint8_t outcome = 0;
    int32_t points = 0;
    if (!msg.pop_fields(version, outcome, points) || version < protocol_ext::kEndGameResultVersion) {
        log().Warning("Dropped an end-game answer that is shorter than its fields");
        return;
    }
    if (points != m_ReportInFlight) return;  // not the report this connection sent
    if (static_cast<protocol_ext::EndGameOutcome>(outcome) == protocol_ext::EndGameOutcome::NotStoredYet) {
        // Kept for the next visit; the player learns why the rank did not move.
        log().Warning("The server could not store the last result yet; it is kept and sent again next time");
        SettleReport(false);
        if (BeginMenu::current) BeginMenu::current->ShowNotice(ShellCaption::ResultNotSavedYet);
        return;
    }
    // Stored, counted already by the match server, or never to be counted: nothing is left to send.
    SettleReport(true);
}

void CRankTitle::OnServerVersion(Korvid::CPacket& msg) {
    int16_t version = 0;
    int16_t server_version = 0;
    if (!msg.pop_fields(version, server_version) || version < protocol_ext::kServerVersionVersion) {
        log().Warning("Dropped a server version note that is shorter than its fields");
        return;
    }
    // Only a refusal on this connection makes the version worth naming.
    if (m_VersionRefused && on_version_refused) on_version_refused(server_version);
}

void CRankTitle::RetryFirstSerial() {
    PlayDataManager* data = PlayDataManager::current.get();
    if (LobbyCheck && data && data->GetSN() == 0) CPacketSender::FIRST_SN_REQ_SEND();
}

void CRankTitle::on_recv(Korvid::CPacket& msg) {
    const int16_t id = msg.pop_protocol_id();
    if (id == protocol_ext::kEndGameResult) return OnEndGameAnswer(msg);
    if (id == protocol_ext::kServerVersion) return OnServerVersion(msg);
    auto dropped = [&](const char* what) {
        log().Warning(std::string("Dropped a ") + what + " message that is shorter than its fields");
    };
    MainBattleManager* battle = MainBattleManager::current.get();
    PlayDataManager* data = PlayDataManager::current.get();

    switch (static_cast<PROTOCOL>(id)) {
        case PROTOCOL::PROGRAM_VER_REQ: {
            uint8_t result = 0;
            if (!msg.pop_fields(result)) return dropped("PROGRAM_VER_REQ");
            if (result == 1) {
                if (LobbyCheck) {
                    m_ReportInFlight = CPacketSender::END_GAME_REQ_SEND();
                    CPacketSender::FIRST_SN_REQ_SEND();
                } else if (InGameLoadingImage::current) {
                    InGameLoadingImage::current->ConnectedServer();
                }
                return;
            }
            log().Error("Client version does not match the game server version");
            Invoke("GotoStore", 2.0f);
            m_VersionRefused = true;
            if (on_version_refused) on_version_refused(std::nullopt);
            return;
        }
        case PROTOCOL::ROOM_CONNECTED_REQ: {
            uint8_t own = 0;
            std::string name;
            uint8_t rank = 0;
            uint8_t count = 0;
            if (!msg.pop_fields(own, name, rank, count)) return dropped("ROOM_CONNECTED_REQ");
            std::vector<HeroTypeSaveData> enemies;
            for (int i = 0; i < count; ++i) {
                uint8_t kind = 0;
                uint8_t slot = 0;
                if (!msg.pop_fields(kind, slot)) return dropped("ROOM_CONNECTED_REQ");
                enemies.emplace_back(FromInt<HEROTYPE>(kind), slot);
            }
            if (BattleFindLobby::current) BattleFindLobby::current->StopSearch();
            if (battle) {
                battle->OnStartingSetting(rank, name);
                battle->SetOnlineUserNum(own);
                battle->OnlineGameStart(enemies);
            }
            if (InGameLoadingImage::current)
                InGameLoadingImage::current->DisableWindow("AI", 0, 0, 0, random().cosmetic.Int(0, 4), "aq");
            return;
        }
        case PROTOCOL::FINGER_MOVE_REQ: {
            uint8_t skill = 0;
            uint8_t team = 0;
            uint8_t floor = 0;
            if (!msg.pop_fields(skill, team, floor)) return dropped("FINGER_MOVE_REQ");
            if (battle) battle->OnlineMoveRecv(skill, team, floor);
            return;
        }
        case PROTOCOL::EXIT_USER_REQ:
            if (battle) battle->OnlineExitRecv();
            return;
        case PROTOCOL::FIREND_FIND_REG: {
            int32_t code = 0;
            std::string name;
            if (!msg.pop_fields(code, name)) return dropped("FIREND_FIND_REG");
            if (FindFriendWindow::current) FindFriendWindow::current->ActiveWindowMsg(name, code);
            return;
        }
        case PROTOCOL::TURN_HEROLIST_REG: {
            uint8_t count = 0;
            if (!msg.pop_fields(count)) return dropped("TURN_HEROLIST_REG");
            std::vector<OnlineHeroData> entries(count);
            for (auto& e : entries)
                if (!msg.pop_fields(e.usernum, e.herotype, e.heropos, e.sp))
                    return dropped("TURN_HEROLIST_REG");
            uint8_t flag = 0;
            if (!msg.pop_fields(flag)) return dropped("TURN_HEROLIST_REG");
            if (battle) battle->OnlineTurnListRecv(entries, flag);
            return;
        }
        case PROTOCOL::BUY_ITEM_REG: {
            uint8_t item = 0;
            if (!msg.pop_fields(item)) return dropped("BUY_ITEM_REG");
            if (battle) battle->OnlineBuyRecv(item);
            return;
        }
        case PROTOCOL::LOBBY_USER_LIST: {
            BattleFindLobby* lobby = BattleFindLobby::current.get();
            if (!lobby) return;  // no lobby window: dropped unread
            int32_t count = 0;
            if (!msg.pop_fields(count) || count < 0) return dropped("LOBBY_USER_LIST");
            struct User {
                std::string name;
                uint8_t rank = 0;
                int32_t serial = 0;
            };
            std::vector<User> users;
            for (int32_t i = 0; i < count; ++i) {
                User u;
                if (!msg.pop_fields(u.name, u.rank, u.serial)) return dropped("LOBBY_USER_LIST");
                users.push_back(std::move(u));
            }
            lobby->UserListAllClear();
            for (const auto& u : users)
                lobby->AddUser(u.name, u.rank, u.serial);
            return;
        }
        case PROTOCOL::LOBBY_USER_CHAT: {
            BattleFindLobby* lobby = BattleFindLobby::current.get();
            if (!lobby) return;
            std::string name;
            std::string text;
            uint8_t rank = 0;
            if (!msg.pop_fields(name, text, rank)) return dropped("LOBBY_USER_CHAT");
            lobby->AddChatting(name, text, rank);
            return;
        }
        case PROTOCOL::FIRST_SN_REQ: {
            int32_t serial = 0;
            if (!msg.pop_fields(serial)) return dropped("FIRST_SN_REQ");
            if (data) data->SetSN(serial);
            if (serial == 0 && LobbyCheck) {
                // The server could not register the player now: ask again a little later.
                if (BeginMenu::current) BeginMenu::current->ShowNotice(ShellCaption::NotRegisteredYet);
                Invoke("RetryFirstSerial", kSerialRetrySeconds);
            }
            return;
        }
        case PROTOCOL::RANK_LIST_REQ: {
            int32_t top_count = 0;
            if (!msg.pop_fields(top_count) || top_count < 0) return dropped("RANK_LIST_REQ");
            std::vector<NamedPoints> top;
            for (int32_t i = 0; i < top_count; ++i) {
                NamedPoints e;
                if (!msg.pop_fields(e.name, e.points)) return dropped("RANK_LIST_REQ");
                top.push_back(std::move(e));
            }
            uint8_t flag = 0;
            if (!msg.pop_fields(flag)) return dropped("RANK_LIST_REQ");
            int32_t own_index = 0;
            NamedPoints own;
            std::vector<NamedPoints> around;
            if (flag == 1) {
                int32_t around_count = 0;
                if (!msg.pop_fields(own_index, own.name, own.points, around_count) || around_count < 0)
                    return dropped("RANK_LIST_REQ");
                for (int32_t j = 0; j < around_count; ++j) {
                    NamedPoints e;
                    if (!msg.pop_fields(e.name, e.points)) return dropped("RANK_LIST_REQ");
                    around.push_back(std::move(e));
                }
            }
            RankingWindowManager* window = RankingWindowManager::current.get();
            if (!window) return;
            window->AllClear();
            window->answered = true;
            for (size_t i = 0; i < top.size(); ++i)
                window->AddRank(0, top[i].name, static_cast<int>(i) + 1, top[i].points);
            if (flag != 1) return;
            window->AddRank(1, own.name, own_index + 1, own.points);
            for (size_t j = 0; j < around.size(); ++j) {
                const int r = own_index <= 9 ? 10 - static_cast<int>(j) : own_index - static_cast<int>(j);
                window->AddRank(1, around[j].name, r, around[j].points);
            }
            return;
        }
        case PROTOCOL::MY_RANK_REQ: {
            int32_t ranking = 0;
            int32_t points = 0;
            int32_t played = 0;
            int32_t won = 0;
            uint8_t image = 0;
            if (!msg.pop_fields(ranking, points, played, won, image)) return dropped("MY_RANK_REQ");
            // The lobby answers a connection's messages in order: this reply follows the handling of the
            // report sent before it. Still unanswered means a server that does not answer reports.
            if (m_ReportInFlight != 0) SettleReport(true);
            if (data) {
                data->SetRanking(ranking);
                data->SetRankPoint(points);
                data->SetTotal(played);
                data->SetWinCount(won);
                data->SetRankImage(image);
            }
            if (BeginMenu::current) BeginMenu::current->OnRefreshUserID();
            return;
        }
        default:
            return;  // not handled by the client, or not a message of the protocol
    }
}
