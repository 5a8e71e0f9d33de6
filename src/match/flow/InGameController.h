#pragma once

#include <memory>
#include <vector>

#include "engine/Asset.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "gostop/cards/AllCardGenerateManager.h"
#include "match/popups/IGameResultController.h"
#include "records/GameDifficultyType.h"
#include "records/GameResultType.h"
#include "table/PlayerCardManager.h"

namespace DEZoveDaz::UI {
class InfoTextPool;
}
namespace Data {
class UserData;
}
namespace Zanpo::Sdb {
class GameSetting;
}
namespace Zanpo::Ingame::Client {
class HwatooBoard;
class PlayerInfoSlot;
}  // namespace Zanpo::Ingame::Client

namespace Zanpo::Ingame {

class MissionController;
class TurnManager;

// One visit of the user to the card table: it seats the user against a generated computer opponent for
// the chosen stake grade, starts the games one after another with the turn manager, restarts a drawn game
// with one more carried draw (at most 3), replaces an opponent that is out of money, has played its games
// or leaves on a losing streak, and ends the visit when the user cannot go on. Each game is seeded here
// (the random streams and the deck difficulty) and counted toward the next interstitial. The result popup
// tells it how the user closed a game's result.
class InGameController : public Runtime::Component, public UI::Popup::IGameResultController {
public:
    using GameResultType = Engine::GameResultType;

    // ---- set in the scene ----
    Runtime::Ref<TurnManager> turnManager;
    Runtime::Ref<Client::HwatooBoard> hwatooBoard;
    Runtime::Ref<MissionController> missionController;
    std::vector<Runtime::Ref<Client::PlayerInfoSlot>> playerInfoSlotList;
    bool isTestMode = false;
    Runtime::Ref<Runtime::Text> seedNumberText;
    Runtime::Ref<Runtime::Text> aiDifficultyText;
    Runtime::Ref<Runtime::Text> gameModeText;
    Runtime::Ref<Runtime::Text> exitButtonText;
    Runtime::Ref<Runtime::Image> exitButtonBg;
    Runtime::Ref<DEZoveDaz::UI::InfoTextPool> infoTextPool;
    std::vector<Runtime::Ref<Runtime::Button>> addScore100Buttons;
    std::shared_ptr<Runtime::Sprite> orangeBtnSprite;
    std::shared_ptr<Runtime::Sprite> greenBtnSprite;

    InGameController();

    void PreInit();
    void BeforeShow() { ResetAll(); }
    void ResetAll();
    // The table loop, started by the match screen once it has shown.
    Runtime::Routine BeforeGameProcess();
    void InitGame(int nagariCount, bool isFirstGame);
    void ReStartGame(bool addNagariCount);
    void Release(bool removeInfoSlot);
    // 0: the user leaves; 1: the opponent is replaced.
    Runtime::Routine RanOutOfMoneyProcess(int ranOutUserIndex);
    void SetAiMatchCount();
    Sdb::GameDifficultyType SetSeed();
    bool CheckAndShowCoinEventPopup();
    void OnPressed100Button(bool isMe);
    void OnPressedDebugArea(Runtime::CanvasGroup& canvasGroup);

    // ---- what the result popup and the match screen read and write ----
    bool IsTestMode() const override { return isTestMode; }
    bool WillExitGame() const override { return _willExitGame; }
    void SetWillExitGame(bool willExit);
    void SetIsPlaying(bool isPlaying) override { IsPlaying = isPlaying; }
    void SetCurGameResultType(GameResultType resultType) override { CurGameResultType = resultType; }
    void SetIsContinue(bool isContinue) override { IsContinue = isContinue; }
    void SetWillOutBot(bool willOutBot) override { WillOutBot = willOutBot; }

    bool IsPlaying = false;
    bool IsContinue = false;
    bool WillOutBot = false;
    GameResultType CurGameResultType = GameResultType::Draw;

    // ---- read by tests and the developer screen ----
    int CurNagariCount() const { return _curNagariCount; }
    int AiMaxMatchCount() const { return _aiMaxMatchCount; }
    bool IsLooping() const { return _loop; }
    int LastSeed() const { return _lastSeed; }
    Engine::AllCardGenerateManager& CardSet() { return _allCardGenerateManager; }

private:
    Engine::AllCardGenerateManager _allCardGenerateManager;
    std::vector<Client::PlayerCardManager> _playerCardManagerList;
    std::shared_ptr<const Sdb::GameSetting> _gameSetting;
    std::shared_ptr<Data::UserData> _userData;
    int _curNagariCount = 0;
    const int _nagariMax = 3;
    int _aiMaxMatchCount = 0;
    bool _loop = false;
    bool _willExitGame = false;
    int _lastSeed = 0;
};

}  // namespace Zanpo::Ingame
