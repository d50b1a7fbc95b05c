#include "scenes/autoplay/BattleAutoPlayer.h"

#include "battle/FloorManager.h"
#include "battle/MainBattleManager.h"
#include "battle/ShopItem.h"
#include "battle/ShopItemSlot.h"
#include "battle/rules/ShopChoice.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "heroes/HeroActor.h"
#include "heroes/tables/SkillTable.h"
#include "hud/SelectHeroSkillUI.h"
#include "hud/UsingSkillicon.h"
#include "profile/PlayDataManager.h"

void BattleAutoPlayer::Reset() {
    step_ = Step::Waiting;
    hero_.reset();
    choice_.reset();
    hover_frames_ = 0;
    release_frames_ = 0;
}

void BattleAutoPlayer::Shop() {
    MainBattleManager* battle = MainBattleManager::current.get();
    HeroActor* hero = hero_.get();
    ShopItem* shop = battle ? battle->ShopWindow.get() : nullptr;
    if (!shop || !hero || !PlayDataManager::current) return;
    std::vector<rules::ShopOffer> offers;
    for (const auto& slot : shop->ItemSlot)
        offers.push_back({slot ? slot->GetIndex() : uint8_t{0}, slot && slot->gameObject().activeSelf()});
    const auto pick = rules::ChooseShopOffer(hero->GetHeroType(), hero->GetEquipItemList(),
                                             PlayDataManager::current->GetGold(), offers);
    if (!pick) return;
    // Open the shop, take the offer and close the shop again, as the shop's own
    // buttons do: an open shop keeps the board from taking the aim.
    battle->ShopBuyWindowActive();
    shop->ItemSlot[*pick]->OnClick();
    shop->gameObject().SetActive(false);
}

void BattleAutoPlayer::LetGo() {
    // A press left down would swallow the next click's press: the result window's button would
    // then never be clicked.
    if (step_ == Step::Press) {
        engine().input().QueuePointerButton(0, false);
        engine().input().QueuePointerLeave();
    }
    if (step_ != Step::Waiting) Reset();
}

void BattleAutoPlayer::Update() {
    MainBattleManager* battle = MainBattleManager::current.get();
    if (!battle || battle->GetEndCheck() || battle->Spectating()) {
        LetGo();
        return;
    }
    HeroActor* acting = battle->GetPlayingHero();
    const bool my_choice = acting && acting->GetTeam() == TeamIndex::TEAM1 && battle->GetTargeting();
    if (!my_choice) {
        LetGo();
        return;
    }
    if (hero_.get() != acting) {
        Reset();
        hero_ = engine::Ref<HeroActor>(acting);
        turn_started_ = time().time;
        step_ = Step::Shop;
    }
    FloorManager* board = battle->m_FloorManager.get();
    engine::Input& input = engine().input();
    switch (step_) {
        case Step::Waiting:
            break;
        case Step::Shop:
            if (time().time - turn_started_ < kThinkSeconds) return;
            Shop();
            step_ = Step::Think;
            return;
        case Step::Think: {
            std::vector<rules::HeroOnBoard> heroes;
            for (HeroActor* h : battle->GetHeroList())
                heroes.push_back(
                    {h->GetTeam(), h->GetPos(), h->GetHeroType(), h->GetHptoShort(), !h->GetDie()});
            choice_ = rules::FindTargetAI({acting->GetHeroType(), acting->GetTeam(), acting->GetPos()},
                                          heroes, random().gameplay);
            if (!choice_) {
                step_ = Step::Release;  // nothing to choose: the turn timer ends the turn
                return;
            }
            // Press the skill's button, as a person's click would.
            SelectHeroSkillUI* bar = SelectHeroSkillUI::current.get();
            const auto slot = static_cast<size_t>(choice_->slot);
            if (bar && slot < bar->SkillbtnList.size() && bar->SkillbtnList[slot]) {
                bar->SkillbtnList[slot]->OnClick();
            } else {
                battle->OnSkillClick(rules::GetSkillData(acting->GetHeroType(), choice_->slot,
                                                         [](int) { return std::string(); }));
            }
            step_ = Step::Aim;
            return;
        }
        case Step::Aim: {
            if (!board) return;
            input.QueuePointerMove(board->GetFloorScreenPoint(choice_->board, choice_->floor));
            const auto& marked = board->GetTargetIndexList();
            const bool on_it = !marked.empty() && marked.front() == choice_->floor &&
                               board->GetSelectTeam() == choice_->board;
            if (on_it) {
                input.QueuePointerButton(0, true);
                step_ = Step::Press;
            } else if (++hover_frames_ > kHoverFrames) {
                // The pointer could not land on the floor (the view is still moving):
                // release over it as the board would.
                board->SelectFloor(choice_->floor);
                board->OnPointerReleased();
                step_ = Step::Release;
            }
            return;
        }
        case Step::Press:
            // The view may have moved since the press: release over where the floor is now.
            if (board) input.QueuePointerMove(board->GetFloorScreenPoint(choice_->board, choice_->floor));
            input.QueuePointerButton(0, false);
            // Lift the pointer off the window with the release, as a tap does: a pointer
            // left still over the board has the UI hit-test every canvas every few frames.
            input.QueuePointerLeave();
            step_ = Step::Release;
            release_frames_ = 0;
            return;
        case Step::Release:
            // A release that landed off the lit floors leaves the board waiting for an aim;
            // aim again instead of letting the turn time run out.
            if (choice_ && board && board->gameObject().activeInHierarchy() &&
                ++release_frames_ > kRetryFrames) {
                hover_frames_ = 0;
                step_ = Step::Aim;
            }
            break;
    }
}
