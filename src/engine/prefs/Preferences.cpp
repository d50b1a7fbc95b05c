#include "engine/prefs/Preferences.h"

#include <ctime>
#include <string>

#include "engine/core/engine.h"
#include "engine/prefs/ProfileDir.h"

namespace engine {

namespace {
// The monotonic clock, read every frame that has unwritten changes: for a wait of a second
// its coarse form (a tick of a few milliseconds) is enough and costs a fraction to read.
std::chrono::nanoseconds MonotonicNow() {
#ifdef CLOCK_MONOTONIC_COARSE
    timespec now{};
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) == 0)
        return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
#endif
    return std::chrono::steady_clock::now().time_since_epoch();
}
}  // namespace

Preferences::Preferences(Engine& engine) : engine_(engine) {
    std::string error;
    if (auto dir = ProfileDir::Open(engine.config().profile_dir, error)) {
        folder_ = dir->Path();
    } else {
        engine.log().Error("The profile folder cannot be used (" + error +
                           "); settings last only for this run");
        folder_ =
            std::filesystem::path(engine.config().profile_dir.empty() ? "." : engine.config().profile_dir);
    }
    plain_ = std::make_unique<PlainStore>(folder_, engine.log());
#ifdef NINEFOLD_PREFS_IN_CLEAR
    secure_ = std::make_unique<SecureStore>(*plain_, engine.log());
#else
    key_ = std::make_unique<PrefsKey>(PrefsKey::Resolve(folder_, engine.log()));
    secure_ = std::make_unique<SecureStore>(*plain_, *key_, engine.log());
#endif
    seen_switches_ = engine.scenes().switchCount();
    hook_ = engine.AddFrameHook(FramePhase::EndFrame, [this] { FlushIfDue(); });
}

void Preferences::FlushIfDue() {
    const uint64_t switches = engine_.scenes().switchCount();
    const bool scene_changed = switches != seen_switches_;
    seen_switches_ = switches;
    if (!plain_->IsDirty()) return;
    const std::chrono::nanoseconds now = MonotonicNow();
    if (!scene_changed && now - last_write_ < kWriteInterval) return;
    // A failed write also waits for the next turn, so a full disk is not retried every frame.
    last_write_ = now;
    plain_->Flush();
}

Preferences::~Preferences() {
    // The hook's lambda uses this object, so it is removed before any store goes. The last flush
    // writes changes made after the final frame.
    engine_.RemoveFrameHook(hook_);
    secure_.reset();
    plain_->Flush();
}

}  // namespace engine
