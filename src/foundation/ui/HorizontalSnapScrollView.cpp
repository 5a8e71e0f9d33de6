/*
 * Pages through content by touch. PreInit measures the pages, stores one normalised way point per
 * page and builds the dots, so it must run before a page can be selected. Pointer and drag events
 * both end in TouchDown and TouchUp, which pick the next index from the swipe distance; SnapTo
 * then tells the listener, tints the dots and glides the content. Selecting a page without a glide
 * moves the content directly and does not call the listener.
 */
#include "foundation/ui/HorizontalSnapScrollView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Log.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace DEZoveDaz::UI {

using DEZoveDaz::Util::Log;

void HorizontalSnapScrollView::PreInit(ISnapListen* snapListener) {
    _snapListener = snapListener;
    // A listener that is also a component is tracked by reference, so it is no longer called once
    // destroyed. For any other listener only the raw pointer is kept, and it must outlive its use
    // here.
    _listenerComponent = dynamic_cast<Component*>(snapListener);
    _listenerIsComponent = _listenerComponent.Get() != nullptr;
    _wayPoints.clear();
    for (const Runtime::Ref<Runtime::Image>& dot : _dotImages) {
        if (Runtime::Image* d = dot.Get()) {
            gameObject().world().Destroy(d->gameObject());
        }
    }
    _dotImages.clear();
    // PreInit may run many times, but the scroll area gets this handler just once; the flag
    // prevents duplicates.
    if (!_listening && !scrollRect.IsNone()) {
        _listening = true;
        const Runtime::Ref<HorizontalSnapScrollView> self(this);
        scrollRect->onValueChanged.AddListener([self](Runtime::Vector2 value) {
            if (HorizontalSnapScrollView* pager = self.Get()) {
                pager->_currVal = value.x;
            }
        });
    }
    Runtime::RectTransform* content = contentRoot.Get();
    if (content == nullptr) {
        Log::Error("HorizontalSnapScrollView \"" + gameObject().name() + "\": no content root");
        return;
    }
    std::vector<Runtime::RectTransform*> pages;
    for (Runtime::Transform* child : content->Children()) {
        // Pages removed in this frame go at its end; they are pages no more.
        if (child->gameObject().IsDestroying()) {
            continue;
        }
        if (Runtime::RectTransform* rt = child->AsRect()) {
            pages.push_back(rt);
        }
    }
    const int count = static_cast<int>(pages.size());
    // With no pages the way points and dots stay empty, so later page requests are refused and
    // swipes do nothing.
    if (count == 0) {
        return;
    }
    // The first page's width stands for all pages, so pages of other widths would not line up with
    // the snap positions.
    _contentSpace = pages.front()->GetRect().width;
    _contentMaxX = _contentSpace * static_cast<float>(count - 1);
    // The lower limit of 1 avoids dividing by zero for a single page. Three pages give the way
    // points 0, 0.5 and 1.
    const float divisor = static_cast<float>(std::max(1, count - 1));
    for (int i = 0; i < count; ++i) {
        _wayPoints.push_back(static_cast<float>(i) / divisor);
    }
    if (Runtime::Image* templ = dotTemplate.Get(); templ != nullptr && !dotsRoot.IsNone()) {
        for (int i = 0; i < count; ++i) {
            Runtime::GameObject& copy =
                gameObject().world().CreateUiObject("Dot" + std::to_string(i), dotsRoot.Get());
            copy.SetActive(true);
            Runtime::RectTransform& rt = *copy.rectTransform();
            const Runtime::RectTransform& from = *templ->gameObject().rectTransform();
            rt.SetAnchorMin(from.AnchorMin());
            rt.SetAnchorMax(from.AnchorMax());
            rt.SetPivot(from.Pivot());
            rt.SetSizeDelta(from.SizeDelta());
            rt.SetLocalScale({1.0f, 1.0f, 1.0f});
            // Centres the row around 0: with a spacing of 100, three dots sit at -100, 0 and 100,
            // and four at -150, -50, 50 and 150.
            const float x =
                dotSpace * static_cast<float>(i) - (static_cast<float>(count) / 2.0f - 0.5f) * dotSpace;
            rt.SetAnchoredPosition({x, from.AnchoredPosition().y});
            Runtime::Image& image = copy.AddComponent<Runtime::Image>();
            image.SetSprite(templ->sprite());
            image.SetType(templ->type());
            image.SetRaycastTarget(false);
            image.SetColor(commonDotColor);
            _dotImages.emplace_back(&image);
        }
    }
    content->SetSizeDelta({_contentSpace * static_cast<float>(count), content->SizeDelta().y});
    for (int i = 0; i < count; ++i) {
        pages[static_cast<std::size_t>(i)]->SetAnchoredPosition(
            {_contentSpace * static_cast<float>(i),
             pages[static_cast<std::size_t>(i)]->AnchoredPosition().y});
    }
}

