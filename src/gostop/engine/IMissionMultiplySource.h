#pragma once

namespace Zanpo::Ingame {

// The game's mission, as the result rules see it: the multiplier a seat has earned. The mission
// controller implements it.
class IMissionMultiplySource {
public:
    virtual ~IMissionMultiplySource() = default;
    virtual int GetTotalMultiply(int playerIndex) const = 0;
};

// A game without a mission: every seat's multiplier is 1.
class NoMissionMultiply final : public IMissionMultiplySource {
public:
    int GetTotalMultiply(int) const override { return 1; }
};

}  // namespace Zanpo::Ingame
