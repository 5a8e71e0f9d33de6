/*
 * Switches a plot from empty to owned and runs the motions that follow. PreInit has to come first,
 * because the other methods work on the children and the tag position it stores. BuyBuilding sets
 * isBought_ and plays "Show"; an animation event arriving in OnAnimationEvent then hands the
 * picture from the animator to the tweened IdleBounce loop. SetFeeTag reads the same isBought_, so
 * it must be called again after a purchase for the tag to appear.
 */
#include "hub/map/Building.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/particles/ParticleSystem.h"
#include "foundation/sound/SoundManager.h"
#include "hub/hud/ParticleAttractorLinear.h"
#include "hub/map/MapCamera.h"
#include "hub/staticdata/VelkSetting.h"

namespace Velk {

void Building::PreInit(const Velk::Sdb::BuildingInfo* buildingInfo, bool isBought) {
    animator_ = GetComponent<Runtime::Animator>();
    info_ = buildingInfo;
    buyEffectPos_ = transform().Find("BuyEffectPos");
    isBought_ = isBought;
    Runtime::Transform* sprite = transform().Find("BuildingSprite");
    Runtime::Transform* sign = transform().Find("BuildingSign");
    sprite_ = sprite != nullptr ? &sprite->gameObject() : nullptr;
    sign_ = sign != nullptr ? &sign->gameObject() : nullptr;
    if (sprite_) {
        sprite_->SetActive(isBought);
    }
    if (sign_) {
        sign_->SetActive(!isBought);
    }
    // Read before the tag starts bobbing: SetFeeTag puts the tag back here on each call, so a
    // position taken mid-bob would shift it for good.
    if (_feeTagObject) {
        feeTagHome_ = _feeTagObject->transform().LocalPosition();
    }
}

void Building::BuyBuilding(bool isInit) {
    if (isBought_) {
        return;
    }
    isBought_ = true;
    if (sprite_) {
        sprite_->SetActive(true);
    }
    if (sign_) {
        sign_->SetActive(false);
    }
    // PlayIdleAnimation may have left the animator off, so it is switched on before playing. An
    // inactive plot just swaps its children.
    if (animator_ && gameObject().activeInHierarchy()) {
        animator_->SetEnabled(true);
        animator_->Play("Show", isInit ? 1.0f : 0.0f);
    }
    if (!isInit && buyEffectPos_) {
        if (auto* sparkles = buyEffectPos_->gameObject().GetComponent<Runtime::ParticleSystem>()) {
            sparkles->Play();
        }
    }
}

bool Building::IsFeeTagShown() const {
    return _feeTagObject && _feeTagObject->activeSelf();
}

void Building::SetFeeTag(bool enable) {
    if (!_feeTagObject) {
        return;
    }
    Runtime::Transform& tag = _feeTagObject->transform();
    // Killing the tween leaves the tag wherever it was. Restarted from 0.2 above home, it would
    // bob between 0.2 and 0.3 instead of 0 and 0.3, hence the reset.
    Runtime::Tweens::Kill(tag);
    tag.SetLocalPosition(feeTagHome_);
    const bool show = enable && isBought_;
    _feeTagObject->SetActive(show);
    if (show) {
        Runtime::Tweens::LocalMove(tag, {feeTagHome_.x, feeTagHome_.y + 0.3f, feeTagHome_.z}, 0.5f)
            .SetLoops(-1, Runtime::LoopType::Yoyo);
    }
}

bool Building::PlayCoinParticle(const MapCamera& cam, Runtime::Transform& coinTrs, bool withSound) {
    if (!coinParticle) {
        return false;
    }
    if (withSound) {
        if (auto* sound = DEZoveDaz::Sound::SoundManager::Instance()) {
            sound->PlayEffect("Coin_Get", 1.25f);
        }
    }
    // The start stays still while the tag bobs; a building without one sends its coins from its foot.
    const Runtime::Vector2 home = cam.MapPointOf(coinStartTrs ? *coinStartTrs : transform());
    coinParticle->Init_WorldToOverlay(home, cam, coinTrs, 0.0f, 0.7f, nullptr);
    return true;
}

void Building::PlayIdleAnimation() {
    if (animator_) {
        animator_->SetEnabled(false);
    }
    if (!buildingSpriteTrs) {
        return;
    }
    Runtime::Tweens::Kill(*buildingSpriteTrs);
    buildingSpriteTrs->SetLocalScale({1.0f, 1.0f, 1.0f});
    // A repeated event must not leave two loops scaling the same picture.
    StopRoutine(idle_);
    if (gameObject().activeInHierarchy()) {
        idle_ = StartRoutine(IdleBounce());
    }
}

Runtime::Routine Building::IdleBounce() {
    while (buildingSpriteTrs) {
        co_await Runtime::WaitSeconds(4.0f);
        // Four tweens of 0.4 s follow the 4 s wait, so a full round takes 5.6 s.
        for (const float y : {1.1f, 1.0f, 1.1f, 1.0f}) {
            // The picture can go away while the routine is suspended, so it is checked again
            // before each tween.
            if (!buildingSpriteTrs) {
                co_return;
            }
            co_await Runtime::Tweens::ScaleY(*buildingSpriteTrs, y, 0.4f)
                .SetEase(Runtime::Ease::InOutQuad)
                .WaitForCompletion();
        }
    }
}

void Building::OnAnimationEvent(const Runtime::AnimationEvent& event) {
    if (event.functionName == "PlayIdleAnimation") {
        PlayIdleAnimation();
    }
}

}  // namespace Velk
