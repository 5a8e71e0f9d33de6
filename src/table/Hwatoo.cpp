/*
 * Builds and drives one pooled card view. BuildTemplate makes the object and its child images; the
 * owner then calls PreInit with its press handler, Init to place the view, UpdateCard to give it a
 * card, the motion methods during play, and Release at the end. What the view shows follows from
 * CurCard, IsAiCard and isBoomTempCard, which the UpdateCard overloads and UpdateToBackCard keep
 * in step with the image. Moves and scalings are tweens of the view's own transform, so killing
 * that transform's tweens stops them together, while the glow's tweens belong to the glow image
 * and are reset separately.
 */
#include "table/Hwatoo.h"

#include <string>
#include <utility>

#include "base/Log.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "records/ZanpoGlobalValue.h"
#include "table/GameUtil.h"

namespace Zanpo::Ingame::Client {

using DEZoveDaz::Util::Log;
using Runtime::Color;
using Runtime::Ease;
using Runtime::Image;
using Runtime::Transform;
using Runtime::Tweens;
using Runtime::Vector2;
using Runtime::Vector3;

namespace {

// Sizes of the card-view images (their native sizes) and where they sit on the 100 x 160 card.
constexpr Vector2 kCardSize{100.0f, 160.0f};
// Larger than the card by 12 on each side: (124 - 100) / 2 and (184 - 160) / 2.
constexpr Vector2 kGlowSize{124.0f, 184.0f};
constexpr Vector2 kShadowSize{116.0f, 176.0f};
constexpr Vector2 kShadowOffset{3.0f, -5.0f};
constexpr Vector2 kHintMarkSize{36.0f, 36.0f};
constexpr Vector2 kMissionMarkSize{30.0f, 30.0f};
constexpr float kMissionMarkOverhang = 4.0f;

constexpr float kGlowScale = 1.2f;
constexpr float kGlowTime = 0.4f;
// Share of a move's duration spent on scaling: a move of 0.5 s reaches its new size after 0.2 s
// and travels on at that size.
constexpr float kSizingShare = 0.4f;
constexpr float kSizingOvershoot = 3.0f;
constexpr float kChangeSizeOvershoot = 1.4f;

Vector3 Uniform(float s) {
    return {s, s, s};
}

Image& AddImage(Runtime::GameObject& root, const char* name, Vector2 size, const char* spritePath) {
    Runtime::GameObject& g = root.world().CreateUiObject(name, &root.transform());
    g.rectTransform()->SetSizeDelta(size);
    Image& image = g.AddComponent<Image>();
    // Off by default so that the decorations do not take presses meant for the card; BuildTemplate
    // turns it on again for the card image alone.
    image.SetRaycastTarget(false);
    if (spritePath != nullptr) {
        image.SetSprite(root.world().Resources().Load<Runtime::Sprite>(spritePath));
    }
    return image;
}

}  // namespace

void Hwatoo::BuildTemplate(Runtime::GameObject& root) {
    root.SetName("Hwatoo");
    root.rectTransform()->SetSizeDelta(kCardSize);
    root.AddComponent<Runtime::CanvasGroup>();
    Hwatoo& view = root.AddComponent<Hwatoo>();

    Image& shadow = AddImage(root, "Shadow", kShadowSize, "Sprites/sp_ingame/card_shadow");
    shadow.rectTransform()->SetAnchoredPosition(kShadowOffset);
    shadow.SetEnabled(false);
    view.cardShadow = &shadow;

    Image& card = AddImage(root, "Card", kCardSize, nullptr);
    // The card image follows the size of the root, so the root's size is the one to change.
    card.rectTransform()->StretchToParent();
    card.SetRaycastTarget(true);
    view.cardImage = &card;

    Image& glow = AddImage(root, "HitGlow", kGlowSize, "Sprites/sp_ingame/hit_glow");
    glow.SetEnabled(false);
    view.hitGlowImage = &glow;

    Image& hint = AddImage(root, "HintMark", kHintMarkSize, nullptr);
    hint.rectTransform()->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    hint.gameObject().SetActive(false);
    view.hintMarkImage = &hint;

    Image& mission = AddImage(root, "MissionMark", kMissionMarkSize, "Sprites/sp_ingame/mission_mark");
    auto* missionRect = mission.rectTransform();
    missionRect->SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    missionRect->SetPivot({1.0f, 0.0f});
    // Anchor and pivot are both the bottom right corner, so the mark hangs 4 units over the right
    // and bottom edges. Measured from the card's bottom left corner it spans 74 to 104 across and
    // -4 to 26 up.
    missionRect->SetAnchoredPosition({kMissionMarkOverhang, -kMissionMarkOverhang});
    mission.gameObject().SetActive(false);
    view.missionMarkImage = &mission;

    auto& button = root.AddComponent<Runtime::Button>();
    // Without a transition the button leaves the card image's colour alone, which
    // SetUsedMissionCard uses for its tint.
    button.transition = Runtime::Selectable::Transition::None;
    button.targetGraphic = &card;
    // The listener holds a reference that is tested at each press, not a bare pointer, so a press
    // after the view is gone does nothing.
    Runtime::Ref<Hwatoo> self(&view);
    button.onClick.AddListener([self] {
        if (Hwatoo* v = self.Get()) {
            v->OnPressedHwatoo();
        }
    });
}

void Hwatoo::RegisterPrefab(Runtime::ResourceStore& store) {
    store.RegisterPrefab(std::string(kPrefabPath), &Hwatoo::BuildTemplate);
}

void Hwatoo::PreInit() {
    CanvasRootObject::PreInit();
}

void Hwatoo::PreInit(OnClickHwatoo onCardTouch) {
    // Must run first: it caches the canvas group that SetActiveCanvasGroup below works on.
    PreInit();
    RectTrs = transform().AsRect();
    onClickHwatoo = std::move(onCardTouch);
    HideHintMark();
    SetActiveCanvasGroup(false, 0.0f);
    ResetHitGlow(false);
}

// Resets placement, motions and marks, but leaves the held card, the card image's sprite and the
// bomb flag as they are. The new back sprite is only stored here; it appears with the next call
// that shows the back.
void Hwatoo::Init(Vector3 deckPos, SpritePtr backCard, bool isLocalPos) {
    backCardSprite = std::move(backCard);
    if (isLocalPos) {
        transform().SetLocalPosition(deckPos);
    } else {
        transform().SetPosition(deckPos);
    }
    transform().SetAsLastSibling();
    transform().SetLocalScale(Uniform(1.0f));
    movingTween.Kill();
    sizingTween.Kill();
    SetActiveCanvasGroup(true, 0.0f);
    IsCanTouch = false;
    SetUsedMissionCard(false);
    SetMissionMarkCard(false);
    ResetHitGlow(false);
    SetShadow(false);
}

void Hwatoo::SetCardSprite(SpritePtr sprite) {
    if (Image* image = cardImage.Get()) {
        image->SetSprite(std::move(sprite));
    }
}

void Hwatoo::UpdateCard(const Card& card, SpritePtr cardSprite, bool canTouch, bool isAiCard,
                        bool isMissionCard) {
    CurCard = card;
    IsAiCard = isAiCard;
    SetCardSprite(std::move(cardSprite));
    if (isAiCard) {
        if (!Zanpo::ZanpoGlobalValue::isShowAiCards) {
            UpdateToBackCard(false, false);
        }
        SetMissionMarkCard(false);
    } else if (isMissionCard) {
        SetMissionMarkCard(true);
    }
    // Assigned last because UpdateToBackCard above clears the flag; the caller's value is the one
    // that counts.
    IsCanTouch = canTouch;
}

void Hwatoo::UpdateCard() {
    if (CurCard.has_value() && (!IsAiCard || Zanpo::ZanpoGlobalValue::isShowAiCards)) {
        SetCardSprite(Zanpo::Util::GameUtil::GetHwatooSprite(*CurCard));
    } else {
        // The bomb flag is passed through because UpdateToBackCard overwrites it; a plain false
        // would turn a placeholder into an ordinary face-down view.
        UpdateToBackCard(false, isBoomTempCard);
    }
}

void Hwatoo::UpdateToBackCard(bool cardToNull, bool isBoomCard) {
    if (cardToNull) {
        CurCard.reset();
    }
    SetCardSprite(backCardSprite);
    IsCanTouch = false;
    isBoomTempCard = isBoomCard;
}

void Hwatoo::UpdateCardWithRotationAnimation(const Card& card, SpritePtr cardSprite, float time) {
    Transform& t = transform();
    const float scaleX = t.LocalScale().x;
    Tweens::Kill(t);
    Runtime::Ref<Hwatoo> self(this);
    Runtime::Sequence turn = Tweens::NewSequence();
    turn.Append(Tweens::ScaleX(t, 0.0f, time / 2.0f));
    // The face changes while the card has no width, so the swap is not seen. The view comes out of
    // the turn not touchable, not an opponent's card and with its mission mark unchanged.
    turn.AppendCallback([self, card, sprite = std::move(cardSprite)] {
        if (Hwatoo* v = self.Get()) {
            v->UpdateCard(card, sprite, false, false, false);
        }
    });
    turn.Append(Tweens::ScaleX(t, scaleX, time / 2.0f));
    // Naming the transform as target lets Tweens::Kill on it, as in Release, stop the whole
    // sequence, including a face change still to come.
    sizingTween = turn.Handle().SetTarget(t);
}

void Hwatoo::ChangeCardImage(SpritePtr cardSprite) {
    SetCardSprite(std::move(cardSprite));
}

void Hwatoo::MoveCard(Transform* parentRoot, Vector3 endPos, float duration, bool setParentLater) {
    UpdateCard();
    if (!setParentLater) {
        SetParentAndDoKill(parentRoot);
    }
    // Ends an earlier move before its handle is overwritten. Only the move is stopped, so a
    // scaling begun by ChangeSizeDelta goes on alongside.
    movingTween.Kill();
    movingTween = Tweens::Move(transform(), endPos, duration);
    if (setParentLater) {
        Runtime::Ref<Hwatoo> self(this);
        // View and parent can both disappear while the card travels, so both are checked at the
        // end. If the parent is gone, the card keeps its present one.
        Runtime::Ref<Transform> parent(parentRoot);
        movingTween.OnComplete([self, parent] {
            Hwatoo* v = self.Get();
            if (v != nullptr && !parent.IsNone()) {
                v->SetParentAndDoKill(parent.Get());
            }
        });
    }
}

void Hwatoo::SizingAndMoveCard(float changeSize, Transform* parentRoot, Vector3 endPos, float duration) {
    UpdateCard();
    SetParentAndDoKill(parentRoot);
    Transform& t = transform();
    // Done before the branch below so that, with no duration, an older tween cannot overwrite the
    // position and scale set directly.
    Tweens::Kill(t);
    if (duration <= 0.0f) {
        t.SetPosition(endPos);
        t.SetLocalScale(Uniform(changeSize));
        return;
    }
    movingTween = Tweens::Move(t, endPos, duration);
    sizingTween =
        Tweens::Scale(t, changeSize, duration * kSizingShare).SetEase(Ease::OutBack, kSizingOvershoot);
}

void Hwatoo::ChangeSizeDelta(float changeSize, float time) {
    Transform& t = transform();
    // This stops a running move too, along with its late re-parenting. To scale and move together,
    // call this before MoveCard.
    Tweens::Kill(t);
    if (time == 0.0f) {
        t.SetLocalScale(Uniform(changeSize));
        return;
    }
    sizingTween = Tweens::Scale(t, changeSize, time).SetEase(Ease::OutBack, kChangeSizeOvershoot);
}

void Hwatoo::SetParentAndDoKill(Transform* parentRoot) {
    transform().SetParent(parentRoot, true);
    // Last among its siblings, the card is drawn in front of those already under the new parent.
    transform().SetAsLastSibling();
}

void Hwatoo::HitGlowImage() {
    Image* glow = hitGlowImage.Get();
    if (glow == nullptr) {
        return;
    }
    // Starting from the reset state lets a second hit during a flare begin again at full alpha and
    // scale 1. When the flare ends the image stays enabled at alpha 0.
    ResetHitGlow(true);
    Tweens::Scale(glow->transform(), kGlowScale, kGlowTime);
    Tweens::Fade(*glow, 0.0f, kGlowTime).SetEase(Ease::InQuad);
}

void Hwatoo::ResetHitGlow(bool imageEnable) {
    Image* glow = hitGlowImage.Get();
    if (glow == nullptr) {
        return;
    }
    // Two kills are needed because the fade runs on the image and the scaling on its transform.
    Tweens::Kill(*glow);
    Tweens::Kill(glow->transform());
    glow->SetEnabled(imageEnable);
    glow->SetAlpha(1.0f);
    glow->transform().SetLocalScale(Uniform(1.0f));
}

void Hwatoo::SetUsedMissionCard(bool isUsed) {
    if (Image* image = cardImage.Get()) {
        image->SetColor(isUsed ? kUsedMissionTint : Color::White());
    }
}

void Hwatoo::SetShadow(bool enable) {
    if (Image* shadow = cardShadow.Get()) {
        shadow->SetEnabled(enable);
    }
}

void Hwatoo::SetMissionMarkCard(bool isMark) {
    if (Image* mark = missionMarkImage.Get()) {
        mark->gameObject().SetActive(isMark);
    }
}

void Hwatoo::ShowHintMark(SpritePtr markSprite) {
    Image* mark = hintMarkImage.Get();
    if (mark == nullptr) {
        return;
    }
    mark->SetSprite(std::move(markSprite));
    // Replaces the size set by the template, so marks of different sizes keep their own
    // proportions.
    mark->SetNativeSize();
    mark->gameObject().SetActive(true);
}

void Hwatoo::HideHintMark() {
    if (Image* mark = hintMarkImage.Get()) {
        mark->gameObject().SetActive(false);
    }
}

bool Hwatoo::IsSame(std::uint8_t number) const {
    if (!CurCard.has_value()) {
        // A placeholder has no card by design, so it is passed over quietly when a hand is
        // searched by month.
        if (!isBoomTempCard) {
            Log::Warning("[isSame] Card is Null, number: " + std::to_string(number));
        }
        return false;
    }
    return CurCard->IsSameNumber(number);
}

bool Hwatoo::IsSame(std::uint8_t number, PaeType paeType, std::uint8_t position) const {
    if (!CurCard.has_value()) {
        Log::Warning("[isSame] Card is Null, number: " + std::to_string(number) + ", paeType: " +
                     Zanpo::Ingame::Engine::ToString(paeType) + ", pos: " + std::to_string(position));
        return false;
    }
    return CurCard->IsSame(number, paeType, position);
}

void Hwatoo::OnPressedHwatoo() {
    // The bomb flag is tested separately because UpdateToBackCard, which sets it, also makes the
    // view untouchable.
    if ((IsCanTouch || isBoomTempCard) && onClickHwatoo) {
        onClickHwatoo(*this);
    }
}

void Hwatoo::Release() {
    // A motion still running would go on moving (and, for a move that re-parents at its end, take the view
    // out of its pool) after the view went back.
    Tweens::Kill(transform());
    // Clears the card, the touch flag and the bomb flag in one call. Mission mark, tint and glow
    // are left as they are and reset by the next Init.
    UpdateToBackCard(true, false);
    SetShadow(false);
}

}  // namespace Zanpo::Ingame::Client
