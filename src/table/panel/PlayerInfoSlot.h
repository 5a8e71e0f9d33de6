#pragma once

#include <memory>
#include <vector>

#include "engine/Asset.h"
#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "records/UserInformation.h"
#include "table/panel/SpriteNumberRenderer.h"

namespace Runtime {
class ContentSizeFitter;
}
namespace Zanpo::Sdb {
class ZanpoGameResources;
}

namespace Zanpo::Ingame {

// One seat's counts as the match driver hands them to the seat's panel, made afresh at every refresh:
// the score (with the developer's bonus score), the goes, shakes and ppuks, and the pee count.
struct PlayerStatistics {
    int playerIndex = 0;
    int score = 0;
    int goCount = 0;
    int shakingCount = 0;
    int ppukCount = 0;
    int peeCount = 0;
};

}  // namespace Zanpo::Ingame

namespace Zanpo::Ingame::Client {

// One seat's panel on the table: name, money, the money won or lost at this table, portrait, the score
// in sprite digits inside a score box (the big box from 10 points), the go, shake and ppuk counters (a
// zero count shows a dimmed 1) and the first-player mark. The match controller prepares and releases
// both panels; the match driver fills them:
//     slot.PreInit();
//     slot.UpdateUserInfo(userInformation);
//     slot.UpdateStatistics(statistics);   // score and counters
//     slot.UpdateFirstMarkImage(true);
// Built by PlayerPanelScene. Main thread only.
class PlayerInfoSlot : public Runtime::Component {
public:
    static constexpr int kBigScore = 10;
    static constexpr float kZeroCountAlpha = 0.3f;
    static constexpr float kMoneyWidth = 235.0f;
    static constexpr float kNameWidth = 180.0f;

    // Set in the scene.
    Runtime::Ref<UI::SpriteNumberRenderer> scoreSpriteNumber;     // below 10 points
    Runtime::Ref<UI::SpriteNumberRenderer> bigScoreSpriteNumber;  // from 10 points
    Runtime::Ref<Runtime::Text> scoreSuffixText;
    Runtime::Ref<UI::SpriteNumberRenderer> goText;
    Runtime::Ref<UI::SpriteNumberRenderer> shakeText;
    Runtime::Ref<UI::SpriteNumberRenderer> ppukText;
    Runtime::Ref<Runtime::Image> firstMarkImage;
    Runtime::Ref<Runtime::Image> scoreBoxBgImage;
    Runtime::Ref<Runtime::Image> portraitImage;
    std::vector<std::shared_ptr<Runtime::Sprite>> portraitSprites;
    Runtime::Ref<Runtime::ContentSizeFitter> userNameFitter;
    Runtime::Ref<Runtime::Text> userNameText;
    Runtime::Ref<Runtime::Text> userMoneyText;
    // A panel may have none.
    Runtime::Ref<Runtime::Text> userEarnMoneyText;
    Runtime::Color zeroColor = Runtime::Color::White();
    Runtime::Color nonZeroColor = Runtime::Color::White();

    // Found at set-up: the canvas groups of the counters' parents, the fitter of the money text.
    Runtime::Ref<Runtime::CanvasGroup> goGroup;
    Runtime::Ref<Runtime::CanvasGroup> shakeGroup;
    Runtime::Ref<Runtime::CanvasGroup> ppukGroup;
    Runtime::Ref<Runtime::ContentSizeFitter> moneySizeFitter;
    std::shared_ptr<Sdb::ZanpoGameResources> gameResources;
    int oldScore = 0;

    // Finds the counter groups and the money fitter, takes the resources table (its score boxes),
    // prepares both score renderers, oldScore 0, portrait hidden.
    void PreInit();
    // Name, short money with its unit, earned money (when the panel has that text), portrait.
    void UpdateUserInfo(const UserInformation& playerUserInfo);
    // Name, money and earned money emptied, portrait hidden.
    void ClearUserInfo();
    // The score in the small box below 10 and in the big one from 10, the suffix in its colour; the digits
    // punch when the score rose. Nothing without both score renderers.
    void UpdateScore(int score);
    void UpdateGoCount(int goCount);
    void UpdateShake(int shake);
    void UpdatePpuk(int ppuk);
    void UpdateStatistics(const PlayerStatistics& statistics);
    // Score 0 and the three counters 0.
    void ClearAllScores();
    void Release();
    void UpdateFirstMarkImage(bool isEnable);

private:
    static void UpdateCounter(UI::SpriteNumberRenderer* renderer, Runtime::CanvasGroup* group, int count);

    std::shared_ptr<Runtime::Sprite> _scoreBoxSprite;
    std::shared_ptr<Runtime::Sprite> _bigScoreBoxSprite;
};

}  // namespace Zanpo::Ingame::Client
