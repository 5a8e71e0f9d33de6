#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Asset.h"
#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "foundation/patterns/ObjectPool.h"
#include "gostop/cards/AllCardGenerateManager.h"
#include "gostop/cards/ZanpoCard.h"
#include "gostop/engine/EngineTypes.h"
#include "table/Hwatoo.h"
#include "table/PlayerCardManager.h"
#include "table/PlayerHandCard.h"
#include "table/TableInfoTextShowData.h"
#include "table/VisualFloorSlot.h"
#include "table/board/BoardSeams.h"
#include "table/board/HwatooCrack.h"
#include "table/board/PlayerCardPosition.h"

namespace Runtime {
class Animator;
class GameObject;
}  // namespace Runtime

namespace DEZoveDaz::UI {
class InfoTextPool;
}

namespace Zanpo::Sdb {
class ZanpoGameResources;
}

namespace Zanpo::Ingame::Client {

enum class ShakeType { Bomb = 0, GoCardTouch = 1 };

// The card table of one match: it owns every card view of the game and runs every table animation on
// orders from the match driver, which starts the long operations as routines and waits for them:
//     co_await board.DistributeCards(floor, hands, firstPlayer);
// It never decides a rule; it shows what the rules engine decided. The user's card pick goes back to the
// driver through the answer slot GameUtil::CurSelectedCard.
//
// The scene objects (anchors, roots, turn lines, cracks, animators) are set by the table's scene builder
// (TableBoardScene); the neighbours of the match flow reach it through the interfaces of BoardSeams.h.
// Main thread only.
class HwatooBoard : public Runtime::Component {
public:
    using ZanpoCard = Engine::ZanpoCard;
    using PaeType = Engine::PaeType;
    using CardStatus = Engine::CardStatus;
    using CardEventType = Network::CardEventType;
    using TurnResultType = Network::TurnResultType;
    using SpritePtr = std::shared_ptr<Runtime::Sprite>;
    using HwatooRefList = std::vector<Runtime::Ref<Hwatoo>>;

    static constexpr int kSeatCount = 2;
    static constexpr int kFloorSlotCount = 12;

    // Offsets of the table, in design pixels (multiplied by screenScale) unless noted.
    static constexpr Runtime::Vector2 kStackOffset{20.0f, -14.0f};
    static constexpr Runtime::Vector2 kMiniScoreOffset{40.0f, -40.0f};
    // Not scaled: the set announcement points from the start of the set's pile.
    static constexpr Runtime::Vector2 kStatusPosOffsetMe{30.0f, 120.0f};
    static constexpr Runtime::Vector2 kStatusPosOffsetOther{30.0f, -170.0f};
    static constexpr float kCoongJjakOffsetX = -70.0f;
    static constexpr float kSmokeOffsetY = -40.0f;

    // ---- scene objects (set by the scene builder) ----
    Runtime::Ref<Hwatoo> hwatooTemplate;
    Runtime::Ref<HwatooCrack> hwatooCrackTemplate;
    Runtime::Ref<Runtime::Transform> hwatooRoot;
    Runtime::Ref<Runtime::Transform> hwatooCrackRoot;
    Runtime::Ref<Runtime::Transform> floorRoot;
    Runtime::Ref<Runtime::Transform> deckSlot;
    std::vector<Runtime::Ref<PlayerCardPosition>> playerCardPosList;
    std::vector<Runtime::Ref<Runtime::Transform>> kwangEventPosList;
    std::vector<Runtime::Ref<Runtime::CanvasGroup>> turnLineArr;
    Runtime::Ref<DEZoveDaz::UI::InfoTextPool> infoTextPool;
    Runtime::Ref<Runtime::GameObject> autoPlayButtonObj;
    // The turn timer; a component implementing ICardTimer.
    Runtime::Ref<Runtime::Component> cardTimer;
    Runtime::Ref<Runtime::Transform> shakeObject;
    std::vector<Runtime::Ref<Runtime::CanvasGroup>> boardCracks;
    Runtime::Ref<Runtime::Animator> focusAnimator;
    Runtime::Ref<Runtime::Animator> cleanCharacterAnimator;

    // Made by PreInit from the board (its models, seat 0 and the resources) when set; the board forwards
    // RefreshHintMark and HideHintMark to what it makes.
    std::function<std::unique_ptr<IHintMarkController>(HwatooBoard&)> hintMarkControllerFactory;
    // The developer switch that allows the show-opponent-cards button; none: off.
    std::function<bool()> isDevTesting;

