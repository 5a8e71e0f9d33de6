// Card views drawn by the engine with the software renderer, compared with golden PNGs: the user's hand of
// ten cards with hint and mission marks at their native size, and the card views at the table's other sizes
// (the opponent's hand, the centre, a captured pile, a mission board) with the glow and the shadow.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "TableTestSupport.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/harness/Harness.h"
#include "engine/sdl/OffscreenView.h"
#include "foundation/patterns/ObjectPool.h"
#include "foundation/staticdata/SdbManager.h"
#include "records/ZanpoGlobalValue.h"
#include "support/GoldenImage.h"
#include "table/CardSpriteManager.h"
#include "table/GameUtil.h"
#include "table/Hwatoo.h"
#include "table/staticdata/ZanpoGameResources.h"

namespace {

using Runtime::Vector3;
using Zanpo::Ingame::Client::CardSpriteManager;
using Zanpo::Ingame::Client::Hwatoo;
using Zanpo::Ingame::Engine::PaeType;
using Zanpo::Ingame::Engine::ZanpoCard;
using Zanpo::Sdb::HintMarkType;
using Zanpo::Sdb::ZanpoGameResources;
using Zanpo::Util::GameUtil::GetHwatooSprite;

// The felt of the card table.
constexpr Runtime::Color kFelt{38 / 255.0f, 92 / 255.0f, 62 / 255.0f, 1.0f};

Runtime::HarnessOptions Options(Runtime::Vector2 screen) {
    Runtime::HarnessOptions o;
    o.screenSize = screen;
    o.assetRoot = TableTest::AssetRoot();
    return o;
}

// A world drawn offscreen at one screen pixel per design pixel, on the felt, with the card views' pool.
struct DrawnTable {
    Runtime::Harness h;
    Runtime::World& w = h.world();
    Runtime::Sdl::OffscreenView view{w};
    Runtime::Transform& canvas = MakeCanvas();
    std::shared_ptr<ZanpoGameResources> resources;
    std::unique_ptr<BV_Patterns::ObjectPool<Hwatoo>> pool;

    explicit DrawnTable(Runtime::Vector2 screen) : h(Options(screen)) {
        canvas.GetComponent<Runtime::CanvasScaler>()->SetReferenceResolution(screen);
        canvas.gameObject().AddComponent<Runtime::Image>().SetColor(kFelt);
        TableTest::RegisterZanpoResources();
        resources = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<ZanpoGameResources>();
        CardSpriteManager::PreInit();
        Hwatoo::RegisterPrefab(w.Resources());
        const Hwatoo* original =
            w.Resources().Load<Runtime::Prefab>(Hwatoo::kPrefabPath)->Template().GetComponent<Hwatoo>();
        pool = std::make_unique<BV_Patterns::ObjectPool<Hwatoo>>(original, "HwatooCard", &canvas, 10, 10,
                                                                 false, false);
        h.Step();
    }

