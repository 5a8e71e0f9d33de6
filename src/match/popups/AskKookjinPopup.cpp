#include "match/popups/AskKookjinPopup.h"

#include "foundation/sound/SoundManager.h"
#include "gostop/engine/AnswerSlots.h"

namespace Zanpo::UI::Popup {

void AskKookjinPopup::ShowWill() {
    PopupBase::ShowWill();
    DEZoveDaz::Sound::SoundManager::Instance()->PlayEffect("Noti_Ask_Popup");
    OpenQuestion();  // asked with no data: every showing is a new question
}

void AskKookjinPopup::WriteAnswer(bool isUsingKookjin) {
    KookjinData answer;
    answer.isUsingKookjin = isUsingKookjin;
    Zanpo::Util::GameUtil::CurKookjinData.TryWrite(answer);
}

}  // namespace Zanpo::UI::Popup
