/*
 * Fits a screen's canvas to the device and fades the screen through its canvas group. Each routine
 * starts the fade, then waits the same time, so a caller awaiting it can run its next step
 * afterwards.
 */
#include "foundation/ui/ScreenBase.h"

#include "engine/GameObject.h"
#include "foundation/extensions/DeviceUtil.h"

namespace DEZoveDaz::UI {

void ScreenBase::PreInit() {
    CanvasRootObject::PreInit();
    if (auto* scaler = GetComponent<Runtime::CanvasScaler>()) {
        scaler->SetMatchWidthOrHeight(DEZoveDaz::Util::DeviceUtil::GetScaleMatch());
    }
    SetActiveCanvasGroup(false, 0.0f);
}

Runtime::Routine ScreenBase::ShowRoutine(float fadingTime) {
    SetActiveCanvasGroup(true, fadingTime);
    co_await Runtime::WaitSeconds(fadingTime);
}

Runtime::Routine ScreenBase::DismissRoutine(float fadingTime) {
    SetActiveCanvasGroup(false, fadingTime);
    co_await Runtime::WaitSeconds(fadingTime);
}

}  // namespace DEZoveDaz::UI
