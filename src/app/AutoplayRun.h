#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "records/Money.h"

namespace Zanpo::App {

// What an auto-played run did: games by result, and the user's saved money before the first game and after
// the last.
struct AutoplayTally {
    int games = 0;
    int wins = 0;
    int losses = 0;
    int draws = 0;
    Data::Money moneyBefore;
    Data::Money moneyAfter;
    bool sawMoneyBefore = false;

    // "games N wins W losses L draws D money-before B money-after A", amounts as whole numbers of 냥.
    std::string SummaryLine() const;
};

// Plays at the card table as a person who pressed the auto-play button at every game would: once a game's
// auto-play button shows, it presses it; at each result it counts the result and presses continue, and
// after the last game (gamesToPlay, 0: no limit) it presses exit, which leaves the table. It lives across
// scene loads.
class AutoplayRun : public Runtime::Component {
public:
    int gamesToPlay = 0;
    AutoplayTally tally;

    // The user's money in the save now (none before the save is loaded).
    static bool SavedMoney(Data::Money& out);

protected:
    void Update() override;

private:
    bool _resultCounted = false;
};

}  // namespace Zanpo::App
