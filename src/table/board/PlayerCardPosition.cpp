/*
 * Turns the slot objects of one seat into world positions and computes from them where captured
 * and hand cards stand. PreInit reads the anchors once and must run before any position is asked
 * for; anchors moved later are not noticed. Mini scores are passed on to the box of their pile
 * type, and the two warnings each keep a flag so that repeated updates do not restart their
 * animation.
 */
#include "table/board/PlayerCardPosition.h"

#include <string>

#include "base/Log.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "foundation/extensions/DeviceUtil.h"
#include "foundation/sound/SoundManager.h"

namespace Zanpo::Ingame::Client {

using DEZoveDaz::Util::Log;
using Runtime::Vector3;

namespace {

constexpr const char* kShow = "Show";
constexpr const char* kReset = "Reset";

// World positions of every active descendant whose name contains "Slot", depth first in sibling order.
void CollectSlots(const Runtime::Transform& root, std::vector<Vector3>& out) {
    for (Runtime::Transform* child : root.Children()) {
        const Runtime::GameObject& g = child->gameObject();
        // An inactive object hides its whole subtree from the search, so slots below it are not
        // collected either.
        if (!g.activeInHierarchy()) {
            continue;
        }
        if (g.name().find("Slot") != std::string::npos) {
            out.push_back(child->Position());
        }
        // The search also goes below a slot that was just taken, so a "Slot" object nested in
        // another one counts as a further anchor.
        CollectSlots(*child, out);
    }
}

void PlayState(Runtime::Animator* animator, const char* state) {
    if (animator != nullptr) {
        animator->Play(state);
    }
}

}  // namespace

void PlayerCardPosition::PreInit() {
    screenScale = DEZoveDaz::Util::DeviceUtil::GetCanvasScale({1920.0f, 1080.0f}, -1.0f);
    // Step and pile widths are scaled alike, because they are compared with each other and added
    // to world positions.
    maxSpace = kMaxSpace * screenScale;
    floorPosDataDic.clear();
    std::vector<Vector3> piles;
    if (const Runtime::Transform* floor = floorTrs.Get()) {
        CollectSlots(*floor, piles);
    }
    constexpr PaeType kOrder[] = {PaeType::KWANG, PaeType::YEOL, PaeType::TEE, PaeType::PEE};
    constexpr float kWidths[] = {kKwangMaxWidth, kYeolMaxWidth, kTeeMaxWidth, kPeeMaxWidth};
    if (piles.size() < 4) {
        Log::Error("PlayerCardPosition " + gameObject().name() + ": " + std::to_string(piles.size()) +
                   " pile anchors instead of 4");
    }
    // Anchors are paired with types purely by their order in the scene. With three anchors PEE
    // gets no entry and its positions fall back to the origin; anchors after the fourth are
    // ignored.
    for (std::size_t i = 0; i < 4 && i < piles.size(); ++i) {
        floorPosDataDic[kOrder[i]] = FloorPosData{piles[i], kWidths[i] * screenScale};
    }
    handPositions.clear();
    if (const Runtime::Transform* hand = handTrs.Get()) {
        CollectSlots(*hand, handPositions);
    }
    for (auto& [type, box] : miniScoreBoxDic) {
        if (MiniScoreBox* b = box.Get()) {
            b->PreInit();
        }
    }
    ResetWarnings();
}

void PlayerCardPosition::Init() {
    ClearMiniScores();
    ResetWarnings();
}

void PlayerCardPosition::Release() {
    ClearMiniScores();
    ResetWarnings();
}

void PlayerCardPosition::ClearMiniScores() {
    for (auto& [type, box] : miniScoreBoxDic) {
        if (MiniScoreBox* b = box.Get()) {
            b->ClearBox();
        }
    }
}

// Flags and animators are reset together; a flag left set would keep the next warning from
// showing.
void PlayerCardPosition::ResetWarnings() {
    isPeeBakShowing = false;
    isGwangBakShowing = false;
    PlayState(gwangBakAnimator.Get(), kReset);
    PlayState(peeBakAnimator.Get(), kReset);
}

Vector3 PlayerCardPosition::GetFloorTargetSlot(PaeType paeType) const {
    const auto it = floorPosDataDic.find(paeType);
    return it == floorPosDataDic.end() ? Vector3{} : it->second.startPos;
}

Vector3 PlayerCardPosition::GetFloorPosition(int cardTotalCount, int curCardIndex, PaeType paeType) const {
    const auto it = floorPosDataDic.find(paeType);
    if (it == floorPosDataDic.end()) {
        return {};
    }
    const FloorPosData& data = it->second;
    // Ten PEE cards at scale 1 need 10 * 50 = 500, more than 460, so the step drops to 45 and card
    // 9 stands 405 to the right of the start. Thirty KWANG cards stop at a step of 5 and overrun
    // their width, since another cut would reach 0.
    float step = maxSpace;
    // The step never drops below one unit, whatever the pile's length.
    while (static_cast<float>(cardTotalCount) * step > data.maxWidth && step - kSpaceStep >= 1.0f) {
        step -= kSpaceStep;
    }
    return {data.startPos.x + step * static_cast<float>(curCardIndex), data.startPos.y, data.startPos.z};
}

Vector3 PlayerCardPosition::GetHandPosition(int slotIndex) const {
    if (handPositions.empty()) {
        return {};
    }
    if (slotIndex >= 0 && slotIndex < static_cast<int>(handPositions.size())) {
        return handPositions[static_cast<std::size_t>(slotIndex)];
    }
    Log::Error("PlayerCardPosition " + gameObject().name() + ": no hand anchor for slot " +
               std::to_string(slotIndex));
    if (slotIndex < 0) {
        return handPositions.front();
    }
    // Beyond the anchors: carry on along the row.
    const Vector3 last = handPositions.back();
    const Vector3 step =
        handPositions.size() > 1 ? last - handPositions[handPositions.size() - 2] : Vector3{};
    // With ten anchors, slot 10 gives 1 and slot 11 gives 2 steps past the last. With a single
    // anchor the step is zero, so all further slots fall on it.
    const float extra = static_cast<float>(slotIndex - static_cast<int>(handPositions.size()) + 1);
    return {last.x + step.x * extra, last.y + step.y * extra, last.z};
}

void PlayerCardPosition::UpdateMiniScore(PaeType paeType, int score, int paeCount, Vector3 boxPos) {
    const auto it = miniScoreBoxDic.find(paeType);
    if (it == miniScoreBoxDic.end()) {
        return;
    }
    if (MiniScoreBox* box = it->second.Get()) {
        box->UpdateScore(score, paeCount, boxPos);
    }
}

void PlayerCardPosition::UpdateGwangBak(int meGwangCount, int othersGwangCount) {
    if (meGwangCount == 0 && othersGwangCount >= 3) {
        if (!isGwangBakShowing) {
            isGwangBakShowing = true;
            PlayState(gwangBakAnimator.Get(), kShow);
        }
        return;
    }
    // Clearing the flag arms the warning again, so it plays anew if the condition returns later.
    isGwangBakShowing = false;
    PlayState(gwangBakAnimator.Get(), kReset);
}

void PlayerCardPosition::UpdatePeeBak(int mePeeCount, int otherPeeCount) {
    // A seat with 0 is left out on purpose of the lower bound: 11 against 7 shows the warning, 11
    // against 0 or 8 does not.
    if (otherPeeCount > 10 && mePeeCount >= 1 && mePeeCount <= 7) {
        if (!isPeeBakShowing) {
            isPeeBakShowing = true;
            Log::Info("PEE BAK!!, mePeeCount: " + std::to_string(mePeeCount) +
                      ", other: " + std::to_string(otherPeeCount));
            // Sound and log sit inside the flag check, so they occur once per showing and not on
            // each update.
            DEZoveDaz::Sound::SoundManager::Instance()->PlayEffect("Text_PeeBak");
            PlayState(peeBakAnimator.Get(), kShow);
        }
        return;
    }
    isPeeBakShowing = false;
    PlayState(peeBakAnimator.Get(), kReset);
}

}  // namespace Zanpo::Ingame::Client