    // ---- state ----
    std::shared_ptr<Sdb::ZanpoGameResources> gameResources;
    Engine::AllCardGenerateManager* allCardGenerateManager = nullptr;
    std::unique_ptr<IHintMarkController> hintMarkController;
    ITurnManager* turnManager = nullptr;
    IBoardMissionController* missionController = nullptr;
    HwatooRefList totalHwatooList;
    // Face-down deck views; the back is the top, flipped or dealt next.
    HwatooRefList deckCardsStack;
    std::vector<Runtime::Vector3> floorSlotPositionList;
    std::vector<VisualFloorSlot> floorUiSlots;
    std::vector<PlayerHandCard> playerHandCardList;
    // Shared with the match driver; not owned.
    std::vector<PlayerCardManager>* playerCardManagerList = nullptr;
    bool canCardTouch = false;
    SpritePtr cardBackSprite;
    SpritePtr cardBombSprite;
    std::uint8_t playerMeIndex = 0;
    std::vector<CardStatus> completeCardStatusList;
    std::vector<CardStatus> almostCardStatusList;
    int completeKwangCount = 0;
    bool firstCardIsMissed = false;
    float screenScale = 1.0f;
    std::unique_ptr<BV_Patterns::ObjectPool<Hwatoo>> boomCardPool;
    std::unique_ptr<BV_Patterns::ObjectPool<Hwatoo>> hwatooCardPool;
    std::unique_ptr<BV_Patterns::ObjectPool<HwatooCrack>> hwatooCrackPool;

    // ---- set-up and life cycle ----
    // Once per match screen. The card set, the pile pair, the driver and the missions outlive the board.
    void PreInit(Engine::AllCardGenerateManager& cardGenerateManager,
                 std::vector<PlayerCardManager>& cardManagers, ITurnManager* flow,
                 IBoardMissionController* missions);
    // Each game's start: the card set made afresh, one view per card, the deck built.
    void Init();
    // When the match controller releases the table: every view back to its pool, the table empty.
    void ResetBoard();

    // ---- deal, hands, selection, turn line ----
    // The deal: floorCards holds the eight dealt centre cards followed by one replacement per bonus card
    // among them; playerCards the ten cards of each seat, seats in the order 0, 1.
    Runtime::Routine DistributeCards(std::deque<ZanpoCard> floorCards,
                                     std::map<int, std::deque<ZanpoCard>> playerCards, int firstPlayerIndex);
    void StopAllTurnLine();
    void SetTurnLine(int playerIndex);
    void SortPlayerHandSlots(int playerIndex);
    void AddBoomCardToHand(int playerIndex, int boomCardCount);
    void RemoveOneBombCard(int playerIndex);
    Hwatoo* GetFirstHwatooFromUserForTest(int playerIndex);
    void OnPressedShowAiCardsButton();
    // The press handler of every card and placeholder view of the board. Only a view of the user's hand is
    // taken; the board makes a card view touchable while it lies there and no longer once it leaves it.
    void OnCardTouch(Hwatoo& hwatoo);
    // The turn timer's call-back: a random card of the seat's hand when no answer was given.
    void SetRandomCardToCurSelectedCard(int playerIndex);
    int GetSameNumberCountOnFloor(std::uint8_t number) const;

    // ---- hint marks ----
    void RefreshHintMark();
    void HideHintMark();

    // ---- layout ----
    Runtime::Vector3 GetUiSlotPosition(int slot) const;
    // Position of the first slot without a card, or 255.
    std::uint8_t FindEmptyFloorSlot() const;
    void RefreshPlayerHandSlots(int playerIndex, float time);
    void RefreshPlayerFloorSlots(PaeType paeType, int playerIndex, bool isUpdateScore);
    Runtime::Vector3 GetPlayerFloorPosition(int playerIndex, int totalCount, int cardIndex,
                                            PaeType paeType) const;
    Runtime::Vector3 GetPlayerLastFloorPosition(int playerIndex, PaeType paeType) const;
    Runtime::Vector2 GetCardStatusPos(CardStatus cardStatus, int playerIndex) const;
    void SortFloorCardsWhenFinishedTurn();

