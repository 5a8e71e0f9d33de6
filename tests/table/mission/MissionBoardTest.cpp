// The mission panel and its four boards, fed with mission records as the mission controller makes them.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "support/Golden.h"
#include "table/Hwatoo.h"
#include "table/mission/EachJokboBoard.h"
#include "table/mission/JokboBoard.h"
#include "table/mission/JustMultiplyBoard.h"
#include "table/mission/MissionBoardController.h"
#include "table/mission/PangPangBoard.h"
#include "table/mission/WidgetTestSupport.h"

namespace {

using Runtime::Vector3;
using Zanpo::Ingame::EachJokboBoard;
using Zanpo::Ingame::JokboBoard;
using Zanpo::Ingame::JokboMissionInfo;
using Zanpo::Ingame::JokboResult;
using Zanpo::Ingame::JokboStatus;
using Zanpo::Ingame::JustMultiplyMissionInfo;
using Zanpo::Ingame::MissionBoardController;
using Zanpo::Ingame::MissionType;
using Zanpo::Ingame::PangPangMissionInfo;
using Zanpo::Ingame::Client::Hwatoo;
using Zanpo::Ingame::Engine::PaeType;
using Zanpo::Ingame::Engine::ZanpoCard;

// A disabled image counts as showing nothing even when it still holds a sprite. The active state
// of its object is not looked at, so tests check that separately.
std::string SpriteName(const Runtime::Image& image) {
    return image.enabled() && image.sprite() ? image.sprite()->name() : std::string("none");
}

// A component standing in for the mission controller that owns the panel.
class Owner : public Runtime::Component {};

// Builds the panel with its owner and prepares it on a screen of the given size. The size is set
// and one frame stepped before PreInit, so the panel is prepared on the resized screen. The scene
// member comes first because the panel and the owner are created inside it.
struct BoardFixture {
    explicit BoardFixture(Runtime::Vector2 screen = {1920, 1080}) {
        s.w.SetScreenSize(screen);
        s.h.Step();
        panel.PreInit(owner);
    }
    WidgetTest::WidgetScene s;
    MissionBoardController& panel =
        MissionBoardController::Build(s.w.CreateUiObject("MissionBoard", &s.scene.table));
    Owner& owner = s.w.CreateObject("MissionController").AddComponent<Owner>();

