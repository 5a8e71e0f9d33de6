#pragma once

#include "engine/Routine.h"
#include "foundation/ui/CanvasRootObject.h"

namespace DEZoveDaz::UI {

// The base of full screens. A screen's object stays active; only its canvas group shows or hides it.
class ScreenBase : public CanvasRootObject {
public:
    // The base PreInit, the canvas scaler's match for this device, then hidden at once.
    void PreInit() override;
    virtual void SetGoodsArea() {}
    virtual void ShowWill() {}
    virtual void ShowDone() {}
    virtual void DismissWill() {}
    virtual void DismissDone() {}
    // Shows (hides) with a fade of fadingTime seconds, then waits that long (at least a frame).
    virtual Runtime::Routine ShowRoutine(float fadingTime);
    virtual Runtime::Routine DismissRoutine(float fadingTime);
    // Called by the scene's back-key handler while no popup shows.
    virtual void OnPressedBackKey() {}
};

}  // namespace DEZoveDaz::UI
