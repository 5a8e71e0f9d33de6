/*
 * Checks how audio sources start, pause, fade and stop voices, and which backend the audio system
 * ends up with. The fixture tests run on the silent backend, which keeps a history of started
 * voices and their volumes, so sound can be checked without hearing it. Time advances through the
 * Harness in frames of 1/64 s. The AudioDevice tests change process-wide settings before they
 * build their Harness, and set the preferred backend back to Silent for the tests that follow.
 */
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/harness/Harness.h"
#include "support/LogCapture.h"

namespace {

using Runtime::AudioClip;
using Runtime::AudioSource;
using Runtime::AudioSystem;
using Runtime::Harness;
using Runtime::HarnessOptions;
using Runtime::SilentAudioBackend;
using ZanpoTest::LogCapture;

HarnessOptions WithAssets() {
    HarnessOptions o;
    o.assetRoot = ZANPO_SOURCE_DIR "/assets";
    return o;
}

// h must stay declared before silent, because members are built in that order and silent is taken
// from h's world. Silent() is null on the device backend, so the fixture depends on the silent one
// being in use.
struct AudioFixture : ::testing::Test {
    Harness h{WithAssets()};
    SilentAudioBackend& silent = *AudioSystem::Of(h.world()).Silent();

    AudioSource& MakeSource(const char* name) {
        return h.world().CreateObject(name).AddComponent<AudioSource>();
    }
};

TEST_F(AudioFixture, LoadsTheCommittedClipsByFolderAndName) {
    for (const char* folder : {"Sounds/SFX/Zanpo", "Sounds/SFX/Velk", "Sounds/BGM"}) {
        std::size_t files = 0;
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(ZANPO_SOURCE_DIR "/assets/") + folder)) {
            // directory_iterator does not descend into subfolders, so the count covers files
            // directly in the folder. A .wav that fails to load makes the two counts differ.
            files += entry.path().extension() == ".wav" ? 1 : 0;
        }
        const auto clips = Runtime::Resources::LoadAll<AudioClip>(folder);
        // Without this, an empty folder would pass with 0 clips against 0 files.
        EXPECT_GT(files, 0U) << folder;
        EXPECT_EQ(clips.size(), files) << folder;
        for (const auto& clip : clips) {
            EXPECT_GT(clip->length(), 0.0) << clip->path();
        }
    }
    const auto flip = Runtime::Resources::Load<AudioClip>("Sounds/SFX/Zanpo/Card_Flip");
    ASSERT_NE(flip, nullptr);
    EXPECT_EQ(flip->name(), "Card_Flip");
    EXPECT_EQ(flip->frequency(), 22050);
    EXPECT_NEAR(flip->length(), 0.28, 0.01);
    const auto main = Runtime::Resources::Load<AudioClip>("Sounds/BGM/Main");
    ASSERT_NE(main, nullptr);
    EXPECT_NEAR(main->length(), 10.67, 0.01);
}

TEST_F(AudioFixture, AVoiceLastsItsClipInRealTimeUnlessItLoops) {
    AudioSource& once = MakeSource("Once");
    AudioSource& looped = MakeSource("Looped");
    once.SetClip(AudioClip::Silent("Quarter", 0.25));
    looped.SetClip(AudioClip::Silent("Tick", 0.25));
    looped.SetLoop(true);
    h.world().Time().SetTimeScale(0.0f);  // sound runs on real time: a stopped game does not stop it
    once.Play();
    looped.Play();
    // 15 frames are 0.234 s, just short of the clip's 0.25 s.
    h.Step(15);
    EXPECT_TRUE(once.isPlaying());
    h.Step(1);  // 16 frames of 1/64 s: the quarter second is over
    EXPECT_FALSE(once.isPlaying());
    // Voice number 0 means that the source has no main voice.
    EXPECT_EQ(once.MainVoice(), 0U);
    // Now 116 frames, or 1.8125 s, have passed: the looped clip is in its eighth round.
    h.Step(100);
    EXPECT_TRUE(looped.isPlaying());
}

