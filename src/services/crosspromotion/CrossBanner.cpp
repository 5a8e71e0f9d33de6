/*
 * Fills a banner from its model, slides it in and keeps its icon bouncing. BindResources has to
 * run before ShowBanner, which needs the model and the rect kept there, while SetPrePosition
 * activates the object and restores its resting place. The icon loop runs as a routine of its own,
 * started when the slide has ended.
 */
#include "services/crosspromotion/CrossBanner.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "services/crosspromotion/NewCrossPromotionUtil.h"

namespace NewCrossPromotion {

using Util::NewCrossPromotionUtil;

void CrossBanner::BindResources(std::shared_ptr<BannerModel> model) {
    _rectTrs = Runtime::Ref<Runtime::RectTransform>(gameObject().rectTransform());
    _model = std::move(model);
    if (!_model) {
        return;
    }
    NewCrossPromotionUtil::AttachAndSetNative(_bannerBg.Get(), _model->bannerBg);
    NewCrossPromotionUtil::AttachAndSetNative(_appIcon.Get(), _model->appIcon);
}

void CrossBanner::SetPrePosition() {
    gameObject().SetActive(true);
    Runtime::RectTransform* rect = gameObject().rectTransform();
    // Stored on the first call only, because a later call may find the banner moved by the slide.
    if (!_hasOriAnchoredPos) {
        _oriAnchoredPos = rect->AnchoredPosition();
        _hasOriAnchoredPos = true;
    }
    rect->SetAnchoredPosition(_oriAnchoredPos);
    if (_appIcon) {
        _appIcon->transform().SetLocalPosition({92, 0, 0});
    }
}

Runtime::Routine CrossBanner::ShowBanner() {
    if (!_model || !_rectTrs) {
        co_return;
    }
    Runtime::RectTransform& rect = *_rectTrs;
    rect.SetAnchoredPosition({-960, rect.AnchoredPosition().y});
    co_await Runtime::Tweens::AnchorPosX(rect, 0, 0.4f).WaitForCompletion();
    // A repeated showing ends the earlier bounce, so two loops do not move the same icon.
    StopRoutine(_iconAni);
    _iconAni = StartRoutine(PlayAppIconAni());
}

Runtime::Routine CrossBanner::PlayAppIconAni() {
    if (!_appIcon) {
        co_return;
    }
    Runtime::Transform& icon = _appIcon->transform();
    // Tested once per round, so a round under way plays to its end first.
    while (enabled()) {
        co_await Runtime::Tweens::LocalMoveY(icon, 110, 0.3f).WaitForCompletion();
        co_await Runtime::Tweens::LocalMoveY(icon, 0, 0.7f)
            .SetEase(Runtime::Ease::OutBounce, 2.0f)
            .WaitForCompletion();
        co_await Runtime::WaitSeconds(5.0f);
    }
    const Runtime::Vector3 p = icon.LocalPosition();
    icon.SetLocalPosition({p.x, 0, p.z});
}

}  // namespace NewCrossPromotion
