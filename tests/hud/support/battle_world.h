#pragma once

// A battle scene for HUD, shop and label tests: the language, profile, icon and sound
// managers, the HUD on a 1280×720 screen canvas and, when asked, a battle controller
// with plain hero templates. Header only, so other test folders include it as
// "hud/support/battle_world.h".

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/ObjSoundPlayer.h"
#include "base/log.h"
#include "battle/MainBattleManager.h"
#include "battle/ShopItem.h"
#include "common/TempFolder.h"
#include "content/ImageManager.h"
#include "content/texts/LanguageMgr.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "heroes/HeroActor.h"
#include "hud/BattleStarttingUI.h"
#include "hud/SelectHeroInfo.h"
#include "hud/SelectHeroSkillUI.h"
#include "hud/ToolTipManager.h"
#include "hud/TurnTimeUI.h"
#include "profile/PlayDataManager.h"
#include "scenes/battle/AudioRecipe.h"
#include "scenes/battle/BattleHudRecipe.h"
#include "scenes/battle/ImageManagerRecipe.h"

namespace hud_support {

// A picture named after its resource path, so a test can tell which one an image shows.
inline engine::SpritePtr SpriteNamed(const std::string& name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->width = 8;
    sprite->height = 8;
    return sprite;
}

inline engine::AudioClipPtr ClipNamed(const std::string& name) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sample_rate = 300;
    clip->channels = 1;
    clip->samples.assign(300, 0);  // one second
    return clip;
}

struct WorldOptions {
    std::string language = "en";
    bool hud = true;
    bool controller = false;
};

class BattleWorld {
  public:
    explicit BattleWorld(WorldOptions options = {}) : engine(Config(profile.Path(), options.language)) {
        capture = std::make_shared<base::CaptureSink>();
        engine.log().AddSink(capture);
        for (const char* sound : {"ZCLICK", "ZSBUYITEM", "ZZSELECTH", "ZSTARTGAME"})
            resources().Register(std::string("SOUND/") + sound, ClipNamed(sound));

        engine::Scene::BuildScope scope(scene());
        language = &scene().CreateGameObject("LanguageMgr").AddComponent<LanguageMgr>();
        data = &scene().CreateGameObject("PlayDataManager").AddComponent<PlayDataManager>();
        images = &BuildImageManager(scene());
        sounds = &BuildObjSoundPlayer(scene());
        engine::GameObject& canvas_object = scene().CreateGameObject("Canvas");
        canvas_object.AddComponent<engine::RectTransform>();
        canvas = &canvas_object.AddComponent<engine::Canvas>();
        canvas->scaleMode = engine::CanvasScaleMode::Expand;  // as the game's screen canvases
        if (options.hud) hud = BuildBattleHud(canvas_object);
        if (options.controller) BuildController();
    }

    static engine::EngineConfig Config(const std::filesystem::path& folder, const std::string& language) {
        engine::EngineConfig c;
        c.profile_dir = folder.string();
        c.language = language;
        c.seed = 11;
        return c;
    }

    engine::Scene& scene() { return engine.scene(); }
    engine::Resources& resources() { return engine.Service<engine::Resources>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame();
    }

    // How many sound channels are playing the named sound.
    int Playing(const std::string& sound) const {
        int count = 0;
        for (const auto& channel : sounds->gameObject().children()) {
            const auto* source = channel->GetComponent<engine::AudioSource>();
            if (source && source->isPlaying() && source->clip() && source->clip()->name == sound) ++count;
        }
        return count;
    }

    // Lets the player's first hero take the first turn: after the match is set up
    // (first frame) its SP is put at 100 while every other hero is far below.
    HeroActor& StartMyTurn() {
        Frames(1);
        HeroActor* mine = nullptr;
        for (HeroActor* hero : battle->GetHeroList())
            if (!mine && hero->GetTeam() == TeamIndex::TEAM1) mine = hero;
        EXPECT_NE(mine, nullptr);
        mine->SetSp(100);
        Frames(1);
        EXPECT_EQ(battle->GetPlayingHero(), mine);
        return *mine;
    }

    testing_support::TempFolder profile;
    engine::Engine engine;
    std::shared_ptr<base::CaptureSink> capture;
    LanguageMgr* language = nullptr;
    PlayDataManager* data = nullptr;
    ImageManager* images = nullptr;
    ObjSoundPlayer* sounds = nullptr;
    engine::Canvas* canvas = nullptr;
    BattleHud hud;
    MainBattleManager* battle = nullptr;

  private:
    void BuildController() {
        const engine::PrefabRef hero =
            engine::MakePrefab("Hero", [](engine::GameObject& root) { root.AddComponent<HeroActor>(); });
        battle = &scene().CreateGameObject("MainBattleManager").AddComponent<MainBattleManager>();
        for (size_t kind = 1; kind < battle->HeroTemplates.size(); ++kind)
            battle->HeroTemplates[kind] = hero;
        ConnectBattleHud(*battle, hud);
    }
};

}  // namespace hud_support
