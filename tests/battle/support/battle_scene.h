#pragma once

// The real battle scene, run headless for tests of the battle controller, the boards,
// the heroes and their effects: an engine with a profile folder of its own, the solo or
// online flag in the profile, the scene built by the game's own builder, and helpers to
// run frames, find heroes and point at floors. Header only, so the hero tests include it
// as "battle/support/battle_scene.h".

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/ObjSoundPlayer.h"
#include "audio/SOUNDNAME.h"
#include "base/log.h"
#include "battle/BattleLaunch.h"
#include "battle/FloorManager.h"
#include "battle/MainBattleManager.h"
#include "common/TempFolder.h"
#include "content/texts/LanguageMgr.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/prefs/Preferences.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "heroes/BattleLog.h"
#include "heroes/HeroActor.h"
#include "heroes/WorldDamageText.h"
#include "heroes/tables/SkillTable.h"
#include "profile/PlayDataManager.h"
#include "scenes/BattleScene.h"
#include "scenes/autoplay/MatchSession.h"

namespace battle_support {

using Team = std::vector<BattleLaunch::Hero>;

struct SceneOptions {
    bool online = false;
    bool autoplay = false;
    // Solo: the heroes of both teams in turn order (empty: the usual random match).
    Team teams;
    // Online: the player's roster (kind, floor) written to the profile before the scene loads.
    std::vector<std::pair<HEROTYPE, int>> roster;
    uint64_t seed = 7;
    // The device's language.
    std::string language = "en";
    // Battle log file ("" = none).
    std::string log_file;
    // Count matches and load the next one when a match ends.
    bool runner = false;
    int matches = 1;
    // Leave out what only draws, as the headless program does.
    bool skip_draw_only_work = false;
};

class BattleScene {
  public:
    static constexpr float kStep = 1.0f / 30.0f;

    explicit BattleScene(SceneOptions options = {})
        : options_(std::move(options)),
          engine(Config(profile, options_.seed, options_.language, options_.skip_draw_only_work)) {
        capture = std::make_shared<base::CaptureSink>();
        engine.log().AddSink(capture);
        // One second of silence per sound name, so a test can see which sounds play.
        auto& resources = engine.Service<engine::Resources>();
        for (int i = 1; i < ToInt(SOUNDNAME::END); ++i) {
            auto clip = std::make_shared<engine::AudioClip>();
            clip->name = std::string(SoundName(static_cast<SOUNDNAME>(i)));
            clip->sample_rate = 300;
            clip->channels = 1;
            clip->samples.assign(300, 0);
            resources.Register("SOUND/" + clip->name, clip);
        }
        auto& secure = engine.Service<engine::Preferences>().secure();
        // The stored flag is inverted: 0 is a solo game.
        secure.SetInt("IsSolo", options_.online ? 1 : 0);
        if (!options_.roster.empty()) {
            for (int floor = 0; floor < 9; ++floor)
                secure.SetInt(("EqH" + std::to_string(floor)).c_str(), 0);
            for (const auto& [kind, floor] : options_.roster)
                secure.SetInt(("EqH" + std::to_string(floor)).c_str(), ToInt(kind));
        }
        if (!options_.log_file.empty()) {
            EXPECT_TRUE(engine.Service<BattleLog>().Open(options_.log_file));
        }
        engine.Service<BattleLaunch>().fixed_teams = options_.teams;
        MatchSession& session = engine.Service<MatchSession>();
        session.matches_wanted = options_.matches;
        session.report = [](const std::string&) {};
        BattleSceneOptions scene_options;
        scene_options.autoplay = options_.autoplay;
        scene_options.headless_runner = options_.runner;
        engine.scenes().Register(std::string(kBattleSceneName),
                                 [scene_options](engine::Scene& s) { BuildBattleScene(s, scene_options); });
        engine.scenes().LoadImmediately(kBattleSceneName);
    }

    ~BattleScene() {
        if (BattleLog* log = engine.FindService<BattleLog>()) log->Close();
    }

    static engine::EngineConfig Config(const testing_support::TempFolder& folder, uint64_t seed,
                                       const std::string& language, bool skip_draw_only_work = false) {
        engine::EngineConfig c;
        c.skip_draw_only_work = skip_draw_only_work;
        c.profile_dir = folder.Path().string();
        c.language = language;
        c.seed = seed;
        return c;
    }

