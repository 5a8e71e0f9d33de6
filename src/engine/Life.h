#pragma once

#include <cstdint>

namespace Runtime {

// The identity of a living thing of the engine (an object, a component, a tween, a routine), kept in a
// slot table with a generation counter. Handles hold an id and a pointer and read as none once the slot's
// generation has moved on, so no handle ever hands out a dangling pointer.
// Ids are trivially copyable and destructible on purpose: they are safe inside routine wait conditions
// and co_await expressions. Main thread only.
struct LifeId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0: no id

    constexpr bool operator==(const LifeId&) const = default;
};

namespace LifeTable {
LifeId Acquire();
void Release(LifeId id);
bool IsAlive(LifeId id);
}  // namespace LifeTable

// Owns one id for the lifetime of the object that holds it.
class LifeToken {
public:
    LifeToken() : id_(LifeTable::Acquire()) {}
    ~LifeToken() { LifeTable::Release(id_); }
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;

    LifeId Id() const { return id_; }

private:
    LifeId id_;
};

}  // namespace Runtime
