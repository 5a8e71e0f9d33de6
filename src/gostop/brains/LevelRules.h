#pragma once

#include <cstdint>
#include <span>

namespace Zanpo::Ingame {

// One way of picking a capture among the candidates; a level tries its own in its order.
enum class CaptureRule : std::uint8_t {
    // A random candidate that is, or takes, a card of a set the brain's seat has almost completed.
    OwnSet,
    // The same for the user's sets: the capture keeps the card from the user.
    BlockUserSet,
    // The candidate whose capture scores the brain's seat the most (none when no capture scores).
    BestScore,
    // A random candidate that is, or takes, a high-value card.
    HighValue,
    // The first candidate of the lowest month with two candidates.
    DoubledMonth,
    // A random month of which no seat has captured a card (no bomb month, no ppuk stack).
    FreshMonth,
};

// What sets one opponent level apart. AIBase plays every decision; these switches and the order of the
// capture rules are all a level adds (the three levels' rules stand in LevelAi.h).
struct LevelRules {
    // Before the captures: with a bonus card, a bomb month or an eat-ppuk card in the hand and a user who
    // holds nothing but double pee, play one of them to steal a double pee.
    bool stealPeeFirst = false;
    // The first turn of a full hand captures a double pee or a plain card.
    bool firstTurnRule = false;
    // The capture rules in order; a random capture when none finds one.
    std::span<const CaptureRule> captures;
    // The shake flag of a capture and of a repeated month's card.
    bool shakeFlag = true;
    // With nothing to capture, a bomb turn comes before a repeated month's card (else after it).
    bool bombTurnBeforeRepeatedMonth = false;
    // The discard after a shake card: a card the user does not need (else any hand card).
    bool discardUnneededFirst = false;
    // Go or stop also deducts for a ppuk stack the hand cannot take and 5 % for each go called.
    bool fullGoDeductions = false;
    // In test mode a choice takes the first offered card.
    bool firstOfferedInTestMode = false;

    // Whether the rules read the hand's eat-ppuk cards and bomb months.
    constexpr bool ReadsStacks() const {
        if (stealPeeFirst)
            return true;
        for (const CaptureRule rule : captures) {
            if (rule == CaptureRule::FreshMonth)
                return true;
        }
        return false;
    }
};

}  // namespace Zanpo::Ingame
