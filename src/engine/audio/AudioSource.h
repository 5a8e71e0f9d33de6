#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Tween.h"
#include "engine/audio/AudioBackend.h"

namespace Runtime {

class AudioClip;
class AudioSystem;

// Plays audio clips on its world's audio system: one main clip (Play, with loop) and any number of
// overlapping one-shots (PlayOneShot). Pause, UnPause, Stop and the volume apply to all of them. A
// music source plays its main clip on the music channel. Disabling or destroying the source stops it.
class AudioSource : public Component {
public:
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    // 0 .. 1; applies at once to what is playing.
    void SetVolume(float volume);
    bool loop() const { return loop_; }
    // Applies to the next Play.
    void SetLoop(bool loop) { loop_ = loop; }
    bool music() const { return music_; }
    void SetMusic(bool music) { music_ = music; }

    // Starts the main clip from its beginning (replacing a main clip still playing).
    void Play();
    // Plays a clip once on top of whatever plays, at volume() x volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();

    // Something of this source plays and is not paused.
    bool isPlaying() const;
    // Something is paused (and nothing is playing).
    bool isPaused() const;
    // The main clip's voice (0 when none), for tests and tools.
    VoiceId MainVoice() const;

    // Tweens the volume (target: this source, so Tweens::Kill(source) stops the fade).
    TweenHandle FadeVolume(float to, float duration);

protected:
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    struct Voice {
        VoiceId id = 0;
        float scale = 1.0f;
        bool paused = false;
    };
    AudioSystem* System() const;
    void Prune() const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool music_ = false;
    mutable Voice main_;
    mutable std::vector<Voice> oneShots_;
};

}  // namespace Runtime
