#pragma once

#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace Zanpo::Ingame::Client {

// The small label at the end of a captured pile: the points the pile is worth ("3점"), or its card count
// while it is worth nothing. Its object holds a canvas group; scoreText is a text below it.
class MiniScoreBox : public Runtime::Component {
public:
    static constexpr int kSmallFontSize = 28;
    static constexpr int kLargeScoreFontSize = 20;
    static constexpr Runtime::Vector2 kScoreBoxSize{70.0f, 40.0f};
    static constexpr Runtime::Vector2 kCountBoxSize{40.0f, 40.0f};

    // Set in the scene.
    Runtime::Ref<Runtime::Text> scoreText;
    // Cached by PreInit.
    Runtime::Ref<Runtime::CanvasGroup> group;
    Runtime::Ref<Runtime::RectTransform> rectTrs;
    bool isFirstShow = true;

    void PreInit();
    // Hidden, empty, shown for the first time at the next score.
    void ClearBox();
    // A count of 0 or less hides the box and changes nothing else; otherwise the box shows the score
    // ("{0}점") when it is 1 or more, else the count alone, and stands at once at boxPos (world).
    void UpdateScore(int newScore, int newPaeCount, Runtime::Vector3 newBoxPos);
};

}  // namespace Zanpo::Ingame::Client
