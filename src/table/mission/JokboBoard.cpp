/*
 * Shows a card-set mission: a row of cards, one multiplier picture for the whole set, and a stamp
 * for success or failure. PreInit prepares the pools, the canvas scale and the sprites that the
 * layout uses. The first record after a Hide lays out the row; on later calls UpdateInfo runs
 * CheckResult and then UpdateCards. Cards and arrows are placed from world positions, so their
 * design offsets are multiplied by screenSize first. jokboResult holds the last result shown,
 * which keeps repeated updates from replaying its sound and animation.
 */
#include "table/mission/JokboBoard.h"

#include <algorithm>
#include <utility>

#include "base/Log.h"
#include "engine/GameObject.h"
#include "foundation/extensions/DeviceUtil.h"
#include "foundation/sound/SoundManager.h"
#include "table/CardSpriteManager.h"
#include "table/GameUtil.h"
#include "table/mission/JokboCardMarks.h"
#include "table/mission/MissionWidgets.h"
#include "table/staticdata/ZanpoGameResources.h"

namespace Zanpo::Ingame {

using Runtime::Vector2;
using Runtime::Vector3;

namespace {

// Used by Build and again when the first record arrives. With three cards the last one stands at x
// -10 (the root's -10 plus offset 0), so the multiplier is 110 design units to its right.
constexpr Vector2 kMultiplyPos{100.0f, -30.0f};
// In design units; UpdateCards scales it, so a canvas scale of 0.5 gives 35 in world units.
constexpr float kArrowDistance = 70.0f;

}  // namespace

// Three cards stand at -120, -60 and 0, four at -132, -84, -36 and 12. Five cards take the default
// and run from -120 to 72 in steps of 48.
Vector2 JokboBoard::LayoutOf(int cardCount) {
    switch (cardCount) {
        case 2:
            return {-120.0f, 114.0f};
        case 3:
            return {-120.0f, 60.0f};
        case 4:
            return {-132.0f, 48.0f};
        default:
            return {-120.0f, 48.0f};
    }
}

void JokboBoard::PreInit() {
    screenSize = DEZoveDaz::Util::DeviceUtil::GetCanvasScale({1920.0f, 1080.0f}, -1.0f);
    if (Hwatoo* original = cardTemplate.Get()) {
        hwatooPool = std::make_unique<BV_Patterns::ObjectPool<Hwatoo>>(original, "hwatoo", hwatooRoot.Get(),
                                                                       10, 5, false, false);
    }
    if (Runtime::Image* original = arrowImageTemplate.Get()) {
        // The arrows are children of the board itself, not of hwatooRoot, so SetAsLastSibling in
        // UpdateCards orders them among the board's own children.
        arrowPool = std::make_unique<BV_Patterns::ObjectPool<Runtime::Image>>(original, "Arrow", &transform(),
                                                                              5, 5, false, false);
    }
    arrowImageList.clear();
    cardBackSprite = Client::CardSpriteManager::GetBackCardSprite();
    gameResources = Widgets::GameResourcesOrError("JokboBoard");
}

void JokboBoard::Show() {
    gameObject().SetActive(true);
    // Cleared together with the animator's Reset: once the stamp is gone, CheckResult must be free
    // to show the same result in the next game.
    jokboResult = JokboResult::None;
    if (Runtime::Animator* a = resultAnimator.Get()) {
        a->Play("Reset");
    }
}

void JokboBoard::Hide() {
    if (hwatooPool) {
        hwatooPool->PushAll(false);
    }
    if (arrowPool) {
        arrowPool->PushAll(false);
    }
    hwatooArr.clear();
    usedHwatooArr.clear();
    arrowImageList.clear();
    // Only a missing record leads UpdateInfo to LayoutCards, so without this reset the next
    // mission would get no cards after the lists were emptied.
    curJokboMissionInfo.reset();
    jokboResult = JokboResult::None;
    gameObject().SetActive(false);
}

void JokboBoard::UpdateInfo(std::shared_ptr<MissionInfo> missionInfo) {
    auto info = std::dynamic_pointer_cast<JokboMissionInfo>(std::move(missionInfo));
    if (!info) {
        return;
    }
    if (!curJokboMissionInfo) {
        curJokboMissionInfo = std::move(info);
        LayoutCards(*curJokboMissionInfo);
        if (Runtime::Image* picture = multiplyTextImage.Get()) {
            Widgets::ShowSprite(*picture, gameResources ? Widgets::LoadSprite(gameResources->GetMultiplyText(
                                                              curJokboMissionInfo->completeMultiply))
                                                        : nullptr);
            picture->rectTransform()->SetAnchoredPosition(kMultiplyPos);
        }
        CheckResult(*curJokboMissionInfo);
        if (Runtime::Animator* a = resultAnimator.Get()) {
            a->Play("Reset");
        }
        return;
    }
    CheckResult(*curJokboMissionInfo);
    UpdateCards(*curJokboMissionInfo);
}

void JokboBoard::LayoutCards(const JokboMissionInfo& info) {
    // The root is checked too, because its world position is the origin of the row.
    if (!hwatooPool || hwatooRoot.IsNone()) {
        DEZoveDaz::Util::Log::Error("JokboBoard: UpdateInfo before PreInit; the cards are not drawn");
        return;
    }
    const int n = static_cast<int>(info.missionCards.size());
    const Vector2 layout = LayoutOf(n);
    const Vector3 origin = hwatooRoot->Position();
    const float size = gameResources ? gameResources->sizeToMissionBoard : 1.0f;
    for (int i = 0; i < n; ++i) {
        const auto& card = info.missionCards[static_cast<std::size_t>(i)];
        Hwatoo* view = hwatooPool->Pop(true);
        if (view == nullptr) {
            return;
        }
        // With a canvas scale of 0.5 the second of three cards stands (-120 + 60) * 0.5 = -30 from
        // the root.
        const float x = (layout.x + layout.y * static_cast<float>(i)) * screenSize;
        view->PreInit(Hwatoo::OnClickHwatoo{});
        view->Init({origin.x + x, origin.y, origin.z}, cardBackSprite, false);
        view->UpdateCard(card, Util::GameUtil::GetHwatooSprite(card), false, false, false);
        view->HideHintMark();
        view->ChangeSizeDelta(size, 0.0f);
        view->SetShadow(true);
        hwatooArr.emplace_back(view);
        usedHwatooArr.push_back(false);
        arrowImageList.emplace_back();
    }
}

// Failure is tested first: with one card mine, one the other seat's and one still free, the set is
// already lost. Past that test at most one seat holds cards, so no untaken card means that a
// single seat has them all, and that may be either seat. Each branch compares with jokboResult
// before it plays anything, so a result that still stands is not announced again. Without a status
// list nothing is decided.
void JokboBoard::CheckResult(const JokboMissionInfo& info) {
    if (!info.missionStatus) {
        return;
    }
    const int mine = info.CountOf(JokboStatus::MeGet);
    const int others = info.CountOf(JokboStatus::OtherGet);
    const int untaken = info.CountOf(JokboStatus::None);
    auto& sound = *DEZoveDaz::Sound::SoundManager::Instance();
    if (mine > 0 && others > 0) {
        if (jokboResult != JokboResult::Fail) {
            sound.PlayEffect("Mission_Fail");
            if (Runtime::Animator* a = resultAnimator.Get()) {
                a->Play("Fail");
            }
            jokboResult = JokboResult::Fail;
        }
    } else if (untaken == 0 && jokboResult != JokboResult::Success) {
        sound.PlayEffect("Mission_Success");
        if (Runtime::Animator* a = resultAnimator.Get()) {
            a->Play("Success");
        }
        jokboResult = JokboResult::Success;
    }
}

void JokboBoard::UpdateCards(const JokboMissionInfo& info) {
    const float distance = kArrowDistance * screenSize;
    JokboCardMarks::Update(info, hwatooArr, arrowImageList, usedHwatooArr, arrowPool.get(),
                           gameResources.get(),
                           [distance](Runtime::Image& arrow, const Hwatoo& card, bool mine) {
                               const Vector3 at = card.transform().Position();
                               // The user's own capture moves the arrow down from the card, the
                               // other seat's moves it up by the same distance.
                               const float dy = distance * (mine ? -1.0f : 1.0f);
                               arrow.transform().SetAsLastSibling();
                               arrow.transform().SetPosition({at.x, at.y + dy, at.z});
                           });
}

}  // namespace Zanpo::Ingame

