/*
 * Hands out slot and generation pairs and tells whether a pair is still current. Releasing an id
 * raises its slot's generation and puts the slot on a free list, so copies of the old id stop
 * matching while the slot number is used again.
 */
#include "engine/Life.h"

#include <vector>

namespace Runtime::LifeTable {
namespace {

struct Table {
    std::vector<std::uint32_t> generations{0};  // slot 0 is never handed out
    std::vector<std::uint32_t> freeSlots;
};

Table& Get() {
    static Table* table = new Table();  // never destroyed: handles may be checked during static teardown
    return *table;
}

}  // namespace

LifeId Acquire() {
    Table& t = Get();
    std::uint32_t slot;
    if (!t.freeSlots.empty()) {
        slot = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(t.generations.size());
        t.generations.push_back(1);
    }
    return LifeId{slot, t.generations[slot]};
}

void Release(LifeId id) {
    Table& t = Get();
    if (id.generation == 0 || id.slot >= t.generations.size() || t.generations[id.slot] != id.generation) {
        return;
    }
    // Generation 0 means no id, so the counter wraps from 0xFFFFFFFF to 1. Releasing the same id
    // twice in a row fails the match above and cannot queue the slot twice.
    std::uint32_t next = id.generation + 1;
    if (next == 0) {
        next = 1;
    }
    t.generations[id.slot] = next;
    t.freeSlots.push_back(id.slot);
}

bool IsAlive(LifeId id) {
    const Table& t = Get();
    return id.generation != 0 && id.slot < t.generations.size() && t.generations[id.slot] == id.generation;
}

}  // namespace Runtime::LifeTable
