// The board's play of a hand card, the deck flip and the table's effects.
#include <string>

#include "base/Log.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "foundation/effect/EffectManager.h"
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

constexpr float kLiftScale = 1.2f;
constexpr float kLiftTime = 0.01f;
constexpr float kAfterLiftWait = 0.03f;
constexpr float kPlayShrinkTime = 0.15f;
constexpr float kPlayMoveTime = 0.05f;
constexpr float kAfterPlayWait = 0.05f;
// The flip grows for 0.04 s and is shown for 0.15 s, so it leaves the deck after about 0.19 s; its
// shrink is not awaited and overlaps the move to the centre.
constexpr float kFlipGrowScale = 1.9f;
constexpr float kFlipGrowTime = 0.04f;
constexpr float kFlipShowWait = 0.15f;
constexpr float kFlipShrinkTime = 0.15f;
constexpr float kFlipMoveTime = 0.1f;
constexpr float kAfterFlipWait = 0.05f;
constexpr float kMissSoundDelay = 0.1f;
constexpr float kEventSeconds = 0.5f;

constexpr float kShakeDelay = 0.02f;
constexpr float kShakeRandomness = 40.0f;

Vector2 ToVector2(Vector3 v) {
    return {v.x, v.y};
}

bool IsPpukEvent(Network::CardEventType e) {
    return e == Network::CardEventType::PPUK || e == Network::CardEventType::PPUK_FIRST;
}

}  // namespace

// ---- laying a card on the centre -----------------------------------------------------------------------

std::pair<Vector2, bool> HwatooBoard::MoveCardToFloor(Hwatoo& hwatoo, CardEventType eventType, int goCount,
                                                      Hwatoo* targetHwatoo, float time) {
    // The slot is matched by the number of targetHwatoo when one is given, so a card can be led to
    // a slot of another number; hwatoo is still the view that moves.
    const Hwatoo& target = targetHwatoo != nullptr ? *targetHwatoo : hwatoo;
    VisualFloorSlot* slot = nullptr;
    if (target.CurCard.has_value()) {
        for (VisualFloorSlot& s : floorUiSlots) {
            if (s.GetCardCount() > 0 && s.IsSameCard(target.CurCard->number)) {
                slot = &s;
                break;
            }
        }
    }
    Vector3 landing;
    bool missed = false;
    if (slot != nullptr) {
        landing = GetUiSlotPosition(slot->uiSlotPosition);
        if (eventType != CardEventType::BOMB) {
            // The sound falls halfway through the move: 0.025 s for a hand card, 0.05 s for a
            // flip. A bomb is left out because MovePlayerCardsToCenterFloor has already played its
            // own sound.
            PlaySound(goCount > 2 ? "Card_Match_3Go" : "Card_Match", time / 2.0f);
        }
        if (goCount > 2 && !IsPpukEvent(eventType)) {
            // Read before AddCard below, so the crack is placed on a card already lying in the
            // slot and not on the arriving one. The move time as delay makes it appear as the card
            // lands.
            if (const Hwatoo* bottom = slot->GetFirstCardOrNull()) {
                PlayCrackEffect(ToVector2(bottom->transform().Position()), time);
            }
            // Step 0 belongs to the third go: a goCount of 3 lights the first board crack, 5
            // lights the first three.
            EnableBoardCracks(goCount - 3);
        }
    } else {
        missed = true;
        std::uint8_t empty = FindEmptyFloorSlot();
        if (empty == VisualFloorSlot::kEmptyNumber) {
            // Twelve months share twelve slots, so this cannot happen while the engine and the view agree.
            Log::Error(
                "HwatooBoard: no empty centre slot for " +
                (hwatoo.CurCard ? hwatoo.CurCard->ToString() : std::string("a card view without a card")));
            // The last slot stands in, so the index below stays within floorUiSlots and the card
            // still gets a place.
            empty = static_cast<std::uint8_t>(kFloorSlotCount - 1);
        }
        slot = &floorUiSlots[empty];
        landing = GetUiSlotPosition(empty);
        PlaySound("Card_Miss", kMissSoundDelay);
    }
    // From here on the slot counts as occupied, so the next card of the same bomb finds this one
    // and matches, even if the first had to open an empty slot.
    slot->AddCard(hwatoo);
    hwatoo.MoveCard(floorRoot.Get(), landing, time, true);
    return {ToVector2(landing), missed};
}

