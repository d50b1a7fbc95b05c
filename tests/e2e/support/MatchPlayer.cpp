/*
 * Plays a match by feeding each server message to Handle, which updates a local BattleModel, the
 * replica, and checks the server against it. An echoed move is applied to the replica and leaves
 * the list it should produce in expected_; the next turn list is compared with that, and if the
 * turn is then this player's, Act sends a purchase or a move. Nothing sent is applied locally
 * until its echo arrives. Disagreements are collected in problems_ instead of stopping play.
 */
#include "support/MatchPlayer.h"

#include "heroes/tables/SkillTable.h"
#include "server/match/MatchPackets.h"

namespace testing_support {

using server::TurnList;

MatchPlayer::MatchPlayer(ScriptedClient& client, server::Roster roster, uint32_t seed)
    : client_(client), roster_(std::move(roster)), random_(seed) {}

void MatchPlayer::Search(int32_t room_code) {
    protocol::RoomWaiting waiting{room_code, {}};
    for (const HeroTypeSaveData& hero : roster_)
        waiting.roster.push_back({static_cast<uint8_t>(ToInt(hero.herotype)), hero.slotIndex});
    client_.Send(waiting);
}

// Takes at most one message, so the caller has to keep calling it until over() is true.
void MatchPlayer::Step(std::chrono::milliseconds timeout) {
    const auto message = client_.NextAny(timeout);
    if (message) Handle(*message);
}

// Expects a new MatchPlayer: the replica is rebuilt, but opened_, expected_ and over_ are not
// reset, and the first list of the history has to be taken as the opening one.
void MatchPlayer::Resume(const history::MatchHistory& history, uint8_t user_number) {
    user_number_ = user_number;
    // Seats count from 0 and user numbers from 1, so user 1 faces seats[1] and user 2 faces
    // seats[0].
    opponent_name_ = history.seats[user_number == 1 ? 1 : 0].name;
    replica_.emplace(history.seats[0].roster, history.seats[1].roster);
    resuming_ = true;
    // Each step as the message this device was sent for it.
    for (const history::Step& step : history.steps) {
        switch (step.kind) {
            case history::StepKind::TurnList: {
                protocol::TurnHeroList list{{}, step.closing};
                for (const OnlineHeroData& entry : step.entries)
                    list.heroes.push_back({entry.usernum, entry.herotype, entry.heropos, entry.sp});
                Handle({list.kId, protocol::Encode(list)});
                break;
            }
            case history::StepKind::Move: {
                // The stored board is turned into this seat's view, so that moves() holds the same
                // form as for moves received live.
                const protocol::FingerMove move{step.skill, history::BoardAsSeenBy(step.board, me()),
                                                step.floor};
                Handle({move.kId, protocol::Encode(move)});
                break;
            }
            case history::StepKind::Buy: {
                const protocol::BuyItem buy{step.item};
                Handle({buy.kId, protocol::Encode(buy)});
                break;
            }
            case history::StepKind::Exit:
                Handle({ToProtocolId(PROTOCOL::EXIT_USER_REQ), protocol::Encode(protocol::ExitUser{})});
                break;
        }
    }
    resuming_ = false;
    // OnList skipped Act during the playback, so the current turn is taken up here. If the history
    // ends with a move whose list has not come, expected_ is still set and Act waits for OnList.
    if (!over_ && !expected_ && replica_->ActingPlayer() == me() && !away_) Act();
}

void MatchPlayer::Handle(const Message& message) {
    // Ids from kEndGameResult up are extension messages: they are kept for the test and never
    // reach the replica, even before the match has started.
    if (message.protocol >= protocol_ext::kEndGameResult) {
        extensions_.push_back(message);
        if (const auto token = message.As<protocol::SeatToken>()) seat_token_ = token->token;
        return;
    }
    if (message.Is(PROTOCOL::ROOM_CONNECTED_REQ)) return OnConnected(message);
    // Without a replica there is nothing to check against, so battle messages before the match
    // start are dropped.
    if (!replica_) return;
    if (message.Is(PROTOCOL::TURN_HEROLIST_REG)) return OnList(message);
    if (message.Is(PROTOCOL::FINGER_MOVE_REQ)) return OnMove(message);
    if (message.Is(PROTOCOL::BUY_ITEM_REG)) {
        const auto buy = message.As<protocol::BuyItem>();
        if (!buy) {
            problems_.push_back("a malformed purchase");
            return;
        }
        const uint8_t item = buy->item;
        purchases_.push_back(item);
        if (replica_->CheckBuy(*replica_->ActingPlayer(), item) != "")
            problems_.push_back("an echoed purchase the rules refuse: item " + std::to_string(item));
        replica_->ApplyBuy(item);
        return;
    }
    // An exit ends the match as a win for this player, unless a list has already decided it.
    if (message.Is(PROTOCOL::EXIT_USER_REQ) && !over_) {
        over_ = true;
        won_ = true;
    }
}

void MatchPlayer::OnConnected(const Message& message) {
    const auto connected = message.As<protocol::RoomConnected>();
    if (!connected) {
        problems_.push_back("a malformed match start");
        return;
    }
    user_number_ = connected->own_usernum;
    opponent_name_ = connected->opponent_name;
    const server::Roster opponent = server::RosterOf(connected->opponent_roster);
    // Rosters go in by seat, not by owner, so the replica numbers its players as the server's
    // lists do: user 1's heroes are player 0 on both devices.
    if (user_number_ == 1) {
        replica_.emplace(roster_, opponent);
    } else {
        replica_.emplace(opponent, roster_);
    }
}

// Decides what kind of list this is from the state, in this order: the opening list, the answer to
// an echoed move, a time-out or forfeit, and otherwise the final list. The order matters, since a
// list that answers a move must be compared with expected_ whatever its closing value.
void MatchPlayer::OnList(const Message& message) {
    lists_.push_back(message.bytes);
    auto packet = message.Reader();
    const auto list = server::ReadTurnList(packet);
    if (!list) {
        problems_.push_back("a malformed turn list");
        return;
    }
    if (!opened_) {
        // The opening order names each hero once; find its id in the replica.
        std::vector<size_t> order;
        for (const server::TurnEntry& entry : list->entries) {
            for (size_t id : replica_->HeroesAt(entry.player, entry.floor))
                if (replica_->heroes()[id].kind == entry.kind) order.push_back(id);
        }
        opened_ = true;
        // The size is compared first, so Start runs only with as many ids as there are heroes.
        if (order.size() != replica_->heroes().size() || replica_->Start(order) != *list) {
            std::string got;
            for (const server::TurnEntry& entry : list->entries)
                got += " p" + std::to_string(entry.player) + "/k" + std::to_string(ToInt(entry.kind)) + "/f" +
                       std::to_string(entry.floor) + "/sp" + std::to_string(entry.sp);
            problems_.push_back("the opening list is not every hero at 100:" + got);
        }
    } else if (expected_) {
        if (*expected_ != *list)
            problems_.push_back("the list after move " + std::to_string(moves_.size()) + " differs");
        // Cleared even after a mismatch, so that the next list is judged on its own.
        expected_.reset();
    } else if (list->closing == server::kClosingTimeOut) {
        // TimeOut and Forfeit change the model, so each is tried on a copy, and the replica
        // advances only by the one that reproduces the list. If none does, it stays as it was.
        auto timed_out = *replica_;
        if (timed_out.TimeOut() == *list) {
            replica_->TimeOut();
        } else {
            bool forfeit = false;
            for (uint8_t loser = 0; loser < 2 && !forfeit; ++loser) {
                auto copy = *replica_;
                if (copy.Forfeit(loser) == *list) {
                    replica_->Forfeit(loser);
                    forfeit = true;
                }
            }
            if (!forfeit) problems_.push_back("a time-out list the rules do not give");
        }
    } else if (replica_->Final() != *list) {
        problems_.push_back("a final list that is not the survivors");
    }

    // A side with no entry left has lost. For player 0, a list holding only player 1's heroes
    // leaves mine false and theirs true, so the match is over and won_ is false.
    bool mine = false;
    bool theirs = false;
    for (const server::TurnEntry& entry : list->entries)
        (entry.player == me() ? mine : theirs) = true;
    if (!mine || !theirs) {
        over_ = true;
        won_ = !theirs;
        return;
    }
    if (replica_->ActingPlayer() == me() && !away_ && !resuming_) Act();
}

void MatchPlayer::OnMove(const Message& message) {
    const auto echoed = message.As<protocol::FingerMove>();
    if (!echoed) {
        problems_.push_back("a malformed move");
        return;
    }
    const std::array<uint8_t, 3> move{echoed->skill, echoed->team, echoed->floor};
    moves_.push_back(move);
    const auto acting = replica_->ActingPlayer();
    // Only the skill and floor go to the rules; the echoed team byte is just recorded in moves_. A
    // refused move leaves the replica and expected_ untouched.
    if (!acting || replica_->CheckMove(*acting, move[0], move[2]) != "") {
        problems_.push_back("an echoed move the rules refuse");
        return;
    }
    const server::ActionOutcome outcome = replica_->ApplyMove(move[0], move[2]);
    expected_ = outcome.list;
    // Report each hero seen to fall, its team as this device sees it (the server knows a rejoining
    // device has seen the falls in its history).
    for (size_t hero : resuming_ ? std::vector<size_t>{} : outcome.died) {
        const server::ModelHero& fallen = replica_->heroes()[hero];
        // Team 0 is the reporting device's own side: for player 1, a fallen hero of player 1 is
        // sent as 0 and one of player 0 as 1.
        client_.Send(protocol::DeathReport{static_cast<uint8_t>(fallen.player == me() ? 0 : 1),
                                           static_cast<uint8_t>(fallen.floor)});
    }
}

void MatchPlayer::Act() {
    // A shopper tries one random item from 0 to 29 on about a third of its turns and sends it only
    // if the rules accept it. The replica changes when the echo comes, so the move below is chosen
    // as if nothing had been bought.
    if (shopper_ && random_() % 3 == 0) {
        const auto item = static_cast<uint8_t>(random_() % 30);
        if (replica_->CheckBuy(me(), item).empty()) client_.Send(protocol::BuyItem{item});
    }
    // Mostly the first skill (every kind's strikes the enemy), now and then any other legal choice.
    std::vector<std::pair<uint8_t, uint8_t>> strikes;
    std::vector<std::pair<uint8_t, uint8_t>> others;
    // Tests all 36 pairs of skill 0-3 and floor 0-8 against the replica, so each candidate is a
    // move its rules accept.
    for (uint8_t skill = 0; skill < 4; ++skill)
        for (uint8_t floor = 0; floor < 9; ++floor)
            if (replica_->CheckMove(me(), skill, floor).empty())
                (skill == 1 ? strikes : others).emplace_back(skill, floor);
    // With both pools filled, strikes are used about four times in five; with one empty, the other
    // is used.
    const auto& pool = (!strikes.empty() && (others.empty() || random_() % 5 != 0)) ? strikes : others;
    // No legal move means nothing is sent; this also keeps the modulo below from dividing by zero.
    if (pool.empty()) return;
    const auto [skill, floor] = pool[random_() % pool.size()];
    const server::ModelHero& actor = replica_->heroes()[*replica_->acting()];
    const Skilldata data = rules::GetSkillData(actor.kind, skill, {});
    // The board byte as this device sees it: its own board is team 0.
    const auto team = static_cast<uint8_t>(data.TargetFloor == TARGET_FLOOR::ENEMY_FLOOR ? 1 : 0);
    client_.Send(protocol::FingerMove{skill, team, floor});
}

}  // namespace testing_support
