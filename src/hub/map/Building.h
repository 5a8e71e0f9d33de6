#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"

namespace Runtime {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace Runtime

namespace Velk::Sdb {
class BuildingInfo;
}

namespace Zanpo::Util {
class ParticleAttractorLinear;
}

namespace Velk {

class MapCamera;

// One plot of the hub map: an empty plot with its sign, or the owned building with its shadow, its idle
// bounce and, while rent is due, its bobbing fee tag. Children: "BuildingSprite" (the owned building: its
// shadow and the picture `buildingSpriteTrs`), "BuildingSign" (the empty plot), "BuyEffectPos" (where
// the purchase sparkles play); the fee tag and its coin start point ("CoinPos") are set by the builder.
class Building : public Runtime::Component, public Runtime::AnimationEventReceiver {
public:
    Runtime::Ref<Runtime::GameObject> _feeTagObject;                  // optional
    Runtime::Ref<Zanpo::Util::ParticleAttractorLinear> coinParticle;  // optional, on the screen overlay
    Runtime::Ref<Runtime::Transform> coinStartTrs;                    // where its rent coins start
    Runtime::Ref<Runtime::Transform> buildingSpriteTrs;               // the picture that bounces

    // Takes its animator and children, shows the plot as bought or not, remembers the fee tag's home
    // position. `buildingInfo` may be null (a plot the table has no building for).
    void PreInit(const Velk::Sdb::BuildingInfo* buildingInfo, bool isBought);
    // Shows the building: at once in its final pose when isInit, else with its "Show" animation and the
    // purchase sparkles. Nothing when it is bought already.
    void BuyBuilding(bool isInit);
    // The tag shows, bobbing, exactly while enabled and bought.
    void SetFeeTag(bool enable);
    // Its rent coins fly from the building to the coin icon (with "Coin_Get" 1.25 s later when withSound).
    // False when the building has no coin particle.
    bool PlayCoinParticle(const MapCamera& cam, Runtime::Transform& coinTrs, bool withSound = true);
    // The owned building's idle bounce: every 4 s its picture stretches up and back twice. Started by the
    // end of its "Show" animation.
    void PlayIdleAnimation();

    bool IsBought() const { return isBought_; }
    const Velk::Sdb::BuildingInfo* BuildingInfo() const { return info_; }
    bool IsFeeTagShown() const;

    void OnAnimationEvent(const Runtime::AnimationEvent& event) override;

private:
    Runtime::Routine IdleBounce();

    const Velk::Sdb::BuildingInfo* info_ = nullptr;
    Runtime::Ref<Runtime::Animator> animator_;
    Runtime::Ref<Runtime::GameObject> sprite_;
    Runtime::Ref<Runtime::GameObject> sign_;
    Runtime::Ref<Runtime::Transform> buyEffectPos_;
    Runtime::Vector3 feeTagHome_;
    Runtime::RoutineHandle idle_;
    bool isBought_ = false;
};

}  // namespace Velk
