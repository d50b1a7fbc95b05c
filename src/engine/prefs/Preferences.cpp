/*
 * Opens the profile folder and builds the stores in dependency order: the plain store and the key
 * come before the encrypting layer that refers to both.
 */
#include "engine/prefs/Preferences.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/prefs/ProfileDir.h"

namespace engine {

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
    key_ = std::make_unique<PrefsKey>(PrefsKey::Resolve(folder_, engine.log()));
    secure_ = std::make_unique<SecureStore>(*plain_, *key_, engine.log());
    hook_ = engine.AddFrameHook(FramePhase::EndFrame, [this] { plain_->Flush(); });
}

Preferences::~Preferences() {
    // The hook's lambda uses this object, so it is removed before any store goes. The last flush
    // writes changes made after the final frame.
    engine_.RemoveFrameHook(hook_);
    secure_.reset();
    plain_->Flush();
}

}  // namespace engine
