#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "records/LightningAreaData.h"

namespace Zanpo::UI::Popup {

// The lightning award of a won game in the result popup: the count, and while a lightning boost runs its
// badge, its matches and a bubble that tells the basic count and the boost.
class LightningArea : public Runtime::Component {
public:
    // Set in the scene.
    Runtime::Ref<Runtime::Text> lightningCountText;
    Runtime::Ref<Runtime::Text> curBoostInfoText;
    Runtime::Ref<Runtime::Text> curBoostCountText;
    Runtime::Ref<Runtime::Image> boostIcon;
    Runtime::Ref<Runtime::GameObject> boostRootObj;
    Runtime::Ref<Runtime::Transform> boostInfoTrs;  // the bubble
    Runtime::Ref<Runtime::Transform> lightningIconTrs;
    Runtime::Ref<Runtime::ParticleSystem> twinkleParticle;
    std::vector<std::shared_ptr<Runtime::Sprite>> lightningBoostSprites;  // by boost scale, from x2

    void PreInit();
    // Active only for a win; shows the basic count (and the boost) until PlayAnimation.
    void Init(bool isWin, const std::optional<Zanpo::Util::LightningAreaData>& lightningAreaData);
    // The award lands: the badge or the icon springs, then the scaled count shows with "Lightning_Get".
    void PlayAnimation();
    void OnPressedBoostInfo();

    bool IsInfoOn() const { return _isInfoOn; }
    // Opens or closes the bubble over 0.3 s.
    void SetIsInfoOn(bool on);
    bool IsAnimating() const { return _animation.IsRunning(); }

private:
    void ResetAniPos();
    void SetBoostInfo(bool enable, float time);
    Runtime::Routine AnimationRoutine();

    bool _isInfoOn = false;
    int _curLightningCount = 0;
    bool _isBoost = false;
    Runtime::RoutineHandle _animation;
    Runtime::Ref<Runtime::Transform> _boostIconTrs;
    Runtime::Ref<Runtime::Transform> _lightningTextTrs;
};

}  // namespace Zanpo::UI::Popup
