#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/rules/BattleTypes.h"
#include "engine/core/component.h"

namespace engine {
class SecureStore;
}

// Everything the game keeps about the player between runs and scenes. It holds no
// state of its own: every getter reads the encrypting profile store and every setter
// writes it, so every scene sees the same values.
class PlayDataManager : public engine::Component {
  public:
    static inline engine::Ref<PlayDataManager> current;

    // False in the battle scene of a replay: the match was counted when it was played, and playing it
    // again must not replace the result still waiting to be reported. Scene data.
    bool keepsResults = true;

    void Awake() override;

    int GetGold() const;
    void AddGold(int val);
    void ClearGold();

    // A fresh profile plays solo: the flag is stored inverted (0 = solo).
    bool GetIsSoloGame() const;
    void SetIsSoloGame(bool isSolo);

    HEROTYPE GetEquipHeroList(int slotnum) const;
    void SetEquipHeroList(HEROTYPE type, int slotnum);
    // At most five roster entries, in floor order.
    std::vector<HeroTypeSaveData> GetHeroTypeList() const;
    // True from five occupied floors on.
    bool GetEquipMaxCheck() const;
    // Stores the five default heroes when all nine floors are empty.
    void EquipHeroInit();

    int GetRanking() const;
    void SetRanking(int val);
    int GetRankPoint() const;
    void SetRankPoint(int val);
    int GetRankImage() const;
    void SetRankImage(int val);
    int GetTotal() const;
    void SetTotal(int val);
    int GetWinCount() const;
    void SetWinCount(int val);
    int GetFriendCode() const;
    void SetFriendCode(int sn);
    int GetEndGamePoint() const;
    // Friend matches do not count: with a friend code stored nothing is written; nor in a replay.
    void SetEndGamePoint(int val);
    void ClearEndGamePoint();
    // A random number that names the pending result (0: none), drawn anew each time the pending points are
    // stored, so that the lobby server can tell a report it already counted from a new one.
    int GetEndGameId() const;
    int GetSN() const;
    void SetSN(int val);
    std::string GetID() const;
    void SetID(const std::string& val);

    // The seat token of the running online match and the match server that gave it, kept so that a
    // game that lost its connection, or was restarted, can take the seat back. A secret: sealed like
    // every value of the store, and never logged or shown.
    struct HeldSeat {
        std::string token;
        std::string server;  // host:port of the match server
    };
    std::optional<HeldSeat> GetHeldSeat() const;
    void SetHeldSeat(const std::string& token, const std::string& server);
    // The match is over (or the token opens nothing any more).
    void ClearHeldSeat();

    int GetFps() const;
    void SetFps(int val);
    int GetScreenQaulity() const;
    void SetScreenQaulity(int val);
    int GetScreenFx() const;
    void SetScreenFx(int val);
    int GetShadowFx() const;
    void SetShadowFx(int val);
    int GetGameQaulityLevel() const;
    void SetGameQaulityLevel(int val);
    int GetSCREENwidth() const;
    void SetSCREENwidth(int val);
    int GetSCREENheight() const;
    void SetSCREENheight(int val);

    uint8_t GetRankResultPoint(int ranking, int point) const;
    uint8_t GetMyRankResultPoint() const;

    // The encrypting store of this run's profile (also used for "SoundOn").
    engine::SecureStore& store() const;

  private:
    int GetInt(const char* key, int default_value) const;
    void SetInt(const char* key, int value);

    // The solo flag as last read, with the store and its generation then: the battle asks
    // every frame, and the flag can change only with a change in the store.
    struct SoloRead {
        const engine::SecureStore* store = nullptr;
        uint64_t generation = 0;
        bool solo = false;
    };
    mutable SoloRead solo_;
};
