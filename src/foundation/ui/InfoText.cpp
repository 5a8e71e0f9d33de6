/*
 * Runs a floating text through its life as one routine: wait for the delay, show, hide, then
 * return to the pool. ShowInfoText places the text, replaces any routine still running and reports
 * the expected time. The animated variant overrides the show and hide steps and adds its clip
 * length to that time, while the sequence itself stays in the base class.
 */
#include "foundation/ui/InfoText.h"

#include "base/Log.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "foundation/ui/InfoTextPool.h"

namespace DEZoveDaz::UI {

using DEZoveDaz::Util::Log;

float InfoText::GetTotalTime() {
    return _delay + duration;
}

void InfoText::PrepareShow(const InfoTextShowData& data) {
    transform().SetPosition({data.spawnPos.x, data.spawnPos.y, 0.0f});
}

float InfoText::ShowInfoText(std::shared_ptr<const InfoTextShowData> data, const std::string& infoTextType,
                             InfoTextPool& pool) {
    PrepareShow(*data);
    if (_showRoutine.IsRunning()) {
        StopRoutine(_showRoutine);
    }
    // The delay is copied first because data is moved into the routine on the next statement.
    const float delay = data->delay;
    _showRoutine =
        StartRoutine(ShowInfoTextRoutine(std::move(data), infoTextType, Runtime::Ref<InfoTextPool>(&pool)));
    // GetTotalTime reads _delay, so it has to be set before the return.
    _delay = delay;
    return GetTotalTime();
}

// The data and the type name are taken by value because the routine outlives the call that started
// it.
Runtime::Routine InfoText::ShowInfoTextRoutine(std::shared_ptr<const InfoTextShowData> data,
                                               std::string infoTextType, Runtime::Ref<InfoTextPool> pool) {
    co_await Runtime::WaitSeconds(data->delay);
    co_await ShowingTextInfo();
    co_await HidingTextInfo();
    // The pool may have been destroyed during the waits, so the reference is resolved only now.
    if (InfoTextPool* p = pool.Get(); p != nullptr && !p->IsDestroying()) {
        p->PushText(this, infoTextType);
    } else {
        Runtime::Destroy(gameObject());  // its pool went away meanwhile: nothing would ever take it back
    }
}

Runtime::Routine InfoText::ShowingTextInfo() {
    co_await Runtime::WaitSeconds(duration);
}

Runtime::Routine InfoText::HidingTextInfo() {
    co_return;
}

// ---- animated texts ------------------------------------------------------------------------------------

void AnimatorInfoText::PreInit() {
    _animator = Runtime::Ref<Runtime::Animator>(GetComponent<Runtime::Animator>());
    if (_animator.IsNone()) {
        Log::Error("AnimatorInfoText \"" + name() + "\" has no animator; it shows without animation");
    }
}

float AnimatorInfoText::GetTotalTime() {
    float show = 0.0f;
    if (Runtime::Animator* a = _animator.Get(); a != nullptr && a->runtimeAnimatorController()) {
        for (const auto& clip : a->runtimeAnimatorController()->animationClips()) {
            // The first clip whose name contains "Show" counts. With a delay of 0.5, a duration of
            // 1 and a 0.3 second clip the result is 1.8; the hide animation is not included.
            if (clip->name().find("Show") != std::string::npos) {
                show = static_cast<float>(clip->length());
                break;
            }
        }
    }
    return _delay + duration + show;
}

void AnimatorInfoText::PrepareShow(const InfoTextShowData& data) {
    InfoText::PrepareShow(data);
    if (Runtime::Animator* a = _animator.Get()) {
        a->SetEnabled(true);
        // A reused text may still be in the state its last hide left, so it is put into "Reset"
        // before showing again.
        a->Play("Reset");
    }
}

Runtime::Routine AnimatorInfoText::PlayAndWait(const char* state) {
    Runtime::Animator* a = _animator.Get();
    if (a == nullptr) {
        co_return;
    }
    a->PlayInFixedTime(state, 0.0f);
    // The state change takes effect when the animator next updates, so the length is read a frame
    // later.
    co_await Runtime::NextFrame();
    // The animator can vanish during that frame, so it is checked again before its state is read.
    co_await Runtime::WaitSeconds(_animator.IsNone() ? 0.0f
                                                     : _animator->GetCurrentAnimatorStateInfo().length);
}

Runtime::Routine AnimatorInfoText::ShowingTextInfo() {
    co_await Runtime::NextFrame();
    co_await PlayAndWait("Show");
    co_await Runtime::WaitSeconds(duration);
}

Runtime::Routine AnimatorInfoText::HidingTextInfo() {
    co_await PlayAndWait("Hide");
}

}  // namespace DEZoveDaz::UI
