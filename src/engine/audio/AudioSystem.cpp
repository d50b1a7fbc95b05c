#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/camera.h"
#include "engine/core/game_object.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), device_(std::make_unique<HeadlessAudioDevice>()) {
    // Voices run on real time: a hit-stop slows the game, not the sound.
    advance_hook_ = engine_.AddFrameHook(FramePhase::Input,
                                         [this] { device_->Advance(engine_.time().unscaled_delta_time); });
    // After LateUpdate, so the camera and the sources have moved for this frame.
    mix_hook_ = engine_.AddFrameHook(FramePhase::AfterLateUpdate, [this] {
        // Where nothing is seen nor heard, following the listener and the sources only
        // changes what no one hears: the voices still start, end and loop on time.
        if (engine_.skipsDrawOnlyWork() && !device_->Audible()) return;
        RefreshListener();
        RefreshMixes();
    });
}

AudioSystem::~AudioSystem() {
    // Both hooks capture this, so they are removed before the members they use are destroyed.
    engine_.RemoveFrameHook(advance_hook_);
    engine_.RemoveFrameHook(mix_hook_);
    for (AudioSource* source : std::vector<AudioSource*>(sources_))
        source->Detach();
}

void AudioSystem::SetPaused(bool paused) {
    paused_ = paused;
    device_->SetPaused(paused);
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    if (!device) return;
    // Voices are stopped while their own device still exists. The sources stay joined but do not
    // start again by themselves on the new device.
    for (AudioSource* source : sources_)
        source->Stop();
    device_ = std::move(device);
    // A device swapped in during a pause has to start out paused.
    device_->SetPaused(paused_);
}

VoiceMix AudioSystem::MixFor(const AudioSource& source) const {
    const SpatialSettings settings{source.volume(), source.spatialBlend(), source.minDistance(),
                                   source.maxDistance()};
    return ComputeVoiceMix(settings, source.position(), listener_);
}

void AudioSystem::Join(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::Leave(AudioSource& source) {
    std::erase(sources_, &source);
}

void AudioSystem::RefreshListener() {
    // Without a main camera the listener keeps its last pose.
    if (Camera* camera = Camera::Main(engine_.scene())) {
        listener_.position = camera->transform().position();
        listener_.right = camera->transform().right();
    }
}

void AudioSystem::RefreshMixes() {
    for (AudioSource* source : sources_)
        source->PushMix();
}

}  // namespace engine
