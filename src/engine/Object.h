#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/Life.h"

namespace Runtime {

// Base of everything that lives in the scene tree: game objects and their components.
class Object {
public:
    Object() = default;
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    LifeId Life() const { return life_.Id(); }
    virtual std::string ToString() const = 0;

private:
    LifeToken life_;
};

// A checked handle to an object or component: it reads as none once the object has been destroyed, so a
// handle kept in a manager never becomes a dangling pointer. Trivially copyable; safe inside routine
// waits. Dereferencing a handle that reads as none throws std::logic_error.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: reads as none
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(U* object) {  // NOLINT: implicit, like a pointer
        static_assert(std::is_base_of_v<Object, U>, "Ref needs an engine object");
        if (object != nullptr) {
            ptr_ = object;
            id_ = object->Life();
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : ptr_(other.RawUnchecked()), id_(other.Id()) {}  // NOLINT

    T* Get() const { return ptr_ != nullptr && LifeTable::IsAlive(id_) ? ptr_ : nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNone() const { return Get() == nullptr; }
    void Reset() { *this = Ref(); }

    // The same object (or both none).
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    LifeId Id() const { return id_; }
    T* RawUnchecked() const { return ptr_; }

private:
    T& Checked() const {
        T* p = Get();
        if (p == nullptr) {
            throw std::logic_error("Runtime::Ref: the object has been destroyed or was never set");
        }
        return *p;
    }

    T* ptr_ = nullptr;
    LifeId id_{};
};

}  // namespace Runtime
