/*
 * Decides which hint mark each card in the user's own hand gets and puts it on the card's view.
 * RefreshHintMark clears the old marks, then asks GetHintMarkType for each card, which weighs the
 * cards of the same number in the hand, on the floor and in the captured piles. The sprites are
 * loaded once in the constructor, and the state of the game is read afresh on each refresh, so a
 * refresh is needed whenever cards have moved.
 */
#include "table/hint/HintMarkController.h"

#include <string>

#include "base/Log.h"
#include "table/GameUtil.h"
#include "table/board/HwatooBoard.h"

namespace Zanpo::Ingame::Client {

using DEZoveDaz::Util::Log;

namespace {

// A static empty list, so that a reference to it stays valid however long the controller lives.
const std::vector<PlayerCardManager>& NoPiles() {
    static const std::vector<PlayerCardManager> none;
    return none;
}

}  // namespace

HintMarkController::HintMarkController(const std::vector<PlayerHandCard>& playerHandCardList,
                                       const std::vector<PlayerCardManager>& cardManagerList,
                                       const std::vector<VisualFloorSlot>& floorSlots, std::uint8_t meIndex,
                                       const Sdb::ZanpoGameResources* gameResources)
    : playerHands(playerHandCardList),
      playerCardManagerList(cardManagerList),
      floorUiSlots(floorSlots),
      playerMeIndex(meIndex) {
    if (meIndex < playerHandCardList.size()) {
        // Points into the caller's list, so that list must not be resized or destroyed while the
        // controller is in use. For a seat out of range there is no hand, and hiding and
        // refreshing then do nothing.
        myHandCards = &playerHandCardList[meIndex];
    } else {
        Log::Error("HintMarkController: no hand of seat " + std::to_string(meIndex));
    }
    if (gameResources == nullptr) {
        Log::Error("HintMarkController: the card game's resources table is not registered; no hint marks");
        return;
    }
    for (const auto& [type, path] : gameResources->HintMarkDictionary) {
        // A sprite that does not load is left out of the dictionary, so ShowHintMark can tell that
        // the mark is unavailable.
        if (auto sprite = Zanpo::Util::GameUtil::LoadSprite(path)) {
            hintMarkDic[type] = std::move(sprite);
        }
    }
}

// Ties a controller to the board's own hands and floor, so the board must outlive it. If the board
// has no pile list at this moment, no card counts as captured.
std::unique_ptr<IHintMarkController> HintMarkController::ForBoard(HwatooBoard& board) {
    const std::vector<PlayerCardManager>& piles =
        board.playerCardManagerList != nullptr ? *board.playerCardManagerList : NoPiles();
    return std::make_unique<HintMarkController>(board.playerHandCardList, piles, board.floorUiSlots,
                                                board.playerMeIndex, board.gameResources.get());
}

void HintMarkController::HideHintMark() {
    if (myHandCards == nullptr) {
        return;
    }
    for (const Runtime::Ref<Hwatoo>& ref : myHandCards->cards) {
        if (Hwatoo* view = ref.Get()) {
            view->HideHintMark();
        }
    }
}

void HintMarkController::RefreshHintMark() {
    // Marks are cleared first because a card that no longer earns one is simply passed over below
    // and would keep its old mark.
    HideHintMark();
    if (myHandCards == nullptr) {
        return;
    }
    for (const Runtime::Ref<Hwatoo>& ref : myHandCards->cards) {
        Hwatoo* view = ref.Get();
        if (view == nullptr) {
            continue;
        }
        if (const std::optional<HintMarkType> type = GetHintMarkType(*view)) {
            ShowHintMark(*view, *type);
        }
    }
}

void HintMarkController::ShowHintMark(Hwatoo& hwatoo, HintMarkType hintMarkType) {
    const auto it = hintMarkDic.find(hintMarkType);
    if (it == hintMarkDic.end()) {
        // An image without a sprite would draw a plain rectangle over the card.
        Log::Error("HintMarkController: no sprite for the hint mark " +
                   std::to_string(static_cast<int>(hintMarkType)));
        return;
    }
    hwatoo.ShowHintMark(it->second);
}

// The tests run from the strongest case to the weakest, and the first match wins. The hand count
// includes the card itself. No value means no mark.
std::optional<HintMarkController::HintMarkType> HintMarkController::GetHintMarkType(
    const Hwatoo& hwatoo) const {
    if (!hwatoo.CurCard.has_value()) {
        return std::nullopt;  // a bomb placeholder
    }
    const Engine::ZanpoCard& card = *hwatoo.CurCard;
    // Bonus cards are settled before any counting, so their number is never compared with the
    // other cards.
    if (card.IsBonusCard()) {
        return HintMarkType::Normal;
    }
    const int inHand = myHandCards != nullptr ? myHandCards->GetSameNumberCount(card.number) : 0;
    const VisualFloorSlot* slot = FloorSlotOf(card.number);
    const int onFloor = slot != nullptr ? slot->GetCardCount() : 0;
    // Four of a month in the hand never shakes nor bombs from here.
    if ((inHand == 2 || inHand == 3) && ((inHand == 3 && onFloor == 0) || inHand + onFloor == 4)) {
        return slot == nullptr ? HintMarkType::Shaking : HintMarkType::Bomb;
    }
    // Reached with one card in the hand and three on the floor, since two or three in the hand
    // that complete the month were handled above.
    if (onFloor >= 3) {
        return HintMarkType::EatPpuk;
    }
    if (slot == nullptr) {
        // With nothing on the floor, a pair in the hand is marked only if another card of the
        // month is already captured. A single card gets no mark here, captured or not.
        if (inHand == 2 && IsCaptured(card.number)) {
            return HintMarkType::GooDeunJa;
        }
        return std::nullopt;
    }
    return IsCaptured(card.number) ? HintMarkType::GooDeunJa : HintMarkType::Normal;
}

// Looks only at the bottom card of each slot, which relies on a slot holding cards of a single
// number. Empty slots and views without a card are skipped.
const VisualFloorSlot* HintMarkController::FloorSlotOf(std::uint8_t number) const {
    for (const VisualFloorSlot& slot : floorUiSlots) {
        const Hwatoo* bottom = slot.GetFirstCardOrNull();
        if (bottom != nullptr && bottom->CurCard.has_value() && bottom->CurCard->number == number) {
            return &slot;
        }
    }
    return nullptr;
}

// Searches the piles of all players, not just the user's, because a captured card is out of play
// whoever holds it.
bool HintMarkController::IsCaptured(std::uint8_t number) const {
    for (const PlayerCardManager& piles : playerCardManagerList) {
        for (const Runtime::Ref<Hwatoo>& ref : piles.GetAllTypeCards()) {
            const Hwatoo* view = ref.Get();
            if (view != nullptr && view->CurCard.has_value() && view->CurCard->number == number) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace Zanpo::Ingame::Client
