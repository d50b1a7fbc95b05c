// Delayed calls by name and routines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/routine.h"
#include "support/engine_fixture.h"

using engine::Ref;
using testing::ElementsAre;
using testing_support::EngineFixture;

namespace {

// Registers "Tick" in Awake, under the name that the tests pass to Invoke. The lambda captures
// this, so it may only run while the component lives.
struct Counter : engine::Component {
    int calls = 0;
    void Awake() override {
        RegisterOperation("Tick", [this] { ++calls; });
    }
};

TEST(Invoke, RunsOnceAfterItsDelayOnScaledTime) {
    EngineFixture f;  // 1/30 s per frame
    auto& c = f.Make("o").AddComponent<Counter>();
    c.Invoke("Tick", 0.5f);
    EXPECT_TRUE(c.IsInvoking("Tick"));
    // The delay of 0.5 s is 15 frames. After 14 frames only 0.467 s have passed, and after 16 it
    // is 0.533 s. Frame 15 itself is not checked, because summed frame times may round to either
    // side of 0.5.
    f.Frames(14);
    EXPECT_EQ(c.calls, 0);
    f.Frames(2);
    EXPECT_EQ(c.calls, 1);
    EXPECT_FALSE(c.IsInvoking());
    // At scale 0 the scaled clock stands still, so even 0.1 s never passes, though the 30 frames
    // below last a whole real second.
    f.engine.time().time_scale = 0.0f;
    c.Invoke("Tick", 0.1f);
    f.Frames(30);
    EXPECT_EQ(c.calls, 1);
}

TEST(Invoke, RepeatsAndCancels) {
    EngineFixture f;
    auto& c = f.Make("o").AddComponent<Counter>();
    c.InvokeRepeating("Tick", 0.0f, 0.1f);
    f.Frames(31);  // about one second
    // A call every 0.1 s is one every three frames, so 31 frames give about ten or eleven. The
    // range leaves room for a due time that rounds into the next frame.
    EXPECT_GE(c.calls, 9);
    EXPECT_LE(c.calls, 11);
    c.CancelInvoke("Tick");
    const int after = c.calls;
    f.Frames(10);
    EXPECT_EQ(c.calls, after);
}

TEST(Invoke, RepeatingWithZeroRateRunsOncePerFrame) {
    EngineFixture f;
    auto& c = f.Make("o").AddComponent<Counter>();
    // With a rate of zero the next due time never moves ahead, so a scheduler that kept calling
    // until it did would hang the frame. One call per frame is the limit checked here.
    c.InvokeRepeating("Tick", 0.0f, 0.0f);
    f.Frames(5);
    EXPECT_EQ(c.calls, 5);
}

TEST(Invoke, KeepsRunningWhileInactiveButNeverAfterDestroy) {
    EngineFixture f;
    auto& o = f.Make("o");
    auto& c = o.AddComponent<Counter>();
    c.Invoke("Tick", 0.1f);
    // Deactivating the object must not cancel the pending call: 0.1 s is three frames, and it
    // still arrives within the five run here.
    o.SetActive(false);
    f.Frames(5);
    EXPECT_EQ(c.calls, 1);

    auto& o2 = f.Make("o2");
    o2.AddComponent<Counter>().Invoke("Tick", 0.1f);
    // The call would fall due about three frames later, and its lambda writes to calls through a
    // bare pointer. Destroy therefore has to drop it.
    f.scene().Destroy(o2);
    f.Frames(10);  // must not touch the destroyed component (the sanitizer would tell)
    SUCCEED();
}

TEST(Invoke, UnknownOperationIsLogged) {
    EngineFixture f;
    auto& c = f.Make("o").AddComponent<Counter>();
    c.Invoke("Nope", 0.0f);
    f.Frames(1);
    EXPECT_TRUE(f.capture->Contains("Nope"));
}

struct Stepper : engine::Component {
    std::vector<std::string> trace;
    // The tag is taken by value because a coroutine copies its parameters into its own frame. A
    // reference to a caller's temporary would dangle after the first co_await.
    engine::Routine Frames(std::string tag, int n) {
        for (int i = 0; i < n; ++i) {
            trace.push_back(tag + std::to_string(i));
            co_await engine::NextFrame{};
        }
        trace.push_back(tag + "done");
    }
    engine::Routine Seconds(float s, bool real) {
        if (real) {
            co_await engine::WaitRealSeconds{s};
        } else {
            co_await engine::WaitSeconds{s};
        }
        // Notes the frame in which the wait ended; nothing is written before it, so an empty trace
        // means still waiting.
        trace.push_back("waited@" + std::to_string(time().frame_count));
    }
    engine::Routine EndOfFrameOnce() {
        co_await engine::EndOfFrame{};
        trace.push_back("eof@" + std::to_string(time().frame_count));
    }
    void Awake() override {
        // Calls Frames anew for each start by name, so that routines started twice each have their
        // own loop counter.
        RegisterRoutine("Loop", [this] { return Frames("L", 3); });
    }
};

TEST(Routine, RunsAtOnceUntilItsFirstWaitThenOncePerFrame) {
    EngineFixture f;
    auto& s = f.Make("o").AddComponent<Stepper>();
    // The loop waits after its last entry too, so n entries take n frames to reach "done": a0 at
    // the start, a1 in frame 1, adone in frame 2.
    s.StartCoroutine(s.Frames("a", 2));
    EXPECT_THAT(s.trace, ElementsAre("a0"));
    f.Frames(1);
    EXPECT_THAT(s.trace, ElementsAre("a0", "a1"));
    f.Frames(1);
    EXPECT_THAT(s.trace, ElementsAre("a0", "a1", "adone"));
}

TEST(Routine, TwoStartsByNameRunSideBySideAndStopTogether) {
    EngineFixture f;
    auto& s = f.Make("o").AddComponent<Stepper>();
    s.StartCoroutine("Loop");
    s.StartCoroutine("Loop");
    EXPECT_THAT(s.trace, ElementsAre("L0", "L0"));
    f.Frames(1);
    EXPECT_THAT(s.trace, ElementsAre("L0", "L0", "L1", "L1"));
    s.StopCoroutine("Loop");
    f.Frames(3);
    // Still the four entries from before the stop. Had one of the two routines survived, it would
    // have added L2 and Ldone.
    EXPECT_EQ(s.trace.size(), 4u);
}

TEST(Routine, StopByHandleStopsOnlyThatOne) {
    EngineFixture f;
    auto& s = f.Make("o").AddComponent<Stepper>();
    auto first = s.StartCoroutine(s.Frames("a", 3));
    s.StartCoroutine(s.Frames("b", 3));
    // "a0" was already written inside StartCoroutine, so stopping can only prevent a1 and what
    // follows; "b" must go on undisturbed.
    s.StopCoroutine(first);
    f.Frames(1);
    EXPECT_THAT(s.trace, ElementsAre("a0", "b0", "b1"));
}

TEST(Routine, WaitsForScaledOrRealSeconds) {
    EngineFixture f;
    auto& s = f.Make("o").AddComponent<Stepper>();
    f.engine.time().time_scale = 0.5f;
    s.StartCoroutine(s.Seconds(0.5f, false));  // needs 1 s of frames at half speed: 30 frames
    // At half speed 29 frames make 0.483 s of scaled time and 31 make 0.517 s. The checks stand on
    // both sides of frame 30, where rounding could decide.
    f.Frames(29);
    EXPECT_TRUE(s.trace.empty());
    f.Frames(2);
    ASSERT_EQ(s.trace.size(), 1u);
    s.trace.clear();
    s.StartCoroutine(s.Seconds(0.5f, true));  // real time ignores the scale: 15 frames
    f.Frames(14);
    EXPECT_TRUE(s.trace.empty());
    f.Frames(2);
    EXPECT_EQ(s.trace.size(), 1u);
}

TEST(Routine, EndOfFrameResumesInTheSameFrame) {
    EngineFixture f;
    auto& s = f.Make("o").AddComponent<Stepper>();
    f.Frames(2);
    s.StartCoroutine(s.EndOfFrameOnce());
    // Two frames have run, so the routine starts between frames 2 and 3. It resumes at the end of
    // frame 3, while frame_count is still 3.
    f.Frames(1);
    EXPECT_THAT(s.trace, ElementsAre("eof@3"));
}

TEST(Routine, DeactivatingStopsRoutinesAndInactiveObjectsCannotStartThem) {
    EngineFixture f;
    auto& o = f.Make("o");
    auto& s = o.AddComponent<Stepper>();
    s.StartCoroutine(s.Frames("a", 5));
    o.SetActive(false);
    // Switching the object on again must not revive the routine: its trace stays at "a0" although
    // three frames follow.
    o.SetActive(true);
    f.Frames(3);
    EXPECT_THAT(s.trace, ElementsAre("a0"));
    o.SetActive(false);
    // Handle 0 means that nothing was started. The unchanged trace size below shows that not even
    // the part before the first wait ran, which would have added "L0".
    EXPECT_EQ(s.StartCoroutine("Loop"), 0u);
    EXPECT_EQ(s.trace.size(), 1u);
}

TEST(Routine, DestroyedOwnerNeverResumes) {
    EngineFixture f;
    auto& o = f.Make("o");
    auto& s = o.AddComponent<Stepper>();
    s.StartCoroutine(s.Frames("a", 5));
    // The routine is suspended in the middle of its loop and would next write to trace, a member
    // of the destroyed component.
    f.scene().Destroy(o);
    f.Frames(4);  // the sanitizer reports any touch of the freed component
    SUCCEED();
}

TEST(FrameOrder, PhasesRunInTheDocumentedOrder) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still writes to it
    EngineFixture f;
    struct Probe : engine::Component {
        std::vector<std::string>* j = nullptr;
        engine::Routine Next() {
            for (;;) {
                co_await engine::NextFrame{};
                j->push_back("routine-next");
            }
        }
        engine::Routine End() {
            for (;;) {
                co_await engine::EndOfFrame{};
                j->push_back("routine-eof");
            }
        }
        void Start() override {
            StartCoroutine(Next());
            StartCoroutine(End());
        }
        void Update() override { j->push_back("update"); }
        void LateUpdate() override { j->push_back("late"); }
    };
    auto& p = f.Make("p").AddComponent<Probe>();
    // The pointer has to be set before the first frame, since Update writes through it without a
    // null check.
    p.j = &j;
    f.engine.AddFrameHook(engine::FramePhase::Animation, [&] { j.push_back("animation"); });
    f.engine.AddFrameHook(engine::FramePhase::Render, [&] { j.push_back("render"); });
    // The first frame also runs Start, which launches both routines. Its entries are thrown away
    // so that only a settled frame is compared.
    f.Frames(1);
    j.clear();
    f.Frames(1);
    EXPECT_THAT(j, ElementsAre("update", "routine-next", "animation", "late", "render", "routine-eof"));
}

