/*
 * Runs the draw that decides who starts: three month cards are dealt face down, the opponent and
 * the player each open one, and the higher number goes first. ShowWill clears the last draw and
 * creates the cards; ShowDone starts the routine that deals them, makes the opponent's pick and
 * waits for the player's. Both picks run through SetIndexAndOpenCard, which shares _leftIndexList
 * so that no card is taken twice, while _isAnimating and _isSelected hold off presses. The result
 * is left in FirstPlayerIndex before the popup hides itself.
 */
#include "match/popups/SelectFirstPlayerPopup.h"

#include <algorithm>

#include "base/EngineRandom.h"
#include "base/Log.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "foundation/extensions/CollectionExtensions.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/PopupManager2.h"
#include "match/popups/MatchPopupSettings.h"
#include "records/ZanpoGlobalValue.h"
#include "table/CardSpriteManager.h"
#include "table/GameUtil.h"

namespace Zanpo::UI::Popup {

using DEZoveDaz::Util::EngineRandom;
using DEZoveDaz::Util::Log;
using Runtime::Tweens;
using Zanpo::Ingame::Client::CardSpriteManager;

namespace {

Runtime::Color ToColor(const Zanpo::Sdb::ResourceColor& c) {
    return {c.r, c.g, c.b, c.a};
}

void PlaySound(const char* name, float delay = 0.0f) {
    DEZoveDaz::Sound::SoundManager::Instance()->PlayEffect(name, delay);
}

}  // namespace

void SelectFirstPlayerPopup::PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) {
    PopupBase::PreInit(popupCanvasTrs, dimmingTime);
    _gameResources = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Zanpo::Sdb::ZanpoGameResources>();
    if (!_gameResources) {
        Log::Error(
            "SelectFirstPlayerPopup: ZanpoGameResources is not registered; the picks keep their colours");
    }
    _leftIndexList.clear();
    _hwatooList.clear();
    _hwatooCardList.clear();
    _cardList.clear();
    _allCardGenerateManager = Zanpo::Ingame::Engine::AllCardGenerateManager();
    _hwatooPool.reset();
    // Without a template the pool stays null. CreateHwatoos then still chooses the cards, so the
    // draw is decided even though no views appear.
    if (hwatooTemplate.IsNone()) {
        Log::Error("SelectFirstPlayerPopup: no card view template; the draw shows no cards");
    } else {
        _hwatooPool = std::make_unique<BV_Patterns::ObjectPool<Hwatoo>>(hwatooTemplate.Get(), "hwatoo",
                                                                        hwatooRoot.Get(), 3, 3, false, false);
    }
    DisableAllChoiceColors(false);
    for (const auto& decoration : firstCardDecorations) {
        if (FirstCardDecoration* d = decoration.Get()) {
            d->PreInit();
        }
    }
}

// CreateHwatoos reads the flag during ShowWill, so it has to be set before the popup is shown.
void SelectFirstPlayerPopup::UpdateData(bool isFirstMatch) {
    _isFirstMatch = isFirstMatch;
}

// The old routine is stopped first, as it works on the lists that ResetValues clears. ResetValues
// in turn must precede CreateHwatoos, which appends to those lists.
void SelectFirstPlayerPopup::ShowWill() {
    PopupBase::ShowWill();
    StopRoutine(_selectRoutine);
    ResetValues();
    DisableAllChoiceColors(true);
    for (const auto& decoration : firstCardDecorations) {
        if (FirstCardDecoration* d = decoration.Get()) {
            d->DisableAll();
        }
    }
    CreateHwatoos();
}

void SelectFirstPlayerPopup::ShowDone() {
    PopupBase::ShowDone();
    StopRoutine(_selectRoutine);
    _selectRoutine = StartRoutine(SelectAnimationProcess());
}

void SelectFirstPlayerPopup::ResetValues() {
    if (_hwatooPool) {
        for (const auto& view : _hwatooList) {
            if (Hwatoo* v = view.Get()) {
                // A tween left running would go on moving the view after it is back in the pool.
                Tweens::Kill(v->transform());
                _hwatooPool->Push(v, false, true);
            }
        }
    }
    _hwatooList.clear();
    _hwatooCardList.clear();
    _userPickIndex = -1;
    _aiPickIndex = -1;
    _leftIndexList = {0, 1, 2};
    _isSelected = false;
    _userPickCard.reset();
    _aiPickCard.reset();
    // Presses stay blocked until the cards are dealt; the routine lifts this.
    _isAnimating = true;
}