    Runtime::Transform& MakeCanvas() {
        Runtime::GameObject& c = w.CreateUiObject("Canvas");
        c.AddComponent<Runtime::Canvas>();
        c.AddComponent<Runtime::CanvasScaler>();
        return c.transform();
    }
    // A view as the board deals one: popped, prepared, placed face-down, then given its card.
    Hwatoo& Deal(const ZanpoCard& card, bool isAiCard, bool isMissionCard) {
        Hwatoo& v = *pool->Pop(true);
        v.PreInit([](Hwatoo&) {});
        v.Init({0, 0, 0}, CardSpriteManager::GetBackCardSprite(), false);
        v.UpdateToBackCard(true, false);
        v.UpdateCard(card, GetHwatooSprite(card), true, isAiCard, isMissionCard);
        return v;
    }
    std::shared_ptr<Runtime::Sprite> HintMark(HintMarkType type) const {
        return w.Resources().Load<Runtime::Sprite>(resources->HintMarkDictionary.at(type));
    }
};

struct HandCard {
    ZanpoCard card;
    std::optional<HintMarkType> hint;
    bool mission;
};

TEST(TablePictureTest, AHandOfTenCardsWithHintAndMissionMarks) {
    DrawnTable t({1160, 250});
    const HandCard hand[] = {
        {{0, PaeType::KWANG, 0}, HintMarkType::Bomb, false},
        {{0, PaeType::TEE, 1}, HintMarkType::Bomb, true},
        {{2, PaeType::PEE, 2}, HintMarkType::Normal, false},
        {{3, PaeType::YEOL, 0}, std::nullopt, false},
        {{5, PaeType::TEE, 1}, HintMarkType::GooDeunJa, true},
        {{7, PaeType::KWANG, 0}, HintMarkType::EatPpuk, false},
        {{8, PaeType::YEOL, 0}, HintMarkType::Shaking, false},
        {{8, PaeType::TEE, 1}, HintMarkType::Shaking, false},
        {{10, PaeType::PEE, 1}, std::nullopt, false},
        {{13, PaeType::PEE, 0}, HintMarkType::Normal, false},
    };
    for (int i = 0; i < 10; ++i) {
        const HandCard& c = hand[i];
        Hwatoo& v = t.Deal(c.card, false, c.mission);
        v.SetSlotIndex(i);
        v.SizingAndMoveCard(t.resources->sizeToMyHand, &t.canvas, {84.0f + 110.0f * i, 112, 0}, 0.0f);
        if (c.hint) {
            v.ShowHintMark(t.HintMark(*c.hint));
        }
    }
    t.h.Step();
    EXPECT_TRUE(ZanpoTest::MatchesGoldenImage("tests/table/golden/hand_with_marks.png", t.view.Capture()));
}

TEST(TablePictureTest, CardViewsAtTheTablesSizesWithGlowAndShadow) {
    DrawnTable t({1160, 420});
    // The opponent's hand, face-down at its size.
    for (int i = 0; i < 6; ++i) {
        Hwatoo& v = t.Deal({static_cast<std::uint8_t>(i), PaeType::PEE, 2}, true, false);
        v.SizingAndMoveCard(t.resources->sizeToOtherHand, &t.canvas, {50.0f + 56.0f * i, 360, 0}, 0.0f);
    }
    // A centre slot of three cards of one month, stacked 20 right and 14 down, the top one glowing as it
    // captures.
    const ZanpoCard slot[] = {{9, PaeType::YEOL, 0}, {9, PaeType::TEE, 1}, {9, PaeType::PEE, 2}};
    for (int i = 0; i < 3; ++i) {
        Hwatoo& v = t.Deal(slot[i], false, false);
        v.SizingAndMoveCard(t.resources->sizeToCenterFloor, &t.canvas,
                            {420.0f + 20.0f * i, 320.0f - 14.0f * i, 0}, 0.0f);
        if (i == 2) {
            v.HitGlowImage();
        }
    }
    // A single centre card and a bomb placeholder.
    Hwatoo& moon = t.Deal({7, PaeType::KWANG, 0}, false, true);
    moon.SizingAndMoveCard(t.resources->sizeToCenterFloor, &t.canvas, {590, 320, 0}, 0.0f);
    Hwatoo& bomb = *t.pool->Pop(true);
    bomb.PreInit([](Hwatoo&) {});
    bomb.Init({0, 0, 0}, CardSpriteManager::GetBombCardSprite(), false);
    bomb.UpdateToBackCard(true, true);
    bomb.SizingAndMoveCard(t.resources->sizeToCenterFloor, &t.canvas, {690, 320, 0}, 0.0f);

    // The user's captured pee, overlapping as a pile does.
    const ZanpoCard pee[] = {{0, PaeType::PEE, 2}, {1, PaeType::PEE, 3},  {4, PaeType::PEE, 2},
                             {6, PaeType::PEE, 3}, {10, PaeType::PEE, 1}, {11, PaeType::PEE, 3},
                             {13, PaeType::PEE, 1}};
    for (int i = 0; i < 7; ++i) {
        Hwatoo& v = t.Deal(pee[i], false, false);
        v.SizingAndMoveCard(t.resources->sizeToMyFloor, &t.canvas, {60.0f + 35.0f * i, 110, 0}, 0.0f);
    }
    // A card-set mission board: shadows on, the taken card grey.
    const ZanpoCard godori[] = {{1, PaeType::YEOL, 0}, {3, PaeType::YEOL, 0}, {7, PaeType::YEOL, 1}};
    for (int i = 0; i < 3; ++i) {
        Hwatoo& v = t.Deal(godori[i], false, false);
        v.SizingAndMoveCard(t.resources->sizeToMissionBoard, &t.canvas, {560.0f + 64.0f * i, 110, 0}, 0.0f);
        v.SetShadow(true);
        v.SetUsedMissionCard(i == 1);
    }
    // An opponent card turned over as it is played, caught at three quarters of its turn.
    Hwatoo& played = t.Deal({5, PaeType::YEOL, 0}, true, false);
    played.SizingAndMoveCard(t.resources->sizeToCenterFloor, &t.canvas, {800, 320, 0}, 0.0f);
    played.UpdateCardWithRotationAnimation({5, PaeType::YEOL, 0}, GetHwatooSprite({5, PaeType::YEOL, 0}),
                                           0.25f);
    // The deck's top card as it is turned up, shown at 1.9 times its size.
    Hwatoo& flipped = t.Deal({11, PaeType::KWANG, 0}, false, false);
    flipped.SizingAndMoveCard(t.resources->sizeToCenterFloor, &t.canvas, {1030, 220, 0}, 0.0f);
    flipped.ChangeSizeDelta(1.9f, 0.0f);
    t.h.Step(12);
    EXPECT_TRUE(
        ZanpoTest::MatchesGoldenImage("tests/table/golden/card_views_at_table_sizes.png", t.view.Capture()));
}

}  // namespace
