#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "foundation/patterns/Singleton.h"

namespace Runtime {
class AudioClip;
class AudioSource;
}  // namespace Runtime

namespace DEZoveDaz::Sound {

enum class SoundType { Bgm = 0, Sfx = 1, Vibrate = 2 };
enum class BgmAction { Play = 0, Pause = 1, Resume = 2, Stop = 3 };

// "Bgm", "Sfx", "Vibrate".
const char* SoundTypeName(SoundType type);

// An effect waiting for its game time.
struct DelaySoundInfo {
    std::shared_ptr<Runtime::AudioClip> clip;
    float removeGameTime = 0.0f;  // the scaled game time (Time::TimeSinceStart) at which it is due
    bool playedSound = false;
    bool isForce = false;
};

// The game's music and sound effects, and the player's switches for music, effects and vibration with
// the two volumes, kept in the preference store:
//     "DEZoveDaz_TORVEX_SOUNDMGR_Bgm"          1 music on, 0 off (only exactly 1 counts as on)
//     "DEZoveDaz_TORVEX_SOUNDMGR_Sfx"          effects on/off
//     "DEZoveDaz_TORVEX_SOUNDMGR_Vibrate"      vibration on/off
//     "DEZoveDaz_TORVEX_SOUNDMGR_Bgm_Volume"   music volume (float)
//     "DEZoveDaz_TORVEX_SOUNDMGR_Sfx_Volume"   effects volume (float)
// Effects are played by clip name from the folder the scene gives to PreInit; delayed effects wait on
// scaled game time. Three sources live under the manager: "BgmSource" (the looping music),
// "SfxSource" (effects and the looping effect) and "SfxForceSource" (forced effects, played even with
// effects switched off, at a volume of at least 0.4). Every call before the first PreInit writes
// "You need to call PreInit()..!" to the error log and does nothing.
class SoundManager : public BV_Patterns::Singleton<SoundManager> {
public:
    static constexpr const char* kKeyPrefix = "DEZoveDaz_TORVEX_SOUNDMGR_";
    static std::string SwitchKey(SoundType type);
    static std::string VolumeKey(SoundType type);

    // Sets sound up for a scene. The switch defaults apply to a player without stored switches, the
    // volumes only to the first set-up (the sources are made then).
    void PreInit(bool defaultUserBgmOn, bool defaultUserSfxOn, bool defaultUserVibrateOn,
                 const std::string& sfxRoot, const std::string& bgmRoot, const std::string& defaultBgmName,
                 float defaultBgmVolume, float defaultSfxVolume);

    bool IsBgmOn() const { return _isBgmOn; }
    // Stores and saves the switch; on starts the music, off stops it.
    void SetIsBgmOn(bool on);
    bool IsSfxOn() const { return _isSfxOn; }
    void SetIsSfxOn(bool on);
    bool IsVibrateOn() const { return _isVibrateOn; }
    void SetIsVibrateOn(bool on);

    void BgmAction(DEZoveDaz::Sound::BgmAction action);
    // Plays now (delay <= 0) or after delay seconds of game time. Unknown names are ignored.
    void PlayEffect(const std::string& sfxName, float delay = 0.0f, bool isForce = false);
    void PlayEffectInLoop(const std::string& sfxName);
    void StopEffectInLoop();
    void SetBgmVolume(float newVolume);
    void SetSfxVolume(float newVolume);
    void PlayVibrate();

    // When set, the application's pause and resume leave sound alone (a full-screen ad plays).
    bool IgnorePause = false;

    // ---- read access for the settings screen, tools and tests
    bool IsPreInit() const { return _isPreInit; }
    float BgmVolume() const { return _bgmVolume; }
    float SfxVolume() const { return _sfxVolume; }
    Runtime::AudioSource* BgmSource() const { return _bgmSource.Get(); }
    Runtime::AudioSource* SfxSource() const { return _sfxSource.Get(); }
    Runtime::AudioSource* ForceSfxSource() const { return _forceSfxSource.Get(); }
    const std::vector<DelaySoundInfo>& DelaySfxList() const { return _delaySfxList; }
    bool HasEffect(const std::string& sfxName) const { return _effectDic.count(sfxName) != 0; }
    std::size_t EffectCount() const { return _effectDic.size(); }

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    bool CheckPreInit() const;
    static bool ReadSwitch(SoundType type, bool defaultOn);
    static void SaveSwitch(SoundType type, bool on);
    Runtime::Ref<Runtime::AudioSource> MakeSource(const char* name);

    Runtime::Ref<Runtime::AudioSource> _bgmSource;
    Runtime::Ref<Runtime::AudioSource> _sfxSource;
    Runtime::Ref<Runtime::AudioSource> _forceSfxSource;
    std::map<std::string, std::shared_ptr<Runtime::AudioClip>> _effectDic;
    std::map<std::string, std::shared_ptr<Runtime::AudioClip>> _bgmDic;
    std::vector<DelaySoundInfo> _delaySfxList;
    float _bgmVolume = 0.0f;
    float _sfxVolume = 0.0f;
    bool _isPreInit = false;
    bool _isBgmOn = false;
    bool _isSfxOn = false;
    bool _isVibrateOn = false;
};

}  // namespace DEZoveDaz::Sound
