#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/prefs/PlainStore.h"
#include "engine/prefs/PrefsKey.h"
#include "engine/prefs/SecureStore.h"

namespace engine {

class Engine;

// The player's profile stores as an engine service: the plain store and its
// encrypting layer over the profile folder of the run (--profile, NINEFOLD_PROFILE or
// the XDG data folder). Changes are written at the end of a frame at most once a
// second, at the end of a frame that switched scenes, and on shutdown: a clean exit
// loses nothing and a crash at most the last second, without a disk write per change.
// A folder that cannot be made is logged; the values then live in memory for the run.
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

    // Longest time a change waits in memory before it is written.
    static constexpr std::chrono::milliseconds kWriteInterval{1000};

  private:
    void FlushIfDue();

    Engine& engine_;
    std::filesystem::path folder_;
    std::unique_ptr<PlainStore> plain_;
#ifndef NINEFOLD_PREFS_IN_CLEAR
    std::unique_ptr<PrefsKey> key_;
#endif
    std::unique_ptr<SecureStore> secure_;
    uint64_t hook_ = 0;
    uint64_t seen_switches_ = 0;
    std::chrono::nanoseconds last_write_{};  // on the monotonic clock
};

}  // namespace engine
