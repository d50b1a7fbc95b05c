// A person's first game, played with the mouse in a real window: the start screen,
// the name asked for in the lobby, "Play", every one of the player's turns aimed by
// clicking a skill and then a lit floor, the result window's way back, and the lobby
// again. Only mouse and text events go in, through SDL's event queue, as a window
// system delivers them; what the game shows is read to decide where to click, as a
// player's eyes would.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/FloorManager.h"
#include "battle/FloorObj.h"
#include "battle/MainBattleManager.h"
#include "common/TempFolder.h"
#include "common/VirtualDisplay.h"
#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "heroes/HeroActor.h"
#include "net/NetSettings.h"
#include "platform/support/DriverAllocations.h"
#include "profile/PlayDataManager.h"
#include "scenes/GameApp.h"

namespace {

using engine::Vec2;

// Mouse and text events queued for the frames to come; each step waits its frames
// after its events went in, as a hand moves and clicks at a human pace.
class MouseHand {
  public:
    explicit MouseHand(engine::Engine& engine) : engine_(engine) {}

    bool idle() const { return steps_.empty(); }

    // `screen` counts pixels from the bottom left, as the engine does.
    void Click(Vec2 screen) {
        MoveTo(screen);
        Button(true, 2);
        Button(false, 4);
    }
    void MoveTo(Vec2 screen, int wait = 4) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        Place(screen, e.motion.x, e.motion.y);
        steps_.push_back({e, wait});
        at_ = screen;
    }
    void Button(bool down, int wait) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        Place(at_, e.button.x, e.button.y);
        steps_.push_back({e, wait});
    }
    void Type(const std::string& text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, text.c_str(), sizeof e.text.text);
        steps_.push_back({e, 3});
    }

    // Before each frame: the next step's events go in once the last one's wait is over.
    void Tick() {
        if (wait_ > 0) {
            --wait_;
            return;
        }
        if (steps_.empty()) return;
        SDL_PushEvent(&steps_.front().event);
        wait_ = steps_.front().wait;
        steps_.pop_front();
    }

  private:
    struct Step {
        SDL_Event event;
        int wait;
    };
    void Place(Vec2 screen, Sint32& x, Sint32& y) const {
        // Window points count from the top left.
        x = static_cast<Sint32>(screen.x);
        y = static_cast<Sint32>(static_cast<float>(engine_.screen().height) - screen.y);
    }

    engine::Engine& engine_;
    std::deque<Step> steps_;
    Vec2 at_{0.0f};
    int wait_ = 0;
};

// The centre of a shown element, in screen pixels.
Vec2 CentreOf(const engine::GameObject& object) {
    const auto* rect = object.GetComponent<engine::RectTransform>();
    const auto corners = rect->ScreenCorners();
    return Vec2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
}

// The shown, usable buttons of the scene whose objects have this name.
std::vector<engine::Button*> ShownButtons(engine::Scene& scene, const std::string& name) {
    std::vector<engine::Button*> found;
    for (const auto& root : scene.roots()) {
        if (!root->activeInHierarchy()) continue;
        for (engine::Button* button : root->GetComponentsInChildren<engine::Button>())
            if (button->gameObject().name() == name && button->gameObject().activeInHierarchy() &&
                button->IsInteractable())
                found.push_back(button);
    }
    return found;
}

// What the player does next, decided from what the game shows.
struct Player {
    engine::Engine& engine;
    MouseHand& hand;

    bool named = false;
    bool pressed_play = false;
    bool saw_battle = false;
    bool saw_result = false;
    bool back_in_lobby = false;

    int turns = 0;        // turns of the player's heroes that began
    int aimed = 0;        // of them, turns whose target a click chose
    int timed_out = 0;    // of them, turns that ran out before a click chose
    bool aiming = false;  // a turn of the player's is waiting for a target
    int skill_tries = 0;
    int floor_tries = 0;
    const engine::Scene* last_scene = nullptr;
    int frames_in_scene = 0;

    void Look() {
        engine::Scene& scene = engine.scene();
        // A person takes in a new screen before clicking on it.
        frames_in_scene = &scene == last_scene ? frames_in_scene + 1 : 0;
        last_scene = &scene;
        if (frames_in_scene < 15) return;
        if (scene.name() == "1.Lobby") return InLobby(scene);
        if (scene.name() == "2.MainScene") return InBattle(scene);
    }

    void InLobby(engine::Scene& scene) {
        if (saw_result) {
            back_in_lobby = true;
            return;
        }
        const engine::GameObject* name_window = scene.Find("NameWindow");
        if (name_window && name_window->activeInHierarchy()) {
            const engine::GameObject* field = scene.Find("NameField");
            const auto ok = ShownButtons(scene, "OK");
            if (!field || ok.empty()) return;
            hand.Click(CentreOf(*field));
            hand.Type("Mira");
            hand.Click(CentreOf(ok.front()->gameObject()));
            named = true;
            return;
        }
        if (pressed_play) return;
        const auto play = ShownButtons(scene, "PlaySolo");

        if (play.empty()) return;
        hand.Click(CentreOf(play.front()->gameObject()));
        pressed_play = true;
    }

