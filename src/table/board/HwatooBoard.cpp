// The board's set-up, the deal, the hands, the user's selection, the turn line and the layout rules.
#include "table/board/HwatooBoard.h"

#include <algorithm>
#include <string>

#include "base/Log.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "foundation/extensions/DeviceUtil.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/InfoTextPool.h"
#include "foundation/ui/PopupManager2.h"
#include "gostop/engine/AnswerSlots.h"
#include "gostop/engine/GameUtil.h"
#include "records/ZanpoGlobalValue.h"
#include "table/CardSpriteManager.h"
#include "table/GameUtil.h"
#include "table/staticdata/ZanpoGameResources.h"

namespace Zanpo::Ingame::Client {

using DEZoveDaz::Util::Log;
using Runtime::Vector2;
using Runtime::Vector3;
using Zanpo::Util::GameUtil::GetHwatooSprite;

namespace {

constexpr int kBoomCardPoolSize = 20;
constexpr int kBoomCardPoolGrowth = 10;
constexpr int kCardPoolSize = 50;
constexpr int kCardPoolGrowth = 10;
constexpr int kCrackPoolSize = 2;
constexpr int kCrackPoolGrowth = 2;

constexpr float kDealStartWait = 1.0f;
// A move lasts 0.2 seconds while the next card starts after 0.02, so several cards are in flight
// at once during the deal.
constexpr float kDealMoveTime = 0.2f;
constexpr float kDealCardWait = 0.02f;
constexpr float kDealBatchWait = 0.1f;
constexpr float kBonusPassWait = 0.3f;
constexpr float kHandSortTime = 0.01f;
constexpr float kFloorSortTime = 0.2f;
constexpr float kPileMoveTime = 0.1f;
constexpr float kTurnLineFadeTime = 0.6f;

constexpr const char* kShakeQuestionPopup = "AskShakingPopup";

// Every active descendant, depth first in sibling order.
void CollectAnchors(const Runtime::Transform& root, std::vector<Vector3>& out) {
    for (Runtime::Transform* child : root.Children()) {
        // An inactive child is skipped with its whole subtree, so nothing below it adds an anchor.
        if (!child->gameObject().activeInHierarchy()) {
            continue;
        }
        // An active container adds its own position before those of its children. The root should
        // therefore hold exactly twelve active descendants, or PreInit has to adjust the list.
        out.push_back(child->Position());
        CollectAnchors(*child, out);
    }
}

Vector3 Offset(Vector3 base, Vector2 offset) {
    return {base.x + offset.x, base.y + offset.y, base.z};
}

}  // namespace

// ---- set-up and life cycle -----------------------------------------------------------------------------

void HwatooBoard::PreInit(Engine::AllCardGenerateManager& cardGenerateManager,
                          std::vector<PlayerCardManager>& cardManagers, ITurnManager* flow,
                          IBoardMissionController* missions) {
    // A missing table is logged but does not stop the set-up: the scale helpers, Init and the deal
    // then use a scale of 1.
    gameResources = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Sdb::ZanpoGameResources>();
    if (!gameResources) {
        Log::Error("HwatooBoard: the card game's resources table is not registered");
    }
    turnManager = flow;
    missionController = missions;
    totalHwatooList.clear();
    deckCardsStack.clear();
    completeCardStatusList.clear();
    almostCardStatusList.clear();
    completeKwangCount = 0;
    floorSlotPositionList.clear();

    playerHandCardList.assign(kSeatCount, PlayerHandCard{});

    // Placeholders and real cards share one template but have separate pools, so RemoveOneBombCard
    // must push its view back into this one.
    boomCardPool = std::make_unique<BV_Patterns::ObjectPool<Hwatoo>>(hwatooTemplate.Get(), "BoomCard",
                                                                     hwatooRoot.Get(), kBoomCardPoolSize,
                                                                     kBoomCardPoolGrowth, false, false);
    hwatooCardPool = std::make_unique<BV_Patterns::ObjectPool<Hwatoo>>(
        hwatooTemplate.Get(), "HwatooCard", hwatooRoot.Get(), kCardPoolSize, kCardPoolGrowth, false, false);
    hwatooCrackPool = std::make_unique<BV_Patterns::ObjectPool<HwatooCrack>>(
        hwatooCrackTemplate.Get(), "HwatooCrack", hwatooCrackRoot.Get(), kCrackPoolSize, kCrackPoolGrowth,
        false, false);

    // Only the address is kept, so the caller's vector has to outlive the board's use of it. The
    // resize below changes that same vector, which the caller then sees with two entries.
    playerCardManagerList = &cardManagers;
    if (cardManagers.size() < static_cast<std::size_t>(kSeatCount)) {
        Log::Error("HwatooBoard: " + std::to_string(cardManagers.size()) +
                   " captured-pile models instead of 2");
        cardManagers.resize(kSeatCount);
    }
    allCardGenerateManager = &cardGenerateManager;
    cardBackSprite = CardSpriteManager::GetBackCardSprite();
    cardBombSprite = CardSpriteManager::GetBombCardSprite();
    playerMeIndex = 0;
    // This factor multiplies the stack and mini-score offsets, so that their distances follow the
    // canvas size and not the 1920 by 1080 layout alone.
    screenScale = DEZoveDaz::Util::DeviceUtil::GetCanvasScale({1920.0f, 1080.0f}, -1.0f);

    floorUiSlots.clear();
    for (int i = 0; i < kFloorSlotCount; ++i) {
        floorUiSlots.emplace_back(static_cast<std::uint8_t>(i));
    }
    if (const Runtime::Transform* floor = floorRoot.Get()) {
        CollectAnchors(*floor, floorSlotPositionList);
    }
    // Other code indexes the anchors by slot number, so the list must have exactly 12 entries.
    // Surplus anchors are cut off and missing ones repeat the last anchor: with 10 found, slots 10
    // and 11 both lie on anchor 9.
    if (floorSlotPositionList.size() != static_cast<std::size_t>(kFloorSlotCount)) {
        Log::Error("HwatooBoard: " + std::to_string(floorSlotPositionList.size()) +
                   " centre anchors instead of 12");
        floorSlotPositionList.resize(
            kFloorSlotCount, floorSlotPositionList.empty() ? Vector3{} : floorSlotPositionList.back());
    }

    StopAllTurnLine();
    ClearCracksAndFocus();
    for (const auto& position : playerCardPosList) {
        if (PlayerCardPosition* p = position.Get()) {
            p->PreInit();
        }
    }
    // The factory is called this late because it receives the board itself, whose hands, slots and
    // anchors have to exist by then.
    if (hintMarkControllerFactory) {
        hintMarkController = hintMarkControllerFactory(*this);
    }
    if (Runtime::Animator* clean = cleanCharacterAnimator.Get()) {
        clean->Play("Reset");
    }
}

void HwatooBoard::Init() {
    if (allCardGenerateManager == nullptr || !hwatooCardPool) {
        Log::Error("HwatooBoard: Init before PreInit");
        return;
    }
    // Only the number of generated cards matters here. Which card a view stands for is decided
    // when DistributeCards takes it off the deck.
    allCardGenerateManager->MakeAllCards();
    const float centreSize = gameResources ? gameResources->sizeToCenterFloor : 1.0f;
    const Runtime::Ref<HwatooBoard> self(this);
    totalHwatooList.clear();
    deckCardsStack.clear();
    for (int i = 0; i < allCardGenerateManager->cards.Count(); ++i) {
        Hwatoo* view = hwatooCardPool->Pop(true);
        // A failed pop leaves the deck one view short. The deal then runs on until PopDeckView
        // finds the stack empty and logs it.
        if (view == nullptr) {
            continue;
        }
        view->gameObject().SetName("Hwatoo (" + std::to_string(i) + ")");
        // The callback captures a reference and resolves it at each touch, so a touch that arrives
        // after the board is gone does nothing.
        view->PreInit([self](Hwatoo& touched) {
            if (HwatooBoard* board = self.Get()) {
                board->OnCardTouch(touched);
            }
        });
        view->transform().SetLocalScale({centreSize, centreSize, centreSize});
        totalHwatooList.emplace_back(view);
    }
    const Vector3 deckPos = deckSlot ? deckSlot->Position() : Vector3{};
    for (const Runtime::Ref<Hwatoo>& ref : totalHwatooList) {
        Hwatoo& view = *ref;
        view.Init(deckPos, cardBackSprite, false);
        view.UpdateToBackCard(true, false);
        view.transform().SetLocalScale({centreSize, centreSize, centreSize});
        // PopDeckView takes from the back, so the last view made is the first one dealt.
        deckCardsStack.push_back(ref);
    }
    StopAllTurnLine();
    for (const auto& position : playerCardPosList) {
        if (PlayerCardPosition* p = position.Get()) {
            p->Init();
        }
    }
    if (Runtime::GameObject* button = autoPlayButtonObj.Get()) {
        button->SetActive(false);
    }
    completeKwangCount = 0;
}

void HwatooBoard::PushAllViews() {
    // The pools do not exist before PreInit, so each one is tested before its views are taken
    // back.
    if (hwatooCardPool) {
        hwatooCardPool->PushAll(false);
    }
    if (boomCardPool) {
        boomCardPool->PushAll(false);
    }
    if (hwatooCrackPool) {
        hwatooCrackPool->PushAll(false);
    }
}

void HwatooBoard::ClearCracksAndFocus() {
    for (const auto& crack : boardCracks) {
        if (Runtime::CanvasGroup* g = crack.Get()) {
            g->SetAlpha(0.0f);
        }
    }
    if (Runtime::Animator* focus = focusAnimator.Get()) {
        focus->Play("Reset");
    }
}

void HwatooBoard::ResetBoard() {
    // Slots and hands are emptied before the views return to their pools. Otherwise they could
    // still name a view that a pool hands out again for another card. The captured piles are not
    // touched here; they are held outside the board.
    for (VisualFloorSlot& slot : floorUiSlots) {
        slot.Reset();
    }
    for (PlayerHandCard& hand : playerHandCardList) {
        hand.Reset();
    }
    // Touch input closes before the views are pooled, so a late press cannot write an answer for a
    // hand that has just been cleared.
    canCardTouch = false;
    completeCardStatusList.clear();
    almostCardStatusList.clear();
    // A shake still running would leave the table off its place.
    _shakeTween.Complete();
    PushAllViews();
    totalHwatooList.clear();
    deckCardsStack.clear();
    ClearCracksAndFocus();
    for (const auto& position : playerCardPosList) {
        if (PlayerCardPosition* p = position.Get()) {
            p->Release();
        }
    }
    if (Runtime::GameObject* button = autoPlayButtonObj.Get()) {
        button->SetActive(false);
    }
}

// ---- helpers -------------------------------------------------------------------------------------------

PlayerCardManager& HwatooBoard::CardManagerOf(int playerIndex) const {
    // PreInit must have set the list. A bad seat throws std::out_of_range, since -1 casts to a
    // huge index, whereas PositionOf returns null for it; check the seat before calling this.
    return playerCardManagerList->at(static_cast<std::size_t>(playerIndex));
}

PlayerCardPosition* HwatooBoard::PositionOf(int playerIndex) const {
    if (playerIndex < 0 || playerIndex >= static_cast<int>(playerCardPosList.size())) {
        return nullptr;
    }
    return playerCardPosList[static_cast<std::size_t>(playerIndex)].Get();
}

Hwatoo* HwatooBoard::PopDeckView() {
    // Lost references are dropped until a live view turns up. Callers must still test for null,
    // because the stack can run out.
    while (!deckCardsStack.empty()) {
        Hwatoo* view = deckCardsStack.back().Get();
        deckCardsStack.pop_back();
        if (view != nullptr) {
            return view;
        }
    }
    Log::Error("HwatooBoard: the deck has no card view left");
    return nullptr;
}

bool HwatooBoard::IsMissionCard(const ZanpoCard& card) const {
    // The mission controller is optional; without one no card gets the mission mark.
    return missionController != nullptr && missionController->IsMissionCard(card);
}

float HwatooBoard::CardScaleOnFloor(int playerIndex) const {
    if (!gameResources) {
        return 1.0f;
    }
    return playerIndex == playerMeIndex ? gameResources->sizeToMyFloor : gameResources->sizeToOtherFloor;
}

float HwatooBoard::CardScaleInHand(int playerIndex) const {
    if (!gameResources) {
        return 1.0f;
    }
    return playerIndex == playerMeIndex ? gameResources->sizeToMyHand : gameResources->sizeToOtherHand;
}

void HwatooBoard::PlaySound(const char* name, float delay) const {
    DEZoveDaz::Sound::SoundManager::Instance()->PlayEffect(name, delay);
}

void HwatooBoard::SetLastCardPos(Vector2 pos) {
    // The match driver may be null. Landing positions are then dropped, and
    // RefreshPlayerFloorSlots leaves the mini scores as they are.
    if (turnManager != nullptr) {
        turnManager->lastCardPos = pos;
    }
}

float HwatooBoard::ShowInfoText(const std::string& key, Vector2 pos) {
    return ShowInfoTextWith(key, DEZoveDaz::UI::InfoTextShowData{pos, 0.0f});
}

template <class Data>
float HwatooBoard::ShowInfoTextWith(const std::string& key, const Data& data) {
    DEZoveDaz::UI::InfoTextPool* pool = infoTextPool.Get();
    if (pool == nullptr) {
        return 0.0f;
    }
    return pool->ShowInfoText(key, data);
}

// The template's body is in this source file, so callers elsewhere can link only to the types
// instantiated here. A new kind of show data needs its own line.
template float HwatooBoard::ShowInfoTextWith<AlertDeckInfoTextShowData>(const std::string&,
                                                                        const AlertDeckInfoTextShowData&);
template float HwatooBoard::ShowInfoTextWith<CoongJjakInfoTextShowData>(const std::string&,
                                                                        const CoongJjakInfoTextShowData&);

// ---- the deal ------------------------------------------------------------------------------------------

Runtime::Routine HwatooBoard::DistributeCards(std::deque<ZanpoCard> floorCards,
                                              std::map<int, std::deque<ZanpoCard>> playerCards,
                                              int firstPlayerIndex) {
    // Both card collections are parameters by value, so the coroutine owns its copies across the
    // waits and can pop from them while it deals.
    co_await Runtime::WaitSeconds(kDealStartWait);
    const float centreSize = gameResources ? gameResources->sizeToCenterFloor : 1.0f;
    HwatooRefList staging;
    // Each round deals four centre cards and then five to each seat, which makes 8 in the centre
    // and 10 in each hand. In the second round i = 0 means centre anchor 4 and hand slot 5.
    for (int round = 0; round < 2; ++round) {
        PlaySound("Card_Distribute");
        for (int i = 0; i < 4 && !floorCards.empty(); ++i) {
            const ZanpoCard card = floorCards.front();
            floorCards.pop_front();
            Hwatoo* view = PopDeckView();
            if (view != nullptr) {
                view->UpdateCard(card, GetHwatooSprite(card), false, false, IsMissionCard(card));
                view->SizingAndMoveCard(centreSize, floorRoot.Get(),
                                        floorSlotPositionList[static_cast<std::size_t>(4 * round + i)],
                                        kDealMoveTime);
                // Centre views wait in staging, in anchor order, and join the floor slots only
                // after the bonus cards have been taken out.
                staging.emplace_back(view);
            }
            co_await Runtime::WaitSeconds(kDealCardWait);
        }
        co_await Runtime::WaitSeconds(kDealBatchWait);
        // The map is walked by ascending seat number, so seat 0 gets its five cards before seat 1,
        // whoever plays first.
        for (auto& [seat, cards] : playerCards) {
            PlayerCardPosition* position = PositionOf(seat);
            // The error skips the seat but not the deal: its cards stay in the queue and the other
            // seat goes on as usual.
            if (position == nullptr || seat < 0 || seat >= kSeatCount) {
                Log::Error("HwatooBoard: no seat " + std::to_string(seat) + " at the table");
                continue;
            }
            const bool isAiCard = seat != playerMeIndex;
            for (int i = 0; i < 5 && !cards.empty(); ++i) {
                const ZanpoCard card = cards.front();
                cards.pop_front();
                Hwatoo* view = PopDeckView();
                if (view != nullptr) {
                    const int slot = 5 * round + i;
                    view->SetSlotIndex(slot);
                    // The opponent's views hold their real card too, but their mission flag is
                    // always false, so the mark cannot give away a card in that hand.
                    view->UpdateCard(card, GetHwatooSprite(card), !isAiCard, isAiCard,
                                     !isAiCard && IsMissionCard(card));
                    playerHandCardList[static_cast<std::size_t>(seat)].Add(*view);
                    view->SizingAndMoveCard(CardScaleInHand(seat), position->PlayerHandsTrs(),
                                            position->GetHandPosition(slot), kDealMoveTime);
                }
                co_await Runtime::WaitSeconds(kDealCardWait);
            }
        }
    }

    // Bonus cards among the centre cards go to the first player's pee; each replacement takes the bonus
    // card's place. A replacement that is a bonus card itself goes in the next pass.
    while (!floorCards.empty()) {
        // Holds the staging indices of this pass's bonus cards in ascending order; the erase and
        // insert loops below both depend on that order.
        std::vector<int> freed;
        for (int i = 0; i < static_cast<int>(staging.size()); ++i) {
            Hwatoo* view = staging[static_cast<std::size_t>(i)].Get();
            if (view == nullptr || !view->CurCard.has_value() || !view->CurCard->IsBonusCard()) {
                continue;
            }
            PlayerCardManager& piles = CardManagerOf(firstPlayerIndex);
            // The view joins the pile before its target is computed, because
            // GetPlayerLastFloorPosition works from the pile's current count. On an empty pee pile
            // the first card aims at index 0 of 1 and a second at index 1 of 2.
            piles.Add(*view);
            if (PlayerCardPosition* position = PositionOf(firstPlayerIndex)) {
                view->SizingAndMoveCard(CardScaleOnFloor(firstPlayerIndex), position->HwatooRootTrs(),
                                        GetPlayerLastFloorPosition(firstPlayerIndex, PaeType::PEE),
                                        kDealMoveTime);
            }
            freed.push_back(i);
        }
        // Erasing from the back keeps the smaller indices valid. With freed = {2, 5}, entry 5 goes
        // first and then 2; inserting in ascending order afterwards puts the replacements back at
        // exactly 2 and 5.
        for (auto it = freed.rbegin(); it != freed.rend(); ++it) {
            staging.erase(staging.begin() + *it);
        }
        // With no bonus card left, nothing would take cards off the queue and the loop would never
        // end, so surplus cards are logged and dropped.
        if (freed.empty()) {
            Log::Error("HwatooBoard: " + std::to_string(floorCards.size()) +
                       " centre cards dealt beyond the replacements of bonus cards");
            break;
        }
        for (int index : freed) {
            if (floorCards.empty()) {
                break;
            }
            const ZanpoCard card = floorCards.front();
            floorCards.pop_front();
            Hwatoo* view = PopDeckView();
            if (view != nullptr) {
                // Staging can be shorter than the index when an earlier replacement found no view.
                // The clamp then appends at the end, since inserting past it would be undefined.
                staging.insert(staging.begin() + std::min(index, static_cast<int>(staging.size())),
                               Runtime::Ref<Hwatoo>(view));
                view->UpdateCard(card, GetHwatooSprite(card), false, false, IsMissionCard(card));
                view->SizingAndMoveCard(centreSize, floorRoot.Get(),
                                        floorSlotPositionList[static_cast<std::size_t>(index)],
                                        kDealMoveTime);
            }
            co_await Runtime::WaitSeconds(kDealCardWait);
        }
        co_await Runtime::WaitSeconds(kBonusPassWait);
    }

    SortFloorCardsAfterDistributed(staging);
    RefreshPlayerFloorSlots(PaeType::PEE, firstPlayerIndex, true);
    // The queues have been popped by now; only the map's keys are used, to sort the hand of each
    // seat that was dealt to.
    for (const auto& [seat, cards] : playerCards) {
        if (seat >= 0 && seat < kSeatCount) {
            SortPlayerHandSlots(seat);
        }
    }
    // Init and ResetBoard hide the button, and it returns only here, so auto play cannot be
    // pressed in the middle of the deal.
    if (Runtime::GameObject* button = autoPlayButtonObj.Get()) {
        button->SetActive(true);
    }
}

void HwatooBoard::SortFloorCardsAfterDistributed(HwatooRefList& staging) {
    for (int i = 0; i < static_cast<int>(staging.size()) && i < kFloorSlotCount; ++i) {
        Hwatoo* view = staging[static_cast<std::size_t>(i)].Get();
        if (view == nullptr || !view->CurCard.has_value()) {
            continue;
        }
        VisualFloorSlot* target = nullptr;
        for (VisualFloorSlot& slot : floorUiSlots) {
            // A slot gets its month from views placed earlier in this same loop. Months 3, 7, 3
            // put the third view on slot 0 and leave slot 2 empty.
            if (slot.IsSameCard(view->CurCard->number)) {
                target = &slot;
                break;
            }
        }
        Vector3 landing;
        if (target != nullptr) {
            // The position is read before AddCard raises the count, so the second card of a month
            // lands one stack step from the anchor, not two.
            landing = GetUiSlotPosition(target->uiSlotPosition);
        } else {
            // Slot i is still free at this point: each earlier view went to its own, lower index
            // or onto a slot that was already taken.
            target = &floorUiSlots[static_cast<std::size_t>(i)];
            landing = floorSlotPositionList[static_cast<std::size_t>(i)];
        }
        view->MoveCard(floorRoot.Get(), landing, kFloorSortTime, false);
        target->AddCard(*view);
    }
}

// ---- hands ---------------------------------------------------------------------------------------------

void HwatooBoard::SortPlayerHandSlots(int playerIndex) {
    if (playerIndex < 0 || playerIndex >= static_cast<int>(playerHandCardList.size())) {
        return;
    }
    playerHandCardList[static_cast<std::size_t>(playerIndex)].SortByNumber();
    // Sorting moves the list entries only. This call gives the views their new slot numbers and
    // places, which the answer of a touched card relies on.
    RefreshPlayerHandSlots(playerIndex, kHandSortTime);
}

void HwatooBoard::AddBoomCardToHand(int playerIndex, int boomCardCount) {
    if (playerIndex < 0 || playerIndex >= static_cast<int>(playerHandCardList.size()) || !boomCardPool) {
        return;
    }
    const Runtime::Ref<HwatooBoard> self(this);
    for (int i = 0; i < boomCardCount; ++i) {
        Hwatoo* view = boomCardPool->Pop(true);
        if (view == nullptr) {
            continue;
        }
        // No card is assigned to these views here. The missing card is what marks them as
        // placeholders for RemoveBombCard and for the sorting.
        playerHandCardList[static_cast<std::size_t>(playerIndex)].Add(*view);
        view->PreInit([self](Hwatoo& touched) {
            if (HwatooBoard* board = self.Get()) {
                board->OnCardTouch(touched);
            }
        });
        view->Init({0.0f, 0.0f, 0.0f}, cardBombSprite, false);
        view->UpdateToBackCard(true, true);
    }
    // The views start at the zero position given to Init. The refresh moves them to their hand
    // places with a time of 0 and sets their slot numbers.
    RefreshPlayerHandSlots(playerIndex, 0.0f);
}

void HwatooBoard::RemoveOneBombCard(int playerIndex) {
    if (playerIndex < 0 || playerIndex >= static_cast<int>(playerHandCardList.size())) {
        return;
    }
    Hwatoo* placeholder = playerHandCardList[static_cast<std::size_t>(playerIndex)].RemoveBombCard();
    if (placeholder == nullptr) {
        return;
    }
    if (boomCardPool) {
        // The view has already left the hand's list, so the hand no longer names it when the pool
        // hands it out again.
        boomCardPool->Push(placeholder, false, true);
    }
    RefreshPlayerHandSlots(playerIndex, kHandSortTime);
}

Hwatoo* HwatooBoard::GetFirstHwatooFromUserForTest(int playerIndex) {
    if (playerIndex < 0 || playerIndex >= static_cast<int>(playerHandCardList.size())) {
        return nullptr;
    }
    return playerHandCardList[static_cast<std::size_t>(playerIndex)].GetCard(0);
}

void HwatooBoard::OnPressedShowAiCardsButton() {
    // A missing callback counts as "not testing", so the switch does nothing unless the callback
    // is set and answers true.
    if (!isDevTesting || !isDevTesting()) {
        return;
    }
    ZanpoGlobalValue::isShowAiCards = !ZanpoGlobalValue::isShowAiCards;
    if (playerHandCardList.size() > 1) {
        playerHandCardList[1].UpdateCards();
    }
}

// ---- selection -----------------------------------------------------------------------------------------

int HwatooBoard::GetSameNumberCountOnFloor(std::uint8_t number) const {
    // Counts slots, not cards: three cards of month 5 stacked in one slot give 1. Empty slots
    // carry 255, so asking for that number would count them.
    return static_cast<int>(
        std::count_if(floorUiSlots.begin(), floorUiSlots.end(),
                      [number](const VisualFloorSlot& slot) { return slot.IsSameCard(number); }));
}

void HwatooBoard::OnCardTouch(Hwatoo& hwatoo) {
    auto& answer = Zanpo::Util::GameUtil::CurSelectedCard;
    // Only the user's hand plays: a card already on the table or in a pile, and the opponent's views
    // (its bomb placeholders forward presses without being touchable), are not the user's pick.
    if (!canCardTouch || !answer.IsEmpty() || !playerHandCardList[playerMeIndex].Contains(hwatoo)) {
        return;
    }
    // Closed before the pick is handled, so a second press cannot play another card while the
    // shake question is open. This function does not open it again.
    canCardTouch = false;
    hwatoo.SetEnableTouch(false);
    // SetRandomCardToCurSelectedCard raises this counter, so it holds the number of automatic
    // plays since the user's last own pick.
    ZanpoGlobalValue::autoPutCardCount = 0;
    if (!hwatoo.CurCard.has_value()) {
        // Placeholders are interchangeable: the first one in the hand goes, which need not be the
        // one touched. The touched view is not read after this, as it may be back in the pool.
        RemoveOneBombCard(playerMeIndex);
        answer.TryWrite(Zanpo::Util::CardData(std::nullopt, -1, 0));
        return;
    }
    const ZanpoCard card = *hwatoo.CurCard;
    const PlayerHandCard& hand = playerHandCardList[playerMeIndex];
    const int inHand = hand.GetSameNumberCount(card.number);
    const int onFloor = GetSameNumberCountOnFloor(card.number);
    // The question needs exactly three cards of the month in hand and none in the centre. Two or
    // four in hand, or one slot of that month on the floor, play the card at once.
    if (inHand == 3 && onFloor == 0) {
        auto* popups = ZIDer::Popup::PopupManager2::Instance();
        popups->ShowPopup(kShakeQuestionPopup, 0.0f);
        auto* question = dynamic_cast<IAskShakingPopup*>(popups->Find(kShakeQuestionPopup));
        if (question != nullptr) {
            std::vector<SpritePtr> sprites;
            for (const ZanpoCard& same : hand.GetSameNumberCards(card.number)) {
                sprites.push_back(GetHwatooSprite(same));
            }
            question->UpdateData(card, hwatoo.slot, sprites);
            // The popup writes the answer itself, so the countdown stops; a time-out would
            // otherwise find the slot still empty and could fill it with a random card.
            if (auto* timer = dynamic_cast<ICardTimer*>(cardTimer.Get())) {
                timer->StopTimer();
            }
            return;
        }
        // Without the question the touch would be lost and the turn would wait for the timer: play the
        // card without shaking.
        Log::Error(
            "HwatooBoard: the shake question \"AskShakingPopup\" cannot be shown; the card is played without "
            "shaking");
    }
    // The slot must match the card's index in the rules engine's hand, which holds only if the
    // hand was laid out after its last change.
    answer.TryWrite(Zanpo::Util::CardData(card, hwatoo.slot, 0));
}

void HwatooBoard::SetRandomCardToCurSelectedCard(int playerIndex) {
    auto& answer = Zanpo::Util::GameUtil::CurSelectedCard;
    // An answer that is already there wins, so a time-out arriving just after the user's pick
    // changes nothing and is not counted.
    if (!answer.IsEmpty() || playerIndex < 0 || playerIndex >= static_cast<int>(playerHandCardList.size())) {
        return;
    }
    Hwatoo* view = playerHandCardList[static_cast<std::size_t>(playerIndex)].GetCardRandom();
    if (view == nullptr) {
        Log::Error("HwatooBoard: the time-out found no card in the hand of seat " +
                   std::to_string(playerIndex));
        return;
    }
    ZanpoGlobalValue::autoPutCardCount += 1;
    // As with a touch, a real card is only named in the answer and stays in the hand's list, while
    // a placeholder is taken out at once.
    if (view->CurCard.has_value()) {
        answer.TryWrite(Zanpo::Util::CardData(*view->CurCard, view->slot, 0));
        return;
    }
    RemoveOneBombCard(playerMeIndex);
    answer.TryWrite(Zanpo::Util::CardData(std::nullopt, -1, 0));
}

// ---- turn line and hint marks --------------------------------------------------------------------------

void HwatooBoard::StopAllTurnLine() {
    for (const auto& line : turnLineArr) {
        if (Runtime::CanvasGroup* g = line.Get()) {
            // The endless fade is stopped before the alpha is cleared, or its next step would make
            // the line visible again.
            Runtime::Tweens::Kill(*g);
            g->SetAlpha(0.0f);
        }
    }
}

void HwatooBoard::SetTurnLine(int playerIndex) {
    // A bad index returns before the lines are stopped, so the one now blinking goes on.
    if (playerIndex < 0 || playerIndex >= static_cast<int>(turnLineArr.size())) {
        return;
    }
    StopAllTurnLine();
    Runtime::CanvasGroup* line = turnLineArr[static_cast<std::size_t>(playerIndex)].Get();
    if (line == nullptr) {
        return;
    }
    // The fade runs from full alpha to 0 in 0.6 seconds and back in another 0.6, so one blink
    // takes 1.2 seconds. It repeats until StopAllTurnLine kills it.
    line->SetAlpha(1.0f);
    Runtime::Tweens::Fade(*line, 0.0f, kTurnLineFadeTime)
        .SetLoops(-1, Runtime::LoopType::Yoyo)
        .SetEase(Runtime::Ease::InOutQuad);
}

void HwatooBoard::RefreshHintMark() {
    // The marks are missing when no factory was set before PreInit; refreshing and hiding then do
    // nothing.
    if (hintMarkController) {
        hintMarkController->RefreshHintMark();
    }
}

void HwatooBoard::HideHintMark() {
    if (hintMarkController) {
        hintMarkController->HideHintMark();
    }
}

// ---- layout --------------------------------------------------------------------------------------------

Vector3 HwatooBoard::GetUiSlotPosition(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(floorSlotPositionList.size()) ||
        slot >= static_cast<int>(floorUiSlots.size())) {
        Log::Error("HwatooBoard: no centre slot " + std::to_string(slot));
        return {};
    }
    // This is the place for the next card, not that of the top one. An empty slot gives the anchor
    // itself, and one with two cards gives the anchor plus two scaled stack steps.
    const float count = static_cast<float>(floorUiSlots[static_cast<std::size_t>(slot)].GetCardCount());
    return Offset(floorSlotPositionList[static_cast<std::size_t>(slot)],
                  kStackOffset * (screenScale * count));
}

