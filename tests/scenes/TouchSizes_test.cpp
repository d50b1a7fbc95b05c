// At a phone's size with a finger for a pointer, every control the game shows takes a tap
// anywhere in a square of the finger's width about its centre, and nothing else there
// takes it first: the lobby with each of its windows, and the battle with its HUD on the
// player's turn, the shop, the battle options and the result window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/MainBattleManager.h"
#include "common/TempFolder.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "heroes/HeroActor.h"
#include "net/GameResultWindow.h"
#include "net/NetSettings.h"
#include "scenes/BattleScene.h"
#include "scenes/GameApp.h"
#include "scenes/LobbyScene.h"
#include "shell/HeroSelectWiindow.h"

namespace {

// A phone held sideways, in CSS pixels, and a finger's width on it.
constexpr int kPhoneWidth = 844;
constexpr int kPhoneHeight = 390;
constexpr float kFinger = 48.0f;

struct Phone {
    explicit Phone(uint64_t seed = 0) {
        engine::EngineConfig config;
        config.language = "en";
        config.seed = seed;
        config.profile_dir = profile.Path().string();
        engine = std::make_unique<engine::Engine>(config);
        engine->screen().Resize(kPhoneWidth, kPhoneHeight);
        engine->screen().dpi = 96.0f * 3.0f;
        engine->screen().touch_target = kFinger;
        PrepareAssets(*engine);
        std::string error;
        // Nothing listens there: the lobby stays offline.
        EXPECT_TRUE(engine->Service<NetSettings>().Configure("127.0.0.1:1", "127.0.0.1:1", error)) << error;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->RunFrame();
    }
    testing_support::TempFolder profile;
    std::unique_ptr<engine::Engine> engine;
};

const engine::GameObject* ControlAbove(const engine::GameObject* o) {
    for (; o; o = o->parent())
        if (o->GetComponent<engine::Selectable>()) return o;
    return nullptr;
}

bool Nested(const engine::GameObject* a, const engine::GameObject* b) {
    for (const engine::GameObject* o = a; o; o = o->parent())
        if (o == b) return true;
    for (const engine::GameObject* o = b; o; o = o->parent())
        if (o == a) return true;
    return false;
}

bool Took(const engine::EventSystem& events, engine::Vec2 at, const engine::GameObject& control) {
    const engine::Graphic* hit = events.Raycast(at);
    const engine::GameObject* took = hit ? ControlAbove(&hit->gameObject()) : nullptr;
    return took && Nested(took, &control);
}

// Every shown, usable control that no window covers: a tap near each corner of a finger's
// square about its centre (or of its own box, when larger) lands on it, or on a control
// it holds or that holds it (a badge on a button).
std::vector<std::string> MissedTaps(engine::Engine& engine) {
    std::vector<std::string> missed;
    const engine::EventSystem& events = engine.Service<engine::EventSystem>();
    int checked = 0;
    for (const auto& root : engine.scene().roots()) {
        if (!root->activeInHierarchy()) continue;
        for (engine::Selectable* control : root->GetComponentsInChildren<engine::Selectable>()) {
            const engine::GameObject& object = control->gameObject();
            const auto* rect = object.GetComponent<engine::RectTransform>();
            if (!rect || !object.activeInHierarchy() || !control->isActiveAndEnabled() ||
                !control->IsInteractable())
                continue;
            const auto corners = rect->ScreenCorners();
            const engine::Vec2 low(corners[0]), high(corners[2]);
            const engine::Vec2 centre = (low + high) * 0.5f;
            // Behind a window that covers it, it takes no tap at all.
            if (!Took(events, centre, object)) continue;
            ++checked;
            const engine::Vec2 half = glm::max(glm::abs(high - low), engine::Vec2(kFinger)) * 0.5f - 1.0f;
            for (const engine::Vec2 at :
                 {centre + half, centre - half, centre + engine::Vec2(half.x, -half.y),
                  centre + engine::Vec2(-half.x, half.y)}) {
                if (Took(events, at, object)) continue;
                const engine::Graphic* hit = events.Raycast(at);
                missed.push_back(object.name() + " at (" + std::to_string(static_cast<int>(at.x)) + ", " +
                                 std::to_string(static_cast<int>(at.y)) + ") went to " +
                                 (hit ? hit->gameObject().name() : std::string("nothing")));
            }
        }
    }
    EXPECT_GT(checked, 0) << "no control was shown";
    return missed;
}

TEST(TouchSizes, EveryLobbyWindowTakesAFingersTapOnEachControl) {
    // "picker" is the roster with its hero picker open, as a tap on a floor opens it.
    for (const std::string window :
         {"", "menu", "roster", "picker", "rankings", "options", "quit", "story", "replays"}) {
        SCOPED_TRACE(window.empty() ? "name window" : window);
        Phone phone;
        LobbySceneOptions options;
        options.open_window = window == "picker" ? "roster" : window;
        options.name = "Mira";
        phone.engine->scenes().Register(std::string(kLobbySceneName),
                                        [options](engine::Scene& s) { BuildLobbyScene(s, options); });
        phone.engine->scenes().LoadImmediately(std::string(kLobbySceneName));
        phone.Frames(30);
        if (window == "picker") {
            ASSERT_NE(HeroSelectWiindow::current.get(), nullptr);
            HeroSelectWiindow::current->SetSelectSlotIndex(4);
            phone.Frames(2);
        }
        const auto missed = MissedTaps(*phone.engine);
        EXPECT_TRUE(missed.empty()) << ::testing::PrintToString(missed);
    }
}

TEST(TouchSizes, EveryBattleWindowTakesAFingersTapOnEachControl) {
    for (const std::string window : {"", "shop", "battle-options", "result"}) {
        SCOPED_TRACE(window.empty() ? "skill bar" : window);
        Phone phone(6);
        phone.engine->Service<engine::Preferences>().secure().SetInt("IsSolo", 0);
        BattleSceneOptions options;
        if (window != "result") options.open_window = window;
        phone.engine->scenes().Register(std::string(kBattleSceneName),
                                        [options](engine::Scene& s) { BuildBattleScene(s, options); });
        phone.engine->scenes().LoadImmediately(std::string(kBattleSceneName));
        // The player's first turn, when the skill bar and the shop's button show.
        auto ours = [] {
            const MainBattleManager* battle = MainBattleManager::current.get();
            const HeroActor* hero = battle ? battle->GetPlayingHero() : nullptr;
            return battle && battle->GetTargeting() && hero && hero->GetTeam() == TeamIndex::TEAM1;
        };
        int frames = 0;
        while (!ours() && frames++ < 30 * 60)
            phone.Frames(1);
        ASSERT_TRUE(ours()) << "the player had no turn in a minute";
        phone.Frames(20);  // a window opened by --open opens now
        if (window == "result") {
            ASSERT_NE(GameResultWindow::current.get(), nullptr);
            GameResultWindow::current->ActiveWindow(true);
            phone.Frames(2);
        }
        const auto missed = MissedTaps(*phone.engine);
        EXPECT_TRUE(missed.empty()) << ::testing::PrintToString(missed);
    }
}

}  // namespace