    // ---- play, flip, effects ----
    Runtime::Routine MovePlayerCardsToCenterFloor(int playerIndex, CardEventType cardEvent, int goCount,
                                                  std::vector<ZanpoCard> bombCardsInfo, int slotIndex,
                                                  std::optional<ZanpoCard> playerZanpoCard);
    Runtime::Routine MoveFlipCard(std::uint8_t number, PaeType paeType, std::uint8_t position, int goCount,
                                  std::vector<CardEventType> cardEvents, TurnResultType turnResultType,
                                  std::optional<ZanpoCard> handCard);
    // Sound and banner of a card event at `to`; the seconds the flow waits.
    float ProcessEvent(CardEventType eventType, Runtime::Vector2 to);
    void PlayFocusEffect();
    // Lays one view on the centre; the landing point and whether it matched nothing.
    std::pair<Runtime::Vector2, bool> MoveCardToFloor(Hwatoo& hwatoo, CardEventType eventType, int goCount,
                                                      Hwatoo* targetHwatoo, float time);
    void PlayCrackEffect(Runtime::Vector2 pos, float delay);
    void EnableBoardCracks(int stepIndex);
    void ShakeBoard(ShakeType shakeType);
    void PlaySmokeEffect(Runtime::Vector2 pos);
    void ShowCoongJjak(CoongType coongType, Runtime::Vector2 pos);
    HwatooRefList GetTargetsByCardEvent(CardEventType cardEvent, const std::vector<ZanpoCard>& bombCardsInfo,
                                        int playerIndex, int slotIndex,
                                        const std::optional<ZanpoCard>& playerZanpoCard);
    Runtime::Routine FlipDeckCard(Runtime::Ref<Hwatoo> hwatoo);
    // The view of a card on the centre (the first slot holding it), or nullptr.
    Hwatoo* FindInFloor(const ZanpoCard& card) const;

    // ---- capture, take-away, bonus, kookjin, announcements ----
    Runtime::Routine MoveAfterFlipCard(int playerIndex, HwatooRefList takeCardsFromOthers,
                                       std::vector<ZanpoCard> cardsToGive,
                                       std::vector<CardStatus> completeCardStatuses,
                                       std::vector<CardStatus> almostCardStatuses, int kwangCount,
                                       bool hasBeeKwang);
    Runtime::Routine MoveAfterUseBonusCard(int playerIndex, std::vector<ZanpoCard> bonusCards,
                                           std::vector<ZanpoCard> addedNewCards,
                                           HwatooRefList takeCardsFromOthers);
    Runtime::Routine MoveKookjinToPee(int playerIndex);
    Runtime::Routine TakeFromOthers(int playerIndex, HwatooRefList takeCardsFromOthers);
    Runtime::Routine PlayDeckEvent(int playerIndex, std::vector<CardStatus> completeCardStatuses,
                                   std::vector<CardStatus> almostCardStatuses);
    Runtime::Routine ShowAlertDeckText(CardStatus cardStatus, int playerIndex);
    // Takes a card's view out of its centre slot; nullptr, logged, when no slot holds it.
    Hwatoo* GetAndRemoveHwatooInFloor(const ZanpoCard& findCard);
    void LandBonusCardProcess(Hwatoo& handHwatoo, int playerIndex);
    void PayEffectSound(CardStatus completeStatus);

    // The seat's pile models and anchors (0 or 1).
    PlayerCardManager& CardManagerOf(int playerIndex) const;
    PlayerCardPosition* PositionOf(int playerIndex) const;

private:
    Hwatoo* PopDeckView();
    bool IsMissionCard(const ZanpoCard& card) const;
    float CardScaleOnFloor(int playerIndex) const;
    float CardScaleInHand(int playerIndex) const;
    void PlaySound(const char* name, float delay = 0.0f) const;
    void SortFloorCardsAfterDistributed(HwatooRefList& staging);
    void SetLastCardPos(Runtime::Vector2 pos);
    float ShowInfoText(const std::string& key, Runtime::Vector2 pos);
    template <class Data>
    float ShowInfoTextWith(const std::string& key, const Data& data);
    void PushAllViews();
    // The table without cracks and the focus animator at its start ("Reset").
    void ClearCracksAndFocus();

    Runtime::TweenHandle _shakeTween;
};

}  // namespace Zanpo::Ingame::Client
