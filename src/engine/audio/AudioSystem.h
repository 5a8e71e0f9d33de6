#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/World.h"
#include "engine/audio/AudioBackend.h"

namespace Runtime {

class AudioClip;
class SilentAudioBackend;

enum class AudioBackendKind {
    Silent,  // no output (headless runs, tests)
    Device,  // SDL_mixer on the default output, falling back to silent when none opens
};

// The process-wide choice of backend, read when a world's audio system is made. Silent unless the
// program asks for the device; the environment variable ZANPO_AUDIO=silent (or =device) overrides it.
struct AudioSettings {
    static void SetPreferredBackend(AudioBackendKind kind);
    static AudioBackendKind PreferredBackend();
};

// The audio of one world: the backend, the ".wav" loader of the world's resources (audio clips are
// found by path like every resource: Resources::LoadAll<AudioClip>("Sounds/SFX/Zanpo")), and a frame
// hook in the animation phase that keeps the backend's voices up to date. Made on first use:
//     Runtime::AudioSystem::Of(world)
// AudioSource components play through it. The application's pause pauses the whole output; the game's
// own pause handling (pausing sources) comes on top of that.
class AudioSystem final : public WorldExtension {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem& Of(World& world) { return world.Extension<AudioSystem>(); }

    AudioBackend& Backend() { return *backend_; }
    const char* BackendName() const { return backend_->Name(); }
    // The silent backend with its log of played clips, or nullptr on a device.
    SilentAudioBackend* Silent() const { return silent_; }

    VoiceId Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop, bool music,
                 std::string_view source);
    void Stop(VoiceId voice) { backend_->Stop(voice); }
    void SetPaused(VoiceId voice, bool paused) { backend_->SetPaused(voice, paused); }
    void SetVolume(VoiceId voice, float volume) { backend_->SetVolume(voice, volume); }
    bool IsActive(VoiceId voice) const { return voice != 0 && backend_->IsActive(voice); }

    bool IsApplicationPaused() const { return applicationPaused_; }
    void OnApplicationPause(bool paused) override;

private:
    World& world_;
    std::unique_ptr<AudioBackend> backend_;
    SilentAudioBackend* silent_ = nullptr;
    int hook_ = 0;
    bool applicationPaused_ = false;
};

}  // namespace Runtime
