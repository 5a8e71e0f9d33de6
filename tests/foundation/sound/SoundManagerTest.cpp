/*
 * Drives the sound manager inside a harness world with a silent audio backend and checks what
 * would have been heard, what is stored and what is logged. The fixture puts an in-memory
 * preference store in place before the world starts, and its two set-up helpers call PreInit() and
 * then a music action, as two different scenes do. Tests then step frames of 1/64 s and read the
 * backend's list of plays, the audio sources' state and the stored keys. PreInit() has to come
 * before the other sound calls, which are otherwise refused with an error line.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Vibration.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/harness/Harness.h"
#include "engine/prefs/PreferenceStore.h"
#include "foundation/sound/SoundManager.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using DEZoveDaz::Sound::BgmAction;
using DEZoveDaz::Sound::SoundManager;
using DEZoveDaz::Sound::SoundType;
using Runtime::AudioClip;
using Runtime::Harness;
using Runtime::PreferenceStore;
using ZanpoTest::LogCapture;

// The keys are spelled out instead of being built with SwitchKey() and VolumeKey(), so a change to
// either shows up as a failure and not as players' settings silently lost.
constexpr const char* kBgmKey = "DEZoveDaz_TORVEX_SOUNDMGR_Bgm";
constexpr const char* kSfxKey = "DEZoveDaz_TORVEX_SOUNDMGR_Sfx";
constexpr const char* kVibrateKey = "DEZoveDaz_TORVEX_SOUNDMGR_Vibrate";
constexpr const char* kBgmVolumeKey = "DEZoveDaz_TORVEX_SOUNDMGR_Bgm_Volume";
constexpr const char* kSfxVolumeKey = "DEZoveDaz_TORVEX_SOUNDMGR_Sfx_Volume";

// The asset root is the source tree's own folder, so tests using the "Sounds/..." paths depend on
// the clips committed there.
Runtime::HarnessOptions WithAssets() {
    Runtime::HarnessOptions o;
    o.assetRoot = ZANPO_SOURCE_DIR "/assets";
    return o;
}

// A world with the committed sound folders and a store of its own.
struct SoundFixture : ::testing::Test {
    // The order of these members matters. The store must exist before it is put in scope, and both
    // must precede the harness so that its world finds this store; destruction runs the other way
    // round. The backend reference comes last because it is taken from the harness's world.
    std::unique_ptr<PreferenceStore> store = PreferenceStore::OpenInMemory();
    Runtime::ScopedPreferenceStore scopedStore{*store};
    Harness h{WithAssets()};
    Runtime::SilentAudioBackend& silent = *Runtime::AudioSystem::Of(h.world()).Silent();

    // The instance is looked up on each call and not kept, so the fixture holds no pointer to it.
    SoundManager& Sound() { return *SoundManager::Instance(); }
    // The hub's set-up, then its music.
    SoundManager& HubSetUp() {
        // The arguments are the defaults for music, effects and vibration, the effect folder, the
        // music folder, the default clip, and the music and effect volumes.
        Sound().PreInit(true, true, true, "Sounds/SFX/Velk", "Sounds/BGM", "Main", 0.5f, 1.0f);
        Sound().BgmAction(BgmAction::Play);
        return Sound();
    }
    // The card table's set-up.
    SoundManager& TableSetUp() {
        // Music is off by default here and its volume is 1.0, unlike the hub, so a test running
        // both set-ups can tell whose values won.
        Sound().PreInit(false, true, true, "Sounds/SFX/Zanpo", "Sounds/BGM", "Main", 1.0f, 1.0f);
        Sound().BgmAction(BgmAction::Stop);
        return Sound();
    }
    // Keeps the order of the plays and their repeats, so two overlapping plays of one clip give
    // two entries.
    std::vector<std::string> PlayedOn(const std::string& source) const {
        std::vector<std::string> out;
        for (const auto& p : silent.Played()) {
            if (p.source == source) {
                out.push_back(p.clip);
            }
        }
        return out;
    }
};

// One stored value is used for all three switches. Only a stored 1 means on; other numbers mean
// off, and the default counts only when nothing is stored. PreInit() then writes the result back
// as 0 or 1, so a stored 2 becomes 0.
TEST_F(SoundFixture, StoredSwitchesOverrideTheDefaultsAndAreWrittenBack) {
    struct Case {
        const char* what;
        int stored;  // -1: nothing stored
        bool defaultOn;
        bool on;
    };
    const Case cases[] = {
        {"new player, default on", -1, true, true},
        {"new player, default off", -1, false, false},
        {"stored on", 1, false, true},
        {"stored off", 0, true, false},
        {"stored 2 counts as off", 2, true, false},
        {"stored -1000 counts as off", -1000, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own world, and the manager is fetched after it is made, so PreInit()
        // starts without the switches of the case before.
        Harness world(WithAssets());
        // The store outlives the cases, so what the previous one wrote back has to go, or the "new
        // player" rows would find a stored value.
        store->DeleteAll();
        if (c.stored != -1) {
            for (const char* key : {kBgmKey, kSfxKey, kVibrateKey}) {
                store->SetInt(key, c.stored);
            }
        }
        SoundManager& s = *SoundManager::Instance();
        s.PreInit(c.defaultOn, c.defaultOn, c.defaultOn, "Sounds/SFX/Velk", "Sounds/BGM", "Main", 0.5f, 1.0f);
        s.BgmAction(BgmAction::Play);
        EXPECT_EQ(s.IsBgmOn(), c.on);
        EXPECT_EQ(s.IsSfxOn(), c.on);
        EXPECT_EQ(s.IsVibrateOn(), c.on);
        EXPECT_EQ(s.BgmSource()->isPlaying(), c.on);
        for (const char* key : {kBgmKey, kSfxKey, kVibrateKey}) {
            // The fallback -7 is neither 0 nor 1, so a key that was not written fails here.
            EXPECT_EQ(store->GetInt(key, -7), c.on ? 1 : 0) << key;
        }
    }
}

// A second PreInit() swaps the effect folder but keeps the settings that the first one stored.
TEST_F(SoundFixture, TheHubPlaysMainAndTheTableStopsIt) {
    HubSetUp();
    EXPECT_TRUE(Sound().BgmSource()->isPlaying());
    EXPECT_EQ(Sound().BgmSource()->clip()->name(), "Main");
    EXPECT_FLOAT_EQ(Sound().BgmVolume(), 0.5f);
    EXPECT_FLOAT_EQ(Sound().BgmSource()->volume(), 0.5f);
    // The effects come from the folder given to the latest PreInit(), so each of these two names
    // is known after only one of the set-ups.
    EXPECT_TRUE(Sound().HasEffect("Coin_Get"));
    EXPECT_FALSE(Sound().HasEffect("Card_Flip"));

    TableSetUp();
    EXPECT_FALSE(Sound().BgmSource()->isPlaying());
    EXPECT_TRUE(Sound().HasEffect("Card_Flip"));
    EXPECT_FALSE(Sound().HasEffect("Coin_Get"));
    // The volumes are the first set-up's; the table's defaults do not apply any more.
    EXPECT_FLOAT_EQ(Sound().BgmVolume(), 0.5f);
    // The table passes false for music, yet the switch stays on because the hub's set-up already
    // stored it as 1. BgmAction::Stop silences the music without touching the switch.
    EXPECT_TRUE(Sound().IsBgmOn());
}

// The folder holds no "Main". Zeta is added before Alpha, so getting Alpha shows that the first
// clip goes by name and not by the order of adding.
TEST_F(SoundFixture, WithoutTheDefaultMusicTheFirstClipOfTheFolderPlays) {
    h.world().Resources().Add("Test/BGM/Zeta", AudioClip::Silent("Zeta", 3.0));
    h.world().Resources().Add("Test/BGM/Alpha", AudioClip::Silent("Alpha", 3.0));
    Sound().PreInit(true, true, true, "Test/SFX", "Test/BGM", "Main", 0.5f, 1.0f);
    Sound().BgmAction(BgmAction::Play);
    EXPECT_EQ(Sound().BgmSource()->clip()->name(), "Alpha");
    EXPECT_TRUE(Sound().BgmSource()->isPlaying());
    // The backend's last entry is the music just started, which must be marked as music and as
    // looping.
    EXPECT_TRUE(silent.Played().back().music);
    EXPECT_TRUE(silent.Played().back().loop);
}

// Two subfolders hold a clip of the same name but different lengths, so the playing time tells
// which one was kept.
TEST_F(SoundFixture, AClipNameMetTwiceInAFolderKeepsTheFirstAndSaysSo) {
    LogCapture log;
    h.world().Resources().Add("Test/SFX/A/Pop", AudioClip::Silent("Pop", 0.25));
    h.world().Resources().Add("Test/SFX/B/Pop", AudioClip::Silent("Pop", 2.0));
    Sound().PreInit(true, true, true, "Test/SFX", "Sounds/BGM", "Main", 0.5f, 1.0f);
    EXPECT_EQ(Sound().EffectCount(), 1U);
    EXPECT_EQ(
        log.Count("SoundManager: the clip name \"Pop\" occurs twice in Test/SFX; the first one is kept"), 1);
    Sound().PlayEffect("Pop");
    // 16 frames of 1/64 s are 0.25 s, just enough to end the short clip; the two-second one would
    // still be playing.
    h.Step(16);
    EXPECT_FALSE(Sound().SfxSource()->isPlaying());  // the quarter-second one
    EXPECT_TRUE(Sound().IsPreInit());
}

// The stored effect volume of 0.1 beats the set-up's default of 1.0. Forced effects have a source
// of their own, so they are heard even with the switch off.
TEST_F(SoundFixture, EffectsPlayByNameOnlyWhileSwitchedOnUnlessForced) {
    store->SetFloat(kSfxVolumeKey, 0.1f);
    TableSetUp();
    EXPECT_FLOAT_EQ(Sound().SfxSource()->volume(), 0.1f);
    // The forced source does not go below 0.4, while the normal one follows the stored 0.1.
    EXPECT_FLOAT_EQ(Sound().ForceSfxSource()->volume(), 0.4f);  // forced effects stay audible

    Sound().PlayEffect("Card_Flip");
    Sound().PlayEffect("Card_Flip");  // overlapping, not restarted
    // An unknown name adds no play, as the next check shows.
    Sound().PlayEffect("No_Such_Clip");
    EXPECT_EQ(PlayedOn("SfxSource"), (std::vector<std::string>{"Card_Flip", "Card_Flip"}));
    EXPECT_EQ(Sound().SfxSource()->isPlaying(), true);

    Sound().SetIsSfxOn(false);
    EXPECT_EQ(store->GetInt(kSfxKey), 0);
    Sound().PlayEffect("Card_Match");
    // The third argument forces the effect past the switch; the delay of 0 plays it at once.
    Sound().PlayEffect("Game_Win", 0.0f, true);
    // Still the two flips from before: Card_Match was refused because effects are off.
    EXPECT_EQ(PlayedOn("SfxSource").size(), 2U);
    EXPECT_EQ(PlayedOn("SfxForceSource"), (std::vector<std::string>{"Game_Win"}));
    EXPECT_FLOAT_EQ(silent.Played().back().volume, 0.4f);
}

// A delayed effect is listed with the absolute game time at which it is due and plays in the first
// frame that reaches that time.
TEST_F(SoundFixture, DelayedEffectsPlayAtTheirGameTime) {
    TableSetUp();
    h.Step(1);
    const double start = Runtime::Time::TimeSinceStart();
    // The first-player draw's two flips.
    Sound().PlayEffect("Card_Flip", 0.2f);
    Sound().PlayEffect("Card_Flip", 0.4f);
    ASSERT_EQ(Sound().DelaySfxList().size(), 2U);
    // The due time is kept as a float, so the expected sum is narrowed before comparing.
    EXPECT_FLOAT_EQ(Sound().DelaySfxList()[0].removeGameTime, static_cast<float>(start + 0.2));
    std::vector<double> playedAt;
    for (int frame = 0; frame < 64 && playedAt.size() < 2; ++frame) {
        // A longer play list after the step means that an effect started in this very frame. The
        // limit of 64 frames ends the loop if none ever does.
        const std::size_t before = silent.Played().size();
        h.Step(1);
        if (silent.Played().size() > before) {
            playedAt.push_back(Runtime::Time::TimeSinceStart() - start);
        }
    }
    // The first frames whose game time reaches 0.2 s and 0.4 s (1/64 s frames).
    EXPECT_EQ(playedAt, (std::vector<double>{13.0 / 64, 26.0 / 64}));
    EXPECT_TRUE(Sound().DelaySfxList().empty());
}

// At double speed a delay of 0.5 s takes 16 frames and not 32. After 15 frames only 0.469 s of
// game time have passed.
TEST_F(SoundFixture, DelaysRunOnScaledGameTime) {
    TableSetUp();
    h.world().Time().SetTimeScale(2.0f);
    Sound().PlayEffect("Card_Flip", 0.5f);
    h.Step(15);
    EXPECT_TRUE(silent.Played().empty());
    h.Step(1);  // 16 frames x 1/64 s x 2 = 0.5 s of game time
    EXPECT_EQ(silent.PlayedNames(), std::vector<std::string>{"Card_Flip"});

    // With the scale at 0 game time stands still, so even 0.01 s never comes due and the count
    // stays at the one earlier play.
    h.world().Time().SetTimeScale(0.0f);
    Sound().PlayEffect("Card_Flip", 0.01f);
    h.Step(100);
    EXPECT_EQ(silent.CountPlayed("Card_Flip"), 1);
}

// The switch is looked at when an effect comes due, not only when it is asked for. The forced one
// ignores the switch here too.
TEST_F(SoundFixture, ADelayedEffectIsDroppedWhenEffectsAreSwitchedOffBeforeItIsDue) {
    TableSetUp();
    Sound().PlayEffect("Card_Miss", 0.5f);
    Sound().PlayEffect("Game_Lose", 0.5f, true);
    // 2 frames lie well before the 32 that 0.5 s take; the 40 after the switch-off lead past them.
    h.Step(2);
    Sound().SetIsSfxOn(false);
    h.Step(40);
    EXPECT_TRUE(PlayedOn("SfxSource").empty());
    EXPECT_EQ(PlayedOn("SfxForceSource"), std::vector<std::string>{"Game_Lose"});
    // The dropped effect must leave the list as well, not only stay silent.
    EXPECT_TRUE(Sound().DelaySfxList().empty());
}

// The second PreInit() clears the waiting list. 64 frames are 1 s, twice the delay, so a flip left
// in the list would have come due.
TEST_F(SoundFixture, ANewSceneDropsTheDelayedEffectsOfTheOldOne) {
    TableSetUp();
    Sound().PlayEffect("Card_Flip", 0.5f);
    HubSetUp();
    h.Step(64);
    EXPECT_EQ(silent.CountPlayed("Card_Flip"), 0);
}

// The loop shares the normal effect source with single effects. The flip played first checks that
// an earlier effect on that source does not hinder the loop.
TEST_F(SoundFixture, TheTimerTickLoopsUntilStopped) {
    TableSetUp();
    Sound().PlayEffect("Card_Flip");
    Sound().PlayEffectInLoop("Timer");
    // 200 frames are 3.125 s, so only a looping clip can still be playing.
    h.Step(200);  // far past the one-second clip
    EXPECT_TRUE(Sound().SfxSource()->isPlaying());
    EXPECT_TRUE(silent.Played().back().loop);
    Sound().StopEffectInLoop();
    EXPECT_FALSE(Sound().SfxSource()->isPlaying());
    // The loop flag has to be cleared too, because single effects use the same source.
    EXPECT_FALSE(Sound().SfxSource()->loop());

    Sound().SetIsSfxOn(false);
    Sound().PlayEffectInLoop("Timer");
    // The one play is from before the switch-off; the second request was refused.
    EXPECT_EQ(silent.CountPlayed("Timer"), 1);
}

// The inner block ends the first world and closes its store before the file is opened again, so
// the second world can learn the settings only from the file.
TEST_F(SoundFixture, SwitchesAndVolumesSurviveARestartThroughTheStore) {
    ZanpoTest::TempFolder folder;
    const auto file = folder / "preferences.sqlite3";
    {
        auto fileStore = PreferenceStore::OpenFile(file);
        // Takes the place of the fixture's in-memory store until the block ends. The harness must
        // be made after it to use the file.
        Runtime::ScopedPreferenceStore use(*fileStore);
        Harness first(WithAssets());
        SoundManager& s = *SoundManager::Instance();
        s.PreInit(true, true, true, "Sounds/SFX/Velk", "Sounds/BGM", "Main", 0.5f, 1.0f);
        s.SetIsBgmOn(false);
        s.SetIsVibrateOn(false);
        s.SetBgmVolume(0.25f);
        s.SetSfxVolume(0.75f);
    }
    auto fileStore = PreferenceStore::OpenFile(file);
    Runtime::ScopedPreferenceStore use(*fileStore);
    // Read before the second world exists, so the value cannot come from its set-up. 0.25 is exact
    // in binary, which allows a plain comparison.
    EXPECT_EQ(fileStore->GetFloat(kBgmVolumeKey), 0.25f);
    Harness second(WithAssets());
    SoundManager& s = *SoundManager::Instance();
    s.PreInit(true, true, true, "Sounds/SFX/Velk", "Sounds/BGM", "Main", 0.5f, 1.0f);
    s.BgmAction(BgmAction::Play);
    EXPECT_FALSE(s.IsBgmOn());
    // This switch was not changed in the first run and stays at its default, on.
    EXPECT_TRUE(s.IsSfxOn());
    EXPECT_FALSE(s.IsVibrateOn());
    EXPECT_FALSE(s.BgmSource()->isPlaying());
    EXPECT_FLOAT_EQ(s.BgmVolume(), 0.25f);
    EXPECT_FLOAT_EQ(s.SfxSource()->volume(), 0.75f);
    // 0.75 lies above the 0.4 minimum of forced effects, so both effect sources have the same
    // volume.
    EXPECT_FLOAT_EQ(s.ForceSfxSource()->volume(), 0.75f);
}

// While the switch is off, neither Play nor Resume may start the music. Switching it on starts the
// music without a further action.
TEST_F(SoundFixture, TheMusicSwitchStartsAndStopsTheMusic) {
    HubSetUp();
    Sound().SetIsBgmOn(false);
    EXPECT_FALSE(Sound().BgmSource()->isPlaying());
    Sound().BgmAction(BgmAction::Play);
    Sound().BgmAction(BgmAction::Resume);
    EXPECT_FALSE(Sound().BgmSource()->isPlaying());
    Sound().SetIsBgmOn(true);
    EXPECT_TRUE(Sound().BgmSource()->isPlaying());
    EXPECT_EQ(store->GetInt(kBgmKey), 1);
}

// A music action ends a running fade and sets the source back to the music volume, here 0.5.
// Otherwise music paused during a fade would come back too quiet.
TEST_F(SoundFixture, MusicActionsCancelAFadeAndRestoreTheVolume) {
    HubSetUp();
    Sound().BgmSource()->FadeVolume(0.0f, 1.0f);
    // 10 frames are about 0.16 s of the one-second fade, so it is still running when Pause
    // arrives.
    h.Step(10);
    EXPECT_LT(Sound().BgmSource()->volume(), 0.5f);
    Sound().BgmAction(BgmAction::Pause);
    EXPECT_FLOAT_EQ(Sound().BgmSource()->volume(), 0.5f);
    EXPECT_TRUE(Sound().BgmSource()->isPaused());
    // 64 frames would have finished the fade, so the volume would be 0 by now if it had not been
    // cancelled.
    h.Step(64);
    EXPECT_FLOAT_EQ(Sound().BgmSource()->volume(), 0.5f);
    Sound().BgmAction(BgmAction::Resume);
    EXPECT_TRUE(Sound().BgmSource()->isPlaying());
    // Counted after Resume, so the one extra play below can only come from Play.
    const std::size_t plays = silent.Played().size();
    Sound().BgmAction(BgmAction::Play);  // from the beginning: a new voice
    EXPECT_EQ(silent.Played().size(), plays + 1);
}

TEST_F(SoundFixture, TheApplicationsPauseHoldsMusicAndEffectsUnlessIgnored) {
    HubSetUp();
    Sound().PlayEffect("Building_Buy");
    h.SendPause(true);
    EXPECT_TRUE(Sound().BgmSource()->isPaused());
    EXPECT_TRUE(Sound().SfxSource()->isPaused());
    h.SendPause(false);
    EXPECT_TRUE(Sound().BgmSource()->isPlaying());
    EXPECT_TRUE(Sound().SfxSource()->isPlaying());

    // While a full-screen ad plays the hub pauses the music itself and sound ignores the app's pause.
    Sound().IgnorePause = true;
    Sound().BgmAction(BgmAction::Pause);
    h.SendPause(true);
    h.SendPause(false);
    // The ignored return of the app must not resume the music that the hub paused itself.
    EXPECT_TRUE(Sound().BgmSource()->isPaused());
    // The effect was not paused, because the pause was ignored as well.
    EXPECT_TRUE(Sound().SfxSource()->isPlaying());
    Sound().IgnorePause = false;
    Sound().BgmAction(BgmAction::Resume);
    EXPECT_TRUE(Sound().BgmSource()->isPlaying());
}

// The vibrator counts the calls that reach it. Of the two requests only the one made while the
// switch is on gets through.
TEST_F(SoundFixture, VibrationGoesThroughThePlatformOnlyWhenSwitchedOn) {
    Runtime::LoggingVibrator vibrator;
    Runtime::ScopedVibrator use(vibrator);
    LogCapture log;
    HubSetUp();
    Sound().PlayVibrate();
    Sound().SetIsVibrateOn(false);
    Sound().PlayVibrate();
    EXPECT_EQ(vibrator.Count(), 1);
    EXPECT_EQ(log.Count("Vibrate"), 1);
    EXPECT_EQ(store->GetInt(kVibrateKey), 0);
}

// Ten calls are made before PreInit(), and each logs the error line once. The app's pause and the
// frame steps come from outside the game code and add no line.
TEST_F(SoundFixture, CallsBeforeTheSetUpAreRefusedWithAnErrorLine) {
    LogCapture log;
    SoundManager& s = Sound();
    s.BgmAction(BgmAction::Play);
    s.PlayEffect("Card_Flip");
    s.PlayEffectInLoop("Timer");
    s.StopEffectInLoop();
    s.SetIsBgmOn(true);
    s.SetIsSfxOn(true);
    s.SetIsVibrateOn(true);
    s.SetBgmVolume(1.0f);
    s.SetSfxVolume(1.0f);
    s.PlayVibrate();
    h.SendPause(true);
    h.SendPause(false);
    h.Step(2);
    EXPECT_EQ(log.Count("You need to call PreInit()..!"), 10);
    EXPECT_TRUE(silent.Played().empty());
    // The refused setters must not write either, or their values would later override the first
    // set-up's defaults.
    EXPECT_TRUE(store->Keys().empty());
}

// Needs no fixture, because the key functions are static and work without a world.
TEST(SoundKeys, AreThePrefixAndTheTypeName) {
    EXPECT_EQ(SoundManager::SwitchKey(SoundType::Bgm), kBgmKey);
    EXPECT_EQ(SoundManager::SwitchKey(SoundType::Sfx), kSfxKey);
    EXPECT_EQ(SoundManager::SwitchKey(SoundType::Vibrate), kVibrateKey);
    EXPECT_EQ(SoundManager::VolumeKey(SoundType::Bgm), kBgmVolumeKey);
    EXPECT_EQ(SoundManager::VolumeKey(SoundType::Sfx), kSfxVolumeKey);
}

}  // namespace