std::uint8_t HwatooBoard::FindEmptyFloorSlot() const {
    for (const VisualFloorSlot& slot : floorUiSlots) {
        if (slot.GetCardCount() == 0) {
            return slot.uiSlotPosition;
        }
    }
    // All slots are taken. The value 255 lies outside the twelve slots, so callers must test for
    // it before using it as an index.
    return VisualFloorSlot::kEmptyNumber;
}

void HwatooBoard::RefreshPlayerHandSlots(int playerIndex, float time) {
    PlayerCardPosition* position = PositionOf(playerIndex);
    // PositionOf has already refused a negative seat, so only the upper bound of the hands is left
    // to test.
    if (position == nullptr || playerIndex >= static_cast<int>(playerHandCardList.size())) {
        return;
    }
    const PlayerHandCard& hand = playerHandCardList[static_cast<std::size_t>(playerIndex)];
    for (int i = 0; i < hand.GetCardCount(); ++i) {
        Hwatoo* view = hand.GetCard(i);
        if (view == nullptr) {
            continue;
        }
        // A lost view is skipped but still uses up its index, so the remaining slot numbers stay
        // equal to the list positions.
        view->SetSlotIndex(i);
        view->SizingAndMoveCard(CardScaleInHand(playerIndex), position->PlayerHandsTrs(),
                                position->GetHandPosition(i), time);
    }
}

