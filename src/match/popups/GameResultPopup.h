#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "foundation/ui/PopupBase.h"
#include "gostop/engine/ResultData.h"
#include "match/popups/BigWinParticleEffect.h"
#include "match/popups/IGameResultController.h"
#include "match/popups/LightningArea.h"
#include "records/GameResultType.h"
#include "records/LightningAreaData.h"
#include "records/Money.h"
#include "table/staticdata/ZanpoGameResources.h"

namespace Zanpo::UI::Popup {

// The end of every game: a win or a loss with its score formula, the money and (for a win) the lightning
// award, with the winning ray and, from GameSetting.bigWinMinScore, fireworks; or a draw with the
// multiplier the next game carries. Its animator plays "Reset" at the show, then "Win", "Lose" or "Draw",
// whose clips call OnStartWinningEffect, OnStartLightningAnimation and OnInAnimationDone.
//
// It closes exactly once per showing: continue, exit, the back key (exit), the time-out after
// GameSetting.popupWaitMaxSec (exit; continue at once in test mode) and an app resume (exit, not in test
// mode). Closing tells the match controller how the user goes on; every exit, and a continue while an
// exit request is pending, leaves the table through the interstitial gate.
class GameResultPopup : public DEZoveDaz::UI::PopupBase, public Runtime::AnimationEventReceiver {
public:
    using GameResultType = Zanpo::Ingame::Engine::GameResultType;

    // Set in the scene.
    Runtime::Ref<IGameResultController> inGameController;
    Runtime::Ref<Runtime::CanvasGroup> normalCaseGroup;
    Runtime::Ref<Runtime::CanvasGroup> drawCaseGroup;
    Runtime::Ref<Runtime::Image> ribbonImage;
    Runtime::Ref<Runtime::Image> resultTextImage;
    Runtime::Ref<Runtime::Text> totalMoneyText;
    Runtime::Ref<Runtime::Text> detailText;
    Runtime::Ref<Runtime::Text> drawNagariMultiplyText;
    Runtime::Ref<Runtime::Transform> winningEffectTrs;
    Runtime::Ref<Runtime::RectTransform> popupRootRectTrs;
    Runtime::Ref<Runtime::RectTransform> scoreBoxRectTrs;
    Runtime::Ref<LightningArea> lightningArea;
    std::vector<Runtime::Ref<Runtime::ParticleSystem>> winningParticles;
    std::vector<Runtime::Ref<BigWinParticleEffect>> bigWinParticles;
    // Shown in place of the result picture while the resources table names a sprite that is not drawn.
    Runtime::Ref<Runtime::Text> resultWordText;

    void PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) override;

    // A won or lost game; answers the match money (stake x final score, at most 35억).
    Data::Money UpdateData(const Zanpo::UI::Popup::ResultData& resultData, bool willOutBot,
                           const std::optional<Zanpo::Util::LightningAreaData>& lightningAreaData);
    // The money text: "+" or "-" and the amount without the currency word.
    void UpdateGetMoney(const Data::Money& money);
    // A draw; nagariCount is the carried-draw count the next game starts with.
    void UpdateDataWithDraw(int nagariCount, bool willOutBot);

    void ShowWill() override;
    void ShowDone() override;
    void HideWill() override;
    void OnPressedBackKey() override { OnPressedExit(); }

    // The animation events of the popup's clips.
    void OnInAnimationDone();
    void OnStartLightningAnimation();
    void OnStartWinningEffect();
    void OnAnimationEvent(const Runtime::AnimationEvent& event) override;

    void OnPressedContinue();
    void OnPressedExit();

    // ---- read access for the match screen and tests
    GameResultType ResultType() const { return _gameResultType; }
    bool IsBigWin() const { return _isBigWin; }
    bool IsSelected() const { return _isSelected; }

protected:
    void OnApplicationPause(bool paused) override;

private:
    void AllDisableCases();
    void ShowCase(Runtime::CanvasGroup* group);
    void SetResultSprites(GameResultType type);
    void ResetWinningEffect();
    bool OnPressedCloseButton();
    Runtime::Routine WaitForAnswer();

    Runtime::Ref<Runtime::Animator> _popupAnimator;
    GameResultType _gameResultType = GameResultType::Draw;
    std::shared_ptr<Zanpo::Sdb::ZanpoGameResources> _gameResources;
    bool _isWin = false;
    bool _willOutBot = false;
    bool _isBigWin = false;
    bool _isSelected = false;
    Runtime::RoutineHandle _waitRoutine;
};

}  // namespace Zanpo::UI::Popup
