#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/Asset.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "gostop/cards/ZanpoCard.h"
#include "match/popups/YesNoPopup.h"
#include "table/board/BoardSeams.h"

namespace Zanpo::UI::Popup {

// Shake before playing? Shown by the table board, which finds it as its shake question
// (IAskShakingPopup, registered as "AskShakingPopup"), when the user touches a hand card of a month held
// three times with none of it on the table. Yes, No, the back key (No) and the time-out (No) write one
// CardData into GameUtil::CurSelectedCard per showing: the touched card from its slot in every case,
// with the shake flag 1 or 0. Never a card-less (bomb-turn) answer: shown without a touched card, it
// writes nothing and logs an error.
class AskShakingPopup : public YesNoPopup, public Zanpo::Ingame::Client::IAskShakingPopup {
public:
    // Set in the scene: the three cards of the month.
    std::vector<Runtime::Ref<Runtime::Image>> cardSlots;

    // Keeps the touched card and its hand slot, clears the answer and shows sprite i in image i (the list
    // must hold a sprite per image; images without one are left empty, with an error line).
    void UpdateData(const Zanpo::Ingame::Engine::ZanpoCard& zanpoCard, int cardSlot,
                    const std::vector<std::shared_ptr<Runtime::Sprite>>& sprites) override;

    void ShowWill() override;

private:
    void WriteAnswer(bool isShaking) override;

    std::optional<Zanpo::Ingame::Engine::ZanpoCard> _selectedCardInfo;
    int _cardSlot = -1;
};

}  // namespace Zanpo::UI::Popup
