/*
 * Shows one currency amount in a text that is looked up once at set-up. Each update ends a running
 * punch, sets the words, refits the width and then may punch the scale; the order matters because
 * the fit and the punch both work on the text's scale.
 */
#include "hub/hud/TopMoneySection.h"

#include "base/Log.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/ui/Layout.h"
#include "table/GameUtil.h"

namespace Velk::UI {

void TopMoneySection::PreInit() {
    Runtime::Transform* child = transform().Find("Text");
    text_ = child != nullptr ? child->gameObject().GetComponent<Runtime::Text>() : nullptr;
    if (!text_) {
        DEZoveDaz::Util::Log::Warning("TopMoneySection: no child \"Text\" under " + gameObject().Path());
    }
}

void TopMoneySection::UpdateMoneyText(const std::string& newText, bool isPunch) {
    Runtime::Text* text = text_.Get();
    if (text == nullptr) {
        return;
    }
    // A punch still running ends first: it would put back the scale it started from over the new fit.
    Runtime::Tweens::Complete(text->transform());
    text->SetText(newText);
    if (Runtime::ContentSizeFitter* f = fitter.Get()) {
        Zanpo::Util::GameUtil::SetFitterWidth(*f, *text, 230.0f, {0.6f, 1.0f});
    }
    if (isPunch) {
        // The punch starts from the scale the fit has just left, so it comes after it.
        Runtime::Tweens::PunchScale(text->transform(), {0.5f, 0.5f, 0.0f}, 0.5f, 2, 1.0f);
    }
}

}  // namespace Velk::UI