TEST_F(AudioFixture, PausedVoicesAndAPausedDeviceKeepTheirPlace) {
    AudioSource& s = MakeSource("Source");
    s.SetClip(AudioClip::Silent("Quarter", 0.25));
    s.Play();
    // The clip needs 16 frames of playing time. 8 pass here, then 7 and 1 at the end; the two
    // stretches of 64 frames in between fall into pauses and must not count.
    h.Step(8);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    h.Step(64);
    s.UnPause();
    EXPECT_TRUE(s.isPlaying());
    h.SendPause(true);  // the application's pause holds the whole output
    EXPECT_TRUE(silent.IsDevicePaused());
    h.Step(64);
    // Unlike the source's own Pause, a device pause leaves isPlaying true.
    EXPECT_TRUE(s.isPlaying());
    h.SendPause(false);
    h.Step(7);
    EXPECT_TRUE(s.isPlaying());
    h.Step(1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioFixture, OneShotsOverlapAndFollowTheSourceVolumeAndStop) {
    AudioSource& s = MakeSource("SfxSource");
    const auto a = AudioClip::Silent("A", 1.0);
    const auto b = AudioClip::Silent("B", 1.0);
    s.SetVolume(0.5f);
    s.PlayOneShot(a);
    s.PlayOneShot(b, 0.5f);
    ASSERT_EQ(silent.Played().size(), 2U);
    // A voice's volume is the source volume times the one-shot's own: 0.5 * 1 and 0.5 * 0.5.
    EXPECT_FLOAT_EQ(silent.Played()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(silent.Played()[1].volume, 0.25f);
    EXPECT_EQ(silent.Played()[1].source, "SfxSource");
    EXPECT_EQ(silent.ActiveCount(), 2U);
    s.SetVolume(1.0f);
    // Voices are numbered from 1 in starting order, while Played() is indexed from 0. The new
    // source volume reaches voices already sounding, and the second keeps its factor of 0.5.
    EXPECT_FLOAT_EQ(silent.VolumeOf(1), 1.0f);
    EXPECT_FLOAT_EQ(silent.VolumeOf(2), 0.5f);
    // Stop also ends one-shots, not just the main voice.
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(silent.ActiveCount(), 0U);
}

TEST_F(AudioFixture, TheMusicChannelHoldsOneVoice) {
    AudioSource& first = MakeSource("Bgm1");
    AudioSource& second = MakeSource("Bgm2");
    for (AudioSource* s : {&first, &second}) {
        s->SetMusic(true);
        s->SetLoop(true);
        s->SetClip(AudioClip::Silent(s->name(), 2.0));
    }
    first.Play();
    second.Play();
    EXPECT_FALSE(first.isPlaying());
    EXPECT_TRUE(second.isPlaying());
    // Played() is a history, so the voice that was cut off still counts.
    ASSERT_EQ(silent.Played().size(), 2U);
    EXPECT_TRUE(silent.Played()[1].music);
    EXPECT_TRUE(silent.Played()[1].loop);
}

TEST_F(AudioFixture, InactiveSourcesRefuseAndDestroyedOnesFallSilent) {
    LogCapture log;
    AudioSource& s = MakeSource("Hidden");
    s.SetClip(AudioClip::Silent("A", 1.0));
    s.gameObject().SetActive(false);
    s.Play();
    s.PlayOneShot(s.clip());
    EXPECT_TRUE(silent.Played().empty());
    // Play and PlayOneShot each log the refusal, hence two.
    EXPECT_EQ(log.Count("AudioSource \"Hidden\": cannot play while disabled or inactive"), 2);

    s.gameObject().SetActive(true);
    s.Play();
    s.PlayOneShot(s.clip());
    EXPECT_EQ(silent.ActiveCount(), 2U);
    Runtime::Destroy(s.gameObject());
    // The silence is checked one frame after Destroy, not directly after the call.
    h.Step(1);
    EXPECT_EQ(silent.ActiveCount(), 0U);
}

TEST_F(AudioFixture, EveryPlayedClipIsLoggedWithItsSource) {
    LogCapture log;
    AudioSource& s = MakeSource("SfxSource");
    s.SetVolume(0.5f);
    s.PlayOneShot(Runtime::Resources::Load<AudioClip>("Sounds/SFX/Zanpo/Card_Flip"));
    s.SetClip(Runtime::Resources::Load<AudioClip>("Sounds/SFX/Zanpo/Timer"));
    s.SetLoop(true);
    s.Play();
    // The log line mentions looping only for a voice that loops.
    EXPECT_EQ(log.Count("Sound: Card_Flip (SfxSource, volume 0.5)"), 1);
    EXPECT_EQ(log.Count("Sound: Timer (SfxSource, volume 0.5, loop)"), 1);
    EXPECT_EQ(silent.PlayedNames(), (std::vector<std::string>{"Card_Flip", "Timer"}));
}

TEST_F(AudioFixture, AFadeMovesTheVolumeAndStopsWithItsSource) {
    AudioSource& s = MakeSource("Bgm");
    s.SetClip(AudioClip::Silent("Long", 10.0));
    s.Play();
    // Linear easing makes the expected value simple: 16 frames are 0.25 s, half of the fade, so
    // the volume goes from 1 to 0.5. The 10 s clip keeps the voice alive throughout.
    s.FadeVolume(0.0f, 0.5f).SetEase(Runtime::Ease::Linear);
    h.Step(16);
    EXPECT_NEAR(s.volume(), 0.5f, 1e-5f);
    EXPECT_NEAR(silent.VolumeOf(s.MainVoice()), 0.5f, 1e-5f);
    // The fade is registered under its source, so Kill finds exactly one tween. The 32 frames
    // after it would have been enough to reach 0, yet the volume must stay where it was.
    EXPECT_EQ(Runtime::Tweens::Kill(s), 1);
    h.Step(32);
    EXPECT_NEAR(s.volume(), 0.5f, 1e-5f);
}

// The device backend, on SDL's dummy audio driver (no sound card needed).
TEST(AudioDevice, PlaysThroughSdlMixerWhenTheProgramAsksForIt) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Runtime::AudioSettings::SetPreferredBackend(Runtime::AudioBackendKind::Device);
    Harness h(WithAssets());
    AudioSystem& audio = AudioSystem::Of(h.world());
    // Set back only once the audio system exists, so this test keeps the device backend and later
    // ones get the silent one.
    Runtime::AudioSettings::SetPreferredBackend(Runtime::AudioBackendKind::Silent);
    ASSERT_STREQ(audio.BackendName(), "SDL_mixer");
    EXPECT_EQ(audio.Silent(), nullptr);
    AudioSource& music = h.world().CreateObject("BgmSource").AddComponent<AudioSource>();
    music.SetMusic(true);
    music.SetLoop(true);
    music.SetClip(Runtime::Resources::Load<AudioClip>("Sounds/BGM/Main"));
    music.Play();
    EXPECT_TRUE(music.isPlaying());
    music.Pause();
    EXPECT_TRUE(music.isPaused());
    music.UnPause();
    // The application's pause and resume must leave the music playing.
    h.SendPause(true);
    h.SendPause(false);
    h.Step(2);
    EXPECT_TRUE(music.isPlaying());
    music.Stop();
    EXPECT_FALSE(music.isPlaying());
}

TEST(AudioDevice, FallsBackToSilenceWhenNoDeviceOpens) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    Runtime::AudioSettings::SetPreferredBackend(Runtime::AudioBackendKind::Device);
    Harness h;
    AudioSystem& audio = AudioSystem::Of(h.world());
    Runtime::AudioSettings::SetPreferredBackend(Runtime::AudioBackendKind::Silent);
    // A driver name SDL does not know makes opening the device fail. The system then has to offer
    // a working silent backend and log the reason once.
    EXPECT_STREQ(audio.BackendName(), "silent");
    EXPECT_NE(audio.Silent(), nullptr);
    EXPECT_EQ(log.Count("Audio: no audio device", false), 1);
}

TEST(AudioDevice, TheEnvironmentOverridesTheProgramsChoice) {
    ::setenv("ZANPO_AUDIO", "silent", 1);
    Runtime::AudioSettings::SetPreferredBackend(Runtime::AudioBackendKind::Device);
    Harness h;
    // The name is fetched while the variable is still set; both settings are then restored before
    // the check, so they cannot leak into later tests.
    const char* name = AudioSystem::Of(h.world()).BackendName();
    Runtime::AudioSettings::SetPreferredBackend(Runtime::AudioBackendKind::Silent);
    ::unsetenv("ZANPO_AUDIO");
    EXPECT_STREQ(name, "silent");
}

}  // namespace
