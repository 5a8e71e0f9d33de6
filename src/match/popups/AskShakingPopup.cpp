/*
 * Asks whether to shake with the touched card and sends that card on with the answer. UpdateData
 * must run before an answer, since WriteAnswer takes the card and its slot from what it stored.
 */
#include "match/popups/AskShakingPopup.h"

#include <cstdint>

#include "base/Log.h"
#include "foundation/sound/SoundManager.h"
#include "gostop/engine/AnswerSlots.h"
#include "match/popups/PopupCardSlots.h"

namespace Zanpo::UI::Popup {

void AskShakingPopup::UpdateData(const Zanpo::Ingame::Engine::ZanpoCard& zanpoCard, int cardSlot,
                                 const std::vector<std::shared_ptr<Runtime::Sprite>>& sprites) {
    _selectedCardInfo = zanpoCard;
    _cardSlot = cardSlot;
    OpenQuestion();
    FillCardSlots(cardSlots, sprites, "AskShakingPopup");
}

void AskShakingPopup::ShowWill() {
    PopupBase::ShowWill();
    DEZoveDaz::Sound::SoundManager::Instance()->PlayEffect("Noti_Ask_Shaking");
}

void AskShakingPopup::WriteAnswer(bool isShaking) {
    // The card is empty until UpdateData has stored one; without this test a card-less CardData
    // would reach the slot.
    if (!_selectedCardInfo.has_value()) {
        DEZoveDaz::Util::Log::Error("AskShakingPopup: answered with no touched card; nothing is played");
        return;
    }
    Zanpo::Util::GameUtil::CurSelectedCard.TryWrite(
        Zanpo::Util::CardData(_selectedCardInfo, _cardSlot, static_cast<std::uint8_t>(isShaking ? 1 : 0)));
}

}  // namespace Zanpo::UI::Popup
