/*
 * Draws both seats' pang-pang multipliers and animates their changes. The board passes its calls
 * on to two sections, seat 0 for the user and seat 1 for the opponent, and each section picks its
 * sprites and colours from the resources table. A section remembers the last multiplier it drew,
 * so that only a rise sets off the punch animation. PreInit has to run before Show or UpdateInfo,
 * because it gives the sections their seat and their table; without the table they still run but
 * show no sprites.
 */
#include "table/mission/PangPangBoard.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "table/mission/MissionWidgets.h"
#include "table/staticdata/ZanpoGameResources.h"

namespace Zanpo::Ingame {

using Runtime::Color;
using Runtime::Tweens;
using Runtime::Vector3;
using Sdb::ZanpoGameResources;

namespace {

constexpr float kPunchTime = 0.4f;
constexpr int kPunchVibrato = 2;
constexpr float kPunchElasticity = 1.0f;
constexpr float kArrowNudge = 20.0f;
constexpr float kLogoShrinkTime = 0.5f;

Color ToColor(const Sdb::ResourceColor& c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

void PangPangSection::PreInit(int seatIndex, std::shared_ptr<ZanpoGameResources> resources) {
    myIndex = seatIndex;
    gameResources = std::move(resources);
    // The seat and the table must be in place before the reset, which reads both to draw the empty
    // look. With lastMultiply at 0 the reset's own 0 is no rise, so set-up plays no animation.
    lastMultiply = 0;
    ResetSection();
}

void PangPangSection::UpdateMultiply(int multiply) {
    Runtime::Image* multiplyPicture = multiplyImage.Get();
    Runtime::Image* arrow = arrowImage.Get();
    // Leaving here also skips the update of lastMultiply, so a section without its pictures keeps
    // its old value.
    if (multiplyPicture == nullptr || arrow == nullptr) {
        return;
    }
    const ZanpoGameResources* res = gameResources.get();
    if (multiply > 1) {
        Widgets::ShowSprite(*multiplyPicture,
                            res ? Widgets::LoadSprite(res->GetMultiplyText(multiply)) : nullptr);
        multiplyPicture->SetColor(Color::White());
        arrow->SetColor(Color::White());
        Widgets::ShowSprite(*arrow, res ? Widgets::LoadSprite(res->pangGoldArrow) : nullptr);
    } else {
        // White stands in when the table is missing or has no colour for this seat, which also
        // keeps the index inside the list.
        Color empty = Color::White();
        if (res != nullptr && myIndex >= 0 && myIndex < static_cast<int>(res->pangEmptyColor.size())) {
            empty = ToColor(res->pangEmptyColor[static_cast<std::size_t>(myIndex)]);
        }
        Widgets::ShowSprite(*multiplyPicture, res ? Widgets::LoadSprite(res->pangEmptyMultiply) : nullptr);
        multiplyPicture->SetColor(empty);
        arrow->SetColor(empty);
        Widgets::ShowSprite(*arrow, res ? Widgets::LoadSprite(res->pangEmptyArrow) : nullptr);
    }
    Runtime::Transform* multiplyT = multiplyTrs.Get();
    Runtime::Transform* arrowT = arrowTrs.Get();
    // A punch still running is finished first, so that a quick second rise starts from the resting
    // scale and position and the offsets do not pile up.
    if (multiplyT != nullptr) {
        Tweens::Complete(*multiplyT);
    }
    if (arrowT != nullptr) {
        Tweens::Complete(*arrowT);
    }
    // Only a rise is animated. Going from 1 to 2 punches, a repeated 2 does not, and a drop from 3
    // back to 1 at the next show changes the pictures without movement.
    if (multiply > lastMultiply) {
        if (multiplyT != nullptr) {
            Tweens::PunchScale(*multiplyT, {0.5f, 0.5f, 0.5f}, kPunchTime, kPunchVibrato, kPunchElasticity);
        }
        if (arrowT != nullptr) {
            // Positive y is up, so seat 1 at the top gets +20 and the user's arrow at the bottom
            // gets -20.
            const float towardsSeat = myIndex == 1 ? kArrowNudge : -kArrowNudge;
            Tweens::PunchPosition(*arrowT, {0.0f, towardsSeat, 0.0f}, kPunchTime, kPunchVibrato,
                                  kPunchElasticity);
        }
    }
    lastMultiply = multiply;
}

void PangPangBoard::PreInit() {
    auto resources = Widgets::GameResourcesOrError("PangPangBoard");
    if (PangPangSection* me = mePangSection.Get()) {
        me->PreInit(0, resources);
    }
    if (PangPangSection* other = otherPangSection.Get()) {
        other->PreInit(1, resources);
    }
}

// Both sections go back to a multiplier of 1, the empty look, before the board becomes active, so
// the previous game's numbers do not appear.
void PangPangBoard::Show() {
    if (PangPangSection* me = mePangSection.Get()) {
        me->UpdateMultiply(1);
    }
    if (PangPangSection* other = otherPangSection.Get()) {
        other->UpdateMultiply(1);
    }
    gameObject().SetActive(true);
    if (Runtime::Transform* logo = logoImageTrs.Get()) {
        // A shrink left over from before would go on changing the scale after the reset, so it is
        // stopped before the logo returns to full size.
        Tweens::Kill(*logo);
        logo->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

void PangPangBoard::Hide() {
    gameObject().SetActive(false);
}

void PangPangBoard::UpdateInfo(std::shared_ptr<MissionInfo> missionInfo) {
    // The cast gives null for an empty pointer as well as for another mission's record; in both
    // cases the board keeps what it shows.
    const auto* info = dynamic_cast<const PangPangMissionInfo*>(missionInfo.get());
    if (info == nullptr) {
        return;
    }
    if (PangPangSection* me = mePangSection.Get()) {
        me->UpdateMultiply(info->meMultiply);
    }
    if (PangPangSection* other = otherPangSection.Get()) {
        other->UpdateMultiply(info->otherMultiply);
    }
    if (info->meMultiply > 0 || info->otherMultiply > 0) {
        if (Runtime::Transform* logo = logoImageTrs.Get()) {
            // The InBack ease first overshoots backwards, so the logo swells a little before it
            // shrinks to nothing.
            Tweens::Scale(*logo, Vector3{0.0f, 0.0f, 0.0f}, kLogoShrinkTime).SetEase(Runtime::Ease::InBack);
        }
    }
}

}  // namespace Zanpo::Ingame

namespace Zanpo::Ingame {

namespace {

// A seat's row; the arrows are drawn pointing down, so the opponent's (top) row turns its arrow round.
PangPangSection& BuildSection(Runtime::Transform& board, const char* name, const char* label, float y,
                              bool pointsUp) {
    using namespace Widgets;
    Runtime::GameObject& row = UiObject(board, name, {380, 70}, {0, y});
    AddLabel(row.transform(), "Label", label, 30, kInk, {120, 50}, {-110, 0});
    Runtime::GameObject& arrow = UiObject(row.transform(), "Arrow", {56, 56}, {-20, 0});
    if (pointsUp) {
        arrow.transform().SetLocalEulerAngles({0, 0, 180});
    }
    Runtime::GameObject& multiply = UiObject(row.transform(), "Multiply", {90, 60}, {100, 0});
    PangPangSection& section = row.AddComponent<PangPangSection>();
    // Both images start without a sprite and therefore disabled; the first UpdateMultiply gives
    // them their pictures.
    section.arrowImage = &AddImage(arrow, {});
    section.multiplyImage = &AddImage(multiply, {});
    section.arrowTrs = &arrow.transform();
    section.multiplyTrs = &multiply.transform();
    return section;
}

}  // namespace

PangPangBoard& PangPangBoard::Build(Runtime::GameObject& root) {
    using namespace Widgets;
    root.rectTransform()->StretchToParent();
    AddLabel(root.transform(), "Title", "팡팡 미션", 28, kRed, {400, 40}, {0, 96});
    PangPangBoard& board = root.AddComponent<PangPangBoard>();
    // The row centres lie 86 apart (34 and -52) and each row is 70 high, which leaves a gap of 16
    // between them.
    board.otherPangSection = &BuildSection(root.transform(), "OtherSection", "상대", 34, true);
    board.mePangSection = &BuildSection(root.transform(), "MeSection", "나", -52, false);

    // The logo is created after the rows, so it comes later among the children and covers them
    // until it shrinks away.
    Runtime::GameObject& logo = UiObject(root.transform(), "Logo", {240, 130}, {0, -12});
    AddImage(logo, "Sprites/sp_ingame/pangpang_logo").SetNativeSize();
    board.logoImageTrs = &logo.transform();
    return board;
}

}  // namespace Zanpo::Ingame
