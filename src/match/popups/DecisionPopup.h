#pragma once

#include <string>

#include "foundation/ui/PopupBase.h"

namespace Zanpo::UI::Popup {

// The base of the match's decision popups (go/stop, kookjin, shake, choice of cards), known to the popup
// queue by their class names. A question is answered at most once per showing, and never once the popup
// is hidden:
// - the first of its buttons, the back key and its time-out takes the showing's answer (TakeAnswer);
//   no answer is taken while a hide or a show of the popup waits in the popup queue (the showing on
//   the screen is on its way out, or the question filled in belongs to a showing still to come);
// - whoever hides the popup (the popup itself after its answer, the match driver that answers in its
//   place during auto-play) ends the showing when the queue takes the popup down (HideWill): the
//   showing counts as answered and its waits stop, so no time-out writes into a slot emptied for the
//   next question. A hide after which a show of the popup already waits in the queue ends only the
//   earlier showing: the next question, already filled in, stays open.
class DecisionPopup : public DEZoveDaz::UI::PopupBase {
public:
    void HideWill() override;

    // The showing is answered (or was hidden before it was).
    bool IsSelected() const { return _isSelected; }

protected:
    // A new question: the earlier showing's waits stop and the answer is open again.
    void OpenQuestion();
    // True for the first answer of an open showing, which it marks answered; false once answered, once
    // hidden, and while a hide or a show of the popup waits in the popup queue.
    bool TakeAnswer();
    // A hide, or a show, of the popup waits in the popup queue.
    bool IsHideOnItsWay() const;
    bool IsShowOnItsWay() const;
    // Hides the popup through the popup queue.
    void HideByName() const;

    // Stops every wait of the question: its time-out and an answer still on its way to the slot.
    virtual void StopWaits() = 0;
    // Stops the waits that a showing starts (the time-outs counted from the show); a hide that ends an
    // earlier showing stops only these. All waits, unless a popup's question has a wait of its own.
    virtual void StopShowingWaits() { StopWaits(); }

    bool _isSelected = false;

private:
    std::string QueueName() const;
};

}  // namespace Zanpo::UI::Popup
