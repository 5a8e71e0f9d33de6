/*
 * Fills the end-of-game popup with a win, loss or draw, plays its clip and turns the user's answer
 * into calls on the match controller. UpdateData or UpdateDataWithDraw has to run before the show,
 * because ShowDone picks the clip from the result type they store. The clip's events come back
 * through OnAnimationEvent, and OnInAnimationDone starts the wait for an answer. Buttons, back
 * key, time-out and app resume all end in OnPressedCloseButton, where _isSelected lets just the
 * first one through.
 */
#include "match/popups/GameResultPopup.h"

#include <algorithm>
#include <string>

#include "base/Log.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/PopupManager2.h"
#include "match/popups/InterstitialGate.h"
#include "match/popups/MatchPopupSettings.h"
#include "playerdata/GameSetting.h"
#include "playerdata/GameUtil.h"
#include "records/ZanpoGlobalValue.h"

namespace Zanpo::UI::Popup {

using DEZoveDaz::NewSdb::SdbManager;
using DEZoveDaz::Util::Log;
using Runtime::Tweens;

namespace {

// Shown while the resources table names a result picture that is not drawn.
const char* WordOf(Zanpo::Ingame::Engine::GameResultType type) {
    switch (type) {
        case Zanpo::Ingame::Engine::GameResultType::Win:
            return "승리";
        case Zanpo::Ingame::Engine::GameResultType::Lose:
            return "패배";
        case Zanpo::Ingame::Engine::GameResultType::Draw:
            break;
    }
    return "나가리";
}

}  // namespace

void GameResultPopup::PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) {
    PopupBase::PreInit(popupCanvasTrs, dimmingTime);
    _gameResources = SdbManager::GetSdbOrNull<Zanpo::Sdb::ZanpoGameResources>();
    if (!_gameResources) {
        Log::Error("GameResultPopup: ZanpoGameResources is not registered; the result pictures stay empty");
    }
    _popupAnimator = GetComponent<Runtime::Animator>();
    if (_popupAnimator.IsNone()) {
        Log::Error("GameResultPopup: no animator; the result shows without its animation");
    }
    if (LightningArea* area = lightningArea.Get()) {
        area->PreInit();
    }
    for (const auto& effect : bigWinParticles) {
        if (BigWinParticleEffect* e = effect.Get()) {
            e->PreInit();
        }
    }
    // Neither case may show until ShowCase picks one.
    AllDisableCases();
}

// Alpha hides a group only from the eye, so raycast blocking goes off with it; otherwise a hidden
// case could still take presses.
void GameResultPopup::AllDisableCases() {
    for (Runtime::CanvasGroup* group : {normalCaseGroup.Get(), drawCaseGroup.Get()}) {
        if (group != nullptr) {
            group->SetAlpha(0.0f);
            group->SetBlocksRaycasts(false);
        }
    }
}

// Hides both groups first, so a popup that showed a win before does not keep it under a draw. With
// a null group both stay hidden.
void GameResultPopup::ShowCase(Runtime::CanvasGroup* group) {
    AllDisableCases();
    if (group != nullptr) {
        group->SetAlpha(1.0f);
        group->SetBlocksRaycasts(true);
    }
}

// Without the table or a loadable sprite both pointers stay null: the ribbon is disabled and the
// word stands in for the picture.
void GameResultPopup::SetResultSprites(GameResultType type) {
    std::shared_ptr<Runtime::Sprite> text;
    std::shared_ptr<Runtime::Sprite> ribbon;
    if (_gameResources) {
        const Zanpo::Sdb::ResultPopupSpriteData& names = _gameResources->GetResultPopupSprites(type);
        text = Runtime::Resources::Load<Runtime::Sprite>(names.resultTextSprite);
        ribbon = Runtime::Resources::Load<Runtime::Sprite>(names.ribbonSprite);
    }
    if (Runtime::Image* image = resultTextImage.Get()) {
        image->SetSprite(text);
        image->SetEnabled(text != nullptr);
        if (text != nullptr) {
            // The picture's own size replaces the 340 x 160 box of the layout.
            image->SetNativeSize();
        }
    }
    if (Runtime::Text* word = resultWordText.Get()) {
        // The opposite test to the image's above, so either the picture or the word shows, not
        // both.
        word->gameObject().SetActive(text == nullptr);
        word->SetText(WordOf(type));
    }
    if (Runtime::Image* image = ribbonImage.Get()) {
        image->SetEnabled(ribbon != nullptr);
        image->SetSprite(ribbon);
    }
}