    engine::Scene& scene() { return engine.scene(); }
    MainBattleManager& battle() { return *MainBattleManager::current; }
    FloorManager& board() { return *MainBattleManager::current->m_FloorManager; }
    PlayDataManager& data() { return *PlayDataManager::current; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame();
    }
    // Runs frames until `done` holds (checked after each frame); the frames run, or -1
    // when it still does not hold after `max_frames`.
    int FramesUntil(const std::function<bool()>& done, int max_frames) {
        for (int i = 1; i <= max_frames; ++i) {
            engine.RunFrame();
            if (done()) return i;
        }
        return -1;
    }
    double Now() { return engine.time().time; }

    // The living hero of that team on that floor (null when there is none).
    HeroActor* Hero(TeamIndex team, int floor) {
        for (HeroActor* h : battle().GetHeroList())
            if (h->GetTeam() == team && h->GetPos() == floor && !h->GetDie()) return h;
        return nullptr;
    }

    // Sets the match up (its first frame), then lets `hero` take the next turn: its SP
    // goes to 100 while the others stay where they are, far below.
    void StartTurnOf(TeamIndex team, int floor) {
        if (battle().GetHeroList().empty()) Frames(1);
        HeroActor* hero = Hero(team, floor);
        ASSERT_NE(hero, nullptr);
        hero->SetSp(100);
        ASSERT_GT(FramesUntil([&] { return battle().GetPlayingHero() != nullptr; }, 5), 0);
        ASSERT_EQ(battle().GetPlayingHero(), hero);
    }

    // Brings a hero to `hp` hit points through the effect-over-time path, which never
    // kills (a hero at 0 would stay at 1).
    static void SetHp(HeroActor& hero, float hp) { hero.BuffDamage(hero.GetHp() - hp); }

    // Pointer input as a person gives it: move over the floor, press, release.
    void PointAt(engine::Vec2 at) {
        engine.input().QueuePointerMove(at);
        Frames(1);
    }
    void PointAtFloor(TeamIndex team, int floor) { PointAt(board().GetFloorScreenPoint(team, floor)); }
    void PressAndRelease() {
        engine.input().QueuePointerButton(0, true);
        Frames(1);
        engine.input().QueuePointerButton(0, false);
        Frames(1);
    }

    // How many sound channels are playing the named sound.
    int Playing(const std::string& sound) const {
        const ObjSoundPlayer* player = ObjSoundPlayer::current.get();
        if (!player) return 0;
        int count = 0;
        for (const auto& channel : player->GamePlaySound) {
            const engine::AudioSource* source = channel.get();
            if (source && source->isPlaying() && source->clip() && source->clip()->name == sound) ++count;
        }
        return count;
    }

    // Lines written to the engine's log at that level or above.
    int LogLines(base::LogLevel at_least) const {
        int count = 0;
        for (const auto& e : capture->Entries())
            if (e.level >= at_least) ++count;
        return count;
    }

    // Every floating text under the damage text canvas, oldest first.
    std::vector<WorldDamageText*> DamageTexts() {
        std::vector<WorldDamageText*> texts;
        if (!battle().CanvasTransForm) return texts;
        for (const auto& child : battle().CanvasTransForm->children())
            if (auto* t = child->GetComponent<WorldDamageText>(); t && !child->destroyRequested())
                texts.push_back(t);
        return texts;
    }
    // The texts shown over one hero, oldest first.
    std::vector<std::string> TextsOver(const HeroActor& hero) {
        std::vector<std::string> out;
        for (WorldDamageText* t : DamageTexts())
            if (t->createpoint() == &hero.gameObject() && t->txt) out.push_back(t->txt->text);
        return out;
    }

  private:
    SceneOptions options_;

  public:
    testing_support::TempFolder profile;
    engine::Engine engine;
    std::shared_ptr<base::CaptureSink> capture;
};

// A skill of the fixed table by kind and slot, with its name.
inline Skilldata Skill(HEROTYPE kind, int slot) {
    return rules::GetSkillData(kind, slot, LanguageMgr::Msg);
}

}  // namespace battle_support
