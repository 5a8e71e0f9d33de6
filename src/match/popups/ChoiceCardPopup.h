#pragma once

#include <memory>
#include <vector>

#include "engine/Asset.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "gostop/engine/EngineTypes.h"
#include "match/popups/DecisionPopup.h"

namespace Zanpo::UI::Popup {

// Which of two same-month cards to take, from the hand or from the deck. The two card buttons call
// OnChoiceCard(0) and OnChoiceCard(1); the back key and the time-out choose one at random (engine random).
// The first answer of a showing lights its card's outline and, 0.3 s of game time later, hides the popup
// and writes ChoiceCardData into GameUtil::CurChoiceCardData; later answers do nothing, and a hide by
// anyone else within the 0.3 s drops the answer on its way (DecisionPopup).
class ChoiceCardPopup : public DecisionPopup {
public:
    using PlayerSelectCardResult = Zanpo::Ingame::Network::PlayerSelectCardResult;

    // Set in the scene: the two card images and their outlines.
    std::vector<Runtime::Ref<Runtime::Image>> slots;
    std::vector<Runtime::Ref<Runtime::Image>> slotOutLines;

    // Empties GameUtil::CurChoiceCardData, keeps the result type, puts out every outline, shows card1 in
    // slot 0 and card2 in slot 1 and clears the answer.
    void UpdateData(PlayerSelectCardResult resultType, std::shared_ptr<Runtime::Sprite> card1,
                    std::shared_ptr<Runtime::Sprite> card2);

    void ShowWill() override;
    void ShowDone() override;
    void OnPressedBackKey() override;
    void OnChoiceCard(int slotIndex);

    int SelectedSlot() const { return _selectedSlot; }

protected:
    void StopWaits() override;

private:
    void DisableAllSlotOutLines();
    Runtime::Routine WaitingForSelect();
    Runtime::Routine DelayedHide();

    PlayerSelectCardResult _resultTypeFromServer = PlayerSelectCardResult::COMPLETED;  // kept, not read
    int _selectedSlot = -1;
    Runtime::RoutineHandle _waitRoutine;
    Runtime::RoutineHandle _hideRoutine;
};

}  // namespace Zanpo::UI::Popup
