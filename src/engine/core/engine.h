#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "base/log.h"
#include "base/random.h"
#include "engine/core/input.h"
#include "engine/core/platform.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

namespace engine {

class Scene;

struct EngineConfig {
    float fixed_step = 1.0f / 30.0f;  // frame step of a headless run
    bool realtime = false;            // pace headless frames to the wall clock
    float rate = 1.0f;                // with realtime or a real clock: game seconds per wall second
    float max_delta = 0.1f;           // longest frame a real clock may report
    uint64_t seed = 0;
    std::string language;     // system language override ("" = from the locale)
    std::string profile_dir;  // "" = NINEFOLD_PROFILE, else the XDG data folder
    // On a headless platform: leave out the per-frame work of components whose only
    // effect is the drawn picture (see Component), and with a silent audio device the
    // mix of each voice as the listener and the sources move. The game program sets it;
    // tests keep it off, so that they see and hear what a window would.
    bool skip_draw_only_work = false;
};

// A frame whose duration comes from elsewhere than the clock (a replay plays the frames its match had).
struct FedFrame {
    float seconds = 0.0f;
    // False: more frames follow at once, drawn only once the last of them has run.
    bool draw = true;
};
// Given the clock's step and the engine's speed, the next frame, or none to hold the game: that frame only
// takes input (the Input hooks run), draws and processes destroys and scene switches; no scene update
// runs and the game's time stands still.
using FrameFeed = std::function<std::optional<FedFrame>(float clock_seconds, float speed)>;

// Where an extra piece of per-frame work runs. The engine's own phases are, in
// order: Input, Update, Timers (delayed calls and routines), Animation, LateUpdate,
// Render, EndOfFrame routines, Destroys, scene switch, then EndFrame.
enum class FramePhase { Input, AfterUpdate, Animation, AfterLateUpdate, Render, EndFrame };

class Engine {
  public:
    explicit Engine(EngineConfig config = {}, std::unique_ptr<Platform> platform = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineConfig& config() const { return config_; }
    // True when no frame is ever drawn and the config asks to skip what only draws.
    bool skipsDrawOnlyWork() const { return skip_draw_only_; }
    Time& time() { return time_; }
    base::Log& log() { return log_; }
    base::Random& random() { return random_; }
    Input& input() { return input_; }
    Screen& screen() { return screen_; }
    Platform& platform() { return *platform_; }
    SceneManager& scenes() { return scenes_; }
    Scene& scene() { return scenes_.active(); }

    // Services: one instance per type, made on first use (given the engine when its
    // constructor takes one). Subsystems such as physics or audio live here.
    template <class S>
    S& Service() {
        if (void* known = FindServiceByAddress(typeid(S))) return *static_cast<S*>(known);
        std::shared_ptr<S> made;
        if constexpr (std::is_constructible_v<S, Engine&>) {
            made = std::make_shared<S>(*this);
        } else {
            made = std::make_shared<S>();
        }
        S& ref = *made;
        services_[std::type_index(typeid(S))] = std::move(made);
        service_order_.push_back(std::type_index(typeid(S)));
        return ref;
    }
    template <class S>
    void SetService(std::shared_ptr<S> service) {
        if (!services_.contains(std::type_index(typeid(S))))
            service_order_.push_back(std::type_index(typeid(S)));
        services_[std::type_index(typeid(S))] = std::move(service);
        ForgetServiceAddresses();
    }
    template <class S>
    S* FindService() {
        return static_cast<S*>(FindServiceByAddress(typeid(S)));
    }

    using HookId = uint64_t;
    HookId AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(HookId id);

    // One whole frame.
    void RunFrame();
    // Runs frames until Quit or `max_frames` (< 0: no limit); returns the frames run.
    int64_t Run(int64_t max_frames = -1);
    void Quit() { quit_requested_ = true; }
    // Game seconds per frame second on top of the frame step (a replay's pause, 2x, 4x); 0 holds the game.
    void SetSpeed(float speed) { speed_ = speed < 0.0f ? 0.0f : speed; }
    float speed() const { return speed_; }
    // Frames come from `feed` from the next one on (empty: from the clock again); the speed is the feed's
    // to apply.
    void SetFrameFeed(FrameFeed feed) { feed_ = std::move(feed); }
    // Fast-forward: every frame takes the fixed step at once, unpaced and undrawn (a battle caught up
    // from its history). Turned off, pacing starts afresh from the wall clock.
    void SetFastForward(bool on);
    bool fastForward() const { return fast_forward_; }
    bool quitRequested() const { return quit_requested_; }
    // Calls OnApplicationQuit on the live scene (once).
    void NotifyQuit();

  private:
    void RunHooks(FramePhase phase);
    float NextDelta();
    void RunHeldFrame();

    EngineConfig config_;
    base::Log log_;
    Time time_;
    base::Random random_;
    Input input_;
    Screen screen_;
    std::unique_ptr<Platform> platform_;
    bool skip_draw_only_ = false;
    // Services are looked up many times a frame; hashing a type_index hashes the type's
    // name, so answers are kept by the type_info's address (a type seen under two
    // addresses just has two entries).
    void* FindServiceByAddress(const std::type_info& type);
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::unordered_map<const std::type_info*, void*> by_address_;
    // In front of that, the last answer for each few bits of the address: most lookups
    // then end at one comparison.
    struct RecentService {
        const std::type_info* type = nullptr;
        void* service = nullptr;
    };
    std::array<RecentService, 32> recent_{};
    void ForgetServiceAddresses() {
        by_address_.clear();
        recent_.fill({});
    }
    std::vector<std::type_index> service_order_;
    struct Hook {
        HookId id;
        FramePhase phase;
        std::function<void()> run;
        bool removed = false;
    };
    // Each hook on the heap, so that a hook running while another is added stays put.
    std::vector<std::unique_ptr<Hook>> hooks_;
    int running_hooks_ = 0;        // passes of RunHooks under way (a hook may run a frame)
    bool hooks_to_sweep_ = false;  // some were removed while a pass was under way
    HookId next_hook_ = 1;
    SceneManager scenes_;
    bool quit_requested_ = false;
    float speed_ = 1.0f;
    bool fast_forward_ = false;
    FrameFeed feed_;
    bool quit_notified_ = false;
    double last_wall_ = -1.0;
};

}  // namespace engine
