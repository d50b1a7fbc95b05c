/*
 * Maps the player's profile to string keys in the store that the Preferences service supplies.
 * Each getter names the default for a key that was never written, so a fresh profile needs no
 * setup except its roster, which Awake fills in. Only the solo flag is remembered between calls,
 * and it is checked against the store before use. The pending result and the held seat take two
 * keys each, which are set and cleared together. A stored friend code also decides whether a
 * result is recorded at all.
 */
#include "profile/PlayDataManager.h"

#include <limits>
#include <string>

#include "battle/rules/RankTier.h"
#include "battle/rules/ShopChoice.h"
#include "engine/core/engine.h"
#include "engine/core/singleton.h"
#include "engine/prefs/Preferences.h"

namespace {
// Floors run from 0 to 8 and double as the slot numbers in the roster keys.
constexpr int kFloors = 9;
constexpr int kMaxRoster = 5;

std::string EquipKey(int slotnum) {
    return "EqH" + std::to_string(slotnum);
}
}  // namespace

void PlayDataManager::Awake() {
    engine::ClaimCurrent(current, this, log(), "Not Single PlayDataManager");
    // Runs on every Awake, but a roster with any hero in it is left alone.
    EquipHeroInit();
}

engine::SecureStore& PlayDataManager::store() const {
    return engine().Service<engine::Preferences>().secure();
}

int PlayDataManager::GetInt(const char* key, int default_value) const {
    return store().GetInt(key, default_value);
}
void PlayDataManager::SetInt(const char* key, int value) {
    store().SetInt(key, value);
}

int PlayDataManager::GetGold() const {
    return GetInt("Gold", 0);
}
// A negative val takes gold away: with 100 stored, -30 leaves 70.
void PlayDataManager::AddGold(int val) {
    SetInt("Gold", GetGold() + val);
}
// Goes back to the rules' starting gold, whereas a profile that never stored gold reads 0.
void PlayDataManager::ClearGold() {
    SetInt("Gold", rules::kStartGold);
}

bool PlayDataManager::GetIsSoloGame() const {
    const engine::SecureStore& s = store();
    // The store is read again only when it is another store or its generation has moved; otherwise
    // the remembered flag is returned.
    if (solo_.store != &s || solo_.generation != s.Generation())
        solo_ = {&s, s.Generation(), GetInt("IsSolo", 0) == 0};
    return solo_.solo;
}
// Leaves the remembered flag alone; GetIsSoloGame notices the write through the store's
// generation.
void PlayDataManager::SetIsSoloGame(bool isSolo) {
    SetInt("IsSolo", isSolo ? 0 : 1);
}

HEROTYPE PlayDataManager::GetEquipHeroList(int slotnum) const {
    // A slot never written reads as 0, the value the roster methods below treat as an empty floor.
    return FromInt<HEROTYPE>(store().GetInt(EquipKey(slotnum), 0));
}

void PlayDataManager::SetEquipHeroList(HEROTYPE type, int slotnum) {
    store().SetInt(EquipKey(slotnum), ToInt(type));
}

std::vector<HeroTypeSaveData> PlayDataManager::GetHeroTypeList() const {
    std::vector<HeroTypeSaveData> list;
    int occupied = 0;
    for (int floor = 0; floor < kFloors; ++floor) {
        const HEROTYPE type = GetEquipHeroList(floor);
        if (ToInt(type) == 0) continue;
        // With heroes on floors 0, 1, 3, 4, 6 and 8, the hero on floor 8 is the sixth, so the loop
        // ends and leaves it out.
        if (++occupied > kMaxRoster) break;
        // Empty floors are skipped, so the entry carries its floor number; its index in the list
        // may differ.
        list.emplace_back(type, static_cast<uint8_t>(floor));
    }
    return list;
}

bool PlayDataManager::GetEquipMaxCheck() const {
    int occupied = 0;
    for (int floor = 0; floor < kFloors; ++floor)
        if (ToInt(GetEquipHeroList(floor)) != 0) ++occupied;
    return occupied > 4;
}

void PlayDataManager::EquipHeroInit() {
    // One occupied floor is enough to keep the player's own roster, even if it has fewer than five
    // heroes.
    for (int floor = 0; floor < kFloors; ++floor)
        if (ToInt(GetEquipHeroList(floor)) != 0) return;
    // Fills floors 0 to 4, after which GetEquipMaxCheck returns true.
    SetEquipHeroList(HEROTYPE::DWARF_WARRIOR, 0);
    SetEquipHeroList(HEROTYPE::HUMAN_WARRIOR, 1);
    SetEquipHeroList(HEROTYPE::UNDEAD_WARRIOR, 2);
    SetEquipHeroList(HEROTYPE::UNDEAD_ARCHER, 3);
    SetEquipHeroList(HEROTYPE::ORC_WIZARD, 4);
}

