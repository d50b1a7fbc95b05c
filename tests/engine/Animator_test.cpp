/*
 * Checks the animator frame by frame: which transition it takes, when events fire, when state
 * hooks run, and what the controller builder refuses. Most tests build a small controller, put it
 * on a new object through Animated, change parameters, advance a counted number of frames and
 * compare the state or a journal of strings. The hooks and event receivers write into that one
 * journal, so its order is the order in which things happened. Time is exact by count: a frame
 * lasts 1/30 s unless Step or the animator's speed changes it, and the first frame already enters
 * the start state and advances it.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "support/engine_fixture.h"

namespace {

using engine::AnimatorCondition;
using engine::AnimatorControllerBuilder;
using engine::AnimatorControllerPtr;
using engine::AnimatorState;
using Cond = engine::AnimatorCondition;

// Writes the state hooks it receives to a journal: "enter:State", "exit:State".
class HookJournal : public engine::StateMachineBehaviour {
  public:
    explicit HookJournal(std::vector<std::string>* out) : out_(out) {}
    void OnStateEnter(engine::Animator&, const AnimatorState& s) override {
        out_->push_back("enter:" + s.name);
    }
    void OnStateExit(engine::Animator&, const AnimatorState& s) override {
        out_->push_back("exit:" + s.name);
    }

  private:
    // Not owned: it points at a journal the test keeps, which has to be there for as long as hooks
    // can run.
    std::vector<std::string>* out_;
};

// Receives animation events: "name=value@t" with the state time in frames.
class EventJournal : public engine::Component {
  public:
    EventJournal(std::vector<std::string>* out, std::vector<std::string> names)
        : out_(out), names_(std::move(names)) {}
    void Awake() override {
        // Each name becomes an operation that takes an int, and its entry is the name and the
        // value, such as "Hit=7". An event whose name is not listed here gets no entry from this
        // component.
        for (const auto& name : names_)
            RegisterIntOperation(name,
                                 [this, name](int v) { out_->push_back(name + "=" + std::to_string(v)); });
    }

  private:
    std::vector<std::string>* out_;
    std::vector<std::string> names_;
};

// Gives each test an engine with a fixed frame length and one journal for hooks and events.
// Objects made through Animated stay in the scene until a test destroys them, so with several in
// one test the earlier ones keep running beside the new one.
class AnimatorTest : public ::testing::Test {
  protected:
    engine::Animator& Animated(AnimatorControllerPtr controller, std::vector<std::string> operations = {}) {
        EXPECT_NE(controller, nullptr);
        auto& object = fx.Make("model");
        // The receiver sits on the same object as the animator, where the animator's events look
        // for their operation.
        object.AddComponent<EventJournal>(&journal, std::move(operations));
        return object.AddComponent<engine::Animator>(std::move(controller));
    }
    // Sets the scaled frame step for the frames that follow.
    void Step(float seconds) { fx.engine.time().time_scale = seconds * 30.0f; }

    testing_support::EngineFixture fx;  // 1/30 s frames
    std::vector<std::string> journal;
};

// Runs one A to B transition per row, with the parameter set before the first frame. That single
// frame enters A and already takes the transition if the condition holds, so the state afterwards
// gives the answer.
TEST_F(AnimatorTest, EachConditionKindDecidesATransition) {
    struct Case {
        const char* what;
        std::function<void(AnimatorControllerBuilder&)> parameter;
        AnimatorCondition condition;
        std::function<void(engine::Animator&)> set;
        bool moves;
    };
    auto int_param = [](AnimatorControllerBuilder& b) { b.AddInt("n", 0); };
    auto float_param = [](AnimatorControllerBuilder& b) { b.AddFloat("f", 0.0f); };
    auto bool_param = [](AnimatorControllerBuilder& b) { b.AddBool("b", false); };
    auto trigger_param = [](AnimatorControllerBuilder& b) { b.AddTrigger("t"); };
    auto set_int = [](int v) { return [v](engine::Animator& a) { a.SetInteger("n", v); }; };
    auto set_float = [](float v) { return [v](engine::Animator& a) { a.SetFloat("f", v); }; };
    auto set_bool = [](bool v) { return [v](engine::Animator& a) { a.SetBool("b", v); }; };
    // The rows with "same" show that greater and less are strict. They can use 0.5 because it is
    // exact both as the float that is set and as the threshold.
    const std::vector<Case> cases = {
        {"int equals, equal", int_param, Cond::Equals("n", 3), set_int(3), true},
        {"int equals, other", int_param, Cond::Equals("n", 3), set_int(2), false},
        {"int not equals, equal", int_param, Cond::NotEquals("n", 3), set_int(3), false},
        {"int not equals, other", int_param, Cond::NotEquals("n", 3), set_int(-3), true},
        {"int greater, above", int_param, Cond::Greater("n", 3), set_int(4), true},
        {"int greater, same", int_param, Cond::Greater("n", 3), set_int(3), false},
        {"int less, below", int_param, Cond::Less("n", 3), set_int(2), true},
        {"int less, same", int_param, Cond::Less("n", 3), set_int(3), false},
        {"float greater, above", float_param, Cond::Greater("f", 0.5), set_float(0.6f), true},
        {"float greater, same", float_param, Cond::Greater("f", 0.5), set_float(0.5f), false},
        {"float less, below", float_param, Cond::Less("f", 0.5), set_float(0.4f), true},
        {"float less, same", float_param, Cond::Less("f", 0.5), set_float(0.5f), false},
        {"bool true, set", bool_param, Cond::IsTrue("b"), set_bool(true), true},
        {"bool true, clear", bool_param, Cond::IsTrue("b"), set_bool(false), false},
        {"bool false, clear", bool_param, Cond::IsFalse("b"), set_bool(false), true},
        {"bool false, set", bool_param, Cond::IsFalse("b"), set_bool(true), false},
        {"trigger, set", trigger_param, Cond::Trigger("t"), [](engine::Animator& a) { a.SetTrigger("t"); },
         true},
        {"trigger, set and reset", trigger_param, Cond::Trigger("t"),
         [](engine::Animator& a) {
             // Both calls happen before any frame, so the transition never gets to see the trigger
             // set.
             a.SetTrigger("t");
             a.ResetTrigger("t");
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AnimatorControllerBuilder b;
        c.parameter(b);
        b.AddState("A", 1.0f, true).AddState("B", 1.0f, true).AddTransition("A", "B", {c.condition});
        auto& animator = Animated(b.Build());
        c.set(animator);
        fx.Frames(1);
        EXPECT_EQ(animator.currentStateName(), c.moves ? "B" : "A");
    }
}

// With n at 1 but b still false the animator stays in A for two frames; only when the second
// condition holds as well does it move.
TEST_F(AnimatorTest, EveryConditionOfATransitionMustHold) {
    AnimatorControllerBuilder b;
    b.AddInt("n").AddBool("b").AddState("A", 1.0f, true).AddState("B", 1.0f, true);
    b.AddTransition("A", "B", {Cond::Equals("n", 1), Cond::IsTrue("b")});
    auto& animator = Animated(b.Build());
    animator.SetInteger("n", 1);
    fx.Frames(2);
    EXPECT_TRUE(animator.IsInState("A"));
    animator.SetBool("b", true);
    fx.Frames(1);
    EXPECT_TRUE(animator.IsInState("B"));
}

// Setting n to 1 opens all three transitions at once, so the order in which states are reached
// shows the priority. The first frame goes from A to B, not to C, and the second goes from B to C.
TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndOneTransitionAFrame) {
    AnimatorControllerBuilder b;
    b.AddInt("n").AddState("A", 1.0f, true).AddState("B", 1.0f, true).AddState("C", 1.0f, true);
    b.AddTransition("A", "C", {Cond::Equals("n", 1)});
    b.AddAnyStateTransition("B", {Cond::Equals("n", 1)});
    b.AddTransition("B", "C", {Cond::Greater("n", 0)});
    auto& animator = Animated(b.Build());
    fx.Frames(1);
    EXPECT_TRUE(animator.IsInState("A"));
    animator.SetInteger("n", 1);
    fx.Frames(1);
    EXPECT_TRUE(animator.IsInState("B")) << "the any-state transition wins over A's own, and B->C waits";
    fx.Frames(1);
    EXPECT_TRUE(animator.IsInState("C")) << "the any-state transition into B is skipped, B's own one follows";
    // Entering C came after that frame's time step, so C starts at 0 and not at 1/30 s.
    EXPECT_NEAR(animator.stateTime(), 0.0, 1e-9);
}

TEST_F(AnimatorTest, ReEntryOnlyWhenTheTransitionAllowsIt) {
    // The order matters: the animator from the first round stays in the scene, but it never
    // re-enters A and so adds nothing to the journal that the second round compares.
    for (bool allow : {false, true}) {
        SCOPED_TRACE(allow);
        journal.clear();
        AnimatorControllerBuilder b;
        b.AddBool("go", true).AddState("A", 1.0f, true);
        b.AddAnyStateTransition("A", {Cond::IsTrue("go")}, {.can_transition_to_self = allow});
        b.AddBehaviour<HookJournal>("A", &journal);
        auto& animator = Animated(b.Build());
        fx.Frames(3);
        if (allow) {
            // One enter for the start, then an exit and enter pair in each of the three frames,
            // the first included. Every re-entry sets the time back to 0.
            EXPECT_EQ(journal, (std::vector<std::string>{"enter:A", "exit:A", "enter:A", "exit:A", "enter:A",
                                                         "exit:A", "enter:A"}));
            EXPECT_DOUBLE_EQ(animator.stateTime(), 0.0);
        } else {
            EXPECT_EQ(journal, (std::vector<std::string>{"enter:A"}));
            // Without self transitions the state is left alone, so its time is the three frames:
            // 3/30 = 0.1 s.
            EXPECT_NEAR(animator.stateTime(), 0.1, 1e-6);
        }
    }
}

// The same trigger guards both directions. If taking A to B did not clear it, the next frame would
// go straight back to A; only a second SetTrigger may do that.
TEST_F(AnimatorTest, TriggersAreConsumedByTheTransitionThatUsesThem) {
    AnimatorControllerBuilder b;
    b.AddTrigger("Hit").AddTrigger("Other").AddState("A", 1.0f, true).AddState("B", 1.0f, true);
    b.AddTransition("A", "B", {Cond::Trigger("Hit")}).AddTransition("B", "A", {Cond::Trigger("Hit")});
    auto& animator = Animated(b.Build());
    animator.SetTrigger("Hit");
    animator.SetTrigger("Other");
    fx.Frames(1);
    EXPECT_TRUE(animator.IsInState("B"));
    // GetBool also reads triggers, which lets the test see whether one is still set.
    EXPECT_FALSE(animator.GetBool("Hit"));
    EXPECT_TRUE(animator.GetBool("Other")) << "a trigger no transition used stays set";
    fx.Frames(3);
    EXPECT_TRUE(animator.IsInState("B")) << "the used trigger does not carry on to B's transition";
    animator.SetTrigger("Hit");
    fx.Frames(1);
    EXPECT_TRUE(animator.IsInState("A"));
}

// An animator that has sat in a state for a while, with nothing able to move it, still
// takes a transition as soon as a parameter, the state or the controller changes, and a
// timed one when its time comes.
TEST_F(AnimatorTest, ALongStillStateStillSeesEveryChange) {
    // One way to disturb a settled animator: what changes, and the state it has to reach.
    struct Case {
        const char* what;
        std::function<void(engine::Animator&)> change;
        const char* lands;
    };
    const std::vector<Case> cases = {
        {"an int", [](engine::Animator& a) { a.SetInteger("n", 2); }, "B"},
        {"a float", [](engine::Animator& a) { a.SetFloat("f", 1.0f); }, "B"},
        {"a bool", [](engine::Animator& a) { a.SetBool("b", true); }, "B"},
        {"a trigger", [](engine::Animator& a) { a.SetTrigger("t"); }, "C"},
        {"a trigger reset and set again",
         [](engine::Animator& a) {
             a.ResetTrigger("t");
             a.SetTrigger("t");
         },
         "C"},
        {"a jump to a state whose way out is open", [](engine::Animator& a) { a.Play("Open"); }, "B"},
        {"the time of a timed transition", [](engine::Animator&) {}, "Late"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AnimatorControllerBuilder b;
        // "late" is true from the start, so the timed transition waits for nothing but time, while
        // the other parameters begin at values that keep A's exits shut.
        b.AddInt("n").AddFloat("f").AddBool("b").AddTrigger("t").AddBool("late", true);
        b.AddState("A", 1.0f, true).AddState("B", 1.0f, true).AddState("C", 1.0f, true);
        b.AddState("Open", 1.0f, true).AddState("Late", 1.0f, true);
        b.AddTransition("A", "B", {Cond::Equals("n", 2)}).AddTransition("A", "B", {Cond::Greater("f", 0.5)});
        b.AddTransition("A", "B", {Cond::IsTrue("b")});
        b.AddAnyStateTransition("C", {Cond::Trigger("t")});
        // n is still 0 when the jump to Open is made, so this exit is open on arrival and the next
        // frame ends in B.
        b.AddTransition("Open", "B", {Cond::Equals("n", 0)});
        // Its condition holds from the start; only the pass that ends at 2 s opens it.
        b.AddTransition("A", "Late", {Cond::IsTrue("late")}, {.exit_time = 2.0f});
        auto& animator = Animated(b.Build());
        // Ten frames are 0.33 s, well short of the 2 s exit, so here A can only be left through a
        // change.
        fx.Frames(10);
        ASSERT_TRUE(animator.IsInState("A"));
        c.change(animator);
        fx.Frames(1);
        if (std::string(c.lands) == "Late") {
            EXPECT_TRUE(animator.IsInState("A")) << "not before its time";
            // With these, 71 frames have passed, about 2.37 s, which is beyond the two passes of 1
            // s that the exit time asks for.
            fx.Frames(60);
        }
        EXPECT_EQ(animator.currentStateName(), c.lands);
    }
    // A new controller starts from its own parameters, whose defaults open its way out.
    AnimatorControllerBuilder first;
    first.AddBool("go").AddState("A", 1.0f, true).AddState("B", 1.0f, true);
    first.AddTransition("A", "B", {Cond::IsTrue("go")});
    auto& animator = Animated(first.Build());
    fx.Frames(5);
    ASSERT_TRUE(animator.IsInState("A"));
    AnimatorControllerBuilder second;
    // The same names as in the first controller, but "go" now defaults to true. Reaching B
    // therefore shows that the old false value was not carried over.
    second.AddBool("go", true).AddState("A", 1.0f, true).AddState("B", 1.0f, true);
    second.AddTransition("A", "B", {Cond::IsTrue("go")});
    animator.SetController(second.Build());
    fx.Frames(2);
    EXPECT_TRUE(animator.IsInState("B"));
}

// Exit time counts in passes of the state. Strike lasts 0.5 s, or 15 frames: after 14 it is at
// 14/15 of its pass and has to stay, and the 15th completes the pass and moves on to Idle at 0.
TEST_F(AnimatorTest, ExitTimeWaitsForThePass) {
    AnimatorControllerBuilder b;
    b.AddState("Strike", 0.5f).AddState("Idle", 1.0f, true);
    b.AddTransition("Strike", "Idle", {}, {.exit_time = 1.0f});
    auto& animator = Animated(b.Build());
    fx.Frames(14);
    EXPECT_TRUE(animator.IsInState("Strike"));
    EXPECT_NEAR(animator.normalizedTime(), 14.0f / 15.0f, 1e-5f);
    fx.Frames(1);
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, EventsFireOnceAtTheirTimeInOrder) {
    AnimatorControllerBuilder b;
    b.AddState("Strike", 1.0f).AddState("Idle", 1.0f, true);
    // Added last to first on purpose: the journal has to follow event times, not the order of
    // adding.
    b.AddEvent("Strike", 1.0f, "End", 9)
        .AddEvent("Strike", 0.5f, "Hit", 7)
        .AddEvent("Strike", 0.0f, "Begin", 1);
    b.AddTransition("Strike", "Idle", {}, {.exit_time = 1.0f});
    auto& animator = Animated(b.Build(), {"Begin", "Hit", "End"});
    fx.Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Begin=1"})) << "an event at 0 fires on entering";
    // One frame short of the event at 0.5 s, which the 15th frame reaches.
    fx.Frames(13);  // 14 frames: 0.467 s
    EXPECT_EQ(journal.size(), 1u);
    fx.Frames(2);  // 0.533 s
    EXPECT_EQ(journal, (std::vector<std::string>{"Begin=1", "Hit=7"}));
    fx.Frames(14);  // 1.0 s: the end event fires before the state is left
    EXPECT_EQ(journal, (std::vector<std::string>{"Begin=1", "Hit=7", "End=9"}));
    EXPECT_TRUE(animator.IsInState("Idle"));
    fx.Frames(60);
    EXPECT_EQ(journal.size(), 3u) << "a state that plays once fires its events once";
}

// A single frame of 5 s jumps over the whole 1 s state. Both events still fire, by time and not in
// the order added, and only once, since Strike does not loop; then the finished pass lets the
// animator leave.
TEST_F(AnimatorTest, ABigFrameFiresEveryPassedEventOnceInOrder) {
    AnimatorControllerBuilder b;
    b.AddState("Strike", 1.0f).AddState("Idle", 1.0f, true);
    b.AddEvent("Strike", 0.8f, "Late", 2).AddEvent("Strike", 0.2f, "Early", 1);
    b.AddTransition("Strike", "Idle", {}, {.exit_time = 1.0f});
    auto& animator = Animated(b.Build(), {"Early", "Late"});
    Step(5.0f);
    fx.Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Early=1", "Late=2"}));
    EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(AnimatorTest, LoopingStatesFireTheirEventsEveryPass) {
    AnimatorControllerBuilder b;
    b.AddState("Walk", 1.0f, true);
    b.AddEvent("Walk", 0.0f, "Start", 0)
        .AddEvent("Walk", 0.25f, "Step", 1)
        .AddEvent("Walk", 0.75f, "Step", 2);
    auto& animator = Animated(b.Build(), {"Start", "Step"});
    fx.Frames(60);  // two passes
    // Start is listed three times because it fires at 0 s, 1 s and 2 s, and the last frame lands
    // on 2 s itself.
    EXPECT_EQ(journal, (std::vector<std::string>{"Start=0", "Step=1", "Step=2", "Start=0", "Step=1", "Step=2",
                                                 "Start=0"}))
        << "the third pass starts at exactly 2 s";
    journal.clear();
    // The events passed are at 2.25, 2.75, 3, 3.25, 3.75, 4 and 4.25 s. Start at 2 s has fired
    // already and must not come again, and Step at 4.75 s is not reached yet.
    Step(2.6f);  // from 2.0 s to 4.6 s in one frame
    fx.Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Step=1", "Step=2", "Start=0", "Step=1", "Step=2", "Start=0",
                                                 "Step=1"}));
    // normalizedTime goes on counting whole passes in a looping state and does not wrap back to
    // 0.6.
    EXPECT_NEAR(animator.normalizedTime(), 4.6f, 1e-4f);

    journal.clear();
    Step(0.1f);
    // Speed multiplies the scaled step, so 0.1 s becomes 0.2 s. The first frame passes Step at
    // 4.75 s and the second lands on Start at 5 s.
    animator.speed = 2.0f;  // 0.2 s a frame: 4.8 s, then 5.0 s
    fx.Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"Step=2", "Start=0"}));
}

TEST_F(AnimatorTest, EventsReachEveryComponentAndAMissingReceiverIsLoggedOnce) {
    AnimatorControllerBuilder b;
    b.AddState("Walk", 0.5f, true).AddEvent("Walk", 0.1f, "Step", 5).AddEvent("Walk", 0.2f, "Nobody", 0);
    auto& animator = Animated(b.Build(), {"Step"});
    // A second receiver for "Step" on the same object: two passes times two receivers make the
    // four entries expected below.
    animator.gameObject().AddComponent<EventJournal>(&journal, std::vector<std::string>{"Step"});
    fx.Frames(30);  // two passes
    EXPECT_EQ(journal, (std::vector<std::string>{"Step=5", "Step=5", "Step=5", "Step=5"}));
    // The event without a receiver also comes round twice in these two passes, yet it leaves a
    // single log entry.
    EXPECT_EQ(fx.capture->Count("\"Nobody\""), 1);
}

// Covers both ways out of a state, a transition taken in a frame and a direct Play. For each, the
// old state's exit has to be in the journal before the new state's enter.
TEST_F(AnimatorTest, ExitHooksRunBeforeEnterHooks) {
    AnimatorControllerBuilder b;
    b.AddInt("n").AddState("A", 1.0f, true).AddState("B", 1.0f, true).AddState("C", 1.0f, true);
    b.AddAnyStateTransition("B", {Cond::Equals("n", 1)});
    for (const char* s : {"A", "B", "C"})
        b.AddBehaviour<HookJournal>(s, &journal);
    auto& animator = Animated(b.Build());
    EXPECT_TRUE(journal.empty()) << "nothing is entered before the first frame";
    EXPECT_EQ(animator.currentState(), nullptr);
    fx.Frames(1);
    animator.SetInteger("n", 1);
    fx.Frames(1);
    EXPECT_TRUE(animator.Play("C"));
    // An unknown state name is refused with false and runs no hook. No frame follows the two Play
    // calls, so the entries for C show that Play runs its hooks at once.
    EXPECT_FALSE(animator.Play("Nowhere"));
    EXPECT_EQ(journal, (std::vector<std::string>{"enter:A", "exit:A", "enter:B", "exit:B", "enter:C"}));
}

// Twenty frames pass while the animator is first disabled and then on an inactive object. Its time
// stays at the 0.1 s of the first three frames and goes on from there, reaching 0.2 s after three
// more.
TEST_F(AnimatorTest, DisabledOrHiddenAnimatorsWait) {
    AnimatorControllerBuilder b;
    b.AddState("A", 1.0f, true);
    auto& animator = Animated(b.Build());
    fx.Frames(3);
    animator.SetEnabled(false);
    fx.Frames(10);
    animator.SetEnabled(true);
    animator.gameObject().SetActive(false);
    fx.Frames(10);
    animator.gameObject().SetActive(true);
    EXPECT_NEAR(animator.stateTime(), 0.1, 1e-6);
    fx.Frames(3);
    EXPECT_NEAR(animator.stateTime(), 0.2, 1e-6);
    EXPECT_EQ(fx.engine.Service<engine::AnimationSystem>().animatorCount(), 1u);
    fx.scene().Destroy(animator.gameObject());
    // The count is read after one more frame, which gives the destruction time to take effect.
    fx.Frames(1);
    EXPECT_EQ(fx.engine.Service<engine::AnimationSystem>().animatorCount(), 0u);
}

// Within one animation phase, an event of one animator hides another that comes later:
// that one waits; hidden and shown again by the same event, it still steps in its place.
TEST_F(AnimatorTest, AnAnimatorHiddenByAnotherOnesEventWaitsAndOneShownAgainKeepsItsTurn) {
    AnimatorControllerBuilder b;
    b.AddState("A", 1.0f, true);
    b.AddEvent("A", 0.1f, "Tick", 0);
    const auto controller = b.Build();
    // Made before the second one, so it steps first in each frame and its event can still affect
    // the other's turn.
    auto& first = fx.Make("first").AddComponent<engine::Animator>(controller);
    engine::Animator& second = Animated(controller, {"Tick"});
    int ticks = 0;
    first.RegisterIntOperation("Tick", [&](int) {
        second.SetEnabled(false);
        // The first tick leaves the second animator disabled; the second tick disables and enables
        // it again within the same event.
        if (++ticks == 2) second.SetEnabled(true);
    });
    fx.Frames(3);  // 0.1 s: the first one's event hides the second before its own event
    EXPECT_TRUE(journal.empty());
    // It stepped in the first two frames only, and at 2/30 s it has not reached its own event at
    // 0.1 s.
    EXPECT_NEAR(second.stateTime(), 2.0 / 30.0, 1e-6);
    second.SetEnabled(true);
    fx.Frames(30);  // 1.1 s: the first one's event hides and shows it again
    EXPECT_EQ(journal, (std::vector<std::string>{"Tick=0"}));
    // Two frames before it was hidden plus all 30 since make 32. Losing its turn in the last frame
    // would leave 31. Its own event fired once, because the next one lies at 1.1 s, or 33 frames.
    EXPECT_NEAR(second.stateTime(), 32.0 / 30.0, 1e-5) << "stepped in the frame it was hidden and shown";
}

// Covers a name that does not exist, an int set on a bool and a trigger set on an int. None may
// change a stored value, and each is logged once although it is repeated three times.
TEST_F(AnimatorTest, UnknownOrMistypedParametersAreLoggedOnceAndIgnored) {
    AnimatorControllerBuilder b;
    b.AddInt("AnimState", 2).AddBool("Flag").AddState("A", 1.0f, true);
    auto& animator = Animated(b.Build());
    EXPECT_EQ(animator.GetInteger("AnimState"), 2);
    for (int i = 0; i < 3; ++i) {
        animator.SetInteger("Missing", 1);
        animator.SetInteger("Flag", 1);
        animator.SetTrigger("AnimState");
    }
    // Reading an unknown parameter gives 0, and this read adds no further log entry either.
    EXPECT_EQ(animator.GetInteger("Missing"), 0);
    EXPECT_FALSE(animator.GetBool("Flag"));
    EXPECT_EQ(animator.GetInteger("AnimState"), 2);
    EXPECT_EQ(fx.capture->Count("\"Missing\" does not exist"), 1);
    EXPECT_EQ(fx.capture->Count("\"Flag\" is not an int"), 1);
    EXPECT_EQ(fx.capture->Count("\"AnimState\" is not a trigger"), 1);
}

// The hero's machine: one int "AnimState" with idle 0, moving 1, hit 2, reaction 3,
// strikes 4 to 6 and death 8, as the game builds it.
class StrikeEnd : public engine::StateMachineBehaviour {
  public:
    explicit StrikeEnd(std::vector<std::string>* out) : out_(out) {}
    void OnStateExit(engine::Animator& a, const AnimatorState& s) override {
        // Records AnimState as it is at the moment of leaving, which shows whether the strike ran
        // out (still its own number) or was cut short (the number that replaced it).
        out_->push_back("strike over:" + s.name + " with AnimState " +
                        std::to_string(a.GetInteger("AnimState")));
    }

  private:
    std::vector<std::string>* out_;
};
class BackToIdle : public engine::StateMachineBehaviour {
  public:
    void OnStateExit(engine::Animator& a, const AnimatorState&) override {
        // Without the check for 8, a death set during a hit or reaction would be overwritten with
        // 0 by this hook as the state is left.
        if (a.GetInteger("AnimState") != 8) a.SetInteger("AnimState", 0);
    }
};

// Builds the controller for the hero test. Strikes write to the given journal as they end, while
// hit and reaction set AnimState back themselves. A builder error fails the calling test with its
// first message.
AnimatorControllerPtr HeroMachine(std::vector<std::string>* journal) {
    AnimatorControllerBuilder b;
    // The optional fifth entry is the AnimState value whose state follows once the pass is over; 0
    // leads back to Idle. Death has none, so it stays after its 1.5 s.
    b.AddIntStates("AnimState", {{0, "Idle", 1.0f, true},
                                 {1, "Move", 0.6f, true},
                                 {2, "Hit", 0.5f, false, 0},
                                 {3, "Reaction", 0.5f, false, 0},
                                 {4, "Attack1", 1.0f, false, 0},
                                 {5, "Attack2", 1.0f, false, 0},
                                 {6, "Attack3", 1.0f, false, 0},
                                 {8, "Death", 1.5f}});
    for (const char* s : {"Attack1", "Attack2", "Attack3"}) {
        b.AddBehaviour<StrikeEnd>(s, journal);
        b.AddEvent(s, 0.4f, "OnStrike", 0);
    }
    for (const char* s : {"Hit", "Reaction"})
        b.AddBehaviour<BackToIdle>(s);
    auto controller = b.Build();
    EXPECT_TRUE(b.errors().empty()) << (b.errors().empty() ? "" : b.errors().front());
    return controller;
}

// Walks one machine through a strike, a hit and a death that interrupts a strike. The frame that
// enters a state leaves its time at 0, so a 1 s strike needs 30 frames more: after 29 it still
// plays, and the next one returns to Idle.
TEST_F(AnimatorTest, TheHeroMachineRunsItsStrikeAndReactions) {
    auto& animator = Animated(HeroMachine(&journal), {"OnStrike"});
    fx.Frames(1);
    EXPECT_TRUE(animator.IsInState("Idle"));

    animator.SetInteger("AnimState", 5);
    fx.Frames(1);
    EXPECT_TRUE(animator.IsInState("Attack2"));
    fx.Frames(29);
    EXPECT_TRUE(animator.IsInState("Attack2")) << "the strike plays for its length while AnimState stays 5";
    fx.Frames(1);
    EXPECT_TRUE(animator.IsInState("Idle"));
    // The strike event at 0.4 s comes first, then the exit hook, which still sees 5 because
    // nothing has changed AnimState since the strike began.
    EXPECT_EQ(journal, (std::vector<std::string>{"OnStrike=0", "strike over:Attack2 with AnimState 5"}));
    // StrikeEnd only records, unlike BackToIdle, so the test has to put AnimState back itself
    // before the next frame.
    animator.SetInteger("AnimState", 0);  // what the hero does when told the strike is over

    journal.clear();
    animator.SetInteger("AnimState", 2);
    fx.Frames(1);
    EXPECT_TRUE(animator.IsInState("Hit"));
    animator.SetInteger("AnimState", 2);  // hit again while reacting: not restarted
    fx.Frames(14);
    EXPECT_TRUE(animator.IsInState("Hit"));
    // 14 frames since entering are 14/30 s of a 0.5 s state, or 28/30 of its pass. A restart by
    // the repeated 2 would have given less.
    EXPECT_NEAR(animator.normalizedTime(), 28.0f / 30.0f, 1e-4f);
    fx.Frames(1);
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_EQ(animator.GetInteger("AnimState"), 0) << "the reaction's exit hook recovers";
    fx.Frames(30);
    EXPECT_TRUE(animator.IsInState("Idle"));

    // Death interrupts a strike; the strike's exit hook still runs, and death stays.
    animator.SetInteger("AnimState", 4);
    // Enters the strike and plays 2/30 s of it, well before its event at 0.4 s, so no OnStrike
    // entry is expected below.
    fx.Frames(3);
    animator.SetInteger("AnimState", 8);
    fx.Frames(1);
    EXPECT_TRUE(animator.IsInState("Death"));
    EXPECT_EQ(journal, (std::vector<std::string>{"strike over:Attack1 with AnimState 8"}));
    // 120 frames are 4 s, far beyond the 1.5 s of Death, so this shows that it does not leave when
    // its pass ends.
    fx.Frames(120);
    EXPECT_TRUE(animator.IsInState("Death"));
}

// Each row makes one mistake and names a piece of text that the first error has to contain. The
// mistake does not stop the chain of builder calls; it comes out as a null controller from Build
// and an entry in errors().
TEST(AnimatorControllerBuilder, RefusesWhatDoesNotFit) {
    struct Case {
        const char* what;
        std::function<void(AnimatorControllerBuilder&)> build;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"no state", [](AnimatorControllerBuilder&) {}, "no state"},
        {"unknown target", [](auto& b) { b.AddState("A", 1.0f).AddTransition("A", "B", {}); }, "\"B\""},
        {"unknown parameter",
         [](auto& b) { b.AddState("A", 1.0f).AddAnyStateTransition("A", {Cond::Equals("n", 1)}); }, "\"n\""},
        {"bool compared as an int",
         [](auto& b) {
             b.AddBool("b").AddState("A", 1.0f).AddAnyStateTransition("A", {Cond::Equals("b", 1)});
         },
         "type of parameter \"b\""},
        {"trigger tested for false",
         [](auto& b) {
             b.AddTrigger("t").AddState("A", 1.0f).AddAnyStateTransition("A", {Cond::IsFalse("t")});
         },
         "type of parameter \"t\""},
        {"event after the end", [](auto& b) { b.AddState("A", 1.0f).AddEvent("A", 1.5f, "Op"); }, "outside"},
        {"looping state of no length", [](auto& b) { b.AddState("A", 0.0f, true); }, "needs a length"},
        {"state added twice", [](auto& b) { b.AddState("A", 1.0f).AddState("A", 1.0f); }, "added twice"},
        {"then names no value",
         [](auto& b) {
             // The state asks to be followed by the one for value 7, but the list defines only
             // value 0.
             b.AddIntStates("AnimState", {{0, "Idle", 1.0f, false, 7}});
         },
         "AnimState = 7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AnimatorControllerBuilder b;
        c.build(b);
        // Build comes before the look at errors(), since some mistakes, such as a missing state,
        // only show once the controller is complete.
        EXPECT_EQ(b.Build(), nullptr);
        ASSERT_FALSE(b.errors().empty());
        EXPECT_NE(b.errors().front().find(c.error), std::string::npos) << b.errors().front();
    }
}

}  // namespace
