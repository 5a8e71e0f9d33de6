#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "foundation/patterns/ObjectPool.h"
#include "foundation/ui/PopupBase.h"
#include "gostop/cards/AllCardGenerateManager.h"
#include "gostop/cards/ZanpoCard.h"
#include "match/popups/FirstCardDecoration.h"
#include "table/Hwatoo.h"
#include "table/staticdata/ZanpoGameResources.h"

namespace Zanpo::UI::Popup {

// Who plays first against a new opponent: three face-down month cards are dealt out, the opponent and
// the user each turn one over and the higher month starts. The popup runs the whole draw by itself and
// hides itself 1.3 s after it is decided; the driver shows it, calls UpdateData, waits while it shows and
// reads FirstPlayerIndex. The three card buttons call OnPressedCard(0..2); the back key is ignored. The
// user's pick is made at random once the timer reaches GameSetting.popupWaitMaxSec, and at once while
// auto-play runs.
class SelectFirstPlayerPopup : public DEZoveDaz::UI::PopupBase {
public:
    using Hwatoo = Zanpo::Ingame::Client::Hwatoo;
    using ZanpoCard = Zanpo::Ingame::Engine::ZanpoCard;

    // Set in the scene.
    Runtime::Ref<Hwatoo> hwatooTemplate;  // the card view template
    Runtime::Ref<Runtime::Transform> hwatooRoot;
    std::array<Runtime::Ref<Runtime::Transform>, 3> cardPosTrsArr;  // index 1 is the middle
    std::array<Runtime::Ref<Runtime::Image>, 3> cardChoiceBgArr;
    std::array<Runtime::Ref<Runtime::Image>, 3> cardOutLineBgArr;
    std::array<Runtime::Ref<FirstCardDecoration>, 3> firstCardDecorations;

    // The outcome: 0 the user starts, 1 the opponent starts.
    int FirstPlayerIndex = 0;

    void PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) override;
    // isFirstMatch: the saved flag that this is the user's very first opponent game.
    void UpdateData(bool isFirstMatch);
    void ShowWill() override;
    void ShowDone() override;
    void OnPressedCard(int index);
    void OnPressedBackKey() override {}

    // ---- read access for the match screen's tools and tests
    int UserPickIndex() const { return _userPickIndex; }
    int AiPickIndex() const { return _aiPickIndex; }
    bool IsAnimating() const { return _isAnimating; }
    const std::vector<int>& LeftIndexList() const { return _leftIndexList; }
    const std::vector<ZanpoCard>& DrawnCards() const { return _hwatooCardList; }
    const std::vector<Runtime::Ref<Hwatoo>>& CardViews() const { return _hwatooList; }

private:
    void ResetValues();
    void DisableAllChoiceColors(bool isFading);
    void CreateHwatoos();
    Runtime::Routine SelectAnimationProcess();
    Runtime::Routine AiPickProcess();
    void PickRandomForUser();
    void SetIndexAndOpenCard(int index, bool isUser);
    void SetUserChoiceColor(int index, bool isMe);
    void OpenCard(int index, bool isUser);

    int _userPickIndex = -1;
    int _aiPickIndex = -1;
    bool _isSelected = false;
    std::vector<int> _leftIndexList;
    std::shared_ptr<Zanpo::Sdb::ZanpoGameResources> _gameResources;
    Zanpo::Ingame::Engine::AllCardGenerateManager _allCardGenerateManager;
    std::vector<ZanpoCard> _cardList;
    std::unique_ptr<BV_Patterns::ObjectPool<Hwatoo>> _hwatooPool;
    std::vector<Runtime::Ref<Hwatoo>> _hwatooList;
    std::vector<ZanpoCard> _hwatooCardList;
    std::optional<ZanpoCard> _userPickCard;
    std::optional<ZanpoCard> _aiPickCard;
    bool _isAnimating = false;
    bool _isFirstMatch = false;
    Runtime::RoutineHandle _selectRoutine;
};

}  // namespace Zanpo::UI::Popup
