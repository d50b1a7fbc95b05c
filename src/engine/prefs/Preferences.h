#pragma once

#include <filesystem>
#include <memory>

#include "engine/prefs/PlainStore.h"
#include "engine/prefs/PrefsKey.h"
#include "engine/prefs/SecureStore.h"

namespace engine {

class Engine;

// The player's profile stores as an engine service: the plain store and its
// encrypting layer over the profile folder of the run (--profile, NINEFOLD_PROFILE or
// the XDG data folder). Changes are written at the end of each frame in which they
// happened, and on shutdown. A folder that cannot be made is logged; the values then
// live in memory for the run.
class Preferences {
  public:
    explicit Preferences(Engine& engine);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    PlainStore& plain() { return *plain_; }
    SecureStore& secure() { return *secure_; }
    const std::filesystem::path& folder() const { return folder_; }
    void Flush() { plain_->Flush(); }

  private:
    Engine& engine_;
    std::filesystem::path folder_;
    std::unique_ptr<PlainStore> plain_;
    std::unique_ptr<PrefsKey> key_;
    std::unique_ptr<SecureStore> secure_;
    uint64_t hook_ = 0;
};

}  // namespace engine
