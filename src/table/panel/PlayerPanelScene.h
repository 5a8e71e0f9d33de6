#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace Runtime {
class GameObject;
}

namespace Zanpo::Ingame::Client {

class PlayerInfoSlot;

// The player panels' objects for the 1920 x 1080 design: one panel per seat in the right-hand quarter of
// the seat's band (the user's at the bottom, the opponent's at the top), with the art of sp_ingame (the
// panel frame, the score boxes, the score and count digits, the first-player mark) and the hub's
// portraits in the hub's portrait ring.
namespace PlayerPanelScene {

inline constexpr Runtime::Vector2 kPanelSize{440.0f, 230.0f};
// Panel centres per seat (origin at the lower left of the design).
inline constexpr Runtime::Vector2 kPanelPos[2] = {{1680.0f, 165.0f}, {1680.0f, 960.0f}};
inline constexpr int kPortraitCount = 8;

// One panel named `name`, centred at pos in its parent (design units from the parent's lower left), every
// scene field of the panel set; without withEarnMoney it has no earned-money text.
PlayerInfoSlot& BuildPanel(Runtime::GameObject& parent, const std::string& name, Runtime::Vector2 pos,
                           bool withEarnMoney = true);

// Both seats' panels on the table (a UI object stretched over the design canvas), index = seat.
std::vector<Runtime::Ref<PlayerInfoSlot>> Build(Runtime::GameObject& table);

}  // namespace PlayerPanelScene

}  // namespace Zanpo::Ingame::Client
