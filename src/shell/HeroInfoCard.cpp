/*
 * Fills the hero card from the hero tables and chooses its foot line. Hover and Leave only record
 * where the pointer is and switch the shown kind, while Update rebuilds the foot line from that
 * state, the picker and the roster in each frame. The last hero therefore stays on the card after
 * the pointer has gone.
 */
#include "shell/HeroInfoCard.h"

#include <algorithm>

#include "base/numbers.h"
#include "content/ImageManager.h"
#include "content/texts/LanguageMgr.h"
#include "content/texts/ShellCaptions.h"
#include "engine/core/game_object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "heroes/tables/HeroDataTable.h"
#include "hud/HeroBattleTypeUI.h"
#include "hud/UsingSkillicon.h"
#include "profile/PlayDataManager.h"

namespace {
constexpr int kHealthMsg = 73;
constexpr int kAttackMsg = 75;
constexpr int kAbilityMsg = 76;
constexpr int kArmorMsg = 77;
constexpr int kResistMsg = 78;
constexpr int kFloors = 9;

bool RosterFull() {
    const PlayDataManager* data = PlayDataManager::current.get();
    return data && data->GetEquipMaxCheck();
}

std::string HeroName(HEROTYPE type) {
    return LanguageMgr::Msg(rules::HeroNameMessage(type));
}
}  // namespace

void HeroInfoCard::Start() {
    // The first hero on the board, else the first kind: the card is never empty.
    HEROTYPE first = HEROTYPE::HUMAN_WARRIOR;
    if (const PlayDataManager* data = PlayDataManager::current.get()) {
        // The lowest occupied floor wins: with floors 0 to 2 empty and a hero on floor 3, that
        // hero is shown.
        for (int floor = 0; floor < kFloors; ++floor) {
            const HEROTYPE placed = data->GetEquipHeroList(floor);
            if (placed != HEROTYPE::NONE) {
                first = placed;
                break;
            }
        }
    }
    Show(first);
}

void HeroInfoCard::Update() {
    if (PickerPlaceholder && Picker) PickerPlaceholder->SetActive(!Picker->activeSelf());
    if (Footer) Footer->text = FooterText();
}

void HeroInfoCard::Show(HEROTYPE type) {
    // An empty floor reports NONE, which leaves the previous hero on the card.
    if (type == HEROTYPE::NONE) return;
    shown_ = type;
    const HeroData stats = rules::GetHeroData(type);
    if (Portrait && ImageManager::current)
        Portrait->sprite = ImageManager::current->GetHeroImage(static_cast<int>(type));
    if (NameText) NameText->text = HeroName(type);
    if (AttackType) AttackType->OnSetting(stats.ATTACKYTYPE);
    if (DefenceType) DefenceType->OnSetting(stats.DEFFENCETYPE);
    // A caster's attack is its ability power.
    const bool caster = stats.MDamage > stats.PDamage;
    if (StatNames)
        StatNames->text = LanguageMgr::Msg(kHealthMsg) + "\n" +
                          LanguageMgr::Msg(caster ? kAbilityMsg : kAttackMsg) + "\n" +
                          LanguageMgr::Msg(kArmorMsg) + "\n" + LanguageMgr::Msg(kResistMsg);
    // The lines pair with StatNames by position only, so both texts must keep the same order.
    if (StatValues)
        StatValues->text = base::ShortestFloat(stats.MaxHp) + "\n" +
                           base::ShortestFloat(caster ? stats.MDamage : stats.PDamage) + "\n" +
                           base::ShortestFloat(stats.PDeffence) + "\n" + base::ShortestFloat(stats.MDeffence);
    for (size_t i = 0; i < Skills.size(); ++i)
        if (Skills[i]) Skills[i]->SetSkill(type, static_cast<int>(i), stats);
}

// The kind is recorded even when it is NONE, because FooterText needs to tell an empty floor from
// an occupied one although Show ignores it.
void HeroInfoCard::Hover(HEROTYPE type, bool floor) {
    hovering_ = true;
    hover_floor_ = floor;
    hover_type_ = type;
    Show(type);
}

void HeroInfoCard::Leave() {
    // The floor flag and kind keep their old values; FooterText reads them only while hovering_ is
    // set.
    hovering_ = false;
}

std::string HeroInfoCard::FooterText() const {
    const bool picking = Picker && Picker->activeSelf();
    // Tested before the full-roster notice, since clicking an occupied floor clears it even when
    // the roster is full. With a full roster, an empty floor or an open picker gets the notice
    // instead.
    if (hovering_ && hover_floor_ && hover_type_ != HEROTYPE::NONE)
        return FormatCaption(DeviceCaption(ShellCaption::RosterRemove), {HeroName(hover_type_)});
    // Choosing a sixth hero would place nothing: say so where the choice is made.
    if (RosterFull() && (picking || (hovering_ && hover_floor_)))
        return DeviceCaption(ShellCaption::RosterFull);
    return {};
}
