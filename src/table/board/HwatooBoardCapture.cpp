// The board's captures, take-aways, bonus cards from the hand, the kookjin move and the announcements.
#include <algorithm>
#include <string>

#include "base/Log.h"
#include "engine/GameObject.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/ui/InfoTextPool.h"
#include "table/GameUtil.h"
#include "table/board/HwatooBoard.h"
#include "table/staticdata/ZanpoGameResources.h"

namespace Zanpo::Ingame::Client {

using DEZoveDaz::Util::Log;
using Runtime::Vector2;
using Runtime::Vector3;
using Zanpo::Util::GameUtil::GetHwatooSprite;

namespace {

constexpr float kTakeAwayMoveTime = 0.2f;
// Longer than the 0.2 s move, so a taken card has 0.1 s at rest before the next one starts or the
// piles are laid out again.
constexpr float kTakeAwayWait = 0.3f;
constexpr float kBeforeCaptureWait = 0.3f;
constexpr float kCaptureMoveTime = 0.08f;
constexpr float kAfterLayoutWait = 0.1f;
constexpr float kHandLayoutTime = 0.01f;
constexpr float kAlertGapWait = 0.23f;
constexpr float kBonusMoveTime = 0.2f;
constexpr float kDrawMoveTime = 0.2f;
constexpr float kAfterBonusWait = 0.3f;
constexpr float kKookjinMoveTime = 0.2f;
constexpr float kAfterKookjinWait = 0.8f;
// The alert stands below the user's announcement point and above the opponent's (design pixels).
constexpr float kAlertOffsetMe = -20.0f;
constexpr float kAlertOffsetOther = 60.0f;

constexpr Engine::ZanpoCard kKookjin{8, Engine::PaeType::YEOL, 0};

bool Contains(const std::vector<Engine::CardStatus>& list, Engine::CardStatus status) {
    return std::find(list.begin(), list.end(), status) != list.end();
}

}  // namespace

// Scans the slots in order and takes the card out of the first one that holds it. The view itself
// stays alive and where it was drawn, so the caller has to add it to a pile and move it. A miss is
// an ordinary return value that callers must test.
Hwatoo* HwatooBoard::GetAndRemoveHwatooInFloor(const ZanpoCard& findCard) {
    for (VisualFloorSlot& slot : floorUiSlots) {
        if (Hwatoo* view = slot.FindCard(findCard)) {
            slot.RemoveCard(*view);
            return view;
        }
    }
    Log::Error("Cannot find the card " + std::to_string(findCard.number) + ", " +
               Engine::ToString(findCard.paeType) + ", " + std::to_string(findCard.position));
    return nullptr;
}

// Moves the given views one after another into the pee pile of playerIndex. The pile model is
// updated before each move starts, and the full layout waits until the last card has landed. The
// list is taken by value because the routine is suspended between cards and must not depend on the
// caller's copy. Nothing is removed from the other seat's model here.
Runtime::Routine HwatooBoard::TakeFromOthers(int playerIndex, HwatooRefList takeCardsFromOthers) {
    PlayerCardPosition* position = PositionOf(playerIndex);
    bool tookAny = false;
    for (const Runtime::Ref<Hwatoo>& ref : takeCardsFromOthers) {
        Hwatoo* view = ref.Get();
        if (view == nullptr || position == nullptr) {
            continue;
        }
        CardManagerOf(playerIndex).Add(*view);
        // IsAiCard marks views that belong to the opponent's side, as the draw in
        // MoveAfterUseBonusCard shows, so a view that changes over to the user has to lose it.
        if (playerIndex == playerMeIndex) {
            view->IsAiCard = false;
        }
        view->SizingAndMoveCard(CardScaleOnFloor(playerIndex), position->HwatooRootTrs(),
                                GetPlayerLastFloorPosition(playerIndex, PaeType::PEE), kTakeAwayMoveTime);
        PlaySound("Card_TakeAway");
        tookAny = true;
        // The wait sits inside the loop, so the cards go singly: three cards take 0.9 s. Skipped
        // entries cost no time.
        co_await Runtime::WaitSeconds(kTakeAwayWait);
    }
    // Both pee piles are laid out again, since one grew and the other shrank; with two seats, 1 -
    // playerIndex turns 0 into 1 and 1 into 0. An empty list leaves both untouched.
    if (tookAny) {
        RefreshPlayerFloorSlots(PaeType::PEE, playerIndex, true);
        RefreshPlayerFloorSlots(PaeType::PEE, 1 - playerIndex, true);
    }
}

// Plays the end of a turn in a fixed order: cards taken from the opponent, captures from the
// centre, layout of piles, centre and hand, then the banners. With nothing taken and two captures,
// the banners start after 0.3 + 2 x 0.08 + 0.1 = 0.56 s.
Runtime::Routine HwatooBoard::MoveAfterFlipCard(int playerIndex, HwatooRefList takeCardsFromOthers,
                                                std::vector<ZanpoCard> cardsToGive,
                                                std::vector<CardStatus> completeCardStatuses,
                                                std::vector<CardStatus> almostCardStatuses, int kwangCount,
                                                bool hasBeeKwang) {
    co_await TakeFromOthers(playerIndex, takeCardsFromOthers);
    co_await Runtime::WaitSeconds(kBeforeCaptureWait);

    for (const ZanpoCard& card : cardsToGive) {
        Hwatoo* view = GetAndRemoveHwatooInFloor(card);
        PlayerCardPosition* position = PositionOf(playerIndex);
        if (view == nullptr || position == nullptr) {
            continue;
        }
        CardManagerOf(playerIndex).Add(*view);
        // The type on the view's own card picks the pile, so one capture can spread over several
        // piles.
        view->SizingAndMoveCard(CardScaleOnFloor(playerIndex), position->HwatooRootTrs(),
                                GetPlayerLastFloorPosition(playerIndex, view->CurCard->paeType),
                                kCaptureMoveTime);
        co_await Runtime::WaitSeconds(kCaptureMoveTime);
    }

    // Captured cards may be of any type, so all four piles are laid out, once, after the last
    // capture.
    for (PaeType type : {PaeType::KWANG, PaeType::YEOL, PaeType::TEE, PaeType::PEE}) {
        RefreshPlayerFloorSlots(type, playerIndex, true);
    }
    SortFloorCardsWhenFinishedTurn();
    RefreshPlayerHandSlots(playerIndex, kHandLayoutTime);
    co_await Runtime::WaitSeconds(kAfterLayoutWait);

    // Announces a kwang count only when it rises. With completeKwangCount at 0, a count of 3 is
    // shown and stored; 3 again on a later turn stays silent, and 4 is shown. The stored count is
    // one value for the board, not one per seat.
    if (kwangCount > 2 && kwangCount > completeKwangCount) {
        // The BI key applies to exactly three kwang: 3 with hasBeeKwang gives KWANG_3_BI, while 4
        // gives KWANG_4 with or without it.
        const std::string key =
            kwangCount == 3 && hasBeeKwang ? "KWANG_3_BI" : "KWANG_" + std::to_string(kwangCount);
        Vector2 at;
        if (playerIndex >= 0 && playerIndex < static_cast<int>(kwangEventPosList.size())) {
            if (const Runtime::Transform* point =
                    kwangEventPosList[static_cast<std::size_t>(playerIndex)].Get()) {
                at = {point->Position().x, point->Position().y};
            }
        }
        // The returned display time is not waited for, so the set announcements below may start
        // while this banner is still up.
        ShowInfoText(key, at);
        PlaySound("Deck_Kwang");
        completeKwangCount = kwangCount;
    }

    co_await PlayDeckEvent(playerIndex, std::move(completeCardStatuses), std::move(almostCardStatuses));
}

// Shows each alert and each completed set once, for whichever seat gets there first. The two board
// lists remember what has been shown and are separate, so a set alerted as nearly complete is
// still announced when completed. A status repeated within one argument list is skipped too,
// because the first showing has recorded it.
Runtime::Routine HwatooBoard::PlayDeckEvent(int playerIndex, std::vector<CardStatus> completeCardStatuses,
                                            std::vector<CardStatus> almostCardStatuses) {
    for (CardStatus status : almostCardStatuses) {
        if (Contains(almostCardStatusList, status)) {
            continue;
        }
        co_await ShowAlertDeckText(status, playerIndex);
        co_await Runtime::WaitSeconds(kAlertGapWait);
        almostCardStatusList.push_back(status);
    }
    for (CardStatus status : completeCardStatuses) {
        if (Contains(completeCardStatusList, status)) {
            continue;
        }
        PayEffectSound(status);
        const float seconds = ShowInfoText(Engine::ToString(status), GetCardStatusPos(status, playerIndex));
        if (seconds > 0.0f) {
            co_await Runtime::WaitSeconds(seconds);
        }
        completeCardStatusList.push_back(status);
    }
}

// Shifts the announcement point by a design-pixel offset times screenScale: at scale 2 the
// opponent's alert stands 120 higher and the user's 40 lower.
Runtime::Routine HwatooBoard::ShowAlertDeckText(CardStatus cardStatus, int playerIndex) {
    PlaySound("Text_Alert");
    Vector2 at = GetCardStatusPos(cardStatus, playerIndex);
    at.y += (playerIndex == playerMeIndex ? kAlertOffsetMe : kAlertOffsetOther) * screenScale;
    const float seconds = ShowInfoTextWith("ALERT_DECK", AlertDeckInfoTextShowData{cardStatus, at});
    if (seconds > 0.0f) {
        co_await Runtime::WaitSeconds(seconds);
    }
}

// Sets without a case here are silent, but PlayDeckEvent still shows their banner.
void HwatooBoard::PayEffectSound(CardStatus completeStatus) {
    switch (completeStatus) {
        case CardStatus::GODORI:
            PlaySound("Deck_Godori");
            PlaySound("Text_Godori");
            break;
        case CardStatus::CHEONG_DAN:
        case CardStatus::HONG_DAN:
        case CardStatus::CHO_DAN:
            PlaySound("Deck_Dan");
            break;
        default:
            break;
    }
}

// Moves a bonus card from the hand to the same seat's pee pile, in the models first and then on
// screen. Hint and touch go off before it leaves the hand, since only hand cards may be pressed.
// The seat index is used unchecked, so the caller must have validated it.
void HwatooBoard::LandBonusCardProcess(Hwatoo& handHwatoo, int playerIndex) {
    PlayerCardPosition* position = PositionOf(playerIndex);
    handHwatoo.HideHintMark();
    handHwatoo.SetEnableTouch(false);
    playerHandCardList[static_cast<std::size_t>(playerIndex)].Remove(handHwatoo);
    CardManagerOf(playerIndex).Add(handHwatoo);
    if (playerIndex != playerMeIndex) {
        // The opponent's bonus card shows its face in its pee pile.
        handHwatoo.IsAiCard = false;
    }
    if (position != nullptr) {
        handHwatoo.SizingAndMoveCard(CardScaleOnFloor(playerIndex), position->HwatooRootTrs(),
                                     GetPlayerLastFloorPosition(playerIndex, PaeType::PEE), kBonusMoveTime);
    }
}

// Lands the played bonus cards one by one, draws the replacements, then takes the opponent's
// cards.
Runtime::Routine HwatooBoard::MoveAfterUseBonusCard(int playerIndex, std::vector<ZanpoCard> bonusCards,
                                                    std::vector<ZanpoCard> addedNewCards,
                                                    HwatooRefList takeCardsFromOthers) {
    // A negative index would turn into a huge one in the casts below, so it has to be stopped
    // here.
    if (playerIndex < 0 || playerIndex >= static_cast<int>(playerHandCardList.size())) {
        co_return;
    }
    for (const ZanpoCard& bonus : bonusCards) {
        Hwatoo* view = playerHandCardList[static_cast<std::size_t>(playerIndex)].FindCard(
            bonus.number, bonus.paeType, bonus.position);
        if (view == nullptr) {
            Log::Error("HwatooBoard: the bonus card " + bonus.ToString() + " is not in the hand of seat " +
                       std::to_string(playerIndex));
            continue;
        }
        LandBonusCardProcess(*view, playerIndex);
        co_await Runtime::WaitSeconds(kBonusMoveTime);
    }
    const bool isAiCard = playerIndex != playerMeIndex;
    for (const ZanpoCard& card : addedNewCards) {
        // The view is whichever lies on top of the deck; UpdateCard then gives it the card the
        // rules engine drew. Mission cards are looked up for the user's draws only.
        Hwatoo* view = PopDeckView();
        PlayerCardPosition* position = PositionOf(playerIndex);
        if (view == nullptr || position == nullptr) {
            continue;
        }
        PlayerHandCard& hand = playerHandCardList[static_cast<std::size_t>(playerIndex)];
        view->UpdateCard(card, GetHwatooSprite(card), !isAiCard, isAiCard, !isAiCard && IsMissionCard(card));
        hand.Add(*view);
        // The count already includes the new card: a hand of 9 becomes 10 and the card gets slot
        // 9. No wait follows, so several draws fly at once.
        view->SetSlotIndex(hand.GetCardCount() - 1);
        view->SizingAndMoveCard(CardScaleInHand(playerIndex), position->PlayerHandsTrs(),
                                position->GetHandPosition(hand.GetCardCount() - 1), kDrawMoveTime);
    }
    SortPlayerHandSlots(playerIndex);
    co_await TakeFromOthers(playerIndex, std::move(takeCardsFromOthers));
    // TakeFromOthers skips its layout when nothing was taken, so this call is what settles the
    // landed bonus cards in that case.
    RefreshPlayerFloorSlots(PaeType::PEE, playerIndex, true);
    co_await Runtime::WaitSeconds(kAfterBonusWait);
}

// Turns the kookjin from a YEOL card into a PEE card worth the TWO_PEE status and moves it between
// the seat's own piles.
Runtime::Routine HwatooBoard::MoveKookjinToPee(int playerIndex) {
    PlayerCardPosition* position = PositionOf(playerIndex);
    PlayerCardManager& piles = CardManagerOf(playerIndex);
    Hwatoo* view = piles.GetCard(kKookjin);
    if (view == nullptr || position == nullptr) {
        Log::Error("HwatooBoard: seat " + std::to_string(playerIndex) +
                   " holds no kookjin among its animals");
        co_return;
    }
    // Removed while still YEOL and added again once it is PEE, so each model call sees the type of
    // the pile it concerns. Changing the type first would break that match.
    piles.Remove(*view);
    view->CurCard->ChangePaeType(PaeType::PEE);
    view->CurCard->SetCardStatus(CardStatus::TWO_PEE);
    piles.Add(*view);
    // A plain move without resizing, because the card already lies in this seat's piles.
    view->MoveCard(position->HwatooRootTrs(), GetPlayerLastFloorPosition(playerIndex, PaeType::PEE),
                   kKookjinMoveTime, false);
    RefreshPlayerFloorSlots(PaeType::YEOL, playerIndex, true);
    RefreshPlayerFloorSlots(PaeType::PEE, playerIndex, true);
    co_await Runtime::WaitSeconds(kAfterKookjinWait);
}

}  // namespace Zanpo::Ingame::Client
