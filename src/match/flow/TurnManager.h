#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "gostop/brains/AIBase.h"
#include "gostop/brains/AutoPlayLogic.h"
#include "gostop/cards/AllCardGenerateManager.h"
#include "gostop/engine/ChoiceCardData.h"
#include "gostop/engine/GoAndStopData.h"
#include "gostop/engine/KookjinData.h"
#include "gostop/engine/Player.h"
#include "gostop/engine/ZanpoEngine.h"
#include "gostop/simulator/MatchContext.h"
#include "gostop/simulator/ZanpoResolver.h"
#include "records/AIDifficulty.h"
#include "records/GameDifficultyType.h"
#include "records/Money.h"
#include "records/UserInformation.h"
#include "table/PlayerCardManager.h"
#include "table/board/BoardSeams.h"
#include "table/staticdata/ZanpoGameResources.h"

namespace DEZoveDaz::UI {
class InfoTextPool;
}
namespace Zanpo::Sdb {
class GameSetting;
}
namespace Zanpo::Ingame::Client {
class CardTimer;
class HwatooBoard;
class PlayerInfoSlot;
}  // namespace Zanpo::Ingame::Client

namespace Zanpo::Ingame {

class AiDebugArea;
class MissionController;
class ZanpoAutoPlayUi;
struct PlayerStatistics;

// The match driver: it owns the rules engine of the match, both seat records, the computer opponent's
// brain, the auto-play brain and the outcome simulator, and plays one game of Go-Stop as one frame-stepped
// routine from the deal to the result. Every decision reaches it through an answer slot of GameUtil; every
// engine result is handed to the table board as a routine that the game waits on; the player panels are
// refreshed from it. The match controller sets it up once per scene, seats the players and starts every
// game. Main thread only.
class TurnManager : public Runtime::Component, public Client::ITurnManager {
public:
    using ZanpoCard = Engine::ZanpoCard;
    using CardEventType = Network::CardEventType;
    using PlayerSelectCardResult = Network::PlayerSelectCardResult;
    using TurnResultType = Network::TurnResultType;
    using Player = Network::Player;
    using SpritePtr = std::shared_ptr<Runtime::Sprite>;
    using HwatooRefList = std::vector<Runtime::Ref<Client::Hwatoo>>;

    // ---- set in the scene ----
    // Centre of the table: the Go and Stop banners show 20 units below it, later flip events at it.
    Runtime::Ref<Runtime::Transform> boardCenterTrs;
    Runtime::Ref<Client::CardTimer> cardTimer;
    Runtime::Ref<ZanpoAutoPlayUi> zanpoAutoPlayUi;
    // Full-screen input blocker, shown only during the away catch-up.
    Runtime::Ref<Runtime::GameObject> dontTouchObj;
    Runtime::Ref<AiDebugArea> aiDebugArea;

    // ---- set-up and seats (the match controller) ----
    void PreInit(Client::HwatooBoard& hwatooBoard, Engine::AllCardGenerateManager& allCardGenerateManager,
                 std::vector<Client::PlayerCardManager>& playerCardManagers,
                 std::vector<Runtime::Ref<Client::PlayerInfoSlot>> playerInfoSlots,
                 MissionController& missionController, DEZoveDaz::UI::InfoTextPool& infoTextPool);
    void SetUserPlayer(Client::UserInformation userInfo);
    void SetAiPlayer(Client::UserInformation aiInfo, AIDifficulty difficulty);
    void SetAIBrain(AIDifficulty aiDifficulty);
    // Starts one game. isCheckFirstPlayer: an opponent's first game (the first-player draw).
    void Init(int nagariCount, bool isTestMode, bool isCheckFirstPlayer, Sdb::GameDifficultyType difficulty);
    // Between games, before the next Init.
    void Release();

