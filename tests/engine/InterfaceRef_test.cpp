#include "engine/core/interface_ref.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "support/engine_fixture.h"

using testing_support::EngineFixture;

namespace {

struct Counter {
    virtual ~Counter() = default;
    virtual int Count() = 0;
};

// The interface comes second, so its address differs from the component's: the Ref must keep the
// adjusted pointer, not cast the tracked object.
struct Tally : engine::Component, Counter {
    int seen = 0;
    int Count() override { return ++seen; }
};

TEST(InterfaceRef, ReachesTheComponentThroughItsInterfaceUntilItIsDestroyed) {
    EngineFixture f;
    auto& o = f.Make("o");
    auto& tally = o.AddComponent<Tally>();
    engine::InterfaceRef<Counter> ref(&tally);
    const engine::InterfaceRef<Counter> from_ref{engine::Ref<Tally>(&tally)};
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref.get(), static_cast<Counter*>(&tally));
    EXPECT_EQ(ref->Count(), 1);
    EXPECT_EQ(from_ref->Count(), 2);

    f.scene().Destroy(tally);
    EXPECT_TRUE(ref);  // still there until the frame ends
    f.Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_FALSE(from_ref);
}

TEST(InterfaceRef, NullAndResetReadAsNothing) {
    EngineFixture f;
    auto& tally = f.Make("o").AddComponent<Tally>();
    EXPECT_FALSE(engine::InterfaceRef<Counter>());
    EXPECT_FALSE(engine::InterfaceRef<Counter>(nullptr));
    EXPECT_FALSE(engine::InterfaceRef<Counter>(static_cast<Tally*>(nullptr)));
    engine::InterfaceRef<Counter> ref(&tally);
    ref.reset();
    EXPECT_FALSE(ref);
    EXPECT_EQ(tally.seen, 0);
}

}  // namespace
