/*
 * Plays clips for one component by keeping the voice ids that AudioSystem returns: main_ for the
 * looping or music clip and oneShots_ for the overlapping ones. Voices end without telling the
 * source, so the methods that inspect or adjust them call Prune first to forget the dead ones.
 * Only the two play methods create the audio system when it is missing; the rest look it up and
 * cope with its absence.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace Runtime {

namespace {
void RefuseInactive(const AudioSource& source) {
    DEZoveDaz::Util::Log::Warning("AudioSource \"" + source.name() +
                                  "\": cannot play while disabled or inactive");
}
}  // namespace

// The world's audio system when it has one (a source that never played needs none; while the world
// goes away its systems may be gone already).
AudioSystem* AudioSource::System() const {
    return world().FindExtension<AudioSystem>();
}

// Const because queries such as isPlaying call it, which is why the voice fields are mutable.
// Without an audio system no voice can exist, so all are forgotten.
void AudioSource::Prune() const {
    AudioSystem* sys = world().FindExtension<AudioSystem>();
    if (sys == nullptr) {
        main_ = {};
        oneShots_.clear();
        return;
    }
    if (main_.id != 0 && !sys->IsActive(main_.id)) {
        main_ = {};
    }
    std::erase_if(oneShots_, [sys](const Voice& v) { return !sys->IsActive(v.id); });
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    Prune();
    AudioSystem* sys = System();
    if (sys == nullptr) {
        return;
    }
    if (main_.id != 0) {
        sys->SetVolume(main_.id, volume_);
    }
    // Each one-shot keeps its own scale: at volume 0.5, one started with scale 0.4 goes to 0.2.
    for (const Voice& v : oneShots_) {
        sys->SetVolume(v.id, volume_ * v.scale);
    }
}

void AudioSource::Play() {
    AudioSystem& sys = AudioSystem::Of(world());
    // The old voice stops before the checks below, so Play without a clip or on an inactive source
    // still silences the main clip.
    if (main_.id != 0) {
        sys.Stop(main_.id);
        main_ = {};
    }
    if (!clip_) {
        return;
    }
    if (!IsActiveAndEnabled()) {
        RefuseInactive(*this);
        return;
    }
    // An id of 0 from a failed start means the same as no main voice.
    main_.id = sys.Play(clip_, volume_, loop_, music_, gameObject().name());
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) {
        return;
    }
    if (!IsActiveAndEnabled()) {
        RefuseInactive(*this);
        return;
    }
    Prune();
    // Only negative scales are cut here. The stored scale may exceed 1: volume 1 with scale 2
    // starts at 1, and a later SetVolume(0.25) gives 0.5.
    const float scale = std::max(volumeScale, 0.0f);
    const VoiceId id = AudioSystem::Of(world()).Play(clip, std::clamp(volume_ * scale, 0.0f, 1.0f), false,
                                                     false, gameObject().name());
    // A voice that did not start is not recorded, so the list holds real ids only.
    if (id != 0) {
        oneShots_.push_back(Voice{id, scale, false});
    }
}

void AudioSource::Stop() {
    // Looks the system up instead of creating it, as OnDisable and OnDestroy also come through
    // here, possibly while the world is being taken down.
    if (AudioSystem* sys = world().FindExtension<AudioSystem>()) {
        if (main_.id != 0) {
            sys->Stop(main_.id);
        }
        for (const Voice& v : oneShots_) {
            sys->Stop(v.id);
        }
    }
    // Cleared even without a system, so no stale id survives.
    main_ = {};
    oneShots_.clear();
}

void AudioSource::Pause() {
    Prune();
    AudioSystem* sys = System();
    if (sys == nullptr) {
        return;
    }
    if (main_.id != 0) {
        // The flag is the source's own record; isPlaying, isPaused and UnPause go by it and do not
        // ask the backend.
        main_.paused = true;
        sys->SetPaused(main_.id, true);
    }
    for (Voice& v : oneShots_) {
        v.paused = true;
        sys->SetPaused(v.id, true);
    }
}

void AudioSource::UnPause() {
    Prune();
    AudioSystem* sys = System();
    if (sys == nullptr) {
        return;
    }
    if (main_.id != 0 && main_.paused) {
        main_.paused = false;
        sys->SetPaused(main_.id, false);
    }
    // One-shots started after Pause never had the flag set and are left alone.
    for (Voice& v : oneShots_) {
        if (v.paused) {
            v.paused = false;
            sys->SetPaused(v.id, false);
        }
    }
}

bool AudioSource::isPlaying() const {
    Prune();
    if (main_.id != 0 && !main_.paused) {
        return true;
    }
    return std::any_of(oneShots_.begin(), oneShots_.end(), [](const Voice& v) { return !v.paused; });
}

bool AudioSource::isPaused() const {
    Prune();
    // One unpaused voice is enough to make this false, even when others are paused.
    if (isPlaying()) {
        return false;
    }
    return (main_.id != 0 && main_.paused) ||
           std::any_of(oneShots_.begin(), oneShots_.end(), [](const Voice& v) { return v.paused; });
}

VoiceId AudioSource::MainVoice() const {
    Prune();
    return main_.id;
}

TweenHandle AudioSource::FadeVolume(float to, float duration) {
    // The tween can outlive the source, so the callbacks hold a Ref and test it at each step: the
    // getter then yields 0 and the setter does nothing.
    const Ref<AudioSource> self(this);
    return Tweens::To([self] { return self.IsNone() ? 0.0f : self->volume(); },
                      [self](float v) {
                          if (AudioSource* s = self.Get()) {
                              s->SetVolume(v);
                          }
                      },
                      to, duration)
        .SetTarget(*this);
}

}  // namespace Runtime