    // ---- panels ----
    void UpdateUserInformation(int index);
    void UpdateAllUserInformation();
    void ClearUserInformation(int index);
    void ClearAllUserInformation();
    void UpdatePlayerStatistics(int playerIndex);
    void UpdateAllPlayerStatistics();
    // The first-player mark of the seat (-1 hides both).
    void UpdateFirstMarkPlayer(int firstPlayerIndex);
    // Developer points added to a seat's score.
    void AddBugScore(bool isUser, int score);

    // ---- between games ----
    // The first seat short of money (zero, below the stake per point, or, for the opponent, below -350억
    // earned since it sat down); else 0 when the user reached the daily loss limit; else -1.
    int GetRunOutOfMoneyUserIndex() const;
    // The opponent leaves on its losing streak (a draw by the rules table's percentages).
    bool IsAiGetOutByLose() const;

    // ---- read by others ----
    const Engine::PlayerAgent& GetPlayerAgent(int playerIndex) const override;
    static bool IsUser(Network::PlayerType playerType) { return playerType == Network::PlayerType::HUMAN; }
    int NagariCount() const { return _match.nagariCount; }
    bool IsChongTong() const { return _isChongTong; }
    bool IsGameEnd() const { return isGameEnd; }
    bool IsPlaying() const { return _isPlaying; }
    const Engine::ZanpoEngine& GameEngine() const { return *_engine; }
    const std::array<Client::UserInformation, 2>& SeatInformation() const { return _seatInformation; }
    const AIBase* Opponent() const { return _ai.get(); }
    int LastWinnerIndex() const { return _lastWinnerIndex; }
    int AutoPlayTurnCount() const { return _autoPlayTurnCount; }
    // The match context the simulator and the brains' seats read (stake grade, carried draws, missions).
    const MatchContext& Match() const { return _match; }

    // ---- away, auto play, abandon ----
    void StartProceedGameWithoutUser(int totalSeconds, int secondsByTurn, float fastTimeScale);
    void StopProceedGameWithoutUser();
    void SaveGameSimulatedResultData();
    void DeleteResultData();

    // The game's moments, for the tests and the developer labels.
    bool isGameEnd = false;

protected:
    void OnApplicationPause(bool paused) override;

private:
    // ---- the game (set-up, turn loop, card pick) ----
    void ResetData();
    Runtime::Routine TurnProcess(bool isCheckFirstPlayer, Sdb::GameDifficultyType gameDifficultyType);
    Runtime::Routine CheckFirstPlayerRoutine();
    Runtime::Routine DealHandOff();
    void OnTurnStart(Player* player, bool bonusCardReturn);
    Runtime::Routine CardPickRoutine(Player* curPlayer);
    Runtime::Routine WaitAndHidePopup(std::string waitingPopupName);
    // Asks the popup queue to hide the popup when it shows or is about to, and no hide of it is queued.
    static void HideIfShowing(const std::string& popupName);
    Runtime::Routine ShowOtherWaitingPopupAndWait(Sdb::OtherWaitingType waitingType);
    std::optional<ZanpoCard> ViewCard(const ZanpoCard& card) const;

    // ---- card play, flips, choices (TurnManagerPlay.cpp) ----
    Runtime::Routine OnSelectCardAck(Player* curPlayer);
    Runtime::Routine OnFlipBonusCardAck(Player* curPlayer);
    Runtime::Routine OnFlipBombCard(Player* curPlayer);
    Runtime::Routine CheckShaking(CardEventType cardEvent, std::vector<ZanpoCard> shakingCards);
    Runtime::Routine CardEventProcess(int playerIndex, CardEventType cardEvent, int bombCardCount);
    Runtime::Routine CheckChoiceOneCardFromPlayer(Player* curPlayer, PlayerSelectCardResult result,
                                                  std::vector<ZanpoCard> targetCardsToChoice);
    Runtime::Routine ChoiceWait(Player* curPlayer, PlayerSelectCardResult result,
                                std::vector<ZanpoCard> targetCardsToChoice);
    Runtime::Routine OnChooseCard(Player* curPlayer, PlayerSelectCardResult result);
    Runtime::Routine OnFlipDeckCardAck(Player* curPlayer);
    Runtime::Routine FlipAfter(Player* curPlayer, PlayerSelectCardResult result,
                               TurnResultType turnResultType, int playerIndex);
    Runtime::Routine MoveAfterFlipCard(int playerIndex);
    std::vector<SpritePtr> GetTargetChoiceCards(const std::vector<ZanpoCard>& targetCardsToChoices) const;
    HwatooRefList GetToTakeFromOthersList();
    Data::Money PayFirstTurnBonus(Player* curPlayer);

