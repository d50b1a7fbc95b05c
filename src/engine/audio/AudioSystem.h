#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SpatialMix.h"
#include "engine/core/engine.h"

namespace engine {

class AudioSource;

// The audio of the program: the device sources play on, the global pause and the
// listener (the main camera). At the start of each frame the device is given the real
// frame time; after LateUpdate the listener follows the main camera and every playing
// source's gain and pan are brought up to date.
class AudioSystem {
  public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Pauses or resumes every source at once; sources keep their playing state.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    const AudioListenerPose& listener() const { return listener_; }
    Vec3 listenerPosition() const { return listener_.position; }

    AudioDevice& device() { return *device_; }
    // Replaces the device (the window backend's mixer); sources playing on the old one stop.
    void SetDevice(std::unique_ptr<AudioDevice> device);

    VoiceMix MixFor(const AudioSource& source) const;

    // Sources join while they are enabled on an active object.
    void Join(AudioSource& source);
    void Leave(AudioSource& source);

  private:
    void RefreshListener();
    void RefreshMixes();

    Engine& engine_;
    std::unique_ptr<AudioDevice> device_;
    bool paused_ = false;
    AudioListenerPose listener_;
    std::vector<AudioSource*> sources_;
    Engine::HookId advance_hook_ = 0;
    Engine::HookId mix_hook_ = 0;
};

}  // namespace engine
