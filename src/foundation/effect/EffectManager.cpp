/*
 * Keeps one pool for each effect template and moves effects out of it and back. PreInit loads the
 * templates under a path and keys their pools by object name. PlayEffect pops a copy and gives it
 * a callback, which leads to CollectEffect when the effect's time is over; there the effect type
 * finds the pool again. Until PreInit has filled the dictionary, PlayEffect returns without doing
 * anything.
 */
#include "foundation/effect/EffectManager.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "foundation/extensions/DeviceUtil.h"

namespace DEZoveDaz::Effect {

using DEZoveDaz::Util::Log;

void EffectManager::PreInit(Runtime::Transform* effectParent, Runtime::Transform* effectOnPopupParent,
                            const std::string& effectsPath) {
    _effectParent = Runtime::Ref<Runtime::Transform>(effectParent);
    _effectOnPopupParent = Runtime::Ref<Runtime::Transform>(effectOnPopupParent);
    if (effectOnPopupParent != nullptr) {
        if (auto* scaler = effectOnPopupParent->GetComponentInParent<Runtime::CanvasScaler>()) {
            scaler->SetMatchWidthOrHeight(DEZoveDaz::Util::DeviceUtil::GetScaleMatch());
        }
    }
    const std::vector<EffectBase*> templates =
        Runtime::Resources::Store().LoadAllTemplates<EffectBase>(effectsPath);
    // Dropping the old pools expires the weak pointers held by effects still playing, so those are
    // destroyed at their end and do not enter a new pool of the same name.
    _effectDictionary.clear();
    for (EffectBase* original : templates) {
        const std::string& name = original->gameObject().name();
        Runtime::Transform* parent = original->isOnPopupEffect ? effectOnPopupParent : effectParent;
        // An empty pool grows by half the initial count, at least one: effectCount 5 adds 2,
        // effectCount 1 adds 1. Of two templates with the same name, the later one replaces the
        // earlier.
        _effectDictionary[name] = std::make_shared<BV_Patterns::ObjectPool<EffectBase>>(
            original, name, parent, original->effectCount, std::max(original->effectCount / 2, 1),
            !original->isActiveOnOff, false);
    }
}

void EffectManager::PlayEffect(const std::string& effectName, Runtime::Vector2 spawnPos,
                               Runtime::Quaternion rotation) {
    const auto it = _effectDictionary.find(effectName);
    if (it == _effectDictionary.end()) {
        return;
    }
    EffectBase* effect = it->second->Pop(true);
    if (effect == nullptr) {
        return;
    }
    const Runtime::Ref<EffectManager> self(this);
    // The callback may outlive the manager or the pool. A shared pointer here would keep a
    // replaced pool alive, and the expiry test below would never notice the change.
    const std::weak_ptr<BV_Patterns::ObjectPool<EffectBase>> pool = it->second;
    effect->PlayEffect(
        spawnPos, rotation,
        [self, pool](const EffectInfo& info) {
            EffectManager* manager = self.Get();
            if (manager != nullptr && !pool.expired()) {
                manager->CollectEffect(info);
            } else if (EffectBase* orphan = info.effect.Get()) {
                Runtime::Destroy(orphan->gameObject());  // nothing would ever take it back
            }
        },
        effectName);
}

void EffectManager::CollectEffect(const EffectInfo& effectInfo) {
    EffectBase* effect = effectInfo.effect.Get();
    if (effect == nullptr) {
        return;
    }
    const auto it = _effectDictionary.find(effectInfo.effectType);
    if (it == _effectDictionary.end()) {
        Runtime::Destroy(effect->gameObject());
        return;
    }
    // Removal from the pool's PopList is requested because Pop adds an entry on every play, and
    // the list would otherwise keep growing.
    it->second->Push(effect, !effect->isActiveOnOff, true);
}

const BV_Patterns::ObjectPool<EffectBase>* EffectManager::PoolOf(const std::string& effectName) const {
    const auto it = _effectDictionary.find(effectName);
    return it == _effectDictionary.end() ? nullptr : it->second.get();
}

}  // namespace DEZoveDaz::Effect
