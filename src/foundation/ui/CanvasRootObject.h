#pragma once

#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace DEZoveDaz::UI {

// The base of every faded canvas element (screens, popup panels, card views): it shows and hides its
// object's canvas group, at once or with a fade of the tweening service (default ease).
class CanvasRootObject : public Runtime::Component {
public:
    Runtime::Ref<Runtime::CanvasGroup> canvasGroup;
    // When set (in the scene), showing and hiding change only the alpha.
    bool _isNotChangeGroupSetting = false;

    // Takes the canvas group of its own object.
    virtual void PreInit();
    void SetAlpha(float alpha);
    void SetActiveCanvasGroup(bool enable, float fadeTime);
    // The same, ending when the fade has finished; both switches are set before the fade starts.
    Runtime::Routine SetActiveCanvasGroupCo(bool enable, float fadeTime);

private:
    Runtime::CanvasGroup* Group();
};

}  // namespace DEZoveDaz::UI