// Puts the slots back to unpicked. With isFading the outlines do not stay dark: they pulse between
// alpha 1 and 0, 0.6 s each way, without end, so whoever wants them off has to kill the tween
// first, as SetUserChoiceColor and the end of AiPickProcess do.
void SelectFirstPlayerPopup::DisableAllChoiceColors(bool isFading) {
    for (const auto& outline : cardOutLineBgArr) {
        Runtime::Image* image = outline.Get();
        if (image == nullptr) {
            continue;
        }
        Tweens::Kill(*image);
        image->SetAlpha(0.0f);
        if (isFading) {
            image->SetAlpha(1.0f);
            Tweens::Fade(*image, 0.0f, 0.6f)
                .SetLoops(-1, Runtime::LoopType::Yoyo)
                .SetEase(Runtime::Ease::InOutQuad);
        }
    }
    const Runtime::Color other = _gameResources ? ToColor(_gameResources->popupOtherSelectColor)
                                                : Runtime::Color{0.9f, 0.25f, 0.2f, 1.0f};
    for (const auto& bg : cardChoiceBgArr) {
        if (Runtime::Image* image = bg.Get()) {
            image->SetColor(other);
            image->SetEnabled(false);
        }
    }
}

void SelectFirstPlayerPopup::CreateHwatoos() {
    _allCardGenerateManager.MakeAllCards();
    _allCardGenerateManager.SetForSelectFirstPlayer();
    // A copy, so the random draw below can take cards out without touching the manager's own set.
    _cardList.assign(_allCardGenerateManager.cards.begin(), _allCardGenerateManager.cards.end());
    if (_cardList.size() < 12) {
        Log::Error("SelectFirstPlayerPopup: the card set left " + std::to_string(_cardList.size()) +
                   " month cards instead of 12");
        return;
    }
    std::vector<ZanpoCard> chosen;
    // The first match uses a fixed deal: slots 0, 1 and 2 get entries 11, 8 and 5 of the set, and
    // AiPickProcess gives slot 2 to the opponent. Later matches draw at random, removing each card
    // drawn so that none comes twice.
    if (_isFirstMatch) {
        chosen = {_cardList[11], _cardList[8], _cardList[5]};
    } else {
        for (int k = 0; k < 3; ++k) {
            chosen.push_back(DEZoveDaz::Extensions::GetRandomAndRemove(_cardList));
        }
    }
    if (!_hwatooPool) {
        _hwatooCardList = chosen;
        return;
    }
    const Runtime::Transform* middle = cardPosTrsArr[1].Get();
    // All three cards start stacked on the middle slot, from where SelectAnimationProcess spreads
    // them.
    const Runtime::Vector3 start = middle != nullptr ? middle->Position() : Runtime::Vector3{};
    for (std::size_t k = 0; k < chosen.size(); ++k) {
        Hwatoo* view = _hwatooPool->Pop(true);
        if (view == nullptr) {
            continue;
        }
        view->PreInit(Hwatoo::OnClickHwatoo{});
        view->Init(start, CardSpriteManager::GetBackCardSprite(), false);
        view->UpdateCard(chosen[k], Zanpo::Util::GameUtil::GetHwatooSprite(chosen[k]), false, false, false);
        view->UpdateToBackCard(false, false);
        // The card image takes no touches and the view gets an empty click handler; a pick comes
        // in by slot index through OnPressedCard instead.
        if (Runtime::Image* card = view->cardImage.Get()) {
            card->SetRaycastTarget(false);
        }
        view->ChangeSizeDelta(0.7f, 0.0f);
        // The outline goes over the card and the choice background behind it, scaled to 1.3 so
        // that its rim shows. As children of the view they travel with the card while it is dealt.
        if (Runtime::Image* outline = cardOutLineBgArr[k].Get()) {
            outline->transform().SetParent(&view->transform(), false);
            outline->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
            outline->transform().SetAsLastSibling();
        }
        if (Runtime::Image* bg = cardChoiceBgArr[k].Get()) {
            bg->transform().SetParent(&view->transform(), false);
            bg->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
            bg->transform().SetAsFirstSibling();
            bg->transform().SetLocalScale({1.3f, 1.3f, 1.0f});
        }
        _hwatooList.emplace_back(view);
        _hwatooCardList.push_back(chosen[k]);
    }
}

