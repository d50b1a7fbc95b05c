#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
// The browser build's C++ library (LLVM 14's) has coroutines under std::experimental.
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif

namespace engine {

// Identifies a started routine; 0 means none.
using RoutineId = uint64_t;

// What a routine can wait for: `co_await engine::NextFrame{}` and so on.
struct NextFrame {};
struct EndOfFrame {};
struct WaitSeconds {
    float seconds;
};
struct WaitRealSeconds {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};

enum class WaitKind { None, NextFrame, EndOfFrame, ScaledSeconds, RealSeconds, Until };

// The seconds count for the two timed kinds and the condition for Until; other kinds leave both at
// their defaults.
struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double seconds = 0.0;
    std::function<bool()> condition;
};

// The return type of a routine: a C++20 coroutine that the scene's scheduler resumes.
class [[nodiscard]] Routine {
  public:
    struct promise_type {
        // Replaced at each co_await, and left at the last request once the body ends.
        WaitRequest wait;
        // Set when an exception escapes the body. Such a coroutine also counts as done, so a
        // finished routine succeeded only if this is null.
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        coro::suspend_always await_transform(NextFrame) { return Set({WaitKind::NextFrame, 0.0, {}}); }
        coro::suspend_always await_transform(EndOfFrame) { return Set({WaitKind::EndOfFrame, 0.0, {}}); }
        coro::suspend_always await_transform(WaitSeconds w) {
            return Set({WaitKind::ScaledSeconds, w.seconds, {}});
        }
        coro::suspend_always await_transform(WaitRealSeconds w) {
            return Set({WaitKind::RealSeconds, w.seconds, {}});
        }
        coro::suspend_always await_transform(WaitUntil w) {
            return Set({WaitKind::Until, 0.0, std::move(w.condition)});
        }

      private:
        coro::suspend_always Set(WaitRequest request) {
            wait = std::move(request);
            return {};
        }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            // The frame held so far must be destroyed before its handle is overwritten, or it
            // would leak.
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // False for a default-constructed, moved-from or released routine.
    bool valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine to the scheduler, which destroys it when it ends.
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    void Reset() {
        // destroy() requires a suspended coroutine; it also runs the destructors of the locals
        // alive in the frame.
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

}  // namespace engine