Data::Money GameResultPopup::UpdateData(
    const Zanpo::UI::Popup::ResultData& resultData, bool willOutBot,
    const std::optional<Zanpo::Util::LightningAreaData>& lightningAreaData) {
    ShowCase(normalCaseGroup.Get());
    _willOutBot = willOutBot;
    _isWin = resultData.isWin;
    _gameResultType = _isWin ? GameResultType::Win : GameResultType::Lose;
    SetResultSprites(_gameResultType);

    // GetTotalMoney fills both totals. When no stake is chosen they keep 0 and 1, and the formula
    // ends in "x 1배 = 0점".
    int totalScore = 0;
    int totalMultiply = 1;
    Data::Money money;
    if (const auto& betting = Zanpo::ZanpoGlobalValue::curBettingInfo) {
        money = Zanpo::Util::GameUtil::GetTotalMoney(resultData, totalScore, totalMultiply, *betting);
    } else {
        Log::Error("GameResultPopup: no stake grade is chosen; the game is worth nothing");
    }

    const auto setting = SdbManager::GetSdbOrNull<Zanpo::Sdb::GameSetting>();
    _isBigWin = setting != nullptr && totalScore >= setting->bigWinMinScore;

    // Needs _isWin already set, since the sign and the color come from it and not from the amount.
    UpdateGetMoney(money);
    // With a base score of 7 and totals of 4 and 28 this reads "7점 x 4배 = 28점".
    if (Runtime::Text* t = detailText.Get()) {
        t->SetText(std::to_string(resultData.baseScore) + "점 x " + std::to_string(totalMultiply) +
                   "배 = " + std::to_string(totalScore) + "점");
    }
    // A loss takes the same 100 off the popup and the score box, about the height of the lightning
    // row (96), which gets no award data then.
    if (Runtime::RectTransform* root = popupRootRectTrs.Get()) {
        root->SetSizeDelta({root->SizeDelta().x, _isWin ? 700.0f : 600.0f});
    }
    if (Runtime::RectTransform* box = scoreBoxRectTrs.Get()) {
        box->SetSizeDelta({box->SizeDelta().x, _isWin ? 370.0f : 270.0f});
    }
    if (LightningArea* area = lightningArea.Get()) {
        area->Init(_isWin, _isWin ? lightningAreaData : std::nullopt);
    }
    DEZoveDaz::Sound::SoundManager::Instance()->PlayEffect(_isWin ? "Game_Win" : "Game_Lose");
    return money;
}

void GameResultPopup::UpdateGetMoney(const Data::Money& money) {
    if (Runtime::Text* t = totalMoneyText.Get()) {
        std::string amount = money.GetShortenMoney(false, false);
        if (amount.empty()) {
            amount = "0";  // nothing changed hands
        }
        t->SetText((_isWin ? "+" : "-") + amount);
        t->SetColor(_isWin ? Runtime::Color{0.83f, 0.16f, 0.16f, 1.0f}
                           : Runtime::Color{0.20f, 0.36f, 0.62f, 1.0f});
    }
}

void GameResultPopup::UpdateDataWithDraw(int nagariCount, bool willOutBot) {
    ShowCase(drawCaseGroup.Get());
    _willOutBot = willOutBot;
    _isWin = false;
    _isBigWin = false;
    _gameResultType = GameResultType::Draw;
    SetResultSprites(_gameResultType);
    if (Runtime::Text* t = drawNagariMultiplyText.Get()) {
        // The multiplier doubles per carried draw: 0 gives 1, 1 gives 2, 2 gives 4, and 3 or more
        // gives 8. The clamp also keeps a negative count out of the shift.
        const int carried = std::clamp(nagariCount, 0, 3);
        t->SetText("다음판 " + std::to_string(1 << carried) + "배!");
    }
    if (Runtime::RectTransform* root = popupRootRectTrs.Get()) {
        root->SetSizeDelta({root->SizeDelta().x, 600.0f});
    }
    if (LightningArea* area = lightningArea.Get()) {
        area->Init(false, std::nullopt);
    }
}

void GameResultPopup::ShowWill() {
    PopupBase::ShowWill();
    // A wait left from an earlier showing would see _isSelected false again and could close this
    // one on its old elapsed time.
    StopRoutine(_waitRoutine);
    if (Runtime::Animator* animator = _popupAnimator.Get()) {
        animator->SetEnabled(true);
        animator->Play("Reset");
    }
    ResetWinningEffect();
    // Arms the popup for one new answer; until this runs, a popup that was answered before ignores
    // every press.
    _isSelected = false;
}

void GameResultPopup::ShowDone() {
    PopupBase::ShowDone();
    if (Runtime::Animator* animator = _popupAnimator.Get()) {
        animator->Play(Zanpo::Ingame::Engine::ToString(_gameResultType));
    } else {
        // With no animator no clip can send the event, so the wait is started from here.
        OnInAnimationDone();
    }
}

void GameResultPopup::HideWill() {
    PopupBase::HideWill();
    // Fireworks start with a delay, so a quick close can come before the later ones have played.
    for (const auto& effect : bigWinParticles) {
        if (BigWinParticleEffect* e = effect.Get()) {
            e->ClearAll();
        }
    }
}

// The names must match the events in the clips exactly; an unknown name is ignored without a log.
void GameResultPopup::OnAnimationEvent(const Runtime::AnimationEvent& event) {
    if (event.functionName == "OnInAnimationDone") {
        OnInAnimationDone();
    } else if (event.functionName == "OnStartLightningAnimation") {
        OnStartLightningAnimation();
    } else if (event.functionName == "OnStartWinningEffect") {
        OnStartWinningEffect();
    }
}