void HwatooBoard::RefreshPlayerFloorSlots(PaeType paeType, int playerIndex, bool isUpdateScore) {
    PlayerCardPosition* position = PositionOf(playerIndex);
    if (position == nullptr || playerCardManagerList == nullptr) {
        return;
    }
    const PlayerCardManager& piles = CardManagerOf(playerIndex);
    const PlayerCardManager::HwatooList& pile = piles.GetCards(paeType);
    const int count = static_cast<int>(pile.size());
    // The whole pile is laid out again, not just the newest card, because each position depends on
    // the pile's total count.
    for (int i = 0; i < count; ++i) {
        Hwatoo* view = pile[static_cast<std::size_t>(i)].Get();
        if (view == nullptr) {
            continue;
        }
        // A scale still on its way lands first, so that stopping it cannot leave the card at a wrong size.
        view->sizingTween.Complete();
        // Stops a move still under way, which would otherwise pull the card towards its old place
        // while the new move runs.
        Runtime::Tweens::Kill(view->transform());
        view->movingTween = Runtime::Tweens::Move(
            view->transform(), position->GetFloorPosition(count, i, paeType), kPileMoveTime);
        // Done for each card in turn, this leaves the siblings in pile order with the newest card
        // last.
        view->transform().SetAsLastSibling();
    }
    if (paeType == PaeType::PEE || paeType == PaeType::KWANG) {
        // A bak warning compares both seats' piles, so a change in one pile can alter either
        // seat's warning. With two seats, 1 - seat is the other one.
        for (int seat = 0; seat < kSeatCount; ++seat) {
            PlayerCardPosition* seatPosition = PositionOf(seat);
            if (seatPosition == nullptr) {
                continue;
            }
            const PlayerCardManager& own = CardManagerOf(seat);
            const PlayerCardManager& other = CardManagerOf(1 - seat);
            if (paeType == PaeType::PEE) {
                seatPosition->UpdatePeeBak(own.GetPeeCount(), other.GetPeeCount());
            } else {
                seatPosition->UpdateGwangBak(own.GetCardCount(PaeType::KWANG),
                                             other.GetCardCount(PaeType::KWANG));
            }
        }
    }
    if (isUpdateScore && turnManager != nullptr) {
        // Score and count come from the rules engine and not from the views, so the box shows
        // whatever the agent holds at this moment, even if the views lag behind it.
        const Engine::PlayerAgent& agent = turnManager->GetPlayerAgent(playerIndex);
        const int score = agent.GetScoreByType(paeType);
        const int cards = paeType == PaeType::PEE ? agent.GetPeeCount(false) : agent.GetCardCount(paeType);
        const Vector3 boxPos =
            Offset(GetPlayerLastFloorPosition(playerIndex, paeType), kMiniScoreOffset * screenScale);
        position->UpdateMiniScore(paeType, score, cards, boxPos);
    }
}

