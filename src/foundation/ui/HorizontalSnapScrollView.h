#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/ui/ScrollRect.h"

namespace DEZoveDaz::UI {

// Told the page a snap pager turns to.
class ISnapListen {
public:
    virtual ~ISnapListen() = default;
    virtual void OnListen(int index) = 0;
};

// A horizontal pager over a scroll area: the children of contentRoot are pages of equal width, laid side by
// side; a swipe of at least _changeContentThreshold screen pixels turns one page (left: the next, right:
// the previous), a shorter one snaps back, and every snap glides over snappingTime with an in-out quadratic
// ease. One dot per page under dotsRoot, centred, the current one highlighted. The component sits on the
// scroll area's object (after its ScrollRect) and takes the touches that land on the area or on a page.
class HorizontalSnapScrollView : public Runtime::Component,
                                 public Runtime::PointerDownHandler,
                                 public Runtime::PointerUpHandler,
                                 public Runtime::DragHandler {
public:
    // Set in the scene.
    float snappingTime = 0.25f;
    float _changeContentThreshold = 100.0f;
    float dotSpace = 100.0f;
    Runtime::Ref<Runtime::ScrollRect> scrollRect;
    Runtime::Ref<Runtime::RectTransform> contentRoot;
    Runtime::Ref<Runtime::Transform> dotsRoot;
    Runtime::Ref<Runtime::Image> dotTemplate;
    Runtime::Color highlightDotColor{0.0f, 0.0f, 0.0f, 1.0f};
    Runtime::Color commonDotColor{1.0f, 1.0f, 1.0f, 1.0f};

    // Lays the pages out, makes the dots and keeps the listener (may be null). Call it again after the
    // pages changed: the old dots are removed.
    void PreInit(ISnapListen* snapListener);
    void Init(int startIndex, bool isLerping);
    void SetPageForIndex(int index, bool isLerping);

    int CurrentIndex() const { return _currIdx; }
    int PageCount() const { return static_cast<int>(_wayPoints.size()); }
    const std::vector<float>& WayPoints() const { return _wayPoints; }
    const std::vector<Runtime::Ref<Runtime::Image>>& DotImages() const { return _dotImages; }
    float CurrentValue() const { return _currVal; }

    void OnPointerDown(const Runtime::PointerEventData& data) override;
    void OnPointerUp(const Runtime::PointerEventData& data) override;
    // A drag that began on a page's button reaches the pager as a drag: it counts as the touch.
    void OnBeginDrag(const Runtime::PointerEventData& data) override;
    void OnDrag(const Runtime::PointerEventData& /*data*/) override {}
    void OnEndDrag(const Runtime::PointerEventData& data) override;

    std::string ToString() const override { return "HorizontalSnapScrollView"; }

private:
    void TouchDown(Runtime::Vector2 pressPosition);
    void TouchUp(Runtime::Vector2 position);
    void SnapTo(int index);
    void TintDots(int index);
    float TargetX(int index) const;

    ISnapListen* _snapListener = nullptr;
    Runtime::Ref<Component> _listenerComponent;  // checked when the listener is a component
    bool _listenerIsComponent = false;
    float _contentSpace = 0.0f;
    float _contentMaxX = 0.0f;
    std::vector<float> _wayPoints;
    std::vector<Runtime::Ref<Runtime::Image>> _dotImages;
    int _currIdx = 0;
    int _nextIdx = 0;
    float _currVal = 0.0f;
    Runtime::Vector2 _pointerDownMousePos{};
    bool _isTouching = false;
    bool _listening = false;
    Runtime::TweenHandle _snapTween;
};

}  // namespace DEZoveDaz::UI
