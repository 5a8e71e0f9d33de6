#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "table/board/BoardSeams.h"

namespace Zanpo::Ingame::Client {

// The countdown of the user's turn: after a delay the looping tick "Timer" starts with the animator's
// state "Show"; when that state has played through, the call-back gets the seat (the board then picks a
// random hand card for the user). StopTimer at any point ends the count without the call-back; a new
// PlayTimer restarts it from its delay. The length of "Show" is the countdown. The board knows it as its
// ICardTimer (board.cardTimer) and stops it when the shake question opens.
//
// Its object ("CardTimer", 120 x 120) holds a canvas group, the animator and this component, with the
// disc "Disc", a draining gauge "Gauge" and the remaining seconds "Count"; the component keeps the gauge
// and the seconds in step with "Show" while it plays.
class CardTimer : public Runtime::Component, public ICardTimer {
public:
    using OnCompleteTimer = std::function<void(int)>;

    static constexpr const char* kTickSound = "Timer";

    // Set in the scene.
    Runtime::Ref<Runtime::Animator> timerAnimator;
    Runtime::Ref<Runtime::Image> gaugeImage;
    Runtime::Ref<Runtime::Text> countText;

    Runtime::RoutineHandle timerRoutine;
    OnCompleteTimer onCompleteTimer;
    int playerIndex = 0;

    void PreInit();
    void PlayTimer(float delay, int playerIndex, OnCompleteTimer onComplete);
    void StopTimer() override;

    bool IsCounting() const { return timerRoutine.IsRunning(); }

    // The timer's objects under root, with this component.
    static CardTimer& Build(Runtime::GameObject& root);

protected:
    void LateUpdate() override;

private:
    Runtime::Routine Countdown(float delay);
};

}  // namespace Zanpo::Ingame::Client
