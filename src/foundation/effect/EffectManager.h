#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "foundation/effect/EffectBase.h"
#include "foundation/patterns/ObjectPool.h"
#include "foundation/patterns/Singleton.h"

namespace DEZoveDaz::Effect {

// Pooled effects by template name. Each scene gives it its effect roots and its folder of effect
// templates (registered template builders, "Prefabs/Effects/ZanpoScene/Hwatoo_Smoke" and so on):
//     EffectManager::Instance()->PreInit(effectRoot, popupEffectRoot, "Prefabs/Effects/ZanpoScene");
//     EffectManager::Instance()->PlayEffect("Hwatoo_Smoke", pos + Vector2{0, -40}, Quaternion::Identity());
// A played effect returns to its pool after its time; one whose pool went away meanwhile (the manager
// set up again, or gone) is destroyed instead.
class EffectManager : public BV_Patterns::Singleton<EffectManager> {
public:
    void PreInit(Runtime::Transform* effectParent, Runtime::Transform* effectOnPopupParent,
                 const std::string& effectsPath);
    // Unknown names do nothing.
    void PlayEffect(const std::string& effectName, Runtime::Vector2 spawnPos, Runtime::Quaternion rotation);
    void CollectEffect(const EffectInfo& effectInfo);

    bool HasEffect(const std::string& effectName) const { return _effectDictionary.count(effectName) != 0; }
    // The template's pool (nullptr for an unknown name), for tools and tests.
    const BV_Patterns::ObjectPool<EffectBase>* PoolOf(const std::string& effectName) const;

private:
    Runtime::Ref<Runtime::Transform> _effectParent;
    Runtime::Ref<Runtime::Transform> _effectOnPopupParent;
    std::map<std::string, std::shared_ptr<BV_Patterns::ObjectPool<EffectBase>>> _effectDictionary;
};

}  // namespace DEZoveDaz::Effect