Hwatoo* HwatooBoard::FindInFloor(const ZanpoCard& card) const {
    for (const VisualFloorSlot& slot : floorUiSlots) {
        if (Hwatoo* view = slot.FindCard(card)) {
            return view;
        }
    }
    return nullptr;
}

// ---- the play ------------------------------------------------------------------------------------------

HwatooBoard::HwatooRefList HwatooBoard::GetTargetsByCardEvent(
    CardEventType cardEvent, const std::vector<ZanpoCard>& bombCardsInfo, int playerIndex, int slotIndex,
    const std::optional<ZanpoCard>& playerZanpoCard) {
    HwatooRefList targets;
    if (playerIndex < 0 || playerIndex >= static_cast<int>(playerHandCardList.size())) {
        return targets;
    }
    const PlayerHandCard& hand = playerHandCardList[static_cast<std::size_t>(playerIndex)];
    const bool isOpponent = playerIndex != playerMeIndex;
    if (cardEvent == CardEventType::BOMB) {
        for (const ZanpoCard& card : bombCardsInfo) {
            Hwatoo* view = hand.FindCard(card.number, card.paeType, card.position);
            if (view == nullptr) {
                Log::Error("HwatooBoard: the bombed card " + card.ToString() +
                           " is not in the hand of seat " + std::to_string(playerIndex));
                // A missing card is logged and left out, so the list can be shorter than
                // bombCardsInfo and the rest of the bomb still plays.
                continue;
            }
            // A view in another seat's hand is given its card and sprite here, before it moves, so
            // it reaches the centre with the right face and with the number MoveCardToFloor
            // matches on.
            if (isOpponent) {
                view->UpdateCard(card, GetHwatooSprite(card), false, false, IsMissionCard(card));
            }
            targets.emplace_back(view);
        }
        return targets;
    }
    // The view at the played slot; should the hand's order ever differ from the engine's, the view that
    // holds the played card.
    Hwatoo* view = hand.GetCard(slotIndex);
    if (playerZanpoCard.has_value()) {
        const bool holdsIt =
            view != nullptr && view->CurCard.has_value() && view->CurCard->IsSame(*playerZanpoCard);
        if (!holdsIt) {
            // The view at the slot is replaced only if another one holds the card; if none does,
            // it is still played.
            if (Hwatoo* holder = hand.FindCard(playerZanpoCard->number, playerZanpoCard->paeType,
                                               playerZanpoCard->position)) {
                view = holder;
            }
        }
    }
    if (view == nullptr) {
        Log::Error("HwatooBoard: no card view at slot " + std::to_string(slotIndex) + " of seat " +
                   std::to_string(playerIndex));
        return targets;
    }
    if (isOpponent && playerZanpoCard.has_value()) {
        view->UpdateCard(*playerZanpoCard, GetHwatooSprite(*playerZanpoCard), false, false,
                         IsMissionCard(*playerZanpoCard));
    }
    targets.emplace_back(view);
    return targets;
}

