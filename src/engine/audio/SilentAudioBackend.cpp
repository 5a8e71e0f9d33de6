/*
 * Keeps a table of simulated voices and a separate log of play requests, with no sound output.
 * Play writes to both; Update then advances the voices and drops the ones that have run out, so a
 * voice counts as active simply by being in the table. The log is untouched by stopping or expiry.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace Runtime {

VoiceId SilentAudioBackend::Play(const VoiceRequest& request) {
    // Ids start at 1, so 0 can stand for "no voice"; the other calls treat it like any unknown id.
    // A request without a clip is not logged either.
    if (!request.clip) {
        return 0;
    }
    // New music replaces the old, so at most one music voice exists at a time.
    if (request.music) {
        std::erase_if(voices_, [](const auto& entry) { return entry.second.music; });
    }
    played_.push_back(PlayedClip{request.clip->name(), request.source, request.volume, request.loop,
                                 request.music, request.time});
    const VoiceId id = next_++;
    voices_[id] = Voice{request.clip->length(), 0.0, request.volume, request.loop, request.music, false};
    return id;
}

void SilentAudioBackend::Stop(VoiceId voice) {
    voices_.erase(voice);
}

void SilentAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (const auto it = voices_.find(voice); it != voices_.end()) {
        it->second.paused = paused;
    }
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (const auto it = voices_.find(voice); it != voices_.end()) {
        it->second.volume = volume;
    }
}

bool SilentAudioBackend::IsActive(VoiceId voice) const {
    return voices_.find(voice) != voices_.end();
}

void SilentAudioBackend::Update(double unscaledSeconds) {
    if (devicePaused_) {
        return;
    }
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!v.paused) {
            v.position += unscaledSeconds;
        }
        // A looping voice stays until Stop, its position growing past the length. With a 1.0 s
        // clip and updates of 0.4 s, the position reaches 1.2 on the third update and the voice is
        // removed. Erasing returns the next iterator, so the loop must not advance as well.
        if (!v.loop && v.position >= v.length) {
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

std::vector<std::string> SilentAudioBackend::PlayedNames() const {
    std::vector<std::string> out;
    out.reserve(played_.size());
    for (const PlayedClip& p : played_) {
        out.push_back(p.clip);
    }
    return out;
}

int SilentAudioBackend::CountPlayed(const std::string& clip) const {
    return static_cast<int>(
        std::count_if(played_.begin(), played_.end(), [&](const PlayedClip& p) { return p.clip == clip; }));
}

float SilentAudioBackend::VolumeOf(VoiceId voice) const {
    const auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : it->second.volume;
}

bool SilentAudioBackend::IsPaused(VoiceId voice) const {
    const auto it = voices_.find(voice);
    return it != voices_.end() && it->second.paused;
}

}  // namespace Runtime
