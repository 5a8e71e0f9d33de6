#pragma once

#include <functional>

#include "records/Money.h"

namespace Velk::UI {
class MoneyBarDisplay;
}

// The hub's checks of the save record that every show of its screen runs before it queues anything: an
// abandoned match settled from its simulated result, the daily loss ledger's reset, the insurance state.
// They read and change the held UserData and GameData, save with the cloud copy and read the injected wall
// clock. Main thread only.
namespace Velk::HubShowChecks {

// Settles the game the player left unfinished at the card table from the simulated result the table kept
// saved, then clears it. An opponent without money settles nothing. `onLightning` gets the lightning count
// after a settled win; the bar, when given, shows the money.
void CheckPreviousGameResult(UI::MoneyBarDisplay* bar, const std::function<void(int lightning)>& onLightning);

// A new day empties today's losses; so does the end of the daily-loss lockout once the losses reached the
// limit.
void CheckMaxLoseMoney();

// An insurance runs (its end is not before now) and the money is zero.
bool IsZeroMoneyAndInsuranceMember();

}  // namespace Velk::HubShowChecks
