#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "foundation/patterns/IManagedObject.h"

namespace BV_Patterns {

// A pool of scene objects copied from one template (a template's component, see Runtime::Prefab). The
// last object pushed back is popped first; an empty pool creates more. The pool keeps checked handles:
// objects that went away with their scene are skipped, never handed out.
template <class T>
class ObjectPool {
public:
    ObjectPool(const T* oriObject, std::string objName, Runtime::Transform* parent, int count,
               int overAllocateCount, bool active, bool isParentSelf)
        : _oriObject(const_cast<T*>(oriObject)),
          _objName(std::move(objName)),
          _parent(parent),
          _overAllocateCount(overAllocateCount),
          _active(active),
          _isParentSelf(isParentSelf) {
        Allocate(count, active);
    }

    void Allocate(int allocCount, bool active) {
        for (int i = 0; i < allocCount; ++i) {
            T* original = _oriObject.Get();
            T* obj = original != nullptr ? Runtime::Instantiate(*original, _parent.Get()) : nullptr;
            if (obj == nullptr) {
                DEZoveDaz::Util::Log::Error("ObjectPool " + _objName +
                                            ": the template is gone; nothing created");
                return;
            }
            obj->gameObject().SetName(_objName + std::to_string(_allocCount));
            obj->gameObject().SetActive(active);
            if (auto* managed = dynamic_cast<IManagedObject*>(obj)) {
                managed->PreInit();
            }
            _objectPool.emplace_back(obj);
            ++_allocCount;
        }
    }

    // The most recently pushed idle object; an empty pool first creates max(over-allocation, 1) more, so a
    // pool made with an over-allocation of 0 or less still hands one out.
    T* Pop(bool setActive) {
        DropGone(_objectPool);
        if (_objectPool.empty()) {
            Allocate(std::max(_overAllocateCount, 1), _active);
        }
        if (_objectPool.empty()) {
            return nullptr;
        }
        T* obj = _objectPool.back().Get();
        _objectPool.pop_back();
        PopList.emplace_back(obj);
        obj->gameObject().SetActive(setActive);
        return obj;
    }

    void Push(T* obj, bool setActive, bool isRemoveInList) {
        if (obj == nullptr) {
            return;
        }
        if (!_isParentSelf) {
            obj->transform().SetParent(ParentTransform(), true);
        }
        obj->gameObject().SetActive(setActive);
        const Runtime::Ref<T> ref(obj);
        if (std::find(_objectPool.begin(), _objectPool.end(), ref) != _objectPool.end()) {
            return;
        }
        if (auto* managed = dynamic_cast<IManagedObject*>(obj)) {
            managed->Release();
        }
        _objectPool.push_back(ref);
        if (isRemoveInList) {
            const auto it = std::find(PopList.begin(), PopList.end(), ref);
            if (it != PopList.end()) {
                PopList.erase(it);
            }
        }
    }

    void PushAll(bool setActive) {
        if (PopList.empty()) {
            return;
        }
        const std::vector<Runtime::Ref<T>> handedOut = PopList;
        for (const Runtime::Ref<T>& ref : handedOut) {
            if (T* obj = ref.Get()) {
                Push(obj, setActive, false);
            }
        }
        PopList.clear();
    }

    int AllocCount() const { return _allocCount; }
    // Idle objects still alive.
    int IdleCount() const {
        return static_cast<int>(std::count_if(_objectPool.begin(), _objectPool.end(),
                                              [](const Runtime::Ref<T>& r) { return !r.IsNone(); }));
    }

    // Handed out and not yet pushed back with removal, in the order popped.
    std::vector<Runtime::Ref<T>> PopList;

private:
    Runtime::Transform* ParentTransform() const { return _parent.Get(); }
    static void DropGone(std::vector<Runtime::Ref<T>>& list) {
        std::erase_if(list, [](const Runtime::Ref<T>& r) { return r.IsNone(); });
    }

    std::vector<Runtime::Ref<T>> _objectPool;
    Runtime::Ref<T> _oriObject;
    std::string _objName;
    Runtime::Ref<Runtime::Transform> _parent;
    int _overAllocateCount;
    bool _active;
    bool _isParentSelf;
    int _allocCount = 0;
};

}  // namespace BV_Patterns
