/*
 * Runs the turn countdown as a routine: wait for the delay, start the tick sound and the
 * animator's show state, wait for that state's length, then report the seat and reset. The
 * animator is the only clock, since LateUpdate derives the gauge and the seconds from its state on
 * each frame. The call-back and the seat are kept in fields between the start and the end, and
 * StopTimer clears the call-back, so a stopped count reports nothing.
 */
#include "table/hint/CardTimer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "foundation/sound/SoundManager.h"

namespace Zanpo::Ingame::Client {

namespace {

// These names must match the states of the controller that Build loads.
constexpr const char* kShowState = "Show";
constexpr const char* kResetState = "Reset";

}  // namespace

// Stopping brings the timer to its idle state: no routine, no tick, no call-back and the animator
// in its reset state.
void CardTimer::PreInit() {
    StopTimer();
}

// Countdown reads the call-back and the seat only when it ends, so the values of the latest call
// are the ones that count.
void CardTimer::PlayTimer(float delay, int seatIndex, OnCompleteTimer onComplete) {
    onCompleteTimer = std::move(onComplete);
    playerIndex = seatIndex;
    if (timerRoutine.IsRunning()) {
        StopRoutine(timerRoutine);
    }
    timerRoutine = StartRoutine(Countdown(delay));
}

void CardTimer::StopTimer() {
    if (timerRoutine.IsRunning()) {
        StopRoutine(timerRoutine);
    }
    timerRoutine = {};
    DEZoveDaz::Sound::SoundManager::Instance()->StopEffectInLoop();
    onCompleteTimer = nullptr;
    if (Runtime::Animator* a = timerAnimator.Get()) {
        a->Play(kResetState);
    }
}

Runtime::Routine CardTimer::Countdown(float delay) {
    co_await Runtime::WaitSeconds(delay);
    DEZoveDaz::Sound::SoundManager::Instance()->PlayEffectInLoop(kTickSound);
    if (Runtime::Animator* a = timerAnimator.Get()) {
        a->Play(kShowState);
    }
    // The state was only just requested. One frame later the animator reports the show state, and
    // its length can be read instead of the previous state's.
    co_await Runtime::NextFrame();
    // Without an animator the length is 0, so the count ends right after the delay instead of
    // failing.
    const float length = timerAnimator.IsNone() ? 0.0f : timerAnimator->GetCurrentAnimatorStateInfo().length;
    co_await Runtime::WaitSeconds(length);
    // This routine is over: the stop below must not stop a count that the call-back starts.
    timerRoutine = {};
    // A copy is called because StopTimer, if used inside the call-back, clears the field while the
    // function is still running.
    if (OnCompleteTimer callback = onCompleteTimer) {
        callback(playerIndex);
    }
    StopTimer();
}

void CardTimer::LateUpdate() {
    Runtime::Animator* a = timerAnimator.Get();
    if (a == nullptr) {
        return;
    }
    const Runtime::AnimatorStateInfo state = a->GetCurrentAnimatorStateInfo();
    // Outside the show state, during the delay for instance, played stays 0: the gauge is full and
    // the number is blank.
    const bool showing = state.IsName(kShowState) && state.length > 0.0f;
    const float played = showing ? std::clamp(state.normalizedTime, 0.0f, 1.0f) : 0.0f;
    if (Runtime::Image* gauge = gaugeImage.Get()) {
        gauge->SetFillAmount(1.0f - played);
    }
    if (Runtime::Text* count = countText.Get()) {
        // Rounds the remaining time up: with a length of 10 and a quarter played, 7.5 seconds show
        // as 8. The small subtraction keeps a float error such as 7.00001 from showing as 8, and
        // the lower bound of 1 avoids a 0 at the very end.
        const int seconds = static_cast<int>(std::ceil(state.length * (1.0f - played) - 1e-4f));
        count->SetText(showing ? std::to_string(std::max(seconds, 1)) : std::string());
    }
}

CardTimer& CardTimer::Build(Runtime::GameObject& root) {
    Runtime::World& w = root.world();
    root.SetName("CardTimer");
    root.rectTransform()->SetSizeDelta({120, 120});
    root.AddComponent<Runtime::CanvasGroup>().SetBlocksRaycasts(false);

    // Adds one picture under root that ignores touches. The call order is the layering: disc, then
    // gauge, then the number created last.
    auto image = [&](const char* name, const char* sprite, Runtime::Vector2 size) -> Runtime::Image& {
        Runtime::GameObject& g = w.CreateUiObject(name, &root.transform());
        g.rectTransform()->SetSizeDelta(size);
        Runtime::Image& i = g.AddComponent<Runtime::Image>();
        i.SetRaycastTarget(false);
        i.SetSprite(w.Resources().Load<Runtime::Sprite>(sprite));
        return i;
    };
    image("Disc", "Sprites/UI/timer_disc", {120, 120});
    Runtime::Image& gauge = image("Gauge", "Sprites/UI/timer_disc", {92, 92});
    gauge.SetColor({1.0f, 0.93f, 0.78f, 0.45f});
    gauge.SetType(Runtime::Image::Type::Filled);
    gauge.SetFillMethod(Runtime::Image::FillMethod::Radial360);
    gauge.SetFillOrigin(Runtime::Image::kOriginTop360);
    // The fill runs anticlockwise from the top, so as the amount shrinks the gap opens clockwise
    // like a clock hand: a quarter played leaves the first quarter after the top empty.
    gauge.SetFillClockwise(false);

    Runtime::GameObject& countObject = w.CreateUiObject("Count", &root.transform());
    countObject.rectTransform()->SetSizeDelta({100, 100});
    Runtime::Text& count = countObject.AddComponent<Runtime::Text>();
    count.SetFont("NanumSquareRoundB");
    count.SetFontSize(64);
    count.SetColor({0.99f, 0.98f, 0.96f, 1.0f});
    count.SetAlignment(Runtime::Text::Alignment::MiddleCenter);

    CardTimer& timer = root.AddComponent<CardTimer>();
    timer.gaugeImage = &gauge;
    timer.countText = &count;
    Runtime::Animator& animator = root.AddComponent<Runtime::Animator>();
    animator.SetController(Runtime::AnimatorController::Load("Animations/TableWidgets/CardTimer"));
    timer.timerAnimator = &animator;
    return timer;
}

}  // namespace Zanpo::Ingame::Client
