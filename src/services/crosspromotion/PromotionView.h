#pragma once

#include <memory>

#include "engine/Component.h"
#include "services/crosspromotion/NewCrossPromotionUtil.h"

namespace NewCrossPromotion {

// What every promotion view does with its model (InterModel, VideoModel, BannerModel or
// BannerVideoModel): it holds the one bound last, shows only a complete one, and a press opens the
// promoted app's page.
template <class M>
class PromotionView : public Runtime::Component {
public:
    // A complete model is held.
    bool IsCanShow() const { return _model && _model->IsDownDone(); }
    const std::shared_ptr<M>& Model() const { return _model; }

protected:
    // Opens the app's page: the iOS link on iOS, the Android link elsewhere; nothing without a complete
    // model.
    void OpenAppPage() const {
        if (IsCanShow()) {
            Util::NewCrossPromotionUtil::OpenAppPage(_model->andLink, _model->iosLink);
        }
    }

    std::shared_ptr<M> _model;
};

}  // namespace NewCrossPromotion
