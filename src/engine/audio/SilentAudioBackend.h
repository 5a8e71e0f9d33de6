#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace Runtime {

// What the silent backend was asked to play.
struct PlayedClip {
    std::string clip;
    std::string source;
    float volume = 1.0f;
    bool loop = false;
    bool music = false;
    double time = 0.0;  // the world's unscaled time
};

// Plays nothing, but keeps time like a device: a voice lasts its clip's length of real time (looping
// voices until stopped), paused voices and a paused device do not advance. Every played clip is kept in
// Played(), so tests can check what the game would have sounded. Used headless, in tests and when no
// audio device opens.
class SilentAudioBackend final : public AudioBackend {
public:
    const char* Name() const override { return "silent"; }
    VoiceId Play(const VoiceRequest& request) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsActive(VoiceId voice) const override;
    void SetDevicePaused(bool paused) override { devicePaused_ = paused; }
    void Update(double unscaledSeconds) override;

    const std::vector<PlayedClip>& Played() const { return played_; }
    void ClearPlayed() { played_.clear(); }
    // Names of the clips played so far, in order.
    std::vector<std::string> PlayedNames() const;
    int CountPlayed(const std::string& clip) const;

    // The voice's current volume and pause state (a voice that is not active reads 0 and false).
    float VolumeOf(VoiceId voice) const;
    bool IsPaused(VoiceId voice) const;
    bool IsDevicePaused() const { return devicePaused_; }
    std::size_t ActiveCount() const { return voices_.size(); }

private:
    struct Voice {
        double length = 0.0;
        double position = 0.0;
        float volume = 1.0f;
        bool loop = false;
        bool music = false;
        bool paused = false;
    };
    std::map<VoiceId, Voice> voices_;
    std::vector<PlayedClip> played_;
    VoiceId next_ = 1;
    bool devicePaused_ = false;
};

}  // namespace Runtime
