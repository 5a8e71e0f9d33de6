/*
 * Chooses a world's audio backend and connects it to that world. The constructor tries the device
 * if asked to, falls back to the silent backend, then registers the WAV loader and a frame hook
 * that both use the chosen backend. Play packs its arguments into a VoiceRequest with the current
 * time and passes it on; the returned id is what callers use afterwards.
 */
#include "engine/audio/AudioSystem.h"

#include <cstdlib>

#include "base/Log.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SilentAudioBackend.h"

namespace Runtime {

using DEZoveDaz::Util::Log;
using DEZoveDaz::Util::LogLevel;

namespace {

// Read when an AudioSystem is constructed, so a later change leaves existing systems as they are.
AudioBackendKind g_preferred = AudioBackendKind::Silent;

// The environment variable wins over the program's choice; an unknown value is logged and then
// treated as if it were unset.
AudioBackendKind ChosenKind() {
    if (const char* env = std::getenv("ZANPO_AUDIO")) {
        const std::string_view v(env);
        if (v == "silent") {
            return AudioBackendKind::Silent;
        }
        if (v == "device") {
            return AudioBackendKind::Device;
        }
        Log::Warning("Audio: ZANPO_AUDIO=" + std::string(v) +
                     " is neither \"silent\" nor \"device\"; ignored");
    }
    return g_preferred;
}

// Trims the six decimals of std::to_string: 0.5 goes from "0.500000" to "0.5", and 1 from
// "1.000000" by way of "1." to "1". The zeros stop at the point, so 10 stays "10".
std::string VolumeText(float v) {
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') {
        s.pop_back();
    }
    if (!s.empty() && s.back() == '.') {
        s.pop_back();
    }
    return s;
}

}  // namespace

void AudioSettings::SetPreferredBackend(AudioBackendKind kind) {
    g_preferred = kind;
}

AudioBackendKind AudioSettings::PreferredBackend() {
    return g_preferred;
}

AudioSystem::AudioSystem(World& world) : world_(world) {
    if (ChosenKind() == AudioBackendKind::Device) {
        std::string reason;
        backend_ = OpenMixerBackend(&reason);
        if (!backend_) {
            Log::Warning("Audio: no audio device (" + reason + "); sound is silent");
        }
    }
    // Reached both when silence was chosen and when the device failed, so backend_ is never null
    // after this block.
    if (!backend_) {
        auto silent = std::make_unique<SilentAudioBackend>();
        // A non-owning pointer, taken before the move empties the unique_ptr; it stays null when a
        // device is in use.
        silent_ = silent.get();
        backend_ = std::move(silent);
    }
    AudioBackend* backend = backend_.get();
    world_.Resources().RegisterLoader(typeid(AudioClip), {".wav"},
                                      [backend](const std::filesystem::path& file) -> std::shared_ptr<Asset> {
                                          std::shared_ptr<Asset> asset = LoadWavClip(file);
                                          // A failed load gives a null asset, for which the cast
                                          // is null too, so Prepare is skipped and the null is
                                          // returned. Preparing here puts the decoding cost at
                                          // load time instead of first play.
                                          if (auto* clip = dynamic_cast<AudioClip*>(asset.get())) {
                                              backend->Prepare(*clip);
                                          }
                                          return asset;
                                      });
    hook_ = world_.AddFrameHook(FramePhase::Animation,
                                [this] { backend_->Update(world_.Time().UnscaledDeltaTime()); });
}

AudioSystem::~AudioSystem() {
    // The hook captures this, so it must not run once the system is gone.
    world_.RemoveFrameHook(hook_);
}

VoiceId AudioSystem::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop, bool music,
                          std::string_view source) {
    if (!clip) {
        return 0;
    }
    // Checked first so that the text is not built when debug messages are not written.
    if (Log::IsWritten(LogLevel::Debug)) {
        Log::Debug("Sound: " + clip->name() + " (" + std::string(source) + ", volume " + VolumeText(volume) +
                   (loop ? ", loop" : "") + ")");
    }
    VoiceRequest request;
    request.clip = clip;
    request.volume = volume;
    request.loop = loop;
    request.music = music;
    request.source = std::string(source);
    request.time = world_.Time().UnscaledTimeSinceStart();
    return backend_->Play(request);
}

void AudioSystem::OnApplicationPause(bool paused) {
    applicationPaused_ = paused;
    backend_->SetDevicePaused(paused);
}

}  // namespace Runtime
