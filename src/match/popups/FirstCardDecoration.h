#pragma once

#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace Zanpo::UI::Popup {

// The marks of one card of the first-player draw: its month label, the bobbing arrow that points to the
// side of the player who took it (down to the user, up to the opponent), and the first-player mark.
class FirstCardDecoration : public Runtime::Component {
public:
    // Set in the scene.
    Runtime::Ref<Runtime::Transform> monthBoxTrs;
    Runtime::Ref<Runtime::Text> monthText;
    Runtime::Ref<Runtime::Image> arrowImage;
    Runtime::Ref<Runtime::GameObject> firstMark;

    // Takes the canvas group of its own object and hides everything.
    void PreInit();
    void DisableAll();
    // Shows "{month}월" (month counted from 1) growing in, and the arrow.
    void UpdateMonthAndArrow(int month, bool isUser);
    void EnableArrow(bool isUser);
    void SetFirstMark(bool isFirst);

private:
    Runtime::Ref<Runtime::CanvasGroup> _group;
};

}  // namespace Zanpo::UI::Popup
