#pragma once

#include <string>
#include <vector>

#include "battle/rules/BattleTypes.h"
#include "engine/core/component.h"

namespace engine {
class Text;
}
class BattleActorTalk;
class HeroBuffUI;
class UISliderBar;

// The overhead display of one hero: HP and SP bars, its place in the turn order, the
// counter label, its buff icons and a speech bubble. It also holds the hero's buffs.
class HeroWorldUI : public engine::Component {
  public:
    // Local scale of the display at size 0 (every hero) and at any other size (the targets).
    static constexpr float kNormalScale = 0.009f;
    static constexpr float kSmallScale = 0.006f;

    engine::Ref<UISliderBar> Hpbar;
    engine::Ref<UISliderBar> Spbar;
    engine::Ref<engine::Text> NumberText;
    engine::Ref<HeroBuffUI> BuffUI;
    engine::Ref<engine::Text> AtkTypeText;
    engine::Ref<BattleActorTalk> talkMsg;

    void OnInitSetting(float MaxHp, float MaxSp);
    void HpSetting(float MaxHp, float CurrentHp);
    void HpChange(float CurrentHp);
    void SpChange(float CurrentSp);
    void SetOrderNum(int index);
    void SetTypeText(const std::string& text);
    void SetScale(int ScaleIndex);
    void SetMsg(const std::string& msg);
    std::vector<HeroActorStateBuff>& GetBuffList() { return m_BuffList; }
    const std::vector<HeroActorStateBuff>& GetBuffList() const { return m_BuffList; }
    void AddBuff(HEROBUFF buff_index, int turn_count, float power);
    void AllBuffClear();
    void BuffTurnUpdate();
    void BuffUIRefresh();

  private:
    std::vector<HeroActorStateBuff> m_BuffList;
};
