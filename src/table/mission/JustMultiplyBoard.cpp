/*
 * Shows a mission that is nothing but a multiplier, as one picture chosen by the record's multiply
 * value. PreInit fetches the resources that the picture comes from, so it has to run before
 * UpdateInfo. The first matching record is kept and drawn, and Hide drops it so that the next game
 * can show another.
 */
#include "table/mission/JustMultiplyBoard.h"

#include <utility>

#include "engine/GameObject.h"
#include "table/mission/MissionWidgets.h"
#include "table/staticdata/ZanpoGameResources.h"

namespace Zanpo::Ingame {

void JustMultiplyBoard::PreInit() {
    gameResources = Widgets::GameResourcesOrError("JustMultiplyBoard");
}

void JustMultiplyBoard::Show() {
    gameObject().SetActive(true);
}

void JustMultiplyBoard::Hide() {
    justMultiplyMissionInfo.reset();
    gameObject().SetActive(false);
}

void JustMultiplyBoard::UpdateInfo(std::shared_ptr<MissionInfo> missionInfo) {
    auto info = std::dynamic_pointer_cast<JustMultiplyMissionInfo>(std::move(missionInfo));
    // Once a record is held, later ones are ignored until Hide, even if their multiplier differs.
    if (!info || justMultiplyMissionInfo) {
        return;
    }
    justMultiplyMissionInfo = std::move(info);
    if (Runtime::Image* picture = multiplyImage.Get()) {
        Widgets::ShowSprite(*picture, gameResources ? Widgets::LoadSprite(gameResources->GetMultiplyText(
                                                          justMultiplyMissionInfo->multiply))
                                                    : nullptr);
    }
}

JustMultiplyBoard& JustMultiplyBoard::Build(Runtime::GameObject& root) {
    using namespace Widgets;
    root.rectTransform()->StretchToParent();
    AddLabel(root.transform(), "Title", "배수 미션", 28, kRed, {400, 40}, {0, 96});
    AddLabel(root.transform(), "Desc", "이긴 쪽 점수에 곱해요", 24, kInk, {400, 36}, {0, -86});
    JustMultiplyBoard& board = root.AddComponent<JustMultiplyBoard>();
    Runtime::GameObject& picture = UiObject(root.transform(), "Multiply", {120, 80}, {0, 0});
    // The scale enlarges the 120 by 80 picture to 192 by 128 design units.
    picture.transform().SetLocalScale({1.6f, 1.6f, 1.6f});
    board.multiplyImage = &AddImage(picture, {});
    return board;
}

}  // namespace Zanpo::Ingame
