#include "engine/core/engine.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/scene.h"

namespace engine {
namespace {
double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Engine::Engine(EngineConfig config, std::unique_ptr<Platform> platform)
    : config_(std::move(config)),
      platform_(platform ? std::move(platform) : std::make_unique<Platform>()),
      scenes_(*this) {
    skip_draw_only_ = config_.skip_draw_only_work && platform_->headless();
    random_.SeedAll(config_.seed);
    platform_->Attach(*this);
}

Engine::~Engine() {
    scenes_.Shutdown();
    platform_->Detach(*this);
    hooks_.clear();
    // Services go in reverse order of creation: later ones may use earlier ones.
    // A service's destructor may look others up: none is kept by address meanwhile.
    for (auto it = service_order_.rbegin(); it != service_order_.rend(); ++it) {
        ForgetServiceAddresses();
        services_.erase(*it);
    }
    ForgetServiceAddresses();
}

void* Engine::FindServiceByAddress(const std::type_info& type) {
    RecentService& recent = recent_[(reinterpret_cast<std::uintptr_t>(&type) >> 4) % recent_.size()];
    if (recent.type == &type) return recent.service;
    void* found = nullptr;
    if (auto known = by_address_.find(&type); known != by_address_.end()) {
        found = known->second;
    } else {
        auto it = services_.find(std::type_index(type));
        if (it == services_.end()) return nullptr;  // not kept: the service may be made later
        found = it->second.get();
        by_address_.emplace(&type, found);
    }
    recent = {&type, found};
    return found;
}

Engine::HookId Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    const HookId id = next_hook_++;
    hooks_.push_back(std::make_unique<Hook>(Hook{id, phase, std::move(hook)}));
    return id;
}

void Engine::RemoveFrameHook(HookId id) {
    if (running_hooks_ == 0) {
        std::erase_if(hooks_, [&](const auto& h) { return h->id == id; });
        return;
    }
    // A pass is walking the list: the hook is only marked, and goes once the pass ends.
    for (auto& h : hooks_)
        if (h->id == id) h->removed = true;
    hooks_to_sweep_ = true;
}

void Engine::RunHooks(FramePhase phase) {
    // The hooks there when the pass starts, by index: one added meanwhile runs from the
    // next pass, one removed meanwhile no longer runs.
    struct Pass {
        Engine& engine;
        explicit Pass(Engine& e) : engine(e) { ++engine.running_hooks_; }
        ~Pass() {
            if (--engine.running_hooks_ > 0 || !engine.hooks_to_sweep_) return;
            engine.hooks_to_sweep_ = false;
            std::erase_if(engine.hooks_, [](const auto& h) { return h->removed; });
        }
    } pass(*this);
    const size_t count = hooks_.size();
    for (size_t i = 0; i < count; ++i) {
        Hook& h = *hooks_[i];
        if (h.phase == phase && !h.removed) h.run();
    }
}

void Engine::SetFastForward(bool on) {
    fast_forward_ = on;
    if (!on) last_wall_ = -1.0;
}

float Engine::NextDelta() {
    if (fast_forward_ || (!platform_->realClock() && !config_.realtime)) return config_.fixed_step;
    const double now = WallSeconds();
    if (config_.realtime && !platform_->realClock()) {
        // Headless but paced: keep the fixed step and sleep until the wall clock
        // (times the rate) has caught up with it.
        if (last_wall_ >= 0.0) {
            const double target = last_wall_ + config_.fixed_step / std::max(config_.rate, 0.001f);
            if (target > now) std::this_thread::sleep_for(std::chrono::duration<double>(target - now));
            last_wall_ = std::max(target, WallSeconds() - 0.25);
        } else {
            last_wall_ = now;
        }
        return config_.fixed_step;
    }
    const double previous = last_wall_ < 0.0 ? now - config_.fixed_step : last_wall_;
    last_wall_ = now;
    // A slow frame counts as max_delta of wall time; the rate then speeds the game on top.
    const double wall = std::clamp(now - previous, 0.0, static_cast<double>(config_.max_delta));
    return static_cast<float>(wall * std::max(config_.rate, 0.001f));
}

void Engine::RunFrame() {
    const float clock = NextDelta();
    std::optional<FedFrame> fed;
    if (feed_) {
        fed = feed_(clock, speed_);
        if (!fed) {
            RunHeldFrame();
            return;
        }
    }
    time_.Advance(fed ? fed->seconds : clock * speed_);
    input_.BeginFrame();
    platform_->PollEvents(*this);
    RunHooks(FramePhase::Input);

    Scene& s = scenes_.active();
    s.RunStarts();
    s.RunUpdates();
    RunHooks(FramePhase::AfterUpdate);
    s.RunTimers();
    RunHooks(FramePhase::Animation);
    s.RunLateUpdates();
    RunHooks(FramePhase::AfterLateUpdate);
    if (!fast_forward_ && (!fed || fed->draw)) platform_->Render(*this);
    RunHooks(FramePhase::Render);
    s.RunEndOfFrame();
    s.RunDestroys();
    scenes_.ProcessPending();
    RunHooks(FramePhase::EndFrame);
}

void Engine::RunHeldFrame() {
    time_.Hold();
    input_.BeginFrame();
    platform_->PollEvents(*this);
    RunHooks(FramePhase::Input);
    if (!fast_forward_) platform_->Render(*this);
    RunHooks(FramePhase::Render);
    Scene& s = scenes_.active();
    s.RunDestroys();
    scenes_.ProcessPending();
    RunHooks(FramePhase::EndFrame);
}

int64_t Engine::Run(int64_t max_frames) {
    int64_t frames = 0;
    while (!quit_requested_ && (max_frames < 0 || frames < max_frames)) {
        RunFrame();
        ++frames;
    }
    NotifyQuit();
    return frames;
}

void Engine::NotifyQuit() {
    if (quit_notified_) return;
    // Set before the call, so a quit hook that gets back here returns at once.
    quit_notified_ = true;
    scenes_.active().RunApplicationQuit();
}

}  // namespace engine
