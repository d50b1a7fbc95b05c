/*
 * Checks the engine's service registry: one instance per type, made by Service on first use,
 * looked up without being made by FindService, and exchanged by SetService. A pair of types that
 * look each other up while being destroyed shows the teardown order from inside.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"

namespace {

struct Seen {
    // The start values are the opposite of what the test expects, so a destructor that never ran
    // fails its check.
    bool first_saw_second = true;
    bool second_saw_first = false;
};

struct Second;

// Each looks the other up as it goes; services go in reverse order of creation.
struct First {
    explicit First(engine::Engine& e) : engine(e) {}
    ~First();
    engine::Engine& engine;
    Seen* seen = nullptr;
};
struct Second {
    explicit Second(engine::Engine& e) : engine(e) {}
    ~Second() {
        if (seen) seen->second_saw_first = engine.FindService<First>() != nullptr;
    }
    engine::Engine& engine;
    Seen* seen = nullptr;
};
// Defined after Second, so that the lookup is compiled with the whole type known.
First::~First() {
    if (seen) seen->first_saw_second = engine.FindService<Second>() != nullptr;
}

struct Value {
    int value = 0;
};

TEST(Services, OneInstancePerTypeMadeOnFirstUseAndReplacedBySetService) {
    engine::Engine engine;
    EXPECT_EQ(engine.FindService<Value>(), nullptr);
    Value& made = engine.Service<Value>();
    made.value = 3;
    EXPECT_EQ(&engine.Service<Value>(), &made);
    EXPECT_EQ(engine.FindService<Value>(), &made);
    auto replacement = std::make_shared<Value>();
    replacement->value = 9;
    engine.SetService(replacement);
    EXPECT_EQ(engine.FindService<Value>(), replacement.get());
    EXPECT_EQ(engine.Service<Value>().value, 9);
}

TEST(Services, ADestructorFindsTheServicesMadeBeforeItsOwnAndNoneMadeAfter) {
    // Outlives the engine, whose destruction writes into it.
    Seen seen;
    {
        engine::Engine engine;
        engine.Service<First>().seen = &seen;
        engine.Service<Second>().seen = &seen;
        // Both have been looked up while alive.
        ASSERT_NE(engine.FindService<First>(), nullptr);
        ASSERT_NE(engine.FindService<Second>(), nullptr);
    }
    EXPECT_TRUE(seen.second_saw_first);
    EXPECT_FALSE(seen.first_saw_second) << "found a service already gone";
}

}  // namespace
