/*
 * Fills the go/stop question and turns the first answer, by button, back key or countdown, into
 * one GoAndStopData. UpdateData writes the texts, chooses the money warning, then opens the
 * question and starts TimeProcess. Every way of answering ends in ChoiceGoAndStop, where
 * TakeAnswer lets one through. The scene references are tested before use, so a missing widget
 * only drops its part of the display.
 */
#include "match/popups/AskGoAndStopPopup.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "foundation/sound/SoundManager.h"
#include "gostop/engine/AnswerSlots.h"
#include "records/ZanpoGlobalValue.h"
#include "table/GameUtil.h"

namespace Zanpo::UI::Popup {

namespace {

std::string ReplaceMarks(std::string text, const std::string& value) {
    const std::string mark = "##";
    // The search resumes behind the inserted value, so a value that itself held the mark would not
    // be replaced again and the loop ends. With "3", "##고" becomes "3고".
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size())) {
        text.replace(at, mark.size(), value);
    }
    return text;
}

}  // namespace

void AskGoAndStopPopup::UpdateData(int willGoCount, const Data::Money& totalMoney, const Data::Money& myMoney,
                                   const Data::Money& loserMoney) {
    const std::string count = std::to_string(willGoCount);
    if (Runtime::Text* t = goAskText.Get()) {
        t->SetText(ReplaceMarks("<color=#cc5200>##고</color> 하시겠습니까?", count));
    }
    if (Runtime::Text* t = stopSignText.Get()) {
        t->SetText(ReplaceMarks("스톱시 + ##!", totalMoney.GetShortenMoney(true, false)));
    }
    if (Runtime::Text* t = goText.Get()) {
        t->SetText(count + "고");
    }

    const Data::Money& cap = Zanpo::ZanpoGlobalValue::getMaxMoney;
    const bool isCapCase = totalMoney >= cap && loserMoney >= cap;
    // The box shows when the cap is reached or when either side holds less than the game is worth.
    // The text below is chosen even while the box stays hidden.
    const bool showWarning = isCapCase || myMoney < totalMoney || loserMoney < totalMoney;
    if (Runtime::GameObject* box = stopWarningObject.Get()) {
        box->SetActive(showWarning);
    }
    Runtime::RectTransform* boxRect = stopWarningTrs.Get();
    auto setWidth = [boxRect](float width) {
        if (boxRect != nullptr) {
            boxRect->SetSizeDelta({width, boxRect->SizeDelta().y});
            boxRect->SetLocalScale({1.0f, 1.0f, 1.0f});
        }
    };
    setWidth(isCapCase ? 800.0f : 540.0f);

    Runtime::Text* desc = stopWarningObjectText.Get();
    if (desc != nullptr) {
        // Only the long text is fitted to its room; the others are drawn at their own size, whatever an
        // earlier showing left.
        desc->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    // With a total of 7 and below the cap, 5 against the opponent's 10 names the user's 5 as the
    // limit; 10 against 5 gives the all-in text.
    if (isCapCase) {
        if (desc != nullptr) {
            desc->SetText(
                "이번 판에는 더 이상 머니를 획득할 수 없어요.\n승리 시 획득할 수 있는 최대 금액은 "
                "<color=#D32929>35억냥</color> 입니다.");
        }
    } else if (myMoney < loserMoney) {
        setWidth(900.0f);
        if (desc != nullptr) {
            desc->SetText("이번 판에 획득 가능한 최대 금액은 <color=#D32929>" +
                          myMoney.GetShortenMoney(true, false) +
                          "</color>입니다.\n내 게임 머니 이상은 획득할 수 없어요!");
            // The text gets 830 of the box's 900, which leaves 70 for the margins.
            if (Runtime::ContentSizeFitter* fitter = descFitter.Get()) {
                Zanpo::Util::GameUtil::SetFitterWidth(*fitter, *desc, 830.0f, {0.5f, 1.15f});
            }
        }
    } else if (desc != nullptr) {
        desc->SetText("상대방이 이미 올인입니다.\n더 이상 머니 획득이 불가능해요!");
    }

    // OpenQuestion stops the countdown of an earlier question, so it must come before the new one
    // starts; otherwise the old one could answer this question.
    OpenQuestion();
    _timeRoutine = StartRoutine(TimeProcess());
}

void AskGoAndStopPopup::ShowWill() {
    PopupBase::ShowWill();
    DEZoveDaz::Sound::SoundManager::Instance()->PlayEffect("Noti_Ask_Popup");
}

void AskGoAndStopPopup::StopWaits() {
    StopRoutine(_timeRoutine);
}

void AskGoAndStopPopup::OnPressedBackKey() {
    ChoiceGoAndStop(false);
}

void AskGoAndStopPopup::OnPressedGo() {
    ChoiceGoAndStop(true);
}

void AskGoAndStopPopup::OnPressedStop() {
    ChoiceGoAndStop(false);
}

Runtime::Routine AskGoAndStopPopup::TimeProcess() {
    // The loop is entered only with a positive waitingTime, so the division below never meets
    // zero. With 8 seconds, 6 remaining sets the slider to 0.75.
    float remaining = waitingTime;
    while (remaining > 0.0f) {
        if (Runtime::Slider* slider = timeSlider.Get()) {
            slider->SetValue(remaining / waitingTime);
        }
        remaining -= Runtime::Time::DeltaTime();
        co_await Runtime::NextFrame();
    }
    if (Runtime::Slider* slider = timeSlider.Get()) {
        slider->SetValue(0.0f);
    }
    // A countdown that ran out before its popup has shown answers once it has.
    while (IsShowOnItsWay()) {
        co_await Runtime::NextFrame();
    }
    ChoiceGoAndStop(false);
}

void AskGoAndStopPopup::ChoiceGoAndStop(bool isGo) {
    // Must precede HideByName: TakeAnswer refuses while a hide is queued, so the popup's own hide
    // would block its answer.
    if (!TakeAnswer()) {
        return;
    }
    HideByName();
    GoAndStopData answer;
    answer.isGo = isGo;
    Zanpo::Util::GameUtil::CurGoAndStopData.TryWrite(std::move(answer));
}

}  // namespace Zanpo::UI::Popup