TEST(FrameOrder, HooksAddedOrRemovedByAHookTakeEffectAtOnceAndSafely) {
    EngineFixture f;
    std::vector<std::string> j;
    // The hooks capture these ids by reference, because an id is known only once AddFrameHook has
    // returned, after its lambda was made.
    engine::Engine::HookId second = 0;
    engine::Engine::HookId self = 0;
    bool added = false;
    f.engine.AddFrameHook(engine::FramePhase::Animation, [&] {
        j.push_back("first");
        // Removes the hook after it in this very pass, and adds one (which starts next pass).
        f.engine.RemoveFrameHook(second);
        // Without the flag "first" would add one more hook in every pass.
        if (!added) {
            added = true;
            f.engine.AddFrameHook(engine::FramePhase::Animation, [&] { j.push_back("added"); });
        }
    });
    second = f.engine.AddFrameHook(engine::FramePhase::Animation, [&] { j.push_back("second"); });
    self = f.engine.AddFrameHook(engine::FramePhase::Animation, [&] {
        j.push_back("self");
        f.engine.RemoveFrameHook(self);
    });
    f.Frames(1);
    EXPECT_THAT(j, ElementsAre("first", "self"));
    j.clear();
    // In both passes "first" removes second again, though that id is already gone; this must do
    // nothing and leave the other hooks alone.
    f.Frames(2);
    EXPECT_THAT(j, ElementsAre("first", "added", "first", "added"));
}

TEST(Time, ScaledAndUnscaledClocks) {
    EngineFixture f;
    f.engine.time().time_scale = 0.1f;
    // Thirty frames are one real second and, at scale 0.1, a tenth of a scaled one. Each scaled
    // step is 1/30 * 0.1 = 1/300 s.
    f.Frames(30);
    const auto& t = f.engine.time();
    EXPECT_EQ(t.frame_count, 30);
    EXPECT_NEAR(t.unscaled_time, 1.0, 1e-5);
    EXPECT_NEAR(t.time, 0.1, 1e-5);
    EXPECT_NEAR(t.delta_time, 1.0f / 300.0f, 1e-6);
    EXPECT_NEAR(t.unscaled_delta_time, 1.0f / 30.0f, 1e-6);
}

}  // namespace