    // ---- turn end, go/stop, end of the game (TurnManagerEnd.cpp) ----
    Runtime::Routine OnTurnEnd(Player* curPlayer);
    Runtime::Routine KookjinProcess(Player* curPlayer);
    Runtime::Routine OnAnswerKookjinToPee(Player* curPlayer, UI::Popup::KookjinData kookjinData);
    Runtime::Routine CheckGameFinish(Player* curPlayer, bool nextTurn);
    Runtime::Routine GoOrStopProcess(Player* curPlayer, UI::Popup::GoAndStopData goAndStopData);
    Runtime::Routine CheckChongTong();
    Runtime::Routine OnGameResult(Player* winner, bool isChongTong);
    Runtime::Routine OnNagariResult(bool isChongTong);
    void NextTurn();
    Data::Money AddWinnerPlayerMoneyAndGetMoney(const Player& winner, const Player& loser,
                                                const Data::Money& money);

    Player& OtherOf(const Player& player) { return _players[player.PlayerIndex == 0 ? 1 : 0]; }
    Client::UserInformation& InfoOf(const Player& player) {
        return _seatInformation[static_cast<std::size_t>(player.PlayerIndex)];
    }
    Engine::PlayerAgent& AgentOf(const Player& player) {
        return _engine->PlayerAgents[static_cast<std::size_t>(player.PlayerIndex)];
    }
    Client::PlayerInfoSlot* SlotOf(int index) const;
    // The lastCardPos the board wrote, moved to the right for a card-event banner.
    Runtime::Vector2 EventPos() const;
    Runtime::Vector2 BoardCentre() const;

    Runtime::RoutineHandle _turnRoutine;
    Runtime::Ref<Client::HwatooBoard> _hwatooBoard;
    Runtime::Ref<MissionController> _missionController;
    Engine::AllCardGenerateManager* _allCardGenerateManager = nullptr;
    std::vector<Client::PlayerCardManager>* _playerCardManagers = nullptr;
    std::vector<Runtime::Ref<Client::PlayerInfoSlot>> _playerInfoSlots;
    std::shared_ptr<const Sdb::GameSetting> _gameSetting;
    Runtime::Ref<DEZoveDaz::UI::InfoTextPool> _infoTextPool;
    std::shared_ptr<Sdb::ZanpoGameResources> _gameResources;
    std::array<Player, 2> _players{Player(0, Network::PlayerType::HUMAN), Player(1, Network::PlayerType::AI)};
    std::array<Client::UserInformation, 2> _seatInformation;
    std::unique_ptr<Engine::ZanpoEngine> _engine;
    MatchContext _match;
    std::unique_ptr<Engine::ZanpoResolver> _zanpoResolver;
    Engine::GameResultData _simulated;
    const int _userIndex = 0;
    const int _aiIndex = 1;
    std::unique_ptr<AIBase> _ai;
    std::unique_ptr<AutoPlayLogic> _autoPlayLogic;
    bool _isTestMode = false;
    int _lastWinnerIndex = -1;
    bool _isPlaying = false;
    bool _isChongTong = false;
    // The engine refused the picked card (it is not in the seat's hand): the seat picks again.
    bool _refusedPlay = false;
    Runtime::Vector2 _goAndStopPos;
    DEZoveDaz::Util::DateTime _startPauseTime;
    int _autoPlayTurnCount = 0;
};

}  // namespace Zanpo::Ingame
