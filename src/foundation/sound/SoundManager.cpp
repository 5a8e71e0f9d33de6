#include "foundation/sound/SoundManager.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/Vibration.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/prefs/PreferenceStore.h"

namespace DEZoveDaz::Sound {

using DEZoveDaz::Util::Log;

namespace {

constexpr const char* kNotSetUp = "You need to call PreInit()..!";

// Every clip of a folder by name, in load order; a name met twice keeps its first clip.
std::vector<std::shared_ptr<Runtime::AudioClip>> LoadFolder(
    const std::string& folder, std::map<std::string, std::shared_ptr<Runtime::AudioClip>>& into) {
    std::vector<std::shared_ptr<Runtime::AudioClip>> loaded;
    for (auto& clip : Runtime::Resources::LoadAll<Runtime::AudioClip>(folder)) {
        if (!clip) {
            continue;
        }
        if (!into.emplace(clip->name(), clip).second) {
            Log::Error("SoundManager: the clip name \"" + clip->name() + "\" occurs twice in " + folder +
                       "; the first one is kept");
            continue;
        }
        loaded.push_back(clip);
    }
    return loaded;
}

}  // namespace

const char* SoundTypeName(SoundType type) {
    switch (type) {
        case SoundType::Bgm:
            return "Bgm";
        case SoundType::Sfx:
            return "Sfx";
        case SoundType::Vibrate:
            return "Vibrate";
    }
    return "Unknown";
}

std::string SoundManager::SwitchKey(SoundType type) {
    return std::string(kKeyPrefix) + SoundTypeName(type);
}

std::string SoundManager::VolumeKey(SoundType type) {
    return SwitchKey(type) + "_Volume";
}

bool SoundManager::ReadSwitch(SoundType type, bool defaultOn) {
    return Runtime::Preferences::Store().GetInt(SwitchKey(type), defaultOn ? 1 : 0) == 1;
}

void SoundManager::SaveSwitch(SoundType type, bool on) {
    Runtime::Preferences::Store().SetInt(SwitchKey(type), on ? 1 : 0);
}

bool SoundManager::CheckPreInit() const {
    if (!_isPreInit) {
        Log::Error(kNotSetUp);
    }
    return _isPreInit;
}

Runtime::Ref<Runtime::AudioSource> SoundManager::MakeSource(const char* name) {
    Runtime::GameObject& child = world().CreateObject(name, &transform());
    return Runtime::Ref<Runtime::AudioSource>(&child.AddComponent<Runtime::AudioSource>());
}

void SoundManager::PreInit(bool defaultUserBgmOn, bool defaultUserSfxOn, bool defaultUserVibrateOn,
                           const std::string& sfxRoot, const std::string& bgmRoot,
                           const std::string& defaultBgmName, float defaultBgmVolume,
                           float defaultSfxVolume) {
    Runtime::AudioSystem::Of(world());  // the clip loader comes with it
    Runtime::PreferenceStore& prefs = Runtime::Preferences::Store();
    if (!_isPreInit) {
        _bgmSource = MakeSource("BgmSource");
        _sfxSource = MakeSource("SfxSource");
        _forceSfxSource = MakeSource("SfxForceSource");
        _bgmVolume = prefs.GetFloat(VolumeKey(SoundType::Bgm), defaultBgmVolume);
        _sfxVolume = prefs.GetFloat(VolumeKey(SoundType::Sfx), defaultSfxVolume);
        _bgmSource->SetVolume(_bgmVolume);
        _sfxSource->SetVolume(_sfxVolume);
        _forceSfxSource->SetVolume(std::clamp(_sfxVolume, 0.4f, 1.0f));
    }

    _delaySfxList.clear();
    _effectDic.clear();
    _bgmDic.clear();
    LoadFolder(sfxRoot, _effectDic);

    _bgmSource->SetLoop(true);
    _bgmSource->SetMusic(true);
    const auto bgms = LoadFolder(bgmRoot, _bgmDic);
    const auto named = _bgmDic.find(defaultBgmName);
    _bgmSource->SetClip(named != _bgmDic.end() ? named->second : (bgms.empty() ? nullptr : bgms.front()));
    _isPreInit = true;

    SetIsBgmOn(ReadSwitch(SoundType::Bgm, defaultUserBgmOn));
    _isSfxOn = ReadSwitch(SoundType::Sfx, defaultUserSfxOn);
    SaveSwitch(SoundType::Sfx, _isSfxOn);
    _isVibrateOn = ReadSwitch(SoundType::Vibrate, defaultUserVibrateOn);
    SaveSwitch(SoundType::Vibrate, _isVibrateOn);
}

void SoundManager::SetIsBgmOn(bool on) {
    if (!CheckPreInit()) {
        return;
    }
    _isBgmOn = on;
    if (on) {
        _bgmSource->Play();
    } else {
        _bgmSource->Stop();
    }
    SaveSwitch(SoundType::Bgm, on);
}

void SoundManager::SetIsSfxOn(bool on) {
    if (!CheckPreInit()) {
        return;
    }
    _isSfxOn = on;
    SaveSwitch(SoundType::Sfx, on);
}

void SoundManager::SetIsVibrateOn(bool on) {
    if (!CheckPreInit()) {
        return;
    }
    _isVibrateOn = on;
    SaveSwitch(SoundType::Vibrate, on);
}

void SoundManager::BgmAction(DEZoveDaz::Sound::BgmAction action) {
    if (!CheckPreInit()) {
        return;
    }
    Runtime::AudioSource& bgm = *_bgmSource;
    Runtime::Tweens::Kill(bgm);
    bgm.SetVolume(_bgmVolume);
    switch (action) {
        case BgmAction::Play:
            if (_isBgmOn) {
                bgm.Play();
            }
            break;
        case BgmAction::Pause:
            bgm.Pause();
            break;
        case BgmAction::Resume:
            if (_isBgmOn) {
                bgm.UnPause();
            }
            break;
        case BgmAction::Stop:
            bgm.Stop();
            break;
    }
}

void SoundManager::PlayEffect(const std::string& sfxName, float delay, bool isForce) {
    if (!CheckPreInit()) {
        return;
    }
    const auto it = _effectDic.find(sfxName);
    if (it == _effectDic.end() || (!_isSfxOn && !isForce)) {
        return;
    }
    if (delay <= 0.0f) {
        (isForce ? *_forceSfxSource : *_sfxSource).PlayOneShot(it->second);
        return;
    }
    _delaySfxList.push_back(DelaySoundInfo{
        it->second, static_cast<float>(Runtime::Time::TimeSinceStart() + delay), false, isForce});
}

void SoundManager::PlayEffectInLoop(const std::string& sfxName) {
    if (!CheckPreInit()) {
        return;
    }
    const auto it = _effectDic.find(sfxName);
    if (!_isSfxOn || it == _effectDic.end()) {
        return;
    }
    _sfxSource->SetClip(it->second);
    _sfxSource->SetLoop(true);
    _sfxSource->Play();
}

void SoundManager::StopEffectInLoop() {
    if (!CheckPreInit()) {
        return;
    }
    if (_sfxSource->loop()) {
        _sfxSource->SetLoop(false);
        _sfxSource->Stop();
    }
}

void SoundManager::SetBgmVolume(float newVolume) {
    if (!CheckPreInit()) {
        return;
    }
    _bgmSource->SetVolume(newVolume);
    _bgmVolume = _bgmSource->volume();
    Runtime::Preferences::Store().SetFloat(VolumeKey(SoundType::Bgm), _bgmVolume);
}

void SoundManager::SetSfxVolume(float newVolume) {
    if (!CheckPreInit()) {
        return;
    }
    _sfxSource->SetVolume(newVolume);
    _sfxVolume = _sfxSource->volume();
    Runtime::Preferences::Store().SetFloat(VolumeKey(SoundType::Sfx), _sfxVolume);
}

void SoundManager::PlayVibrate() {
    if (!CheckPreInit()) {
        return;
    }
    if (_isVibrateOn) {
        Runtime::Vibration::Vibrate();
    }
}

void SoundManager::Update() {
    if (!_isPreInit || _delaySfxList.empty()) {
        return;
    }
    const double now = Runtime::Time::TimeSinceStart();
    for (DelaySoundInfo& info : _delaySfxList) {
        if (info.playedSound || now < info.removeGameTime) {
            continue;
        }
        if (_isSfxOn) {
            _sfxSource->PlayOneShot(info.clip);
        } else if (info.isForce) {
            _forceSfxSource->PlayOneShot(info.clip);
        }
        info.playedSound = true;
    }
    std::erase_if(_delaySfxList, [](const DelaySoundInfo& info) { return info.playedSound; });
}

void SoundManager::OnApplicationPause(bool paused) {
    if (IgnorePause || !_isPreInit) {
        return;
    }
    if (paused) {
        if (_sfxSource->isPlaying() && _isSfxOn) {
            _sfxSource->Pause();
        }
        if (_bgmSource->isPlaying() && _isBgmOn) {
            _bgmSource->Pause();
        }
    } else {
        if (_isSfxOn) {
            _sfxSource->UnPause();
        }
        if (_isBgmOn) {
            _bgmSource->UnPause();
        }
    }
}

}  // namespace DEZoveDaz::Sound
