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

// At the start-up it answers the popups as a person would: guest play at the login choice, a valid
// nickname in the profile popup, no referrer, no to a cloud restore. Then it plays as a person who pressed
// the auto-play button at every game would: at the hub it presses the play button and takes the highest stake
// grade the money opens (a gift or offer of the hub is closed by its back key); at the table a coin offer
// between two opponents is declined by its back key, and once a game's auto-play button shows, it presses it;
// at each result it counts the result and presses continue, and after the last game (gamesToPlay, 0: no
// limit) it presses exit, which leaves the table through the interstitial gate; back at the hub it quits. Out
// of money it takes the day's free refill; when no grade is open even so, it quits early. It lives across
// scene loads.
class AutoplayRun : public Runtime::Component {
public:
    int gamesToPlay = 0;
    AutoplayTally tally;
    // The money opened no stake grade at the hub before the games were played.
    bool ranOutOfMoney = false;

    // The user's money in the save now (none before the save is loaded).
    static bool SavedMoney(Data::Money& out);

protected:
    void Update() override;

private:
    // The start-up's part of the run; false away from the start-up scene.
    bool AtTheStartUp();
    // The hub's part of the run; false away from the hub.
    bool AtTheHub();

    bool _resultCounted = false;
    bool _quitAsked = false;
    int _nicknameTries = 0;
};

}  // namespace Zanpo::App