Runtime::Routine SelectFirstPlayerPopup::SelectAnimationProcess() {
    _isAnimating = true;
    co_await Runtime::WaitSeconds(0.4f);
    PlaySound("Card_Flip", 0.2f);
    PlaySound("Card_Flip", 0.4f);
    for (std::size_t index = 0; index < _hwatooList.size(); ++index) {
        Hwatoo* view = _hwatooList[index].Get();
        const Runtime::Transform* target = cardPosTrsArr[index].Get();
        if (view != nullptr && target != nullptr) {
            view->movingTween.Kill();
            view->movingTween = Tweens::Move(view->transform(), target->Position(), 0.2f);
        }
        co_await Runtime::WaitSeconds(0.15f);
    }
    // The cards set off at 0, 0.15 and 0.3 s and each moves for 0.2 s, so the last arrives at 0.5
    // s. The loop has waited 0.45 s; this adds the rest.
    co_await Runtime::WaitSeconds(0.05f);
    // In later matches the player may now pick before the opponent does. In the first match
    // presses stay blocked until the opponent has taken slot 2, so the player cannot take it.
    if (!_isFirstMatch) {
        _isAnimating = false;
    }
    co_await AiPickProcess();
}

Runtime::Routine SelectFirstPlayerPopup::AiPickProcess() {
    // Only the waiting loop below advances the timer, so a random start shortens the player's
    // time: with a limit of 10 and a start of 1.5, the pick is made for the player about 8.5 s
    // after the opponent's. The first match starts at 0 and gives the full limit.
    float timer = _isFirstMatch ? 0.0f : EngineRandom::Range(0.8f, 2.0f);
    const float limit = PopupWaitMaxSec();
    const float aiDelay = _isFirstMatch ? 0.0f : EngineRandom::Range(0.8f, 2.0f);
    co_await Runtime::WaitSeconds(aiDelay);

    if (_leftIndexList.empty()) {
        Log::Error("SelectFirstPlayerPopup: no card left for the opponent");
        co_return;
    }
    const int aiIndex = _isFirstMatch ? 2 : DEZoveDaz::Extensions::GetRandom(_leftIndexList);
    SetIndexAndOpenCard(aiIndex, false);
    _isAnimating = false;

    while (_userPickIndex < 0) {
        co_await Runtime::NextFrame();
        if (_userPickIndex >= 0) {
            break;
        }
        // Auto play picks in the first frame after the opponent. Should the limit be reached in
        // the same frame, the second call does nothing, as _isSelected is already set.
        if (Zanpo::ZanpoGlobalValue::isAutoPlaying) {
            PickRandomForUser();
        }
        if (timer >= limit) {
            PickRandomForUser();
        }
        timer += Runtime::Time::DeltaTime();
    }

    // A side without an opened card counts as -1. The player (0) starts only with a strictly
    // higher number: 8 against 5 gives 0, while equal numbers, or no cards at all, give 1, the
    // opponent.
    const int userMonth = _userPickCard ? _userPickCard->number : -1;
    const int aiMonth = _aiPickCard ? _aiPickCard->number : -1;
    FirstPlayerIndex = userMonth > aiMonth ? 0 : 1;
    const int winnerIndex = FirstPlayerIndex == 0 ? _userPickIndex : _aiPickIndex;
    if (winnerIndex >= 0 && winnerIndex < 3) {
        if (FirstCardDecoration* d = firstCardDecorations[static_cast<std::size_t>(winnerIndex)].Get()) {
            d->SetFirstMark(true);
        }
    }
    // The card nobody picked still has its endless pulse, so all outlines are stopped here.
    for (const auto& outline : cardOutLineBgArr) {
        if (Runtime::Image* image = outline.Get()) {
            Tweens::Kill(*image);
            image->SetAlpha(0.0f);
        }
    }
    PlaySound("Event_Selecting_First");
    co_await Runtime::WaitSeconds(1.3f);
    ZIDer::Popup::PopupManager2::Instance()->HidePopup("SelectFirstPlayerPopup", 0.0f);
}

