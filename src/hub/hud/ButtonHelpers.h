#pragma once

#include "engine/Component.h"

namespace Velk::UI {

// Plays "ButtonClick" when its button is clicked, unless the button cannot be pressed or the canvas group
// on its object (if any) is fully transparent.
class ButtonSound : public Runtime::Component {
protected:
    void Start() override;
};

// A button that breathes: its scale goes to minScale and back over scaleTime, forever, while on. Off
// when the scene starts; the free-capsule offer turns it on.
class ButtonScaleUpDownAnimation : public Runtime::Component {
public:
    float minScale = 0.9f;
    float scaleTime = 0.5f;

    void SetAnimation(bool isEnable);
    bool IsAnimating() const { return animating_; }

protected:
    void Start() override { SetAnimation(false); }

private:
    bool animating_ = false;
};

}  // namespace Velk::UI
