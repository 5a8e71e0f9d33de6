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

constexpr const char* kShowState = "Show";
constexpr const char* kResetState = "Reset";

}  // namespace

void CardTimer::PreInit() {
    StopTimer();
}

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
    if (::Engine::Animator* a = timerAnimator.Get()) {
        a->Play(kResetState);
    }
}

::Engine::Routine CardTimer::Countdown(float delay) {
    co_await ::Engine::WaitSeconds(delay);
    DEZoveDaz::Sound::SoundManager::Instance()->PlayEffectInLoop(kTickSound);
    if (::Engine::Animator* a = timerAnimator.Get()) {
        a->Play(kShowState);
    }
    co_await ::Engine::NextFrame();
    const float length = timerAnimator.IsNone() ? 0.0f : timerAnimator->GetCurrentAnimatorStateInfo().length;
    co_await ::Engine::WaitSeconds(length);
    // This routine is over: the stop below must not stop a count that the call-back starts.
    timerRoutine = {};
    if (OnCompleteTimer callback = onCompleteTimer) {
        callback(playerIndex);
    }
    StopTimer();
}

void CardTimer::LateUpdate() {
    ::Engine::Animator* a = timerAnimator.Get();
    if (a == nullptr) {
        return;
    }
    const ::Engine::AnimatorStateInfo state = a->GetCurrentAnimatorStateInfo();
    const bool showing = state.IsName(kShowState) && state.length > 0.0f;
    const float played = showing ? std::clamp(state.normalizedTime, 0.0f, 1.0f) : 0.0f;
    if (::Engine::Image* gauge = gaugeImage.Get()) {
        gauge->SetFillAmount(1.0f - played);
    }
    if (::Engine::Text* count = countText.Get()) {
        const int seconds = static_cast<int>(std::ceil(state.length * (1.0f - played) - 1e-4f));
        count->SetText(showing ? std::to_string(std::max(seconds, 1)) : std::string());
    }
}

CardTimer& CardTimer::Build(::Engine::GameObject& root) {
    ::Engine::World& w = root.world();
    root.SetName("CardTimer");
    root.rectTransform()->SetSizeDelta({120, 120});
    root.AddComponent<::Engine::CanvasGroup>().SetBlocksRaycasts(false);

    auto image = [&](const char* name, const char* sprite, ::Engine::Vector2 size) -> ::Engine::Image& {
        ::Engine::GameObject& g = w.CreateUiObject(name, &root.transform());
        g.rectTransform()->SetSizeDelta(size);
        ::Engine::Image& i = g.AddComponent<::Engine::Image>();
        i.SetRaycastTarget(false);
        i.SetSprite(w.Resources().Load<::Engine::Sprite>(sprite));
        return i;
    };
    image("Disc", "Sprites/UI/timer_disc", {120, 120});
    ::Engine::Image& gauge = image("Gauge", "Sprites/UI/timer_disc", {92, 92});
    gauge.SetColor({1.0f, 0.93f, 0.78f, 0.45f});
    gauge.SetType(::Engine::Image::Type::Filled);
    gauge.SetFillMethod(::Engine::Image::FillMethod::Radial360);
    gauge.SetFillOrigin(::Engine::Image::kOriginTop360);
    gauge.SetFillClockwise(false);

    ::Engine::GameObject& countObject = w.CreateUiObject("Count", &root.transform());
    countObject.rectTransform()->SetSizeDelta({100, 100});
    ::Engine::Text& count = countObject.AddComponent<::Engine::Text>();
    count.SetFont("NanumSquareRoundB");
    count.SetFontSize(64);
    count.SetColor({0.99f, 0.98f, 0.96f, 1.0f});
    count.SetAlignment(::Engine::Text::Alignment::MiddleCenter);

    CardTimer& timer = root.AddComponent<CardTimer>();
    timer.gaugeImage = &gauge;
    timer.countText = &count;
    ::Engine::Animator& animator = root.AddComponent<::Engine::Animator>();
    animator.SetController(::Engine::AnimatorController::Load("Animations/TableWidgets/CardTimer"));
    timer.timerAnimator = &animator;
    return timer;
}

}  // namespace Zanpo::Ingame::Client
