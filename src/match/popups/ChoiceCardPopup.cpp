/*
 * Offers two cards and reports the index of the chosen one after a short look at its lit outline.
 * UpdateData prepares the question, ShowDone starts the time-out, and buttons, back key and
 * time-out meet in OnChoiceCard. The answer is taken there, but DelayedHide writes it, so a hide
 * in between can still drop it.
 */
#include "match/popups/ChoiceCardPopup.h"

#include "base/EngineRandom.h"
#include "base/Log.h"
#include "foundation/sound/SoundManager.h"
#include "gostop/engine/AnswerSlots.h"
#include "match/popups/MatchPopupSettings.h"

namespace Zanpo::UI::Popup {

void ChoiceCardPopup::UpdateData(PlayerSelectCardResult resultType, std::shared_ptr<Runtime::Sprite> card1,
                                 std::shared_ptr<Runtime::Sprite> card2) {
    Zanpo::Util::GameUtil::CurChoiceCardData.Clear();
    _resultTypeFromServer = resultType;
    // An answer of an earlier showing still on its way must not land in this question's slot.
    OpenQuestion();
    DisableAllSlotOutLines();
    std::shared_ptr<Runtime::Sprite> cards[2] = {std::move(card1), std::move(card2)};
    for (std::size_t i = 0; i < 2 && i < slots.size(); ++i) {
        if (Runtime::Image* image = slots[i].Get()) {
            image->SetSprite(cards[i]);
        }
    }
    // Stays -1 until an answer is taken, so SelectedSlot tells an open question from a choice of 0
    // or 1.
    _selectedSlot = -1;
}

void ChoiceCardPopup::ShowWill() {
    PopupBase::ShowWill();
    DEZoveDaz::Sound::SoundManager::Instance()->PlayEffect("Noti_Ask_Popup");
}

void ChoiceCardPopup::ShowDone() {
    PopupBase::ShowDone();
    // The time-out counts from the end of the show, and a repeated call restarts it instead of
    // adding a second one.
    StopRoutine(_waitRoutine);
    _waitRoutine = StartRoutine(WaitingForSelect());
}

void ChoiceCardPopup::StopWaits() {
    StopRoutine(_waitRoutine);
    StopRoutine(_hideRoutine);
}

void ChoiceCardPopup::OnPressedBackKey() {
    OnChoiceCard(DEZoveDaz::Util::EngineRandom::Range(0, 2));
}

void ChoiceCardPopup::DisableAllSlotOutLines() {
    for (const auto& outline : slotOutLines) {
        if (Runtime::Image* image = outline.Get()) {
            image->SetEnabled(false);
        }
    }
}

Runtime::Routine ChoiceCardPopup::WaitingForSelect() {
    co_await WaitPopupWaitMaxSec();
    OnChoiceCard(DEZoveDaz::Util::EngineRandom::Range(0, 2));
}

void ChoiceCardPopup::OnChoiceCard(int slotIndex) {
    if (_isSelected) {
        return;
    }
    // Tested before TakeAnswer, so a wrong index does not use up the answer and the question stays
    // open.
    if (slotIndex < 0 || slotIndex > 1) {
        DEZoveDaz::Util::Log::Error("ChoiceCardPopup: no card slot " + std::to_string(slotIndex));
        return;
    }
    if (!TakeAnswer()) {
        return;
    }
    if (static_cast<std::size_t>(slotIndex) < slotOutLines.size()) {
        if (Runtime::Image* outline = slotOutLines[static_cast<std::size_t>(slotIndex)].Get()) {
            outline->SetEnabled(true);
        }
    }
    _selectedSlot = slotIndex;
    StopRoutine(_waitRoutine);
    StopRoutine(_hideRoutine);
    _hideRoutine = StartRoutine(DelayedHide());
}

Runtime::Routine ChoiceCardPopup::DelayedHide() {
    co_await Runtime::WaitSeconds(0.3f);
    // Must be asked before HideByName, whose own queued hide would look the same. Once a foreign
    // hide is carried out, HideWill has already stopped this routine through StopWaits.
    if (IsHideOnItsWay()) {
        co_return;  // hidden by someone else in the meantime: their answer stands
    }
    HideByName();
    Zanpo::Util::GameUtil::CurChoiceCardData.TryWrite(ChoiceCardData(_selectedSlot));
}

}  // namespace Zanpo::UI::Popup
