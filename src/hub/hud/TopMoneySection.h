#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace Runtime {
class ContentSizeFitter;
class Text;
}  // namespace Runtime

namespace Velk::UI {

// One section of the currency bar: its amount in the child "Text", kept to its room by an optional
// horizontal size fitter on the text.
class TopMoneySection : public Runtime::Component {
public:
    Runtime::Ref<Runtime::ContentSizeFitter> fitter;

    // Finds the child "Text" (a warning when it is missing).
    void PreInit();
    // The text, fitted into 230 units (scale 0.6 to 1) when there is a fitter. A running punch of the
    // text is finished first; with isPunch the text then punches its scale by 0.5 over 0.5 s.
    void UpdateMoneyText(const std::string& newText, bool isPunch);

    Runtime::Text* MoneyText() const { return text_.Get(); }

private:
    Runtime::Ref<Runtime::Text> text_;
};

}  // namespace Velk::UI
