#include "match/popups/AskShakingPopup.h"

#include "engine/Time.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/ui/PopupManager2.h"
#include "gostop/engine/AnswerSlots.h"
#include "match/popups/MatchPopupSettings.h"
#include "match/popups/PopupCardSlots.h"

namespace Zanpo::UI::Popup {

void AskShakingPopup::UpdateData(const Zanpo::Ingame::Engine::ZanpoCard& zanpoCard, int cardSlot,
                                 const std::vector<std::shared_ptr<Runtime::Sprite>>& sprites) {
    _selectedCardInfo = zanpoCard;
    _cardSlot = cardSlot;
    _isSelected = false;
    FillCardSlots(cardSlots, sprites, "AskShakingPopup");
}

void AskShakingPopup::ShowWill() {
    PopupBase::ShowWill();
    DEZoveDaz::Sound::SoundManager::Instance()->PlayEffect("Noti_Ask_Shaking");
}

void AskShakingPopup::ShowDone() {
    PopupBase::ShowDone();
    StopRoutine(_waitRoutine);
    _waitRoutine = StartRoutine(WaitingForSelect());
}

void AskShakingPopup::OnPressedBackKey() {
    SendResultToServer(0);
}

void AskShakingPopup::OnPressedYes() {
    SendResultToServer(1);
}

void AskShakingPopup::OnPressedNo() {
    SendResultToServer(0);
}

Runtime::Routine AskShakingPopup::WaitingForSelect() {
    const float limit = PopupWaitMaxSec();
    float elapsed = 0.0f;
    for (;;) {
        if (elapsed > limit) {
            SendResultToServer(0);
            co_return;
        }
        elapsed += Runtime::Time::DeltaTime();
        co_await Runtime::NextFrame();
    }
}

void AskShakingPopup::SendResultToServer(std::uint8_t isShaking) {
    if (_isSelected) {
        return;
    }
    _isSelected = true;
    StopRoutine(_waitRoutine);
    ZIDer::Popup::PopupManager2::Instance()->HidePopup("AskShakingPopup", 0.0f);
    Zanpo::Util::GameUtil::CurSelectedCard.TryWrite(
        Zanpo::Util::CardData(_selectedCardInfo, _cardSlot, isShaking));
}

}  // namespace Zanpo::UI::Popup
