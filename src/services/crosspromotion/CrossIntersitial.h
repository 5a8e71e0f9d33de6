#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "services/crosspromotion/CrossPromoModels.h"

namespace NewCrossPromotion {

// A full-screen picture of a promoted app with its name, a breathing play button and a close button.
// Shown by activating its object, hidden by deactivating it; a press on the picture or the play button
// opens the app's page.
class CrossIntersitial final : public Runtime::Component {
public:
    Runtime::Ref<Runtime::Image> _closeImage;
    Runtime::Ref<Runtime::Image> _contentImage;
    Runtime::Ref<Runtime::Transform> _playButtonTrs;
    Runtime::Ref<Runtime::Text> appNameText;
    Runtime::Ref<Runtime::Image> playButtonImage;

    // A complete model is held.
    bool IsCanShow() const { return _interModel && _interModel->IsDownDone(); }
    const std::shared_ptr<InterModel>& Model() const { return _interModel; }

    void BindResources(std::shared_ptr<InterModel> curInterModel, bool showImmediately);
    void ShowIntersitial();
    void OnPressedCloseButton();
    void OnPressedInter();

private:
    std::shared_ptr<InterModel> _interModel;
};

}  // namespace NewCrossPromotion
