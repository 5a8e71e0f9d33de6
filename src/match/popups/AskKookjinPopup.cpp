#include "match/popups/AskKookjinPopup.h"

#include "engine/Time.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/ui/PopupManager2.h"
#include "gostop/engine/AnswerSlots.h"
#include "match/popups/MatchPopupSettings.h"

namespace Zanpo::UI::Popup {

void AskKookjinPopup::ShowWill() {
    PopupBase::ShowWill();
    DEZoveDaz::Sound::SoundManager::Instance()->PlayEffect("Noti_Ask_Popup");
    _isSelected = false;
}

void AskKookjinPopup::ShowDone() {
    PopupBase::ShowDone();
    StopRoutine(_waitRoutine);
    _waitRoutine = StartRoutine(WaitingForSelect());
}

void AskKookjinPopup::OnPressedBackKey() {
    SendResultToServer(false);
}

void AskKookjinPopup::OnPressedYes() {
    SendResultToServer(true);
}

void AskKookjinPopup::OnPressedNo() {
    SendResultToServer(false);
}

Runtime::Routine AskKookjinPopup::WaitingForSelect() {
    const float limit = PopupWaitMaxSec();
    float elapsed = 0.0f;
    for (;;) {
        if (elapsed > limit) {
            SendResultToServer(false);
            co_return;
        }
        elapsed += Runtime::Time::DeltaTime();
        co_await Runtime::NextFrame();
    }
}

void AskKookjinPopup::SendResultToServer(bool isUsingKookjin) {
    if (_isSelected) {
        return;
    }
    _isSelected = true;
    StopRoutine(_waitRoutine);
    ZIDer::Popup::PopupManager2::Instance()->HidePopup("AskKookjinPopup", 0.0f);
    KookjinData answer;
    answer.isUsingKookjin = isUsingKookjin;
    Zanpo::Util::GameUtil::CurKookjinData.TryWrite(answer);
}

}  // namespace Zanpo::UI::Popup
