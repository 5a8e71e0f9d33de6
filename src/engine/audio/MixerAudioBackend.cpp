/*
 * Plays clips through SDL_mixer and maps voice ids to its channels. Play gets the clip's decoded
 * chunk, starts it on a channel and records the pairing twice: voices_ leads from the id to the
 * channel, owner_ from the channel to its latest id. ChannelOf compares the two, so an old id
 * cannot affect a sound that has since taken over the channel. Pausing is kept per voice and for
 * the whole device, and a channel runs only when neither applies. OpenMixerBackend must open the
 * device before the class is used, and the destructor closes it.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "base/Log.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace Runtime {

using DEZoveDaz::Util::Log;

namespace {

constexpr int kMusicChannel = 0;
constexpr int kChannels = 32;  // the music channel and 31 effect channels

// Scales 0 .. 1 to the mixer's 0 .. 128, rounding to nearest: 0.5 becomes 64. Values outside the
// range are clamped, so callers may pass a product above 1.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// SDL_mixer on the default output: channel 0 is kept for the music, the others play effects. Clips are
// decoded once into chunks that live until the device closes.
class MixerAudioBackend final : public AudioBackend {
public:
    // One slot per mixer channel; 0 means no voice has used it yet, which works because ids start
    // at 1.
    MixerAudioBackend() : owner_(kChannels, 0) {}

    ~MixerAudioBackend() override {
        // Halting comes first because playing channels still use the chunks, and the chunks are
        // freed before the device closes.
        Mix_HaltChannel(-1);
        for (auto& [serial, chunk] : chunks_) {
            if (chunk != nullptr) {
                Mix_FreeChunk(chunk);
            }
        }
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const char* Name() const override { return "SDL_mixer"; }

    void Prepare(const AudioClip& clip) override { Chunk(clip); }

    VoiceId Play(const VoiceRequest& request) override {
        if (!request.clip) {
            return 0;
        }
        Mix_Chunk* chunk = Chunk(*request.clip);
        if (chunk == nullptr) {
            return 0;
        }
        const int loops = request.loop ? -1 : 0;
        int channel;
        if (request.music) {
            // Frees the one music channel. The old music voice goes inactive once owner_ names the
            // new one.
            Mix_HaltChannel(kMusicChannel);
            channel = Mix_PlayChannel(kMusicChannel, chunk, loops);
        } else {
            // With -1 the mixer picks a free channel and passes over the reserved channel 0, so
            // effects never take the music's place.
            channel = Mix_PlayChannel(-1, chunk, loops);
        }
        if (channel < 0 || channel >= kChannels) {
            Log::Warning("Audio: no free channel for \"" + request.clip->name() + "\": " + Mix_GetError());
            return 0;
        }
        // A channel keeps its volume from one sound to the next, so it is set for each new voice.
        Mix_Volume(channel, MixerVolume(request.volume));
        // A voice started during a device pause waits silently. Its own paused flag stays false,
        // so SetDevicePaused(false) resumes it.
        if (devicePaused_) {
            Mix_Pause(channel);
        }
        const VoiceId id = next_++;
        owner_[static_cast<std::size_t>(channel)] = id;
        voices_[id] = Voice{channel, false};
        return id;
    }

    void Stop(VoiceId voice) override {
        // An ended or replaced voice has no channel, so a late Stop only drops the entry and
        // cannot cut off the channel's new sound.
        if (const int ch = ChannelOf(voice); ch >= 0) {
            Mix_HaltChannel(ch);
        }
        voices_.erase(voice);
    }

    void SetPaused(VoiceId voice, bool paused) override {
        const auto it = voices_.find(voice);
        if (it == voices_.end() || ChannelOf(voice) < 0) {
            return;
        }
        // Stored even during a device pause: an unpause then changes only this flag, and the
        // channel resumes when the device does.
        it->second.paused = paused;
        if (paused) {
            Mix_Pause(it->second.channel);
        } else if (!devicePaused_) {
            Mix_Resume(it->second.channel);
        }
    }

    void SetVolume(VoiceId voice, float volume) override {
        if (const int ch = ChannelOf(voice); ch >= 0) {
            Mix_Volume(ch, MixerVolume(volume));
        }
    }

    bool IsActive(VoiceId voice) const override { return ChannelOf(voice) >= 0; }

    void SetDevicePaused(bool paused) override {
        devicePaused_ = paused;
        for (const auto& [id, v] : voices_) {
            if (ChannelOf(id) < 0) {
                continue;
            }
            if (paused) {
                // The voice's own flag is left untouched, which is how the resume below can tell
                // voices that were paused individually.
                Mix_Pause(v.channel);
            } else if (!v.paused) {
                Mix_Resume(v.channel);
            }
        }
    }

    void Update(double /*unscaledSeconds*/) override {
        // Removes voices that played out, which would otherwise pile up, since nothing reports
        // their end. Paused voices stay.
        std::erase_if(voices_, [this](const auto& entry) { return ChannelOf(entry.first) < 0; });
    }

private:
    struct Voice {
        int channel;
        bool paused;
    };

    // The channel still playing this voice (a channel that played out may have been given to another).
    int ChannelOf(VoiceId voice) const {
        const auto it = voices_.find(voice);
        if (it == voices_.end()) {
            return -1;
        }
        const int ch = it->second.channel;
        // If voice 5 ended on channel 3 and voice 9 now plays there, owner_[3] is 9 and voice 5
        // gets -1. Mix_Playing also counts paused channels, so a paused voice remains active.
        return owner_[static_cast<std::size_t>(ch)] == voice && Mix_Playing(ch) != 0 ? ch : -1;
    }

    // Returns the cached chunk or decodes the file on first use; Prepare and Play share this path.
    // A clip without a file, such as one from AudioClip::Silent, gets a null chunk, and Play then
    // returns 0.
    Mix_Chunk* Chunk(const AudioClip& clip) {
        const auto it = chunks_.find(clip.serial());
        if (it != chunks_.end()) {
            return it->second;
        }
        Mix_Chunk* chunk = nullptr;
        if (!clip.file().empty()) {
            chunk = Mix_LoadWAV(clip.file().string().c_str());
            if (chunk == nullptr) {
                Log::Error("Audio: cannot decode \"" + clip.name() + "\": " + Mix_GetError());
            }
        }
        chunks_[clip.serial()] = chunk;  // a failure is remembered, so it is reported once
        return chunk;
    }

    // Keyed by clip serial; the chunks are owned here and freed only in the destructor.
    std::map<std::uint64_t, Mix_Chunk*> chunks_;
    std::map<VoiceId, Voice> voices_;
    std::vector<VoiceId> owner_;
    VoiceId next_ = 1;
    bool devicePaused_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenMixerBackend(std::string* reason) {
    // Stores the reason if the caller wants one and gives the null result.
    auto fail = [&](const std::string& why) -> std::unique_ptr<AudioBackend> {
        if (reason != nullptr) {
            *reason = why;
        }
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return fail(std::string("SDL audio: ") + SDL_GetError());
    }
    // A buffer of 1024 frames at 44100 Hz is about 23 ms of sound.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The message is copied before the subsystem shuts down, as that could change the error
        // text.
        const std::string why = std::string("SDL_mixer: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    // Must match the size of owner_, which is indexed by channel number.
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(1);  // channel 0: music only
    // From here the backend's destructor is responsible for closing the device and the SDL
    // subsystem.
    return std::make_unique<MixerAudioBackend>();
}

}  // namespace Runtime