// The arguments that carry data are taken by value because the routine suspends: a reference to a
// caller's temporary could be gone when it resumes.
Runtime::Routine HwatooBoard::MovePlayerCardsToCenterFloor(int playerIndex, CardEventType cardEvent,
                                                           int goCount, std::vector<ZanpoCard> bombCardsInfo,
                                                           int slotIndex,
                                                           std::optional<ZanpoCard> playerZanpoCard) {
    const HwatooRefList targets =
        GetTargetsByCardEvent(cardEvent, bombCardsInfo, playerIndex, slotIndex, playerZanpoCard);
    // Cleared for each play and set below only when a lone card misses. MoveFlipCard reads it
    // later to tell whether the hand card matched, so the play must run before the flip.
    firstCardIsMissed = false;
    if (cardEvent == CardEventType::BOMB) {
        ShakeBoard(ShakeType::Bomb);
        PlaySound("CardEvent_Bomb");
    }
    const float centreSize = gameResources ? gameResources->sizeToCenterFloor : 1.0f;
    bool lastMatched = false;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        Hwatoo* view = targets[i].Get();
        if (view == nullptr) {
            continue;
        }
        // Out of the hand it takes no touch, also when no touch played it (the timer's pick, auto play, the
        // other cards of a bomb).
        playerHandCardList[static_cast<std::size_t>(playerIndex)].Remove(*view);
        view->SetEnableTouch(false);
        view->transform().SetAsLastSibling();
        // Ends tweens still running on the transform, which would otherwise work against the lift
        // started next.
        Runtime::Tweens::Kill(view->transform());
        view->sizingTween = Runtime::Tweens::Scale(view->transform(), kLiftScale, kLiftTime);
        co_await view->sizingTween.WaitForCompletion();
        co_await Runtime::WaitSeconds(kAfterLiftWait);
        // The view may have been destroyed during the two waits, so the reference is resolved
        // again before it is used.
        view = targets[i].Get();
        if (view == nullptr) {
            continue;
        }
        view->ChangeSizeDelta(centreSize, kPlayShrinkTime);
        const auto [landing, missed] = MoveCardToFloor(*view, cardEvent, goCount, nullptr, kPlayMoveTime);
        SetLastCardPos(landing);
        const bool isLast = i + 1 == targets.size();
        if (!missed && isLast) {
            // Reached only by the last card of the play, and only on a match; earlier bomb cards
            // take the other branch and just wait, whether they matched or not.
            ShowCoongJjak(CoongType::Coong, {landing.x + kCoongJjakOffsetX * screenScale, landing.y});
        } else {
            co_await Runtime::WaitSeconds(kAfterPlayWait);
            if (targets.size() == 1) {
                firstCardIsMissed = true;
                PlaySmokeEffect(landing);
            }
        }
        lastMatched = !missed && isLast;
    }
    // The glow comes after the loop and goes to the last card alone, so a bomb glows once.
    if (lastMatched) {
        if (Hwatoo* last = targets.back().Get()) {
            last->HitGlowImage();
        }
    }
    if (cardEvent == CardEventType::BOMB) {
        ShowInfoText("BOMB", turnManager != nullptr ? turnManager->lastCardPos : Vector2{});
    }
}

// ---- the flip ------------------------------------------------------------------------------------------

Runtime::Routine HwatooBoard::FlipDeckCard(Runtime::Ref<Hwatoo> hwatoo) {
    Hwatoo* view = hwatoo.Get();
    if (view == nullptr) {
        co_return;
    }
    view->SetParentAndDoKill(deckSlot.Get());
    Runtime::Tweens::Kill(view->transform());
    view->sizingTween = Runtime::Tweens::Scale(view->transform(), kFlipGrowScale, kFlipGrowTime);
    co_await view->sizingTween.WaitForCompletion();
    co_await Runtime::WaitSeconds(kFlipShowWait);
    if (Hwatoo* shown = hwatoo.Get()) {
        shown->ChangeSizeDelta(gameResources ? gameResources->sizeToCenterFloor : 1.0f, kFlipShrinkTime);
    }
}

