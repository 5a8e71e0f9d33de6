/*
 * Fills one seat's panel from plain values: user data goes into texts and the portrait, the score
 * into one of two digit renderers, the counts into counters that can be dimmed. PreInit comes
 * first, since it finds the canvas groups, the money fitter and the box sprites that the updates
 * then read. UpdateStatistics and ClearAllScores go through the same single-value updates. A scene
 * field left unset is skipped, not reported.
 */
#include "table/panel/PlayerInfoSlot.h"

#include <algorithm>
#include <string>

#include "base/Log.h"
#include "engine/GameObject.h"
#include "engine/ui/Layout.h"
#include "foundation/staticdata/SdbManager.h"
#include "table/GameUtil.h"
#include "table/staticdata/ZanpoGameResources.h"

namespace Zanpo::Ingame::Client {

using DEZoveDaz::Util::Log;

namespace {

constexpr std::pair<float, float> kMoneyScale{0.5f, 1.2f};
constexpr std::pair<float, float> kNameScale{0.6f, 1.0f};

// The canvas group of the object's parent.
Runtime::CanvasGroup* ParentGroup(const Runtime::Component* c) {
    // A counter missing from the scene gives no group, and UpdateCounter then leaves out the
    // dimming.
    if (c == nullptr) {
        return nullptr;
    }
    const Runtime::Transform* parent = c->transform().Parent();
    return parent != nullptr ? parent->gameObject().GetComponent<Runtime::CanvasGroup>() : nullptr;
}

void SetText(const Runtime::Ref<Runtime::Text>& text, const std::string& value) {
    if (Runtime::Text* t = text.Get()) {
        t->SetText(value);
    }
}

}  // namespace

void PlayerInfoSlot::PreInit() {
    goGroup = ParentGroup(goText.Get());
    shakeGroup = ParentGroup(shakeText.Get());
    ppukGroup = ParentGroup(ppukText.Get());
    moneySizeFitter =
        userMoneyText ? userMoneyText->gameObject().GetComponent<Runtime::ContentSizeFitter>() : nullptr;
    gameResources = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Sdb::ZanpoGameResources>();
    // A missing table is logged and set-up goes on: the score box has no sprites then, but texts,
    // digits and counters do not depend on it.
    if (gameResources) {
        _scoreBoxSprite = Zanpo::Util::GameUtil::LoadSprite(gameResources->scoreBoxSprite);
        _bigScoreBoxSprite = Zanpo::Util::GameUtil::LoadSprite(gameResources->bigScoreBoxSprite);
    } else {
        Log::Error("PlayerInfoSlot: the card game's resources table is not registered");
    }
    // The counters are not in this list; their renderers prepare themselves at the first
    // SetNumber. On a repeated set-up this clears the score digits still shown, which matches
    // oldScore going back to 0.
    for (const auto& renderer : {scoreSpriteNumber, bigScoreSpriteNumber}) {
        if (UI::SpriteNumberRenderer* r = renderer.Get()) {
            r->PreInit();
        }
    }
    oldScore = 0;
    if (Runtime::Image* portrait = portraitImage.Get()) {
        portrait->gameObject().SetActive(false);
    }
}

void PlayerInfoSlot::UpdateUserInfo(const UserInformation& playerUserInfo) {
    if (Runtime::Text* name = userNameText.Get()) {
        name->SetText(playerUserInfo.userName);
        if (Runtime::ContentSizeFitter* fitter = userNameFitter.Get()) {
            Zanpo::Util::GameUtil::SetFitterWidth(*fitter, *name, kNameWidth, kNameScale);
        }
    }
    if (Runtime::Text* money = userMoneyText.Get()) {
        money->SetText(playerUserInfo.userMoney ? playerUserInfo.userMoney->GetShortenMoney(true, false)
                                                : "");
        if (Runtime::ContentSizeFitter* fitter = moneySizeFitter.Get()) {
            Zanpo::Util::GameUtil::SetFitterWidth(*fitter, *money, kMoneyWidth, kMoneyScale);
        }
    }
    SetText(userEarnMoneyText, playerUserInfo.earnMoney.GetShortenMoney(true, false));
    Runtime::Image* portrait = portraitImage.Get();
    if (portrait == nullptr) {
        return;
    }
    const int index = playerUserInfo.portraitIndex;
    // The sign test stands first so that a negative index never reaches the subscript. With eight
    // sprites 0 to 7 pass and 8 is refused; a null entry is refused like an index out of range.
    if (index < 0 || index >= static_cast<int>(portraitSprites.size()) || !portraitSprites[index]) {
        // A player who has not chosen a portrait yet has none (-1). A record from another version may name
        // a portrait this panel lacks: no portrait either, not a crash, with an error line.
        if (index >= 0)
            Log::Error("PlayerInfoSlot: no portrait " + std::to_string(index));
        portrait->gameObject().SetActive(false);
        return;
    }
    portrait->SetSprite(portraitSprites[static_cast<std::size_t>(index)]);
    portrait->gameObject().SetActive(true);
}

void PlayerInfoSlot::ClearUserInfo() {
    SetText(userNameText, "");
    SetText(userMoneyText, "");
    SetText(userEarnMoneyText, "");
    if (Runtime::Image* portrait = portraitImage.Get()) {
        portrait->gameObject().SetActive(false);
    }
}

// Draws in one renderer and empties the other. From 9 to 12 the small digits go and the big ones
// show 12 with a punch, since 12 > 9; drawing 12 again gives no punch, nor does a fall to 7, which
// returns to the small box.
void PlayerInfoSlot::UpdateScore(int score) {
    UI::SpriteNumberRenderer* small = scoreSpriteNumber.Get();
    UI::SpriteNumberRenderer* big = bigScoreSpriteNumber.Get();
    if (small == nullptr || big == nullptr) {
        return;
    }
    const bool isBig = score >= kBigScore;
    if (Runtime::Image* box = scoreBoxBgImage.Get()) {
        box->SetSprite(isBig ? _bigScoreBoxSprite : _scoreBoxSprite);
        if (box->sprite()) {
            box->SetNativeSize();
        }
    }
    if (Runtime::Text* suffix = scoreSuffixText.Get()) {
        suffix->SetColor(isBig ? nonZeroColor : zeroColor);
    }
    (isBig ? small : big)->ClearAllNumbers();
    (isBig ? big : small)->SetNumber(score, score > oldScore);
    // Stored after the comparison above; set earlier, the score would be compared with itself and
    // no rise would punch.
    oldScore = score;
}

void PlayerInfoSlot::UpdateCounter(UI::SpriteNumberRenderer* renderer, Runtime::CanvasGroup* group,
                                   int count) {
    if (group != nullptr) {
        group->SetAlpha(count != 0 ? 1.0f : kZeroCountAlpha);
    }
    if (renderer != nullptr) {
        // 0 and 1 both draw the digit 1, at alpha 0.3 and 1.0; the group's alpha alone tells them
        // apart.
        renderer->SetNumber(std::max(count, 1), false);
    }
}

void PlayerInfoSlot::UpdateGoCount(int goCount) {
    UpdateCounter(goText.Get(), goGroup.Get(), goCount);
}

void PlayerInfoSlot::UpdateShake(int shake) {
    UpdateCounter(shakeText.Get(), shakeGroup.Get(), shake);
}

void PlayerInfoSlot::UpdatePpuk(int ppuk) {
    UpdateCounter(ppukText.Get(), ppukGroup.Get(), ppuk);
}

void PlayerInfoSlot::UpdateStatistics(const PlayerStatistics& statistics) {
    UpdateScore(statistics.score);
    UpdateGoCount(statistics.goCount);
    UpdateShake(statistics.shakingCount);
    UpdatePpuk(statistics.ppukCount);
}

// Goes through UpdateScore instead of clearing the digits, so the small box shows 0 and oldScore
// returns to 0: the next first points punch again.
void PlayerInfoSlot::ClearAllScores() {
    UpdateScore(0);
    UpdateGoCount(0);
    UpdateShake(0);
    UpdatePpuk(0);
}

// Keeps the sprites, groups and pools, so the panel can be filled again without PreInit. The
// first-player mark keeps its state.
void PlayerInfoSlot::Release() {
    ClearUserInfo();
    ClearAllScores();
}

void PlayerInfoSlot::UpdateFirstMarkImage(bool isEnable) {
    if (Runtime::Image* mark = firstMarkImage.Get()) {
        mark->gameObject().SetActive(isEnable);
    }
}

}  // namespace Zanpo::Ingame::Client
