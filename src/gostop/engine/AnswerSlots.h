#pragma once

#include <optional>
#include <utility>

#include "gostop/engine/CardData.h"
#include "gostop/engine/ChoiceCardData.h"
#include "gostop/engine/GoAndStopData.h"
#include "gostop/engine/KookjinData.h"

namespace Zanpo::Util {

// One answer slot of a decision in a match. The match driver empties it before it asks and waits while it
// is empty; the first writer wins: every writer (a card touch, the turn timer, a popup, a brain) writes
// only into an empty slot, so two answers never mix. Main thread only.
template <class T>
class AnswerSlot {
public:
    bool IsEmpty() const { return !value_.has_value(); }
    void Clear() { value_.reset(); }
    // Writes the answer when the slot is empty; false (and the slot unchanged) when it already holds one.
    bool TryWrite(T answer) {
        if (value_)
            return false;
        value_ = std::move(answer);
        return true;
    }
    // The answer, or none while the slot is empty.
    const std::optional<T>& Get() const { return value_; }

private:
    std::optional<T> value_;
};

}  // namespace Zanpo::Util

namespace Zanpo::Util::GameUtil {

// The card to play: a hand card with its slot and shake flag, or no card (slot -1) for a bomb turn.
inline AnswerSlot<CardData> CurSelectedCard;
// Which of two same-month cards to take.
inline AnswerSlot<UI::Popup::ChoiceCardData> CurChoiceCardData;
// Go or stop.
inline AnswerSlot<UI::Popup::GoAndStopData> CurGoAndStopData;
// Whether the kookjin counts as a double pee.
inline AnswerSlot<UI::Popup::KookjinData> CurKookjinData;

}  // namespace Zanpo::Util::GameUtil
