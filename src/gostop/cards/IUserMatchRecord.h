#pragma once

namespace Zanpo::Ingame::Engine {

// What the deck reads of the player's saved record: how many matches the player has finished (wins
// plus losses). The save records implement it; the new-user deal pass runs only for a player with none.
class IUserMatchRecord {
public:
    virtual ~IUserMatchRecord() = default;
    virtual int GetTotalMatchCount() const = 0;
};

}  // namespace Zanpo::Ingame::Engine
