/*
 * Gives a test of the battle result window an engine whose scene holds what that window looks up.
 * The constructor first fills the resource service with named blank sprites and silent clips, then
 * creates the objects that use them, ending with the canvas. A test then sets the rank figures
 * through `data`, calls Window() to build the window on that canvas, and steps the engine with
 * Frames(). Log lines from those steps collect in `capture`.
 */
#pragma once

#include <memory>
#include <string>

#include "audio/BGMPlayer.h"
#include "audio/ObjSoundPlayer.h"
#include "base/log.h"
#include "common/TempFolder.h"
#include "content/ImageManager.h"
#include "content/texts/LanguageMgr.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "net/GameResultWindow.h"
#include "profile/PlayDataManager.h"
#include "scenes/battle/AudioRecipe.h"
#include "scenes/battle/ImageManagerRecipe.h"
#include "scenes/battle/ResultWindowRecipe.h"

namespace result_support {

// The battle scene as far as the result window needs it, in English unless told, on a profile
// folder of its own: profile, texts, icons (every hero, item and rank picture is a
// distinct sprite), music with its tracks, effect player, and the window on a screen
// canvas. The profile's rank figures are set before the window is built.
struct ResultFixture {
    explicit ResultFixture(const std::string& language = "en") : engine(Config(folder, language)) {
        capture = std::make_shared<base::CaptureSink>();
        // Added before anything is registered or built, so messages from those steps are recorded;
        // those logged while the engine itself was constructed are not.
        engine.log().AddSink(capture);
        auto& resources = engine.Service<engine::Resources>();
        for (int i = 0; i < 18; ++i)
            resources.Register("HeroIcon/" + std::to_string(i), Sprite("hero" + std::to_string(i)));
        for (int i = 0; i < 31; ++i)
            resources.Register("ItemIcon/" + std::to_string(i), Sprite("item" + std::to_string(i)));
        for (int i = 0; i < 12; ++i)
            resources.Register("RankIcon/" + std::to_string(i), Sprite("rank" + std::to_string(i)));
        for (int i = 0; i < 5; ++i) {
            auto clip = std::make_shared<engine::AudioClip>();
            clip->samples.assign(44100 * 2 * 60, 0);
            resources.Register("BGM/" + std::to_string(i), engine::AudioClipPtr(clip));
        }
        auto zend = std::make_shared<engine::AudioClip>();
        zend->name = "ZENDGAME";
        zend->samples.assign(44100, 0);
        resources.Register("SOUND/ZENDGAME", engine::AudioClipPtr(zend));

        // Stays open until the constructor returns, so every object below is created inside it,
        // while Window() runs after it has closed.
        engine::Scene::BuildScope scope(scene());
        data = &scene().CreateGameObject("PlayDataManager").AddComponent<PlayDataManager>();
        scene().CreateGameObject("LanguageMgr").AddComponent<LanguageMgr>();
        BuildImageManager(scene());
        music = &BuildBGMPlayer(scene());
        effects = &BuildObjSoundPlayer(scene());
        engine::GameObject& screen = scene().CreateGameObject("Canvas");
        screen.AddComponent<engine::RectTransform>();
        screen.AddComponent<engine::Canvas>().scaleMode = engine::CanvasScaleMode::Expand;  // as the game's
        canvas = &screen;
    }
    static engine::EngineConfig Config(const testing_support::TempFolder& profile,
                                       const std::string& language) {
        engine::EngineConfig c;
        c.profile_dir = profile.Path().string();
        c.language = language;
        return c;
    }
    static engine::SpritePtr Sprite(const std::string& name) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = name;
        return sprite;
    }
    engine::Scene& scene() { return engine.scene(); }
    // Each call builds on the same canvas; set the figures in `data` first.
    GameResultWindow& Window() { return BuildGameResultWindow(*canvas); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame();
    }

    // Must stay declared before `engine`: members initialise in declaration order and Config()
    // reads this folder's path. Destruction runs in reverse, so the engine is gone before the
    // folder.
    testing_support::TempFolder folder;
    engine::Engine engine;
    std::shared_ptr<base::CaptureSink> capture;
    // This and the pointers below are borrowed from objects in the engine's scene; the fixture
    // never deletes them.
    PlayDataManager* data = nullptr;
    BGMPlayer* music = nullptr;
    ObjSoundPlayer* effects = nullptr;
    engine::GameObject* canvas = nullptr;
};

}  // namespace result_support
