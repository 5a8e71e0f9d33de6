#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Runtime {

class AudioClip;

// One sound playing (or paused) on the backend; 0 is no voice.
using VoiceId = std::uint32_t;

struct VoiceRequest {
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;  // 0 .. 1
    bool loop = false;
    // The music channel holds one voice: a new music voice replaces the old one.
    bool music = false;
    std::string source;  // who asked (the audio source's object name), for the log
    double time = 0.0;   // the world's unscaled time when it was asked
};

// Where sound goes: the SDL_mixer device or the silent backend. Voices end by themselves when a clip
// that does not loop has played out; IsPlaying is false from then on. Main thread only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;

    // Readies a loaded clip for playing (the device decodes it here, once).
    virtual void Prepare(const AudioClip& /*clip*/) {}
    // 0 when the voice could not start (no free channel, an unreadable clip).
    virtual VoiceId Play(const VoiceRequest& request) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Playing or paused, not yet ended or stopped.
    virtual bool IsActive(VoiceId voice) const = 0;
    // The whole output, for the application's pause; voices keep their own pause state.
    virtual void SetDevicePaused(bool paused) = 0;
    // Once per frame with the real (unscaled) seconds of the frame.
    virtual void Update(double /*unscaledSeconds*/) {}
};

// The SDL_mixer backend on the default output device, or nullptr (with the reason) when no device can be
// opened.
std::unique_ptr<AudioBackend> OpenMixerBackend(std::string* reason);

}  // namespace Runtime