    void InBattle(engine::Scene& scene) {
        saw_battle = true;
        if (const auto back = ShownButtons(scene, "GotoLobby"); !back.empty()) {
            saw_result = true;
            hand.Click(CentreOf(back.front()->gameObject()));
            return;
        }
        MainBattleManager* battle = MainBattleManager::current.get();
        if (!battle) return;
        HeroActor* hero = battle->GetPlayingHero();
        const bool ours_to_aim = battle->GetTargeting() && hero && hero->GetTeam() == TeamIndex::TEAM1 &&
                                 battle->GetTurn() == TeamIndex::TEAM1;
        if (aiming && !ours_to_aim) {
            // The turn's wait for a target is over: a click chose it, or time ran out.
            aiming = false;
            (battle->GetPlayingHero() ? aimed : timed_out) += 1;
        }
        if (!ours_to_aim) return;
        if (!aiming) {
            aiming = true;
            ++turns;
            skill_tries = 0;
            floor_tries = 0;
        }
        std::vector<FloorObj*> lit;
        if (FloorManager* floors = battle->m_FloorManager.get())
            for (TeamIndex board : {TeamIndex::TEAM1, TeamIndex::TEAM2})
                for (int i = 0; i < 9; ++i)
                    if (FloorObj* floor = floors->GetFloor(board, i);
                        floor && floor->gameObject().activeInHierarchy() &&
                        floor->GetFloorType() != FLOORTYPE::DISABLE)
                        lit.push_back(floor);
        if (lit.empty()) {
            // No skill aimed yet: the attack (the second button) first, then the others.
            const auto skills = ShownButtons(scene, "SkillButton");
            if (skills.empty()) return;
            const size_t pick = (1 + static_cast<size_t>(skill_tries++)) % skills.size();
            hand.Click(CentreOf(skills[pick]->gameObject()));
            return;
        }
        engine::Camera* camera = engine::Camera::Main(scene);
        if (!camera) return;
        FloorObj* floor = lit[static_cast<size_t>(floor_tries++) % lit.size()];
        const engine::Vec3 at = camera->WorldToScreenPoint(floor->transform().position());
        hand.Click(Vec2(at.x, at.y));
    }
};

TEST(MousePlay, ASoloMatchFromTheLobbyToItsEndAndBack) {
    testing_support::VirtualDisplay display;
    ASSERT_TRUE(display.ok()) << display.error();
    display.UseInThisProcess();
    [[maybe_unused]] testing_support::DriverAllocations driver;
    testing_support::TempFolder profile;

    engine::SdlPlatformSettings settings;
    // Half the reference size: the screens scale down, and the pointer must still find
    // what they show.
    settings.width = 640;
    settings.height = 360;
    settings.audio = false;
    settings.fixed_step = true;
    std::string error;
    auto platform = engine::SdlPlatform::Open(settings, error);
    ASSERT_TRUE(platform) << error;

    engine::EngineConfig config;
    config.seed = 6;  // a match of about a hundred seconds
    config.language = "en";
    config.profile_dir = profile.Path().string();
    engine::Engine engine(config, std::move(platform));
    PrepareAssets(engine);
    // Shadows and the screen effect off, as the options window sets them: a software
    // renderer draws the rest several times faster, and the screenshot tests cover them.
    engine.Service<engine::Preferences>().secure().SetInt("Shadow", 1);
    engine.Service<engine::Preferences>().secure().SetInt("Sfx", 1);
    // Nothing listens there: the lobby stays offline, as on a machine without a server.
    ASSERT_TRUE(engine.Service<NetSettings>().Configure("127.0.0.1:1", "127.0.0.1:1", error)) << error;
    RegisterGameScenes(engine);
    engine.scenes().LoadImmediately("0.Start");
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own opening events

    MouseHand hand(engine);
    Player player{engine, hand};
    // Ten minutes of game time at most; a match takes one to three.
    for (int frame = 0; frame < 30 * 600 && !player.back_in_lobby && !engine.quitRequested(); ++frame) {
        if (hand.idle()) player.Look();
        hand.Tick();
        engine.RunFrame();
    }

    EXPECT_TRUE(player.named);
    ASSERT_NE(PlayDataManager::current.get(), nullptr);
    EXPECT_EQ(PlayDataManager::current->GetID(), "Mira");
    EXPECT_TRUE(player.saw_battle);
    EXPECT_TRUE(player.saw_result) << "the match did not end";
    EXPECT_TRUE(player.back_in_lobby);
    // Every turn of the player's was aimed by the mouse, none ran out.
    EXPECT_GT(player.turns, 0);
    EXPECT_EQ(player.aimed, player.turns);
    EXPECT_EQ(player.timed_out, 0);
}

}  // namespace
