/*
 * Drives the scene manager through whole frames and checks when a switch takes effect and what it
 * does to the objects involved. Each fixture registers three scene builders; a test loads one,
 * steps frames and then reads the live scene's name, the journal that the scenes' components write
 * into, or the captured log. LoadImmediately takes effect during the call, while the test that
 * uses LoadScene still sees the old scene until a frame has run. Manager::current is static, so
 * unlike the journal it is shared by every fixture in the process.
 */
#include "engine/core/scene_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/singleton.h"
#include "support/engine_fixture.h"

using engine::Ref;
using testing::ElementsAre;
using testing_support::EngineFixture;
using testing_support::Journal;

namespace {

struct Manager : engine::Component {
    static inline Ref<Manager> current;
    void Awake() override {
        // False for an instance that finds another live one already holding `current`; that
        // attempt is also what logs the line.
        became_current = engine::ClaimCurrent(current, this, log(), "Not Single Manager");
    }
    bool became_current = false;
};

struct ScenesFixture : EngineFixture {
    ScenesFixture() {
        engine.scenes().Register("start", [this](engine::Scene& s) {
            s.CreateGameObject("start-object").AddComponent<Journal>(journal, "start");
        });
        engine.scenes().Register("1.Lobby", [this](engine::Scene& s) {
            s.CreateGameObject("lobby-object").AddComponent<Journal>(journal, "lobby");
            s.CreateGameObject("manager").AddComponent<Manager>();
        });
        engine.scenes().Register("2.MainScene", [](engine::Scene& s) {
            s.CreateGameObject("manager").AddComponent<Manager>();
            s.CreateGameObject("manager2").AddComponent<Manager>();
        });
    }
    // Shutdown makes the live scene's components write their last journal lines, so it has to run
    // in this body, while the vector still exists.
    ~ScenesFixture() { engine.scenes().Shutdown(); }  // the journal dies before the engine
    std::vector<std::string> journal;
};

TEST(SceneManager, SwitchDestroysTheOldSceneBeforeTheNewOnesAwake) {
    ScenesFixture f;
    f.engine.scenes().LoadImmediately("start");
    EXPECT_EQ(f.engine.scene().name(), "start");
    EXPECT_EQ(f.engine.scene().buildIndex(), 0);
    // Drops the lines from loading "start". Its Start call is still to come, in the first frame,
    // so it heads the list expected below.
    f.journal.clear();
    f.engine.scenes().LoadScene("1.Lobby");
    EXPECT_EQ(f.engine.scene().name(), "start");  // not before the frame ends
    f.Frames(1);
    EXPECT_EQ(f.engine.scene().name(), "1.Lobby");
    EXPECT_THAT(f.journal, ElementsAre("start:Start", "start:OnDisable", "start:OnDestroy", "lobby:Awake",
                                       "lobby:OnEnable"));
}

TEST(SceneManager, UnknownSceneIsLoggedAndNothingChanges) {
    ScenesFixture f;
    f.engine.scenes().LoadImmediately("start");
    f.engine.scenes().LoadScene("9.Nowhere");
    // Three scenes are registered, so index 17 is out of range.
    f.engine.scenes().LoadScene(17);
    f.Frames(1);
    EXPECT_EQ(f.engine.scene().name(), "start");
    EXPECT_TRUE(f.capture->Contains("9.Nowhere"));
}

TEST(SceneManager, AsyncLoadReportsProgressThenSwitches) {
    ScenesFixture f;
    f.engine.scenes().LoadImmediately("start");
    auto load = f.engine.scenes().LoadSceneAsync("2.MainScene");
    std::vector<float> progress;
    // The cap of ten frames turns a load that never finishes into a failure instead of a hang.
    // Progress is sampled before each frame while the load is unfinished, so every sample must lie
    // below 1.
    for (int i = 0; i < 10 && !load->isDone; ++i) {
        progress.push_back(load->progress);
        f.Frames(1);
    }
    EXPECT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
    EXPECT_EQ(f.engine.scene().name(), "2.MainScene");
    for (size_t i = 1; i < progress.size(); ++i)
        EXPECT_GT(progress[i], progress[i - 1]);
    for (float p : progress)
        EXPECT_LT(p, 1.0f);
}

TEST(SceneManager, CurrentBelongsToTheLiveScene) {
    ScenesFixture f;
    f.engine.scenes().LoadImmediately("1.Lobby");
    Manager* lobby = Manager::current.get();
    ASSERT_NE(lobby, nullptr);
    EXPECT_TRUE(lobby->became_current);
    f.engine.scenes().LoadScene("2.MainScene");
    f.Frames(1);
    // The lobby's instance died with its scene; the battle scene's first one took over,
    // and its second instance logged the line and stayed out.
    ASSERT_NE(Manager::current.get(), nullptr);
    EXPECT_EQ(Manager::current->gameObject().name(), "manager");
    EXPECT_EQ(f.capture->Count("Not Single Manager"), 1);
}

}  // namespace
