#pragma once

#include <memory>

#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "platform/video/VideoPlayer.h"
#include "services/crosspromotion/CrossPromoModels.h"

namespace NewCrossPromotion {

// A small video of a promoted app with its name, shown and hidden by its canvas group; a press opens
// the app's page.
class BannerVideo final : public Runtime::Component {
public:
    Runtime::Ref<Runtime::Image> _rawImage;
    Runtime::Ref<Platform::Video::VideoPlayer> _videoPlayer;
    Runtime::Ref<Runtime::CanvasGroup> _group;
    Runtime::Ref<Runtime::Text> appNameText;
    float _waitForSeconds = 1.0f;

    bool IsCanShow() const { return _model && _model->IsDownDone(); }
    const std::shared_ptr<BannerVideoModel>& Model() const { return _model; }

    void BindResources(std::shared_ptr<BannerVideoModel> bannerVideoModel, bool videoShowNow);
    Runtime::Routine PlayVideo(bool isShowNow);
    void ShowBefore();
    void SetCanavsGroup(bool isActive);
    void OnPressedBannerVideo();
    void HideAndPauseVideo();

private:
    void ShowAndPlay();

    std::shared_ptr<BannerVideoModel> _model;
};

}  // namespace NewCrossPromotion
