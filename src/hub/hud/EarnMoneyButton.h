#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace Runtime {
class Animator;
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace Runtime

namespace Data {
class UserData;
}

namespace Velk::UI {

// The hub's rent button: a countdown to the next collection while rent is not due; when it is, the
// button can be pressed, the "collect" mark shows and the bubble above it shows the rent of the owned
// buildings. It reads the held save record and the wall clock every frame.
class EarnMoneyButton : public Runtime::Component {
public:
    Runtime::Ref<Runtime::Image> earnMoneyTextImage;  // the "collect" mark
    Runtime::Ref<Runtime::Text> timeLeftText;
    Runtime::Ref<Runtime::GameObject> bubbleObject;  // the rent bubble
    Runtime::Ref<Runtime::Text> earnMoneyText;       // the bubble's amount
    // The doubled-rent effect, kept in its "Reset" state.
    Runtime::Ref<Runtime::Animator> x2EffectAnimator;
    Runtime::Ref<Runtime::CanvasGroup> x2EffectGroup;
    // The button was pressed: the screen collects the rent (its OnPressedEarnMoneyButton).
    std::function<void()> onPressed;

    // Takes its button and the save record, enables itself, hides the bubble, resets the effect.
    void PreInit();
    // The bubble shows the rent of the owned buildings (short text with the currency word), and is hidden
    // while that is zero.
    void UpdateEarnMoneyText();
    // "mm:ss" below an hour, else "hh:mm:ss" with every whole hour (a day shows as 24 hours and more).
    static std::string GetLeftTimeForButton(std::int64_t milliseconds);

    bool IsButtonEnable() const { return isButtonEnable_; }
    // While false the per-frame update leaves the button as it is (the tutorials).
    void SetIsButtonEnable(bool enable) { isButtonEnable_ = enable; }
    Runtime::Button* ButtonOf() const { return button_.Get(); }

protected:
    void Update() override;

private:
    Runtime::Ref<Runtime::Button> button_;
    std::shared_ptr<Data::UserData> user_;
    bool isButtonEnable_ = true;
    bool isPreInit_ = false;
};

}  // namespace Velk::UI
