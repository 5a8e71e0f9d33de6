/*
 * Binds a fully downloaded picture promotion to its view, and shows or hides it by switching the
 * object's active state. An incomplete model is turned away before anything changes, so the view
 * keeps its earlier content. The play button's pulse starts with showing and stops with closing.
 */
#include "services/crosspromotion/CrossIntersitial.h"

#include "base/Log.h"
#include "engine/GameObject.h"
#include "services/crosspromotion/CrossPromotionViewKit.h"
#include "services/crosspromotion/NewCrossPromotionUtil.h"

namespace NewCrossPromotion {

using DEZoveDaz::Util::Log;
using Util::NewCrossPromotionUtil;

void CrossIntersitial::BindResources(std::shared_ptr<InterModel> curInterModel, bool showImmediately) {
    const bool complete = curInterModel && curInterModel->IsDownDone();
    Log::Debug("CrossIntersitial BindResources: " + (curInterModel ? curInterModel->ToString() : "none") +
               " IsDownDone: " + (complete ? "true" : "false"));
    if (!complete) {
        return;
    }
    // The move leaves curInterModel empty, so the code below reads _model.
    _model = std::move(curInterModel);
    NewCrossPromotionUtil::AttachAndSetNative(_closeImage.Get(), NewCrossPromotionUtil::GetBtnCloseSprite());
    NewCrossPromotionUtil::AttachAndSetNative(_contentImage.Get(), _model->content);
    if (appNameText) {
        appNameText->SetText(_model->appName);
    }
    ViewKit::ApplyPlayColor(playButtonImage.Get(), _model->playColorCode);
    if (showImmediately) {
        ShowIntersitial();
    }
}

void CrossIntersitial::ShowIntersitial() {
    if (!IsCanShow()) {
        return;
    }
    gameObject().SetActive(true);
    ViewKit::StartPulse(_playButtonTrs.Get());
}

void CrossIntersitial::OnPressedCloseButton() {
    // The pulse loops without end and has to be stopped by hand.
    ViewKit::StopPulse(_playButtonTrs.Get());
    gameObject().SetActive(false);
}

}  // namespace NewCrossPromotion