    // A mission of the given cards, as the controller hands it on after the deal.
    static std::shared_ptr<JokboMissionInfo> Record(std::vector<ZanpoCard> cards, int multiply) {
        // The status list gets one entry per card, in card order, all None. Tests keep the
        // returned pointer, change entries in place and pass the same record to UpdateBoard again.
        auto info = std::make_shared<JokboMissionInfo>();
        info->missionCards = std::move(cards);
        info->completeMultiply = multiply;
        info->missionStatus = std::vector<JokboStatus>(info->missionCards.size(), JokboStatus::None);
        return info;
    }
    // The order matters: Init selects the type and clears the last game, the first record then
    // fills the selected board, and only then is the panel shown.
    void Start(MissionType type, std::shared_ptr<Zanpo::Ingame::MissionInfo> first) {
        panel.Init(type);
        panel.UpdateBoard(std::move(first));
        panel.ShowBoard();
    }
};

// A set of three different numbers, so every card has its own picture. The arrow, result, reuse
// and local-place tests share it.
const std::vector<ZanpoCard> kGodori{{1, PaeType::YEOL, 0}, {3, PaeType::YEOL, 0}, {7, PaeType::YEOL, 1}};

TEST(MissionBoardController, OnlyTheCurrentTypesBoardShowsAndANoneMissionShowsNothing) {
    BoardFixture f;
    EXPECT_EQ(f.panel.missionController, &f.owner);
    // One entry for each of the four board types; None has no board of its own.
    EXPECT_EQ(f.panel.missionBoardDic.size(), 4u);
    f.panel.Init(MissionType::PangPang);
    f.panel.ShowBoard();
    EXPECT_EQ(f.s.CountSound("Mission_Open"), 1);
    EXPECT_EQ(f.panel.boardAnimator->GetCurrentAnimatorStateInfo().name, "Show");
    EXPECT_TRUE(f.panel.pangPangBoard->gameObject().activeSelf());
    // The three boards are unrelated types here, so they are cast to their common component base
    // to share one loop.
    for (Runtime::Component* other : {static_cast<Runtime::Component*>(f.panel.jokboBoard.Get()),
                                      static_cast<Runtime::Component*>(f.panel.eachJokboBoard.Get()),
                                      static_cast<Runtime::Component*>(f.panel.justMultiplyBoard.Get())}) {
        EXPECT_FALSE(other->gameObject().activeSelf()) << other->name();
    }
    f.panel.HideBoard();
    EXPECT_FALSE(f.panel.pangPangBoard->gameObject().activeSelf());

    f.panel.Init(MissionType::None);
    EXPECT_EQ(f.panel.boardAnimator->GetCurrentAnimatorStateInfo().name, "Reset");
    // The earlier PangPang show has already played the opening sound once; clearing the log lets
    // the next count speak for the None mission alone.
    f.s.ClearSounds();
    f.panel.ShowBoard();
    // Even a valid PangPang record must not wake a board while the current type is None.
    f.panel.UpdateBoard(std::make_shared<PangPangMissionInfo>());
    EXPECT_EQ(f.s.CountSound("Mission_Open"), 0);
    EXPECT_EQ(f.panel.boardAnimator->GetCurrentAnimatorStateInfo().name, "Reset");
    EXPECT_FALSE(f.panel.pangPangBoard->gameObject().activeSelf());
}

TEST(JokboBoard, CardsAreLaidFromTheRootByTheSetsSizeAndTheCanvasScale) {
    struct Case {
        Runtime::Vector2 screen;
        int count;
        // The spacing depends on the set's size: two cards stand 114 apart, three stand 60 apart
        // and four 48 apart. For four cards that gives -132, -84, -36 and 12.
        std::vector<float> offsets;  // design units, before the canvas scale
    };
    const Case cases[] = {
        {{1920, 1080}, 2, {-120, -6}},
        {{1920, 1080}, 3, {-120, -60, 0}},
        {{1920, 1080}, 4, {-132, -84, -36, 12}},
        {{960, 540}, 3, {-120, -60, 0}},
    };
    // One number with positions 0 to 3, so the sprite name card_00_i also proves that the views
    // keep the record's order.
    const std::vector<ZanpoCard> pool{
        {0, PaeType::KWANG, 0}, {0, PaeType::TEE, 1}, {0, PaeType::PEE, 2}, {0, PaeType::PEE, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        BoardFixture f(c.screen);
        // Positions are compared in screen units. A 960 wide screen gives 960 / 1920 = 0.5, so the
        // first of three cards stands 60 units left of the root instead of 120.
        const float scale = c.screen.x / 1920.0f;
        f.Start(MissionType::JokBo, BoardFixture::Record({pool.begin(), pool.begin() + c.count}, 3));
        JokboBoard& board = *f.panel.jokboBoard;
        ASSERT_EQ(board.hwatooArr.size(), static_cast<std::size_t>(c.count));
        const Vector3 root = board.hwatooRoot->Position();
        for (int i = 0; i < c.count; ++i) {
            const Hwatoo& v = *board.hwatooArr[static_cast<std::size_t>(i)];
            EXPECT_NEAR(v.transform().Position().x - root.x, c.offsets[static_cast<std::size_t>(i)] * scale,
                        1e-3);
            EXPECT_NEAR(v.transform().Position().y, root.y, 1e-3);
            // The local scale stays at 0.5 on both screen sizes, since the canvas scale is not
            // part of it.
            EXPECT_FLOAT_EQ(v.transform().LocalScale().x, 0.5f);
            EXPECT_EQ(SpriteName(*v.cardImage), "card_00_" + std::to_string(i));
            EXPECT_TRUE(v.cardShadow->enabled());
            EXPECT_FALSE(v.missionMarkImage->gameObject().activeSelf());
            EXPECT_FALSE(v.IsCanTouch);
        }
        EXPECT_EQ(SpriteName(*board.multiplyTextImage), "multiply_3");
        // The anchored position is in design units, so the same numbers hold on the small screen
        // without the scale factor.
        EXPECT_EQ(board.multiplyTextImage->rectTransform()->AnchoredPosition(), Runtime::Vector2(100, -30));
        EXPECT_EQ(board.resultAnimator->GetCurrentAnimatorStateInfo().name, "Reset");
    }
}

TEST(JokboBoard, CapturesGreyTheCardsAndPointArrowsAtTheTaker) {
    BoardFixture f;
    auto info = BoardFixture::Record(kGodori, 2);
    f.Start(MissionType::JokBo, info);
    JokboBoard& board = *f.panel.jokboBoard;

    (*info->missionStatus)[0] = JokboStatus::MeGet;
    (*info->missionStatus)[2] = JokboStatus::OtherGet;
    // The record now reads user, nobody, opponent for cards 0, 1 and 2, which covers all three
    // states in one update.
    f.panel.UpdateBoard(info);
    const auto at = [&](int i) {
        return board.hwatooArr[static_cast<std::size_t>(i)]->transform().Position();
    };
    // The arrow list runs parallel to the cards, and a card that nobody has taken keeps an empty
    // entry. The asserts guard the dereferences that follow.
    ASSERT_NE(board.arrowImageList[0].Get(), nullptr);
    EXPECT_EQ(board.arrowImageList[1].Get(), nullptr);
    ASSERT_NE(board.arrowImageList[2].Get(), nullptr);
    EXPECT_EQ(SpriteName(*board.arrowImageList[0]), "arrow_me_get");
    EXPECT_EQ(SpriteName(*board.arrowImageList[2]), "arrow_other_get");
    // The user's arrow stands below its card and the opponent's above it. The screen is at full
    // size here, so 70 design units are also 70 screen units.
    EXPECT_NEAR(board.arrowImageList[0]->transform().Position().y, at(0).y - 70, 1e-3);
    EXPECT_NEAR(board.arrowImageList[2]->transform().Position().y, at(2).y + 70, 1e-3);
    EXPECT_EQ(board.hwatooArr[0]->cardImage->color(), Hwatoo::kUsedMissionTint);
    EXPECT_EQ(board.hwatooArr[1]->cardImage->color(), Runtime::Color::White());

    // The same arrow stays with its card; a card no seat holds any more loses it.
    Runtime::Image* first = board.arrowImageList[0].Get();
    (*info->missionStatus)[0] = JokboStatus::None;
    (*info->missionStatus)[1] = JokboStatus::MeGet;
    // The user's capture moves from card 0 to card 1 while the opponent keeps card 2, so one
    // update has to release an arrow, hand one out and leave one alone.
    f.panel.UpdateBoard(info);
    EXPECT_EQ(board.arrowImageList[0].Get(), nullptr);
    // PopList holds what is handed out at the moment: the arrows of cards 1 and 2, so still two.
    EXPECT_EQ(board.arrowPool->PopList.size(), 2u);
    // The arrow given back is the next one handed out: it now points at card 1.
    EXPECT_EQ(board.arrowImageList[1].Get(), first);
    // The reused arrow must be placed anew; left as it was, it would still stand at card 0.
    EXPECT_NEAR(first->transform().Position().x, at(1).x, 1e-3);
    EXPECT_EQ(board.hwatooArr[0]->cardImage->color(), Runtime::Color::White());
    EXPECT_EQ(board.arrowImageList[2]->transform().Position().y, at(2).y + 70);
}

TEST(JokboBoard, TheResultShowsOnceAGame) {
    struct Case {
        const char* what;
        // Each inner list is one update, with a status per card; they are fed in order to the same
        // board.
        std::vector<std::vector<JokboStatus>> steps;
        JokboResult result;
        int fails;
        int successes;
    };
    using enum JokboStatus;
    // Once both seats hold a card no seat can collect the set, so the first case fails at its
    // first update with a card still open. Its next two updates must not play the sound again. One
    // seat holding all three is a success, whichever seat it is.
    const Case cases[] = {
        {"both seats took a card: failed once",
         {{MeGet, OtherGet, None}, {MeGet, OtherGet, MeGet}, {MeGet, OtherGet, OtherGet}},
         JokboResult::Fail,
         1,
         0},
        {"the opponent took them all",
         {{OtherGet, None, None}, {OtherGet, OtherGet, OtherGet}},
         JokboResult::Success,
         0,
         1},
        {"the user took them all",
         {{MeGet, MeGet, MeGet}, {MeGet, MeGet, MeGet}},
         JokboResult::Success,
         0,
         1},
        {"still open", {{MeGet, None, MeGet}}, JokboResult::None, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each case keeps the result and the sound counts from carrying over.
        BoardFixture f;
        auto info = BoardFixture::Record(kGodori, 2);
        f.Start(MissionType::JokBo, info);
        for (const auto& step : c.steps) {
            // The whole list is replaced while the record stays the same object, so the board has
            // to read the status afresh at every update.
            info->missionStatus = step;
            f.panel.UpdateBoard(info);
        }
        JokboBoard& board = *f.panel.jokboBoard;
        EXPECT_EQ(board.jokboResult, c.result);
        EXPECT_EQ(f.s.CountSound("Mission_Fail"), c.fails);
        EXPECT_EQ(f.s.CountSound("Mission_Success"), c.successes);
        // The animator state has to agree with the result: an open mission stays at Reset.
        const char* state = c.result == JokboResult::Fail      ? "Fail"
                            : c.result == JokboResult::Success ? "Success"
                                                               : "Reset";
        EXPECT_EQ(board.resultAnimator->GetCurrentAnimatorStateInfo().name, state);
    }
}

TEST(JokboBoard, HidingReturnsEveryViewAndTheNextGameDrawsAfresh) {
    BoardFixture f;
    auto info = BoardFixture::Record(kGodori, 2);
    f.Start(MissionType::JokBo, info);
    (*info->missionStatus)[0] = JokboStatus::MeGet;
    f.panel.UpdateBoard(info);
    JokboBoard& board = *f.panel.jokboBoard;
    // Three card views and one arrow are out now, so the empty lists after the next Init show a
    // real return.
    EXPECT_EQ(board.hwatooPool->PopList.size(), 3u);
    EXPECT_EQ(board.arrowPool->PopList.size(), 1u);

    // No HideBoard comes first: Init alone returns the views, drops the record and deactivates the
    // board, even for the same mission type.
    f.panel.Init(MissionType::JokBo);
    EXPECT_TRUE(board.hwatooPool->PopList.empty());
    EXPECT_TRUE(board.arrowPool->PopList.empty());
    EXPECT_EQ(board.curJokboMissionInfo, nullptr);
    EXPECT_FALSE(board.gameObject().activeSelf());

    f.Start(MissionType::JokBo, BoardFixture::Record({{2, PaeType::KWANG, 0}, {7, PaeType::KWANG, 0}}, 4));
    // The second set is smaller, so the array has to shrink from three to two and keep no view of
    // the last game.
    EXPECT_EQ(board.hwatooArr.size(), 2u);
    // The count stands at 10 after three views for the first game and two for the second, because
    // returned views go back into use.
    EXPECT_EQ(board.hwatooPool->AllocCount(), 10);
    EXPECT_EQ(SpriteName(*board.multiplyTextImage), "multiply_4");
    EXPECT_EQ(SpriteName(*board.hwatooArr[1]->cardImage), "card_07_0");
}

TEST(EachJokboBoard, CardsAndMultipliersStandAtTheirLocalPlaces) {
    struct Case {
        std::vector<ZanpoCard> cards;
        std::vector<float> cardX;
        // Each multiplier stands at a fixed distance to the right of its card: 50 for two cards,
        // as in -100 + 50 = -50, and 25 for three, as in -127.5 + 25 = -102.5.
        std::vector<float> multiplyX;
    };
    const Case cases[] = {
        {{{2, PaeType::KWANG, 0}, {7, PaeType::KWANG, 0}}, {-100, 80}, {-50, 130}},
        {kGodori, {-127.5f, 0, 127.5f}, {-102.5f, 25, 152.5f}},
    };
    for (const Case& c : cases) {
        BoardFixture f({960, 540});  // local places: not scaled
        f.Start(MissionType::EachJokbo, BoardFixture::Record(c.cards, 2));
        EachJokboBoard& board = *f.panel.eachJokboBoard;
        ASSERT_EQ(board.hwatooArr.size(), c.cards.size());
        ASSERT_EQ(board.multiplyPool->PopList.size(), c.cards.size());
        for (std::size_t i = 0; i < c.cards.size(); ++i) {
            const Hwatoo& v = *board.hwatooArr[i];
            EXPECT_FLOAT_EQ(v.transform().LocalPosition().x, c.cardX[i]);
            EXPECT_FLOAT_EQ(v.transform().LocalPosition().y, 0);
            EXPECT_FLOAT_EQ(v.transform().LocalScale().x, 0.6f);
            // The back sprite is the same as the face, so the view has the same picture on both
            // sides.
            EXPECT_EQ(v.backCardSprite, v.cardImage->sprite());
            // The multipliers are handed out in card order, so entry i of the pool's list belongs
            // to card i.
            const Runtime::Image& multiply = *board.multiplyPool->PopList[i];
            EXPECT_FLOAT_EQ(multiply.transform().LocalPosition().x, c.multiplyX[i]);
            EXPECT_EQ(SpriteName(multiply), "multiply_2");
        }
    }
}

TEST(EachJokboBoard, ArrowsStandSeventyDesignUnitsFromTheirCardsOnAnyScreen) {
    BoardFixture f({960, 540});
    auto info = BoardFixture::Record(kGodori, 2);
    f.Start(MissionType::EachJokbo, info);
    EachJokboBoard& board = *f.panel.eachJokboBoard;
    // The opponent takes the first card and the user the last, so the two arrows point in opposite
    // directions and the middle card stays without one.
    info->missionStatus =
        std::vector<JokboStatus>{JokboStatus::OtherGet, JokboStatus::None, JokboStatus::MeGet};
    f.panel.UpdateBoard(info);
    const auto cardY = [&](int i) {
        return board.hwatooArr[static_cast<std::size_t>(i)]->transform().Position().y;
    };
    ASSERT_NE(board.arrowImageList[0].Get(), nullptr);
    ASSERT_NE(board.arrowImageList[2].Get(), nullptr);
    // The canvas stands at scale 0.5 on this screen: 70 design units are 35 screen units.
    EXPECT_FLOAT_EQ(board.arrowImageList[0]->transform().Position().y, cardY(0) + 35);
    EXPECT_FLOAT_EQ(board.arrowImageList[2]->transform().Position().y, cardY(2) - 35);
    // The arrow shifts in height only and shares its card's horizontal place.
    EXPECT_FLOAT_EQ(board.arrowImageList[2]->transform().Position().x,
                    board.hwatooArr[2]->transform().Position().x);
    EXPECT_EQ(board.hwatooArr[2]->cardImage->color(), Hwatoo::kUsedMissionTint);
    // HideAll has to empty three pools on this board: arrows, multipliers and cards.
    f.panel.HideAll();
    EXPECT_TRUE(board.arrowPool->PopList.empty());
    EXPECT_TRUE(board.multiplyPool->PopList.empty());
    EXPECT_TRUE(board.hwatooPool->PopList.empty());
}

TEST(PangPangBoard, ARiseShowsTheMultiplierWithAPunchAndTheLogoShrinksAway) {
    BoardFixture f;
    auto info = std::make_shared<PangPangMissionInfo>();
    f.panel.Init(MissionType::PangPang);
    f.panel.ShowBoard();
    auto& board = *f.panel.pangPangBoard;
    auto& me = *board.mePangSection;
    auto& other = *board.otherPangSection;
    // At 1 both seats show the empty picture and arrow in their own empty colour.
    EXPECT_EQ(SpriteName(*me.multiplyImage), "pang_empty_multiply");
    EXPECT_EQ(SpriteName(*me.arrowImage), "pang_empty_arrow");
    // The two seats have different empty colours, 0.55 red for the user and 0.7 for the opponent,
    // so swapped sections would be noticed.
    EXPECT_NEAR(me.multiplyImage->color().r, 0.55f, 1e-6);
    EXPECT_NEAR(other.arrowImage->color().r, 0.7f, 1e-6);
    EXPECT_FLOAT_EQ(board.logoImageTrs->LocalScale().x, 1.0f);
    f.s.h.StepSeconds(0.5);  // the show's punches end

    // Only the user's multiplier rises, from 1 to 2. The opponent's section must keep its empty
    // picture and must not punch, although both are fed by the same record.
    info->meMultiply = 2;
    f.panel.UpdateBoard(info);
    EXPECT_EQ(SpriteName(*me.multiplyImage), "multiply_2");
    EXPECT_EQ(SpriteName(*me.arrowImage), "pang_gold_arrow");
    EXPECT_EQ(me.multiplyImage->color(), Runtime::Color::White());
    EXPECT_TRUE(Runtime::Tweens::IsTweening(*me.multiplyTrs));
    EXPECT_TRUE(Runtime::Tweens::IsTweening(*me.arrowTrs));
    EXPECT_EQ(SpriteName(*other.multiplyImage), "pang_empty_multiply");
    EXPECT_FALSE(Runtime::Tweens::IsTweening(*other.multiplyTrs));
    // Read before any further frame has run, so this is the arrow's resting height; the dip is
    // measured against it, and the punch has to end exactly there.
    const float arrowY = me.arrowTrs->LocalPosition().y;
    f.s.h.Step(6);
    EXPECT_LT(me.arrowTrs->LocalPosition().y, arrowY);  // the user's arrow dips towards the user's panel
    f.s.h.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(board.logoImageTrs->LocalScale().x, 0.0f);
    EXPECT_FLOAT_EQ(me.arrowTrs->LocalPosition().y, arrowY);

    // The same multiplier again does not punch.
    f.panel.UpdateBoard(info);
    // The earlier punch ended during the half second above, so a running tween here could only
    // come from this second update.
    EXPECT_FALSE(Runtime::Tweens::IsTweening(*me.multiplyTrs));
    // A new game's show brings the logo back.
    f.panel.Init(MissionType::PangPang);
    f.panel.ShowBoard();
    EXPECT_FLOAT_EQ(board.logoImageTrs->LocalScale().x, 1.0f);
    // The remembered multiplier falls back to 1. If it stayed at 2, a rise to 2 in the new game
    // would look unchanged and would not punch.
    EXPECT_EQ(me.lastMultiply, 1);
}

TEST(JustMultiplyBoard, TheFirstRecordSetsThePictureUntilTheBoardHides) {
    BoardFixture f;
    auto first = std::make_shared<JustMultiplyMissionInfo>();
    first->multiply = 5;
    f.Start(MissionType::JustMultiply, first);
    auto& board = *f.panel.justMultiplyBoard;
    EXPECT_EQ(SpriteName(*board.multiplyImage), "multiply_5");
    auto later = std::make_shared<JustMultiplyMissionInfo>();
    later->multiply = 8;
    // The second record carries 8 while the board is still showing, and the picture must stay at
    // 5.
    f.panel.UpdateBoard(later);
    EXPECT_EQ(SpriteName(*board.multiplyImage), "multiply_5");
    // This Init hides the board and releases the first record. Start calls Init once more, so a
    // repeated Init has to be harmless; the record with 8 then counts as the first one and is
    // shown.
    f.panel.Init(MissionType::JustMultiply);
    f.Start(MissionType::JustMultiply, later);
    EXPECT_EQ(SpriteName(*board.multiplyImage), "multiply_8");
}

}  // namespace
