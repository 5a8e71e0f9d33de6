#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Object.h"

namespace Velk::Popup {

// A switch drawn by two sets of graphics (images and their captions): the on-set shows (alpha 1) and the
// off-set hides (alpha 0) when on, the reverse when off, with a fade of `changeTime` seconds or at once.
class ButtonToggle : public Runtime::Component {
public:
    // Set in the scene.
    std::vector<Runtime::Ref<Runtime::Graphic>> onImages;
    std::vector<Runtime::Ref<Runtime::Graphic>> offImages;
    bool isDefaultOn = true;
    float changeTime = 0.25f;

    bool IsOn() const { return _isOn; }
    // With a fade.
    void SetIsOn(bool on) { Apply(on, true); }
    // At once.
    void SetIsOn_NoFade(bool on) { Apply(on, false); }
    // Flips the state with a fade.
    void OnPressedToggle() { Apply(!_isOn, true); }
    std::string ToString() const override { return "ButtonToggle"; }

protected:
    void Start() override { Apply(isDefaultOn, false); }

private:
    void Apply(bool on, bool fade);
    bool _isOn = true;
};

}  // namespace Velk::Popup