// Turns the top deck view into the given card, runs FlipDeckCard, lays the card on the centre and
// picks the closing effect from the match result and from firstCardIsMissed.
Runtime::Routine HwatooBoard::MoveFlipCard(std::uint8_t number, PaeType paeType, std::uint8_t position,
                                           int goCount, std::vector<CardEventType> cardEvents,
                                           TurnResultType turnResultType, std::optional<ZanpoCard> handCard) {
    Hwatoo* view = PopDeckView();
    if (view == nullptr) {
        co_return;
    }
    // Kept across the waits in place of the raw pointer, which is fetched anew after each one
    // where the view is needed.
    const Runtime::Ref<Hwatoo> flipped(view);
    ZanpoCard card(number, paeType, position);
    if (const ZanpoCard* known = allCardGenerateManager != nullptr
                                     ? allCardGenerateManager->FindCardOrNull(number, paeType, position)
                                     : nullptr) {
        // The entry of the card set is preferred; if it is not found, the card built from the
        // three arguments is used and the flip still goes on.
        card = *known;
    } else {
        Log::Error("HwatooBoard: the flipped card " + card.ToString() + " is not in the card set");
    }
    bool isPpuk = false;
    for (CardEventType e : cardEvents) {
        isPpuk = isPpuk || IsPpukEvent(e);
    }
    Runtime::Ref<Hwatoo> target;
    // With a handCard that lies on the centre, the flipped card goes to the slot matching that
    // card's number. If it is not found there, target stays null and the flipped card's own number
    // decides.
    if (handCard.has_value()) {
        target = Runtime::Ref<Hwatoo>(FindInFloor(*handCard));
    }
    const float centreSize = gameResources ? gameResources->sizeToCenterFloor : 1.0f;
    // The face and the centre size are set before the flip, so the card already shows its front
    // when it starts to grow.
    view->UpdateCard(card, GetHwatooSprite(card), false, false, IsMissionCard(card));
    view->transform().SetLocalScale({centreSize, centreSize, centreSize});

    co_await FlipDeckCard(flipped);
    view = flipped.Get();
    if (view == nullptr) {
        co_return;
    }
    // NONE is passed whatever cardEvents holds, so a matching flip plays its match sound, and
    // goCount alone decides on the cracks.
    const auto [landing, missed] =
        MoveCardToFloor(*view, CardEventType::NONE, goCount, target.Get(), kFlipMoveTime);
    SetLastCardPos(landing);
    co_await Runtime::WaitSeconds(kAfterFlipWait);
    if (missed) {
        PlaySmokeEffect(landing);
        co_await Runtime::WaitSeconds(kAfterFlipWait);
        // Both halves of the turn missed: the lone hand card and now the flip. The tear follows
        // the smoke after a second 0.05 s wait.
        if (firstCardIsMissed) {
            DEZoveDaz::Effect::EffectManager::Instance()->PlayEffect("Hwatoo_Tear", landing,
                                                                     Runtime::Quaternion::Identity());
        }
        co_return;
    }
    // Jjak needs a hand card that did not miss, a flip that matched, no bonus card, no ppuk and a
    // normal result. The glow below needs the match alone.
    if (!firstCardIsMissed && !card.IsBonusCard() && !isPpuk &&
        turnResultType == TurnResultType::RESULT_OF_NORMAL_CARD) {
        ShowCoongJjak(CoongType::Jjak, {landing.x + kCoongJjakOffsetX * screenScale, landing.y});
    }
    if (Hwatoo* shown = flipped.Get()) {
        shown->HitGlowImage();
    }
}

// ---- card events and effects ---------------------------------------------------------------------------

