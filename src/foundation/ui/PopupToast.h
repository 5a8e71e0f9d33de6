#pragma once

#include <string>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

namespace Velk::Popup {

// A short message outside the popup queue: it pops up (scale 0 to 1 with an out-back ease), may be
// closed by a touch once mustShowSec has passed, and closes itself after showingSec. Its owners call it
// directly; a touch on the toast calls OnPressedToast.
class PopupToast : public Runtime::Component {
public:
    // Set in the scene.
    float mustShowSec = 1.0f;  // before this a touch does not close the toast
    float showingSec = 2.5f;   // after this it closes itself
    Runtime::Ref<Runtime::Text> toastText;

    void PreInit();
    // Ignored while the toast shows.
    void Show();
    void SetText(std::string text);
    void Hide(float hideTime);
    void OnPressedToast();

    bool IsShowing() const { return _isShowing; }
    bool CanSkip() const { return _canSkip; }

private:
    Runtime::Routine WaitRoutine();

    Runtime::Ref<Runtime::Transform> _trs;
    Runtime::RoutineHandle _waitRoutine;
    bool _canSkip = false;
    bool _isShowing = false;
};

}  // namespace Velk::Popup