void HorizontalSnapScrollView::Init(int startIndex, bool isLerping) {
    SetPageForIndex(startIndex, isLerping);
}

void HorizontalSnapScrollView::SetPageForIndex(int index, bool isLerping) {
    // An index needs both a page and a dot to be accepted.
    if (index < 0 || index >= static_cast<int>(_dotImages.size()) || index >= PageCount()) {
        Log::Warning("page is Invalid..!, index: " + std::to_string(index));
        return;
    }
    _currIdx = index;
    _nextIdx = index;
    if (isLerping) {
        SnapTo(index);
        return;
    }
    // A glide still running would pull the content away from the position set below.
    _snapTween.Kill();
    if (Runtime::RectTransform* content = contentRoot.Get()) {
        content->SetAnchoredPosition({TargetX(index), content->AnchoredPosition().y});
    }
    TintDots(index);
}

float HorizontalSnapScrollView::TargetX(int index) const {
    // The content moves left to reveal later pages. With three pages 300 wide, _contentMaxX is
    // 600, so index 1 gives -600 * 0.5 = -300. The index must be within _wayPoints.
    return -_contentMaxX * _wayPoints[static_cast<std::size_t>(index)];
}

void HorizontalSnapScrollView::TouchDown(Runtime::Vector2 pressPosition) {
    _isTouching = true;
    // Stops the glide so that the finger takes over the content where it is.
    _snapTween.Kill();
    _currIdx = _nextIdx;
    _pointerDownMousePos = pressPosition;
}

void HorizontalSnapScrollView::TouchUp(Runtime::Vector2 position) {
    // One touch can report both a pointer up and a drag end; whichever comes first clears the
    // flag, so a swipe turns only one page.
    if (!_isTouching) {
        return;
    }
    _isTouching = false;
    if (PageCount() == 0) {
        return;
    }
    const float dx = position.x - _pointerDownMousePos.x;
    int next = _currIdx;
    if (std::fabs(dx) >= _changeContentThreshold) {
        // With the default threshold of 100, a dx of -150 moves on by one page and 150 moves back
        // by one. The clamp keeps a swipe past either end on the same page, which then snaps back.
        next = std::clamp(_nextIdx + (dx <= 0.0f ? 1 : -1), 0, PageCount() - 1);
    }
    _nextIdx = next;
    SnapTo(next);
}

void HorizontalSnapScrollView::SnapTo(int index) {
    _snapTween.Kill();
    _currIdx = _nextIdx = index;
    if (Runtime::ScrollRect* scroll = scrollRect.Get()) {
        // Leftover scroll movement would compete with the glide for the content's position.
        scroll->StopMovement();
    }
    if (_snapListener != nullptr && (!_listenerIsComponent || !_listenerComponent.IsNone())) {
        // The listener hears the index before the glide starts, and also when a short swipe
        // returns to the same page.
        _snapListener->OnListen(index);
    }
    TintDots(index);
    if (Runtime::RectTransform* content = contentRoot.Get()) {
        _snapTween = Runtime::Tweens::AnchorPosX(*content, TargetX(index), snappingTime)
                         .SetEase(Runtime::Ease::InOutQuad);
    }
}

void HorizontalSnapScrollView::TintDots(int index) {
    for (std::size_t i = 0; i < _dotImages.size(); ++i) {
        if (Runtime::Image* dot = _dotImages[i].Get()) {
            dot->SetColor(static_cast<int>(i) == index ? highlightDotColor : commonDotColor);
        }
    }
}

void HorizontalSnapScrollView::OnPointerDown(const Runtime::PointerEventData& data) {
    TouchDown(data.pressPosition);
}

void HorizontalSnapScrollView::OnPointerUp(const Runtime::PointerEventData& data) {
    TouchUp(data.position);
}

void HorizontalSnapScrollView::OnBeginDrag(const Runtime::PointerEventData& data) {
    // If the pointer down already started this touch, its start position is kept.
    if (!_isTouching) {
        TouchDown(data.pressPosition);
    }
}

void HorizontalSnapScrollView::OnEndDrag(const Runtime::PointerEventData& data) {
    TouchUp(data.position);
}

}  // namespace DEZoveDaz::UI