namespace Zanpo::Ingame {

namespace {

// The stamp that the result animator shows over the cards.
void AddStamp(Runtime::Transform& result, const char* name, const char* text, Runtime::Color color,
              float turn) {
    using namespace Widgets;
    Runtime::GameObject& stamp = UiObject(result, name, {150, 62}, {0, 0});
    stamp.AddComponent<Runtime::CanvasGroup>();
    AddFrame(stamp, "Sprites/UI/button_yellow");
    Runtime::Text& label = AddLabel(stamp.transform(), "Text", text, 38, color, {140, 56}, {0, 2});
    label.SetAlignment(Runtime::Text::Alignment::MiddleCenter);
    stamp.transform().SetLocalEulerAngles({0, 0, turn});
    // Starts inactive, so the board opens with no stamp until the animator shows one.
    stamp.SetActive(false);
}

}  // namespace

JokboBoard& JokboBoard::Build(Runtime::GameObject& root) {
    using namespace Widgets;
    root.rectTransform()->StretchToParent();
    Runtime::World& w = root.world();
    AddLabel(root.transform(), "Title", "족보 미션", 28, kRed, {400, 40}, {0, 96});
    JokboBoard& board = root.AddComponent<JokboBoard>();
    board.hwatooRoot = &UiObject(root.transform(), "HwatooRoot", {0, 0}, {-10, -12}).transform();
    Runtime::GameObject& multiply = UiObject(root.transform(), "MultiplyText", {90, 60}, kMultiplyPos);
    board.multiplyTextImage = &AddImage(multiply, {});

    // The result stands over the multiplier: won or lost, it is no longer to be had.
    Runtime::GameObject& result = UiObject(root.transform(), "Result", {150, 62}, {95, -28});
    AddStamp(result.transform(), "Success", "성공!", kRed, -10.0f);
    AddStamp(result.transform(), "Fail", "실패", kInk, 10.0f);
    Runtime::Animator& animator = result.AddComponent<Runtime::Animator>();
    // The names this board passes to Play, "Reset", "Success" and "Fail", have to match what this
    // controller holds.
    animator.SetController(Runtime::AnimatorController::Load("Animations/TableWidgets/JokboResult"));
    board.resultAnimator = &animator;

    // Registering comes before the Load below, whose result is dereferenced without a check.
    if (!w.Resources().Load<Runtime::Prefab>(Client::Hwatoo::kPrefabPath)) {
        Client::Hwatoo::RegisterPrefab(w.Resources());
    }
    board.cardTemplate = w.Resources()
                             .Load<Runtime::Prefab>(Client::Hwatoo::kPrefabPath)
                             ->Template()
                             .GetComponent<Client::Hwatoo>();
    board.arrowImageTemplate = PlainImageTemplate(w, "Prefabs/Table/Mission/Arrow");
    return board;
}

}  // namespace Zanpo::Ingame
