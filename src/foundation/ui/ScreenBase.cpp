#include "foundation/ui/ScreenBase.h"

#include "engine/GameObject.h"
#include "foundation/extensions/DeviceUtil.h"

namespace DEZoveDaz::UI {

void ScreenBase::PreInit() {
    CanvasRootObject::PreInit();
    if (auto* scaler = GetComponent<Engine::CanvasScaler>()) {
        scaler->SetMatchWidthOrHeight(DEZoveDaz::Util::DeviceUtil::GetScaleMatch());
    }
    SetActiveCanvasGroup(false, 0.0f);
}

Engine::Routine ScreenBase::ShowRoutine(float fadingTime) {
    SetActiveCanvasGroup(true, fadingTime);
    co_await Engine::WaitSeconds(fadingTime);
}

Engine::Routine ScreenBase::DismissRoutine(float fadingTime) {
    SetActiveCanvasGroup(false, fadingTime);
    co_await Engine::WaitSeconds(fadingTime);
}

}  // namespace DEZoveDaz::UI