Vector3 HwatooBoard::GetPlayerFloorPosition(int playerIndex, int totalCount, int cardIndex,
                                            PaeType paeType) const {
    const PlayerCardPosition* position = PositionOf(playerIndex);
    return position == nullptr ? Vector3{} : position->GetFloorPosition(totalCount, cardIndex, paeType);
}

Vector3 HwatooBoard::GetPlayerLastFloorPosition(int playerIndex, PaeType paeType) const {
    const int count = playerCardManagerList == nullptr ? 0 : CardManagerOf(playerIndex).GetCardCount(paeType);
    // Gives the place of the last card already in the pile: 5 cards give index 4. For an empty
    // pile the index is held at 0, so the result is the pile's first place and not index -1.
    return GetPlayerFloorPosition(playerIndex, count, std::max(count - 1, 0), paeType);
}

Vector2 HwatooBoard::GetCardStatusPos(CardStatus cardStatus, int playerIndex) const {
    const PlayerCardPosition* position = PositionOf(playerIndex);
    if (position == nullptr) {
        return {};
    }
    // The status counts only through its card kind, so all statuses of one kind share a banner
    // place for a seat.
    const Vector3 start =
        position->GetFloorTargetSlot(Zanpo::Util::GameUtil::GetPaeTypeByCardStatus(cardStatus));
    const Vector2 offset = playerIndex == playerMeIndex ? kStatusPosOffsetMe : kStatusPosOffsetOther;
    return {start.x + offset.x, start.y + offset.y};
}

void HwatooBoard::SortFloorCardsWhenFinishedTurn() {
    for (const VisualFloorSlot& slot : floorUiSlots) {
        // A card left alone may still lie at the stack offset it landed with, so it slides back to
        // the anchor. Slots with two or more cards keep their spread, and empty ones have nothing
        // to move.
        if (slot.GetCardCount() != 1) {
            continue;
        }
        if (Hwatoo* view = slot.GetFirstCardOrNull()) {
            view->MoveCard(floorRoot.Get(), floorSlotPositionList[slot.uiSlotPosition], kFloorSortTime,
                           false);
        }
    }
}

}  // namespace Zanpo::Ingame::Client
