#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "foundation/patterns/IManagedObject.h"
#include "foundation/ui/CanvasRootObject.h"
#include "gostop/cards/ZanpoCard.h"

namespace Runtime {
class GameObject;
class ResourceStore;
}  // namespace Runtime

namespace Zanpo::Ingame::Client {

// One card view of the table, pooled: the face or the back of a card, with a hint mark over it, a
// mission mark, a hit glow and a drop shadow, its own move and scale motions (tweens of its transform),
// and a press that it hands to its owner. The board keeps one per card of the game plus the bomb
// placeholders; the mission boards and the first-player draw use it too.
//
// Its object ("Hwatoo", 100 x 160, the native size of a card sprite) holds a canvas group, a button
// bound to OnPressedHwatoo and this component; its children, in drawing order, are "Shadow", "Card",
// "HitGlow", "HintMark" and "MissionMark" (see BuildTemplate). Main thread only.
class Hwatoo : public DEZoveDaz::UI::CanvasRootObject, public BV_Patterns::IManagedObject {
public:
    using Card = Zanpo::Ingame::Engine::ZanpoCard;
    using PaeType = Zanpo::Ingame::Engine::PaeType;
    using SpritePtr = std::shared_ptr<Runtime::Sprite>;
    using OnClickHwatoo = std::function<void(Hwatoo&)>;

    // The template's resource path and its builder; RegisterPrefab puts the one under the other.
    static constexpr std::string_view kPrefabPath = "Prefabs/Table/Hwatoo";
    static void BuildTemplate(Runtime::GameObject& root);
    static void RegisterPrefab(Runtime::ResourceStore& store);

    // The tint of a mission card that was already taken.
    static constexpr Runtime::Color kUsedMissionTint{0.5f, 0.5f, 0.5f, 1.0f};

    // Set by the template.
    Runtime::Ref<Runtime::Image> cardImage;
    Runtime::Ref<Runtime::Image> hintMarkImage;
    Runtime::Ref<Runtime::Image> missionMarkImage;
    Runtime::Ref<Runtime::Image> hitGlowImage;
    Runtime::Ref<Runtime::Image> cardShadow;

    // The card shown; none for a card still face-down on the deck and for a bomb placeholder.
    std::optional<Card> CurCard;
    // The view's index in its seat's hand.
    int slot = 0;
    bool IsCanTouch = false;
    Runtime::Ref<Runtime::RectTransform> RectTrs;
    SpritePtr backCardSprite;
    OnClickHwatoo onClickHwatoo;
    // A face-down view without a card that stands for one bomb turn in a hand.
    bool isBoomTempCard = false;
    // A card of the computer opponent's hand.
    bool IsAiCard = false;
    Runtime::TweenHandle movingTween;
    Runtime::TweenHandle sizingTween;

    // The pool's set-up: the canvas group is cached.
    void PreInit() override;
    // The owner's set-up: its press handler (may be empty); hint mark hidden, view hidden at once, glow off.
    void PreInit(OnClickHwatoo onCardTouch);
    // Placed at deckPos (local or world), in front of its siblings, scale 1, motions stopped, shown at once,
    // not touchable, white, no mission mark, glow and shadow off.
    void Init(Runtime::Vector3 deckPos, SpritePtr backCard, bool isLocalPos);

    // Takes the card and its face. An opponent card shows the back (keeping the card) unless the opponent's
    // cards are shown, and never a mission mark; another card gets the mission mark when isMissionCard (this
    // never takes it away). Touchable as asked.
    void UpdateCard(const Card& card, SpritePtr cardSprite, bool canTouch, bool isAiCard, bool isMissionCard);
    // Shows what the held state says: the face of a held card that may be seen, else the back.
    void UpdateCard();
    void UpdateToBackCard(bool cardToNull, bool isBoomCard);
    // Turns the card over: x scale to 0 in time / 2, the new face, x scale back in time / 2.
    void UpdateCardWithRotationAnimation(const Card& card, SpritePtr cardSprite, float time);
    void ChangeCardImage(SpritePtr cardSprite);

    // Moves to the world point endPos over duration; re-parents to parentRoot at once, or when the move ends
    // with setParentLater.
    void MoveCard(Runtime::Transform* parentRoot, Runtime::Vector3 endPos, float duration,
                  bool setParentLater);
    // Re-parents to parentRoot, then moves to endPos over duration while scaling to changeSize over
    // 0.4 x duration (OutBack, overshoot 3); at once for a duration of 0 or less.
    void SizingAndMoveCard(float changeSize, Runtime::Transform* parentRoot, Runtime::Vector3 endPos,
                           float duration);
    // Uniform scale to changeSize over time (OutBack, overshoot 1.4); at once for a time of 0.
    void ChangeSizeDelta(float changeSize, float time);
    void SetParentAndDoKill(Runtime::Transform* parentRoot);

    // The glow flares: shown at alpha 1 and scale 1, then scaled to 1.2 while it fades out, over 0.4 s.
    void HitGlowImage();
    void ResetHitGlow(bool imageEnable);

    void SetUsedMissionCard(bool isUsed);
    void SetShadow(bool enable);
    void SetMissionMarkCard(bool isMark);
    // The mark at its native size over the middle of the card's top edge.
    void ShowHintMark(SpritePtr markSprite);
    void HideHintMark();
    void SetSlotIndex(int newSlotIndex) { slot = newSlotIndex; }
    void SetEnableTouch(bool enable) { IsCanTouch = enable; }

    // The held card has that month; false without a card (logged unless it is a bomb placeholder).
    bool IsSame(std::uint8_t number) const;
    // The held card is that card; false without a card (logged).
    bool IsSame(std::uint8_t number, PaeType paeType, std::uint8_t position) const;
    bool IsBackCard() const { return !CurCard.has_value(); }
    bool CurCardIsNotNull() const { return CurCard.has_value(); }

    // The view's press: handed to the owner when the view is touchable or is a bomb placeholder.
    void OnPressedHwatoo();

    // Back to the pool: face-down without a card, not a bomb placeholder, no shadow, no motion running.
    void Release() override;

private:
    void SetCardSprite(SpritePtr sprite);
};

}  // namespace Zanpo::Ingame::Client