void GameResultPopup::ResetWinningEffect() {
    if (Runtime::Transform* ray = winningEffectTrs.Get()) {
        // The rotation loops without end, so it has to be killed before the values are written, or
        // a running tween would overwrite them.
        Tweens::Kill(*ray);
        ray->SetLocalScale({0.0f, 0.0f, 0.0f});
        ray->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    }
}

void GameResultPopup::OnStartWinningEffect() {
    ResetWinningEffect();
    if (Runtime::Transform* ray = winningEffectTrs.Get()) {
        Tweens::Scale(*ray, 1.0f, 0.3f).SetEase(Runtime::Ease::OutBack);
        // A full turn ends where it began, so the restart shows no jump, and linear easing keeps
        // the speed even across it.
        Tweens::LocalRotate(*ray, {0.0f, 0.0f, -360.0f}, 3.5f)
            .SetEase(Runtime::Ease::Linear)
            .SetLoops(-1, Runtime::LoopType::Restart);
    }
    for (const auto& particle : winningParticles) {
        if (Runtime::ParticleSystem* ps = particle.Get()) {
            ps->Play();
        }
    }
    if (_isBigWin) {
        for (std::size_t i = 0; i < bigWinParticles.size(); ++i) {
            if (BigWinParticleEffect* e = bigWinParticles[i].Get()) {
                // The delay staggers the fireworks: the first three start at 0, 0.7 and 1.4
                // seconds.
                e->PlayEffectRoutine(true, static_cast<float>(i) * 0.7f, 2.0f);
            }
        }
    }
}

void GameResultPopup::OnStartLightningAnimation() {
    if (_isWin) {
        if (LightningArea* area = lightningArea.Get()) {
            area->PlayAnimation();
        }
    }
}

void GameResultPopup::OnInAnimationDone() {
    // From here on an app resume counts as an exit.
    IsShown = true;
    // A repeated event restarts the wait instead of leaving two running.
    StopRoutine(_waitRoutine);
    const IGameResultController* controller = inGameController.Get();
    if (controller != nullptr && controller->IsTestMode()) {
        OnPressedContinue();
        return;
    }
    _waitRoutine = StartRoutine(WaitForAnswer());
}

// Adds up frame times until an answer comes or the limit is passed. The test is strict and runs
// before the frame is added: with a limit of 1 and frames of 0.5 it exits when the sum is 1.5, not
// at 1.0.
Runtime::Routine GameResultPopup::WaitForAnswer() {
    const float limit = PopupWaitMaxSec();
    float elapsed = 0.0f;
    while (!_isSelected) {
        if (elapsed > limit) {
            OnPressedExit();
            co_return;
        }
        elapsed += Runtime::Time::DeltaTime();
        co_await Runtime::NextFrame();
    }
}

// Answers true only to the call that really closes the popup; the callers go on to tell the
// controller and open the gate only then, so a double press or a late time-out has no second
// effect.
bool GameResultPopup::OnPressedCloseButton() {
    if (_isSelected) {
        return false;
    }
    _isSelected = true;
    StopRoutine(_waitRoutine);
    if (IGameResultController* controller = inGameController.Get()) {
        controller->SetIsPlaying(false);
        controller->SetCurGameResultType(_gameResultType);
    } else {
        Log::Error("GameResultPopup: no match controller to tell the result");
    }
    ZIDer::Popup::PopupManager2::Instance()->HidePopup("GameResultPopup", 0.0f);
    return true;
}

void GameResultPopup::OnPressedContinue() {
    if (!OnPressedCloseButton()) {
        return;
    }
    IGameResultController* controller = inGameController.Get();
    if (controller != nullptr && controller->WillExitGame()) {
        InterstitialGate::CheckInterAndShow(true);
    }
    if (controller != nullptr) {
        // When _willOutBot is set, even the continue button reports false here and passes the bot
        // flag on.
        controller->SetIsContinue(!_willOutBot);
        controller->SetWillOutBot(_willOutBot);
    }
}

void GameResultPopup::OnPressedExit() {
    if (!OnPressedCloseButton()) {
        return;
    }
    if (IGameResultController* controller = inGameController.Get()) {
        // Told before the gate opens, because the gate may load the hub at once when no
        // interstitial is due.
        controller->SetIsContinue(false);
    }
    InterstitialGate::CheckInterAndShow(true);
}

void GameResultPopup::OnApplicationPause(bool paused) {
    // Going to the background does nothing; only the return counts, and only once the result is
    // fully shown. After an answer, OnPressedExit drops the call by itself.
    if (paused || !IsShown) {
        return;
    }
    const IGameResultController* controller = inGameController.Get();
    if (controller != nullptr && controller->IsTestMode()) {
        return;
    }
    OnPressedExit();
}

}  // namespace Zanpo::UI::Popup
