/*
 * Turns touches into press animations. The base class handles the pointer events, keeps the
 * pressed flag and calls the virtual PlayButtonAni, which each button type fills in with its own
 * motion. One type moves a main image towards its shadow, using the positions that ApplyImages
 * laid out; the other scales a descendant found by name. Both look their parts up on first use and
 * keep references to them, so no separate setup call is needed before a touch.
 */
#include "foundation/ui/ButtonAniBase.h"

#include <functional>
#include <utility>

#include "base/Log.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"

namespace DEZoveDaz::UI {

using DEZoveDaz::Util::Log;

// ---- the base -----------------------------------------------------------------------------------------

Runtime::Button* ButtonAniBase::OwnButton() const {
    return gameObject().GetComponent<Runtime::Button>();
}

void ButtonAniBase::OnPointerDown(const Runtime::PointerEventData& /*data*/) {
    // Only a button that exists and is not interactable blocks the press; an object without a
    // button still animates.
    const Runtime::Button* button = OwnButton();
    if (button != nullptr && !button->IsInteractable()) {
        return;
    }
    isPressed = true;
    PlayButtonAni(true);
}

void ButtonAniBase::OnPointerUp(const Runtime::PointerEventData& /*data*/) {
    // The release is not checked against the button, so a button disabled while held down still
    // gets its release call.
    isPressed = false;
    PlayButtonAni(false);
}

// ---- the pressing button ------------------------------------------------------------------------------

void PressingButton::SetPressingDown(int value) {
    if (value == _pressingDown) {
        return;
    }
    _pressingDown = value;
    ApplyImages();
}

void PressingButton::SetButtonSprite(std::shared_ptr<Runtime::Sprite> sprite) {
    // This compares pointers, so setting the same sprite object again does no layout work.
    if (sprite == _buttonSprite) {
        return;
    }
    _buttonSprite = std::move(sprite);
    ApplyImages();
}

void PressingButton::SetShadowColor(Runtime::Color color) {
    if (color.r == _shadowColor.r && color.g == _shadowColor.g && color.b == _shadowColor.b &&
        color.a == _shadowColor.a) {
        return;
    }
    _shadowColor = color;
    ApplyImages();
}

bool PressingButton::FindParts() {
    // The children are searched for only while an image reference is empty, so repeated calls are
    // cheap. Both must be direct matches of the lookup, since one without the other cannot be laid
    // out.
    if (_mainImage.IsNone() || _shadowImage.IsNone()) {
        Runtime::Transform* main = transform().Find("MainImage");
        Runtime::Transform* shadow = transform().Find("ShadowImage");
        if (main == nullptr || shadow == nullptr) {
            Log::Error("PressingButton \"" + gameObject().name() +
                       "\": the children \"MainImage\" and \"ShadowImage\" are missing");
            return false;
        }
        _mainTrs = main->AsRect();
        _shadowTrs = shadow->AsRect();
        _mainImage = main->gameObject().GetComponent<Runtime::Image>();
        _shadowImage = shadow->gameObject().GetComponent<Runtime::Image>();
    }
    // The children may exist and still lack an image or a rect, so all four references are checked
    // before callers dereference them.
    return !_mainImage.IsNone() && !_shadowImage.IsNone() && !_mainTrs.IsNone() && !_shadowTrs.IsNone();
}

void PressingButton::ApplyImages(bool nativeSize) {
    if (!_buttonSprite) {
        Log::Warning("Please Insert Sprite..!");
        return;
    }
    if (!FindParts()) {
        return;
    }
    const bool sliced = _buttonSprite->HasBorder();
    Runtime::RectTransform& own = *gameObject().rectTransform();
    Runtime::Vector2 size{own.GetRect().width, own.GetRect().height};
    // A sprite with a border is stretched to the button, so nativeSize has no effect on it.
    if (nativeSize && !sliced) {
        size = _buttonSprite->Size();
        own.SetSizeDelta(size);
    }
    for (Runtime::Image* image : {_mainImage.Get(), _shadowImage.Get()}) {
        image->SetSprite(_buttonSprite);
        image->SetType(sliced ? Runtime::Image::Type::Sliced : Runtime::Image::Type::Simple);
        Runtime::RectTransform& rt = *image->gameObject().rectTransform();
        // Both anchors sit at the centre, which makes the size delta the actual size, independent
        // of the parent's size.
        rt.SetAnchorMin({0.5f, 0.5f});
        rt.SetAnchorMax({0.5f, 0.5f});
        rt.SetSizeDelta(size);
    }
    _shadowImage->SetColor(_shadowColor);
    const Runtime::Vector2 mainPos = _mainTrs->AnchoredPosition();
    // With the main image at y 0 and _pressingDown at 30, the shadow lands at y -30. PlayButtonAni
    // later reads this position as the pressed target.
    _shadowTrs->SetAnchoredPosition({mainPos.x, mainPos.y - static_cast<float>(_pressingDown)});
    // The main image is drawn above its shadow.
    _mainTrs->SetSiblingIndex(_shadowTrs->GetSiblingIndex() + 1);
}

void PressingButton::PlayButtonAni(bool isDown) {
    if (!FindParts()) {
        return;
    }
    // A quick tap can release before the press tween ends; stopping it keeps two tweens from
    // driving the same y.
    Runtime::Tweens::Kill(*_mainTrs.Get());
    const Runtime::Vector2 pos = _mainTrs->AnchoredPosition();
    const float y = isDown ? _shadowTrs->AnchoredPosition().y : 0.0f;
    if (isSmooth) {
        Runtime::Tweens::AnchorPosY(*_mainTrs.Get(), y, kPressSeconds);
    } else {
        _mainTrs->SetAnchoredPosition({pos.x, y});
    }
}

// ---- the scale button ---------------------------------------------------------------------------------

namespace {

// Checks each child before going into its descendants, and finishes one branch before the next
// sibling, so the first match in that order wins. The starting transform itself is not tested.
Runtime::Transform* FindDepthFirst(Runtime::Transform& from, const std::string& name) {
    for (Runtime::Transform* child : from.Children()) {
        if (child->gameObject().name() == name) {
            return child;
        }
        if (Runtime::Transform* found = FindDepthFirst(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

Runtime::Transform* ScaleButton::AnimationObject() {
    if (_animationObject.IsNone()) {
        _animationObject = FindDepthFirst(transform(), "AnimationObject");
    }
    return _animationObject.Get();
}

void ScaleButton::PlayButtonAni(bool isDown) {
    if (_button.IsNone()) {
        _button = OwnButton();
    }
    Runtime::Transform* target = AnimationObject();
    if (target == nullptr) {
        Log::Warning("ScaleButton \"" + gameObject().name() + "\": no descendant \"AnimationObject\"");
        return;
    }
    // The previous tween is brought to its end first, so a new one starts from a settled scale and
    // not from halfway.
    Runtime::Tweens::Complete(*target);
    const Runtime::Button* button = _button.Get();
    // Stricter than the base class: here a missing button also stops the animation.
    if (button == nullptr || !button->IsInteractable()) {
        return;
    }
    // Jelly shares the tweened press with Tween; the two differ only on release.
    if (isDown) {
        if (animationType == AnimationType::NonTween) {
            target->SetLocalScale({pressingScale, pressingScale, pressingScale});
        } else {
            Runtime::Tweens::Scale(*target, pressingScale, kTweenSeconds);
        }
        return;
    }
    switch (animationType) {
        case AnimationType::NonTween:
            target->SetLocalScale({1.0f, 1.0f, 1.0f});
            break;
        case AnimationType::Tween:
            Runtime::Tweens::Scale(*target, 1.0f, kTweenSeconds);
            break;
        case AnimationType::Jelly:
            // Full scale is restored first so that the punch plays around 1 and not around the
            // pressed scale.
            target->SetLocalScale({1.0f, 1.0f, 1.0f});
            Runtime::Tweens::PunchScale(*target, {0.2f, 0.2f, 0.2f}, kJellySeconds, 10, 5.0f);
            break;
    }
}

}  // namespace DEZoveDaz::UI