float HwatooBoard::ProcessEvent(CardEventType eventType, Vector2 to) {
    std::string key = Network::ToString(eventType);
    switch (eventType) {
        case CardEventType::KISS:
            PlaySound("Text_Kiss");
            break;
        case CardEventType::PPUK:
        case CardEventType::PPUK_FIRST:
            PlaySound("Text_Ppuk");
            break;
        case CardEventType::DDADAK:
        case CardEventType::DDADAK_FIRST:
            PlaySound("Text_Ddadak");
            // Both ddadak events share one text key, whereas PPUK_FIRST keeps the key of its own
            // name.
            key = "DDADAK";
            break;
        case CardEventType::CLEAN:
            PlaySound("Text_Clear");
            if (Runtime::Animator* clean = cleanCharacterAnimator.Get()) {
                clean->Play("Show");
            }
            break;
        case CardEventType::EAT_PPUK:
        case CardEventType::SELF_EAT_PPUK:
            PlaySound("Text_EatPpuk");
            break;
        // Other events have no sound here but still show the text of their name.
        default:
            break;
    }
    ShowInfoText(key, to);
    return kEventSeconds;
}

void HwatooBoard::PlayFocusEffect() {
    if (Runtime::Animator* focus = focusAnimator.Get()) {
        focus->Play("Show");
    }
}

void HwatooBoard::ShakeBoard(ShakeType shakeType) {
    Runtime::Transform* target = shakeObject.Get();
    if (target == nullptr) {
        return;
    }
    // Finishes a shake still in progress first, so the next one starts from the resting position
    // and quick repeats do not push the table off its place.
    _shakeTween.Complete();
    // The bomb shake is short and strong, 0.2 s at 35 by 25; any other type gets 0.4 s at 8 by 8.
    if (shakeType == ShakeType::Bomb) {
        _shakeTween =
            Runtime::Tweens::ShakePosition(*target, 0.2f, {35.0f, 25.0f, 0.0f}, 16, kShakeRandomness, true)
                .SetDelay(kShakeDelay);
    } else {
        _shakeTween =
            Runtime::Tweens::ShakePosition(*target, 0.4f, {8.0f, 8.0f, 0.0f}, 8, kShakeRandomness, true)
                .SetDelay(kShakeDelay);
    }
}

void HwatooBoard::PlayCrackEffect(Vector2 pos, float delay) {
    if (hwatooCrackPool) {
        if (HwatooCrack* crack = hwatooCrackPool->Pop(true)) {
            crack->transform().SetAsLastSibling();
            // The crack may finish after the board is gone, so the callback holds a Ref and
            // returns the crack to the pool only if board and pool still exist.
            const Runtime::Ref<HwatooBoard> self(this);
            crack->PlayCrackEffect(pos, delay, [self](HwatooCrack& done) {
                if (HwatooBoard* board = self.Get(); board != nullptr && board->hwatooCrackPool) {
                    board->hwatooCrackPool->Push(&done, false, true);
                }
            });
        }
    }
    // The table shakes even when there is no pool or it yields no crack.
    ShakeBoard(ShakeType::GoCardTouch);
}

void HwatooBoard::EnableBoardCracks(int stepIndex) {
    // Lights every crack up to the step, not just the newest, so repeated calls are harmless. A
    // negative step lights none, and a step past the end stops at the last crack.
    for (int i = 0; i <= stepIndex && i < static_cast<int>(boardCracks.size()); ++i) {
        if (Runtime::CanvasGroup* g = boardCracks[static_cast<std::size_t>(i)].Get()) {
            g->SetAlpha(1.0f);
        }
    }
}

void HwatooBoard::PlaySmokeEffect(Vector2 pos) {
    DEZoveDaz::Effect::EffectManager::Instance()->PlayEffect(
        "Hwatoo_Smoke", {pos.x, pos.y + kSmokeOffsetY * screenScale}, Runtime::Quaternion::Identity());
}

void HwatooBoard::ShowCoongJjak(CoongType coongType, Vector2 pos) {
    // The play and the flip call this on each fitting match; the mission type is checked only
    // here, so outside a PangPang mission nothing is shown.
    if (missionController == nullptr || missionController->GetCurMissionType() != MissionType::PangPang) {
        return;
    }
    ShowInfoTextWith("COONGJJAK", CoongJjakInfoTextShowData{coongType, pos});
}

}  // namespace Zanpo::Ingame::Client
