/*
 * Lays out the cards of a per-card mission in a row, each with a multiplier picture, and marks
 * captured cards as the game goes on. PreInit has to come first, because it makes the pools that
 * the layout draws from. The first JokboMissionInfo after a Hide fixes the row and is kept in
 * curJokboMissionInfo; later records only go through JokboCardMarks::Update. The card, arrow and
 * used lists share one index, and Hide empties them together with the record.
 */
#include "table/mission/EachJokboBoard.h"

#include <algorithm>
#include <utility>

#include "base/Log.h"
#include "engine/GameObject.h"
#include "table/GameUtil.h"
#include "table/mission/JokboCardMarks.h"
#include "table/mission/MissionWidgets.h"
#include "table/staticdata/ZanpoGameResources.h"

namespace Zanpo::Ingame {

using Runtime::Vector3;

namespace {

// Where the multiplier stands on the cards' line; the cards' centre line is y 0.
constexpr float kMultiplyY = -30.0f;

}  // namespace

// Two cards stand at -100 and 80. Other counts start at -127.5 and step by 127.5, so three cards
// stand at -127.5, 0 and 127.5.
float EachJokboBoard::CardX(int cardCount, int index) {
    const float first = cardCount == 2 ? -100.0f : -127.5f;
    const float step = cardCount == 2 ? 180.0f : 127.5f;
    return first + step * static_cast<float>(index);
}

// The offset is added to the card's own x: two cards have their multipliers at -50 and 130, three
// cards at -102.5, 25 and 152.5.
float EachJokboBoard::MultiplyX(int cardCount, int index) {
    const float x = CardX(cardCount, index);
    switch (cardCount) {
        case 2:
            return x + 50.0f;
        case 3:
            return x + 25.0f;
        default:
            return x + 127.5f;
    }
}

// A pool is made only when its template is set. Without the card or the multiplier pool
// LayoutCards logs an error and draws nothing; without the arrow pool captured cards still turn
// grey, but carry no arrow.
void EachJokboBoard::PreInit() {
    if (Hwatoo* original = cardTemplate.Get()) {
        hwatooPool = std::make_unique<BV_Patterns::ObjectPool<Hwatoo>>(original, "Hwatoo", hwatooRoot.Get(),
                                                                       4, 4, false, false);
    }
    if (Runtime::Image* original = arrowImageTemplate.Get()) {
        arrowPool = std::make_unique<BV_Patterns::ObjectPool<Runtime::Image>>(
            original, "Arrow", arrowRoot.Get(), 4, 4, false, false);
    }
    if (Runtime::Image* original = multiplyImageTemplate.Get()) {
        multiplyPool = std::make_unique<BV_Patterns::ObjectPool<Runtime::Image>>(
            original, "Multiply", multiplyRoot.Get(), 4, 4, false, false);
    }
    arrowImageList.clear();
    gameResources = Widgets::GameResourcesOrError("EachJokboBoard");
}

void EachJokboBoard::Show() {
    gameObject().SetActive(true);
}

// The pooled objects go back before the lists that refer to them are cleared. Resetting the record
// is what makes the next UpdateInfo lay out cards again.
void EachJokboBoard::Hide() {
    if (hwatooPool) {
        hwatooPool->PushAll(false);
    }
    for (auto* pool : {arrowPool.get(), multiplyPool.get()}) {
        if (pool != nullptr) {
            pool->PushAll(false);
        }
    }
    hwatooArr.clear();
    usedHwatooArr.clear();
    arrowImageList.clear();
    curJokboMissionInfo.reset();
    gameObject().SetActive(false);
}

void EachJokboBoard::UpdateInfo(std::shared_ptr<MissionInfo> missionInfo) {
    // The cast gives null for a record of another kind as well as for a null pointer, and both are
    // ignored.
    auto info = std::dynamic_pointer_cast<JokboMissionInfo>(std::move(missionInfo));
    if (!info) {
        return;
    }
    if (!curJokboMissionInfo) {
        curJokboMissionInfo = std::move(info);
        LayoutCards(*curJokboMissionInfo);
        return;
    }
    UpdateCards(*info);
}

void EachJokboBoard::LayoutCards(const JokboMissionInfo& info) {
    if (!hwatooPool || !multiplyPool) {
        DEZoveDaz::Util::Log::Error("EachJokboBoard: UpdateInfo before PreInit; the cards are not drawn");
        return;
    }
    const int n = static_cast<int>(info.missionCards.size());
    // One sprite, chosen by completeMultiply, serves all the cards of the mission; it is null
    // without the game resources.
    const auto multiplySprite =
        gameResources ? Widgets::LoadSprite(gameResources->GetMultiplyText(info.completeMultiply)) : nullptr;
    for (int i = 0; i < n; ++i) {
        const auto& card = info.missionCards[static_cast<std::size_t>(i)];
        Hwatoo* view = hwatooPool->Pop(true);
        if (view == nullptr) {
            // Stops with the cards placed so far. The three lists still have equal lengths, and
            // the mark update goes no further than the cards in them.
            return;
        }
        const float x = CardX(n, i);
        const auto face = Util::GameUtil::GetHwatooSprite(card);
        view->PreInit(Hwatoo::OnClickHwatoo{});
        view->Init({x, 0.0f, 0.0f}, face, true);
        view->UpdateCard(card, face, false, false, false);
        view->HideHintMark();
        view->ChangeSizeDelta(kCardScale, 0.0f);
        view->SetShadow(true);
        hwatooArr.emplace_back(view);
        usedHwatooArr.push_back(false);
        // An empty entry keeps the index in step with the card; the arrow comes once a seat
        // captures it.
        arrowImageList.emplace_back();

        if (Runtime::Image* multiply = multiplyPool->Pop(true)) {
            Widgets::ShowSprite(*multiply, multiplySprite);
            multiply->transform().SetLocalPosition({MultiplyX(n, i), kMultiplyY, 0.0f});
            multiply->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
            multiply->transform().SetAsLastSibling();
        }
    }
}

void EachJokboBoard::UpdateCards(const JokboMissionInfo& info) {
    const Runtime::Transform* root = arrowRoot.Get();
    JokboCardMarks::Update(info, hwatooArr, arrowImageList, usedHwatooArr, arrowPool.get(),
                           gameResources.get(), [root](Runtime::Image& arrow, const Hwatoo& card, bool mine) {
                               // 70 design units from the card, in the arrows' own space: on any screen the
                               // arrow keeps to its card (a world offset would drift from it wherever the
                               // canvas is not at scale 1).
                               Vector3 at = card.transform().Position();
                               if (root != nullptr) {
                                   at = root->InverseTransformPoint(at);
                               }
                               // For a card at y 0 in the arrows' space, the user's capture puts
                               // the arrow at -70 and the other seat's at 70.
                               at.y += mine ? -kArrowDistance : kArrowDistance;
                               arrow.transform().SetLocalPosition(at);
                           });
}

EachJokboBoard& EachJokboBoard::Build(Runtime::GameObject& root) {
    using namespace Widgets;
    root.rectTransform()->StretchToParent();
    Runtime::World& w = root.world();
    AddLabel(root.transform(), "Title", "족보 카드 미션", 28, kRed, {400, 40}, {0, 96});
    EachJokboBoard& board = root.AddComponent<EachJokboBoard>();
    board.hwatooRoot = &UiObject(root.transform(), "HwatooRoot", {0, 0}, {0, -10}).transform();
    board.multiplyRoot = &UiObject(root.transform(), "MultiplyRoot", {0, 0}, {0, -10}).transform();
    board.arrowRoot = &UiObject(root.transform(), "ArrowRoot", {0, 0}, {0, -10}).transform();
    // The prefab is registered when it cannot be loaded yet, because the Load below is
    // dereferenced without a check.
    if (!w.Resources().Load<Runtime::Prefab>(Hwatoo::kPrefabPath)) {
        Hwatoo::RegisterPrefab(w.Resources());
    }
    board.cardTemplate =
        w.Resources().Load<Runtime::Prefab>(Hwatoo::kPrefabPath)->Template().GetComponent<Hwatoo>();
    board.arrowImageTemplate = PlainImageTemplate(w, "Prefabs/Table/Mission/Arrow");
    board.multiplyImageTemplate = PlainImageTemplate(w, "Prefabs/Table/Mission/Multiply");
    return board;
}

}  // namespace Zanpo::Ingame
