#pragma once

#include <memory>

#include "engine/Asset.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace DEZoveDaz::UI {

// A press animation for a button: an invisible graphic on the button's object (it draws nothing but takes
// touches). A touch down while the button on the same object is interactable marks it pressed and plays
// the press; the touch up releases it and plays the release. Derived widgets give the animation.
class ButtonAniBase : public Runtime::Graphic,
                      public Runtime::PointerDownHandler,
                      public Runtime::PointerUpHandler {
public:
    bool isPressed = false;

    void OnPointerDown(const Runtime::PointerEventData& data) override;
    virtual void OnPointerEnter() {}
    void OnPointerUp(const Runtime::PointerEventData& data) override;
    virtual void OnPointerExit() {}
    virtual void PlayButtonAni(bool /*isDown*/) {}

protected:
    // The button on the same object, or nullptr.
    Runtime::Button* OwnButton() const;
};

// A button drawn as a main image lying on its shadow (children "MainImage" and "ShadowImage"): pressed,
// the main image sinks onto the shadow; released, it rises back to 0.
class PressingButton : public ButtonAniBase {
public:
    static constexpr float kPressSeconds = 0.1f;

    int pressingDown() const { return _pressingDown; }
    const std::shared_ptr<Runtime::Sprite>& buttonSprite() const { return _buttonSprite; }
    Runtime::Color shadowColor() const { return _shadowColor; }
    // Each setter re-applies the images when the value changes.
    void SetPressingDown(int value);
    void SetButtonSprite(std::shared_ptr<Runtime::Sprite> sprite);
    void SetShadowColor(Runtime::Color color);
    bool isSmooth = true;

    // Puts the sprite on both images (sliced when it has a border), sizes them to the button (or, with
    // nativeSize and a sprite without a border, the images and the button to the sprite), tints the
    // shadow and places it pressingDown below the main image. Without a sprite it logs and changes nothing.
    void ApplyImages(bool nativeSize = false);
    void PlayButtonAni(bool isDown) override;

private:
    bool FindParts();

    int _pressingDown = 30;
    std::shared_ptr<Runtime::Sprite> _buttonSprite;
    Runtime::Color _shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    Runtime::Ref<Runtime::RectTransform> _mainTrs;
    Runtime::Ref<Runtime::RectTransform> _shadowTrs;
    Runtime::Ref<Runtime::Image> _mainImage;
    Runtime::Ref<Runtime::Image> _shadowImage;
};

// A button whose descendant "AnimationObject" shrinks while pressed: at once, over 0.2 s, or over 0.2 s with
// a jelly punch on release. A button that is not interactable does not react.
class ScaleButton : public ButtonAniBase {
public:
    enum class AnimationType { NonTween = 0, Tween = 1, Jelly = 2 };
    static constexpr float kTweenSeconds = 0.2f;
    static constexpr float kJellySeconds = 0.4f;

    float pressingScale = 0.9f;
    AnimationType animationType = AnimationType::Tween;

    void PlayButtonAni(bool isDown) override;

private:
    Runtime::Transform* AnimationObject();

    Runtime::Ref<Runtime::Button> _button;
    Runtime::Ref<Runtime::Transform> _animationObject;
};

}  // namespace DEZoveDaz::UI
