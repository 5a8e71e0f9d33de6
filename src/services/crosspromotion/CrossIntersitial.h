#pragma once

#include <memory>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "services/crosspromotion/CrossPromoModels.h"
#include "services/crosspromotion/PromotionView.h"

namespace NewCrossPromotion {

// A full-screen picture of a promoted app with its name, a breathing play button and a close button.
// Shown by activating its object, hidden by deactivating it; a press on the picture or the play button
// opens the app's page.
class CrossIntersitial final : public PromotionView<InterModel> {
public:
    Runtime::Ref<Runtime::Image> _closeImage;
    Runtime::Ref<Runtime::Image> _contentImage;
    Runtime::Ref<Runtime::Transform> _playButtonTrs;
    Runtime::Ref<Runtime::Text> appNameText;
    Runtime::Ref<Runtime::Image> playButtonImage;

    void BindResources(std::shared_ptr<InterModel> curInterModel, bool showImmediately);
    void ShowIntersitial();
    void OnPressedCloseButton();
    void OnPressedInter() { OpenAppPage(); }
};

}  // namespace NewCrossPromotion
