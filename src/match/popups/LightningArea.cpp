/*
 * Drives the lightning row of the result popup: Init fills the texts and the badge and puts the
 * row in its resting state, then PlayAnimation springs the badge or the icon and swaps in the
 * scaled count. The two meet in _curLightningCount and _isBoost, so Init has to come before
 * PlayAnimation, and PreInit before both, since it caches two of the transforms they scale. The
 * bubble runs apart from this on its own tween.
 */
#include "match/popups/LightningArea.h"

#include <string>

#include "base/Log.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "foundation/sound/SoundManager.h"

namespace Zanpo::UI::Popup {

using DEZoveDaz::Util::Log;
using Runtime::Tweens;

void LightningArea::PreInit() {
    _boostIconTrs = boostIcon.Get() != nullptr ? &boostIcon->transform() : nullptr;
    _lightningTextTrs = lightningCountText.Get() != nullptr ? &lightningCountText->transform() : nullptr;
}

void LightningArea::Init(bool isWin, const std::optional<Zanpo::Util::LightningAreaData>& lightningAreaData) {
    gameObject().SetActive(isWin);
    if (!isWin) {
        return;
    }
    if (!lightningAreaData) {
        Log::Error("LightningArea: a won game without its lightning award; none is shown");
    }
    // After the error the row goes on with a default record, so the steps below need no second
    // path.
    const Zanpo::Util::LightningAreaData data = lightningAreaData.value_or(Zanpo::Util::LightningAreaData{});
    _isBoost = data.isBoost;
    if (Runtime::GameObject* root = boostRootObj.Get()) {
        root->SetActive(_isBoost);
    }
    _curLightningCount = data.scaledLightningCount;
    if (_isBoost) {
        if (Runtime::Text* t = curBoostInfoText.Get()) {
            t->SetText("획득: " + std::to_string(data.basicLightningCount) + " \n <color=#FFF208>x" +
                       std::to_string(data.lightningScale) + "배 부스터</color>");
        }
        if (Runtime::Text* t = curBoostCountText.Get()) {
            t->SetText("<color=#FFF208>" + std::to_string(data.curMatchCount) + "/" +
                       std::to_string(data.maxMatchCount) + "판</color>");
        }
        if (Runtime::Image* icon = boostIcon.Get()) {
            // Badges start at x2: a scale of 2 takes sprite 0, a scale of 3 takes sprite 1. A
            // scale of 1 gives -1, which fails the range check and switches the badge off.
            const int index = data.lightningScale - 2;
            if (index >= 0 && index < static_cast<int>(lightningBoostSprites.size())) {
                icon->SetSprite(lightningBoostSprites[static_cast<std::size_t>(index)]);
                icon->SetEnabled(true);
            } else {
                Log::Error("LightningArea: no boost badge for the scale " +
                           std::to_string(data.lightningScale));
                icon->SetEnabled(false);
            }
        }
    }
    if (Runtime::Text* t = lightningCountText.Get()) {
        t->SetText(std::to_string(data.basicLightningCount));
    }
    SetBoostInfo(false, 0.0f);
    ResetAniPos();
}

// Kills running tweens first, since one still at work would write over the scales set here. The
// badge goes to 0 because it grows in; the text and the icon go to 1, so a punch cut short leaves
// no odd size behind.
void LightningArea::ResetAniPos() {
    if (Runtime::Transform* icon = _boostIconTrs.Get()) {
        Tweens::Kill(*icon);
        icon->SetLocalScale({0.0f, 0.0f, 0.0f});
    }
    for (Runtime::Transform* t : {_lightningTextTrs.Get(), lightningIconTrs.Get()}) {
        if (t != nullptr) {
            Tweens::Kill(*t);
            t->SetLocalScale({1.0f, 1.0f, 1.0f});
        }
    }
}

// A time of 0 or less sets the scale at once, as Init needs; otherwise the bubble tweens from
// wherever the killed tween left it, so quick presses turn it round midway.
void LightningArea::SetBoostInfo(bool enable, float time) {
    Runtime::Transform* bubble = boostInfoTrs.Get();
    if (bubble == nullptr) {
        return;
    }
    Tweens::Kill(*bubble);
    const float to = enable ? 1.0f : 0.0f;
    if (time <= 0.0f) {
        bubble->SetLocalScale({to, to, to});
        return;
    }
    Tweens::Scale(*bubble, to, time).SetEase(enable ? Runtime::Ease::OutBack : Runtime::Ease::OutQuad);
}

void LightningArea::SetIsInfoOn(bool on) {
    _isInfoOn = on;
    SetBoostInfo(on, 0.3f);
}

void LightningArea::OnPressedBoostInfo() {
    SetIsInfoOn(!_isInfoOn);
}

void LightningArea::PlayAnimation() {
    // An earlier run is stopped, so two runs never scale the same transforms.
    StopRoutine(_animation);
    _animation = StartRoutine(AnimationRoutine());
}

Runtime::Routine LightningArea::AnimationRoutine() {
    ResetAniPos();
    if (_isBoost) {
        if (Runtime::Transform* icon = _boostIconTrs.Get()) {
            co_await Tweens::Scale(*icon, 0.35f, 0.4f)
                .SetEase(Runtime::Ease::OutBack, 2.5f)
                .WaitForCompletion();
        }
        if (Runtime::ParticleSystem* twinkle = twinkleParticle.Get()) {
            twinkle->Play();
        }
    } else if (Runtime::Transform* icon = lightningIconTrs.Get()) {
        co_await Tweens::PunchScale(*icon, {0.4f, 0.4f, 0.0f}, 0.5f, 2, 1.0f).WaitForCompletion();
    }
    DEZoveDaz::Sound::SoundManager::Instance()->PlayEffect("Lightning_Get");
    if (Runtime::Text* t = lightningCountText.Get()) {
        t->SetText(std::to_string(_curLightningCount));
    }
    if (Runtime::Transform* text = _lightningTextTrs.Get()) {
        // Not awaited: the routine ends while the text still springs, so it does not hold back
        // whoever waits on IsAnimating.
        Tweens::PunchScale(*text, {1.5f, 1.5f, 0.0f}, 0.5f, 2, 1.0f);
    }
}

}  // namespace Zanpo::UI::Popup