// -1 means no ranking has been stored.
int PlayDataManager::GetRanking() const {
    return GetInt("Ranking", -1);
}
void PlayDataManager::SetRanking(int val) {
    SetInt("Ranking", val);
}
int PlayDataManager::GetRankPoint() const {
    return GetInt("RankPoint", 0);
}
void PlayDataManager::SetRankPoint(int val) {
    SetInt("RankPoint", val);
}
int PlayDataManager::GetRankImage() const {
    return GetInt("RankImage", 0);
}
void PlayDataManager::SetRankImage(int val) {
    SetInt("RankImage", val);
}
int PlayDataManager::GetTotal() const {
    return GetInt("Total", 0);
}
void PlayDataManager::SetTotal(int val) {
    SetInt("Total", val);
}
int PlayDataManager::GetWinCount() const {
    return GetInt("WinCount", 0);
}
void PlayDataManager::SetWinCount(int val) {
    SetInt("WinCount", val);
}
int PlayDataManager::GetFriendCode() const {
    return GetInt("FriendCode", 0);
}
void PlayDataManager::SetFriendCode(int sn) {
    SetInt("FriendCode", sn);
}
int PlayDataManager::GetEndGamePoint() const {
    return GetInt("EndGamePt", 0);
}

void PlayDataManager::SetEndGamePoint(int val) {
    if (!keepsResults || GetFriendCode() != 0) return;
    SetInt("EndGamePt", val);
    // Drawn from 1 upwards because 0 stands for no pending result.
    SetInt("EndGameId", random().cosmetic.Int(1, std::numeric_limits<int>::max()));
}

// Resets the id along with the points, so GetEndGameId reports 0 again.
void PlayDataManager::ClearEndGamePoint() {
    SetInt("EndGamePt", 0);
    SetInt("EndGameId", 0);
}

int PlayDataManager::GetEndGameId() const {
    return GetInt("EndGameId", 0);
}
std::optional<PlayDataManager::HeldSeat> PlayDataManager::GetHeldSeat() const {
    HeldSeat seat{store().GetString("SeatToken", ""), store().GetString("SeatServer", "")};
    // The token alone decides whether a seat is held; the server text is not checked.
    if (seat.token.empty()) return std::nullopt;
    return seat;
}
void PlayDataManager::SetHeldSeat(const std::string& token, const std::string& server) {
    store().SetString("SeatToken", token);
    store().SetString("SeatServer", server);
}
void PlayDataManager::ClearHeldSeat() {
    // Without a token there is nothing to clear, so the store is not written.
    if (store().GetString("SeatToken", "").empty()) return;
    store().SetString("SeatToken", "");
    store().SetString("SeatServer", "");
}

int PlayDataManager::GetSN() const {
    return GetInt("SN", 0);
}
void PlayDataManager::SetSN(int val) {
    SetInt("SN", val);
}
std::string PlayDataManager::GetID() const {
    return store().GetString("ID", "??");
}
void PlayDataManager::SetID(const std::string& val) {
    store().SetString("ID", val);
}

// GrapicOptionStartting assigns this value to the screen's vsync_count.
int PlayDataManager::GetFps() const {
    return GetInt("Fps", 2);
}
void PlayDataManager::SetFps(int val) {
    SetInt("Fps", val);
}
int PlayDataManager::GetScreenQaulity() const {
    return GetInt("Sqq", 0);
}
void PlayDataManager::SetScreenQaulity(int val) {
    SetInt("Sqq", val);
}
int PlayDataManager::GetScreenFx() const {
    return GetInt("Sfx", 0);
}
void PlayDataManager::SetScreenFx(int val) {
    SetInt("Sfx", val);
}
int PlayDataManager::GetShadowFx() const {
    return GetInt("Shadow", 0);
}
void PlayDataManager::SetShadowFx(int val) {
    SetInt("Shadow", val);
}
int PlayDataManager::GetGameQaulityLevel() const {
    return GetInt("QQLEVEL", 1);
}
void PlayDataManager::SetGameQaulityLevel(int val) {
    SetInt("QQLEVEL", val);
}
// Until a width is stored, this follows the screen's current width; the height below works the
// same way.
int PlayDataManager::GetSCREENwidth() const {
    return GetInt("SCREENwidth", engine().screen().width);
}
void PlayDataManager::SetSCREENwidth(int val) {
    SetInt("SCREENwidth", val);
}
int PlayDataManager::GetSCREENheight() const {
    return GetInt("SCREENheight", engine().screen().height);
}
void PlayDataManager::SetSCREENheight(int val) {
    SetInt("SCREENheight", val);
}

uint8_t PlayDataManager::GetRankResultPoint(int ranking, int point) const {
    return rules::GetRankResultPoint(ranking, point);
}

// With neither value stored, the rules receive ranking -1 and 0 points.
uint8_t PlayDataManager::GetMyRankResultPoint() const {
    return GetRankResultPoint(GetRanking(), GetRankPoint());
}