// Goes through OnPressedCard, so an automatic pick obeys the same checks as a press.
void SelectFirstPlayerPopup::PickRandomForUser() {
    if (!_leftIndexList.empty()) {
        OnPressedCard(DEZoveDaz::Extensions::GetRandom(_leftIndexList));
    }
}

void SelectFirstPlayerPopup::OnPressedCard(int index) {
    if (_isAnimating || _isSelected) {
        return;
    }
    // Refuses a card the opponent has already taken, and any index outside the three slots.
    if (std::find(_leftIndexList.begin(), _leftIndexList.end(), index) == _leftIndexList.end()) {
        return;
    }
    _isSelected = true;
    SetIndexAndOpenCard(index, true);
    // SetIndexAndOpenCard has just coloured the card as the opponent's; this second call turns it
    // into the player's colour and must stay after it.
    SetUserChoiceColor(index, true);
}

// The index is recorded and taken off the list before the card opens. For the player, setting
// _userPickIndex is also what ends the waiting loop in AiPickProcess.
void SelectFirstPlayerPopup::SetIndexAndOpenCard(int index, bool isUser) {
    PlaySound("Event_Selecting_Pick");
    if (isUser) {
        _userPickIndex = index;
    } else {
        _aiPickIndex = index;
    }
    _leftIndexList.erase(std::remove(_leftIndexList.begin(), _leftIndexList.end(), index),
                         _leftIndexList.end());
    OpenCard(index, isUser);
    SetUserChoiceColor(index, false);
}

void SelectFirstPlayerPopup::SetUserChoiceColor(int index, bool isMe) {
    if (index < 0 || index >= 3) {
        return;
    }
    const auto k = static_cast<std::size_t>(index);
    if (Runtime::Image* outline = cardOutLineBgArr[k].Get()) {
        Tweens::Kill(*outline);
        outline->SetAlpha(0.0f);
    }
    if (Runtime::Image* bg = cardChoiceBgArr[k].Get()) {
        Tweens::Kill(*bg);
        bg->SetAlpha(1.0f);
        bg->SetEnabled(true);
        // Without the resources the background keeps the colour DisableAllChoiceColors gave it,
        // the same for both sides.
        if (_gameResources) {
            bg->SetColor(
                ToColor(isMe ? _gameResources->popupMySelectColor : _gameResources->popupOtherSelectColor));
        }
    }
}

void SelectFirstPlayerPopup::OpenCard(int index, bool isUser) {
    if (index < 0 || static_cast<std::size_t>(index) >= _hwatooCardList.size()) {
        return;
    }
    const auto k = static_cast<std::size_t>(index);
    const ZanpoCard& card = _hwatooCardList[k];
    // The view is optional: when there is no pool the card is still recorded below, and that is
    // what decides the draw.
    if (k < _hwatooList.size()) {
        if (Hwatoo* view = _hwatooList[k].Get()) {
            view->UpdateCardWithRotationAnimation(card, Zanpo::Util::GameUtil::GetHwatooSprite(card), 0.4f);
        }
    }
    if (FirstCardDecoration* d = firstCardDecorations[k].Get()) {
        // The card's number counts from 0, so 11 is passed on as month 12.
        d->UpdateMonthAndArrow(card.number + 1, isUser);
    }
    for (std::size_t j = 0; j < firstCardDecorations.size(); ++j) {
        if (FirstCardDecoration* d = firstCardDecorations[j].Get()) {
            // The opened slot gets isUser and the others its opposite: the player opening slot 1
            // gives true to 1 and false to 0 and 2; the opponent opening slot 2 gives false to 2
            // and true to 0 and 1.
            d->EnableArrow(j == k ? isUser : !isUser);
        }
    }
    if (isUser) {
        _userPickCard = card;
    } else {
        _aiPickCard = card;
    }
}

}  // namespace Zanpo::UI::Popup
