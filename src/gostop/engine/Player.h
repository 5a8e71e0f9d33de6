#pragma once

#include <cstdint>

#include "gostop/engine/PlayerAgent.h"

namespace Zanpo::Ingame::Network {

enum class PlayerType : std::uint8_t {
    HUMAN = 0,
    AI = 1,
};

// A seat record. The seat's game state lives in the engine that deals its game (so that copying an
// engine copies the whole table); Agent points at it once the engine has bound the seat.
class Player {
public:
    Engine::PlayerAgent* Agent = nullptr;
    // 0 for the user's seat, 1 for the computer opponent's.
    int PlayerIndex = 0;
    Network::PlayerType PlayerType = Network::PlayerType::HUMAN;

    Player() = default;
    Player(int playerIndex, Network::PlayerType playerType)
        : PlayerIndex(playerIndex), PlayerType(playerType) {}

    void Reset() {
        if (Agent)
            Agent->Reset();
    }
    bool IsAIPlayer() const { return PlayerType == Network::PlayerType::AI; }
};

}  // namespace Zanpo::Ingame::Network
