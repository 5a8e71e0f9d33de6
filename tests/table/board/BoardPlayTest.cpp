// The play of a hand card and the deck flip on the board, with their sounds, marks and effects, and the
// captures, take-aways, bonus cards, the kookjin move and the announcements that end a turn.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "BoardTestSupport.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "foundation/effect/EffectManager.h"
#include "foundation/ui/InfoText.h"
#include "foundation/ui/InfoTextPool.h"
#include "support/Golden.h"
#include "support/LogCapture.h"
#include "table/CardSpriteManager.h"
#include "table/GameUtil.h"
#include "table/TableInfoTextShowData.h"
#include "table/staticdata/ZanpoGameResources.h"

namespace {

using namespace BoardTest;
using Zanpo::Ingame::MissionType;
using Zanpo::Ingame::Network::CardEventType;
using Zanpo::Ingame::Network::TurnResultType;
using ZanpoTest::LogCapture;

// A power of two, so adding up frame times brings no rounding error.
constexpr double kFrame = 1.0 / 1024.0;
// Tolerance for the timing checks, 12 / 1024 or about 0.0117 s: a wait ends on a frame and not at
// its exact time. Tests with several waits in a row multiply it.
constexpr float kSlack = 12 * kFrame;

// Each test gets a new fixture and so a board of its own. Times are virtual: Play and Flip return
// the seconds their routine took, and f.TimeOf gives the time of the first matching event from a
// start time on, or -1 when there is none.
class BoardPlayTest : public ::testing::Test {
protected:
    BoardFixture f;
    void SetUp() override {
        f.board->Init();
        // Plain texts of 0.5 s stand in for the board's picture banners of these keys, so that the times
        // below read simply (TheBoardsPictureBannersShowWhatTheBoardSends shows the real ones).
        AddPlainBanner("COONGJJAK");
        AddPlainBanner("ALERT_DECK");
    }
    // Registers a prefab with a bare InfoText under a test path and puts its template into the
    // pool's dictionary in place of the key's picture banner. PreInit comes last, once the new
    // template is in the dictionary.
    void AddPlainBanner(const std::string& key) {
        const std::string path = "Prefabs/InfoText/Test/" + key;
        f.w.Resources().RegisterPrefab(path, [](Runtime::GameObject& o) {
            auto& text = o.AddComponent<DEZoveDaz::UI::InfoText>();
            text.duration = 0.5f;
            text.textCount = 1;
        });
        DEZoveDaz::UI::InfoTextPool& pool = *f.board->infoTextPool;
        pool.infoTextTemplateDic[key] =
            f.w.Resources().Load<Runtime::Prefab>(path)->Template().GetComponent<DEZoveDaz::UI::InfoText>();
        pool.PreInit();
    }
    // Runs the routine to its end; where the first banner of the key showed meanwhile.
    Runtime::Vector2 RunAndLook(Runtime::Routine routine, const std::string& key) {
        const auto* pool = f.board->infoTextPool->PoolOf(key);
        Runtime::RoutineHandle handle = f.board->StartRoutine(std::move(routine));
        std::optional<Runtime::Vector2> seen;
        for (int i = 0; i < 5000 && (handle.IsRunning() || !seen); ++i) {
            // Looked at before the step, so a banner put up as soon as the routine starts is
            // caught at its first position, before it can move or go back to its pool.
            if (!seen && pool != nullptr && !pool->PopList.empty()) {
                const Runtime::Vector3 p = pool->PopList.back()->transform().Position();
                seen = Runtime::Vector2{p.x, p.y};
            }
            f.h.Step();
        }
        f.h.Step();
        EXPECT_TRUE(seen.has_value()) << key << " never showed";
        // The expectation above does not leave the function, so a missing banner yields the origin
        // rather than a read of an empty optional.
        return seen.value_or(Runtime::Vector2{});
    }
    // Reads the newest banner still on show, so it has to be called within the banner's show time
    // (0.5 s for the plain ones).
    Runtime::Vector2 LastShownAt(const std::string& key) {
        const auto& shown = f.board->infoTextPool->PoolOf(key)->PopList;
        EXPECT_FALSE(shown.empty()) << key;
        // EXPECT_FALSE only records the failure; this return keeps back() from being called on an
        // empty list.
        if (shown.empty()) {
            return {};
        }
        const Runtime::Vector3 p = shown.back()->transform().Position();
        return {p.x, p.y};
    }
    // The resting point of a centre slot, counted from 0, without its depth. A card alone on its
    // slot lies exactly here; later cards of the same month are offset from it.
    Runtime::Vector2 Anchor(int slot) const {
        const Runtime::Vector3 a = f.board->floorSlotPositionList[static_cast<std::size_t>(slot)];
        return {a.x, a.y};
    }
    // The view must be in the seat's hand and hold a card, as its slot and card tell the board
    // what to play. A bomb names its cards in the list instead, and its test calls the board
    // directly.
    double Play(int seat, CardEventType event, int goCount, const Hwatoo& view,
                std::vector<ZanpoCard> bomb = {}) {
        return f.Run(f.board->MovePlayerCardsToCenterFloor(seat, event, goCount, std::move(bomb), view.slot,
                                                           *view.CurCard));
    }
    // The card is passed by number, type and position because it comes off the deck and has no
    // view in a hand. handCard is the card played just before, needed when a bonus card is turned
    // up.
    double Flip(const ZanpoCard& card, int goCount, std::vector<CardEventType> events = {},
                TurnResultType type = TurnResultType::RESULT_OF_NORMAL_CARD,
                std::optional<ZanpoCard> handCard = {}) {
        return f.Run(f.board->MoveFlipCard(card.number, card.paeType, card.position, goCount,
                                           std::move(events), type, handCard));
    }
};

// Month 4 finds no partner beside month 1, so the card opens the next free slot, 1, and lies on
// its anchor. The waits add up to 0.01 + 0.03 + 0.05 = 0.09 s.
TEST_F(BoardPlayTest, APlayedCardThatMissesLiftsWaitsFliesAndRaisesDust) {
    f.PutOnFloor(f.Card(1, PaeType::PEE, 2), 0);
    Hwatoo& played = f.PutInHand(0, f.Card(4, PaeType::PEE, 2));
    const double start = f.Now();
    const double seconds = Play(0, CardEventType::NONE, 0, played);
    // lift 0.01 (waited), 0.03, the 0.05 move starts, 0.05.
    EXPECT_NEAR(seconds, 0.09, kSlack);
    EXPECT_TRUE(f.board->firstCardIsMissed);
    EXPECT_EQ(f.board->playerHandCardList[0].GetCardCount(), 0);
    const auto& slot1 = f.board->floorUiSlots[1];
    ASSERT_EQ(slot1.GetCardCount(), 1);
    EXPECT_EQ(slot1.GetFirstCardOrNull(), &played);
    EXPECT_NEAR(f.flow.lastCardPos.x, Anchor(1).x, 0.01);
    EXPECT_NEAR(f.flow.lastCardPos.y, Anchor(1).y, 0.01);
    const auto* smoke = DEZoveDaz::Effect::EffectManager::Instance()->PoolOf("Hwatoo_Smoke");
    ASSERT_EQ(smoke->PopList.size(), 1U);
    EXPECT_NEAR(smoke->PopList[0]->transform().Position().y, Anchor(1).y - 40.0f, 0.01);
    // The miss sound comes 0.1 s after the move starts, at 0.04 + 0.1 = 0.14 s, which is later
    // than the routine's end at 0.09 s. Without this extra time it would not be in the event list
    // yet.
    f.StepSeconds(0.2);
    const double moveStart = start + 0.04;
    EXPECT_NEAR(f.TimeOf("Sound: Card_Miss", start) - moveStart, 0.1, kSlack);
    EXPECT_FALSE(played.hitGlowImage->enabled());
    EXPECT_NEAR(Pos(played).x, Anchor(1).x, 0.01);
    // The view has left the hand for the centre's root, so it no longer follows the hand's layout.
    EXPECT_EQ(played.transform().Parent(), f.board->floorRoot.Get());
}

// The second round uses another slot and another month, so the cards left from the first round
// cannot match.
TEST_F(BoardPlayTest, APlayedCardThatMatchesSoundsHalfWayGlowsAndMarksCoongOnlyUnderPangPang) {
    for (MissionType mission : {MissionType::None, MissionType::PangPang}) {
        SCOPED_TRACE(static_cast<int>(mission));
        f.missions.type = mission;
        const int slot = mission == MissionType::None ? 0 : 1;
        f.PutOnFloor(f.Card(static_cast<std::uint8_t>(slot), PaeType::PEE, 2), slot);
        Hwatoo& played = f.PutInHand(0, f.Card(static_cast<std::uint8_t>(slot), PaeType::PEE, 3));
        const double start = f.Now();
        const double seconds = Play(0, CardEventType::NONE, 0, played);
        // Only the lift is waited for, 0.01 + 0.03 s. The routine returns as the 0.05 s move
        // begins, whereas a miss also waits for the landing.
        EXPECT_NEAR(seconds, 0.04, kSlack) << "no trailing wait";
        EXPECT_FALSE(f.board->firstCardIsMissed);
        EXPECT_TRUE(played.hitGlowImage->enabled());
        // The second card of a slot lies 20 to the right of the anchor; lastCardPos is that
        // landing point and not the anchor.
        EXPECT_NEAR(f.flow.lastCardPos.x - Anchor(slot).x, 20.0f, 0.01);
        f.StepSeconds(0.1);
        // Half of the 0.05 s move is 0.025 s, counted from the end of the lift at 0.04 s.
        EXPECT_NEAR(f.TimeOf("Sound: Card_Match", start) - (start + 0.04), 0.025, kSlack);
        const bool coong = f.TimeOf("Info text: COONGJJAK", start) >= 0;
        EXPECT_EQ(coong, mission == MissionType::PangPang);
        if (coong) {
            // The mark stands 70 to the left of where the card lands. It is still on show, since
            // only about 0.1 s of its 0.5 s have passed.
            EXPECT_NEAR(LastShownAt("COONGJJAK").x, f.flow.lastCardPos.x - 70.0f, 0.01);
        }
    }
    EXPECT_EQ(f.Count("Effect: Hwatoo_Smoke"), 0);
}

// In these cases a match marks the table goCount - 2 times: none at 2 Goes, 1 at 3 and 3 at 5,
// while the card itself gets a single crack. A ppuk at 5 Goes leaves no crack but still plays the
// 3Go sound.
TEST_F(BoardPlayTest, FromThreeGoesAMatchCracksTheCardAndTheTableButAPpukDoesNot) {
    struct Case {
        int goCount;
        CardEventType event;
        int cracks;
        int boardCracks;
    };
    const Case cases[] = {{2, CardEventType::NONE, 0, 0},
                          {3, CardEventType::NONE, 1, 1},
                          {5, CardEventType::KISS, 1, 3},
                          {5, CardEventType::PPUK, 0, 0}};
    std::uint8_t month = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goCount);
        // Both the crack marks and the centre slots carry over between plays, so each case starts
        // from an emptied board that is set up again.
        f.board->ResetBoard();
        f.board->Init();
        f.PutOnFloor(f.Card(month, PaeType::PEE, 2), 0);
        Hwatoo& played = f.PutInHand(0, f.Card(month, PaeType::PEE, 3));
        const double start = f.Now();
        Play(0, c.event, c.goCount, played);
        EXPECT_EQ(static_cast<int>(f.board->hwatooCrackPool->PopList.size()), c.cracks);
        int shown = 0;
        // The table's cracks are fixed objects that are shown by their alpha, unlike the card
        // cracks, which are taken from a pool. So they are counted by how visible they are.
        for (const auto& crack : f.board->boardCracks) {
            shown += crack->alpha() > 0.5f ? 1 : 0;
        }
        EXPECT_EQ(shown, c.boardCracks);
        f.StepSeconds(0.1);
        EXPECT_EQ(f.TimeOf("Sound: Card_Match_3Go", start) >= 0, c.goCount > 2);
        ++month;
    }
    // A crack mark goes back to its pool after its fade.
    f.StepSeconds(2.0);
    EXPECT_TRUE(f.board->hwatooCrackPool->PopList.empty());
}

// Three cards of month 6 join the one on the centre, giving 4 in slot 0, and the month 9 card
// stays behind as the hand's only card.
TEST_F(BoardPlayTest, TheOpponentsCardShowsItsFaceAsItFliesAndABombShowsEveryBombedCard) {
    f.PutOnFloor(f.Card(6, PaeType::PEE, 2), 0);
    Hwatoo& a = f.PutInHand(1, f.Card(6, PaeType::YEOL, 0));
    Hwatoo& b = f.PutInHand(1, f.Card(6, PaeType::TEE, 1));
    Hwatoo& c = f.PutInHand(1, f.Card(6, PaeType::PEE, 3));
    f.PutInHand(1, f.Card(9, PaeType::PEE, 3));
    EXPECT_EQ(a.cardImage->sprite(), Zanpo::Ingame::Client::CardSpriteManager::GetBackCardSprite());
    // The cards are copied out before the run, in the order in which they fly. The last of them,
    // c, is the one that glows.
    const std::vector<ZanpoCard> bomb = {*a.CurCard, *b.CurCard, *c.CurCard};
    const double start = f.Now();
    // A bomb has no single played card, so the slot is -1 and the card is empty; the list alone
    // says which views leave the hand.
    f.Run(f.board->MovePlayerCardsToCenterFloor(1, CardEventType::BOMB, 0, bomb, -1, std::nullopt));
    for (Hwatoo* v : {&a, &b, &c}) {
        EXPECT_FALSE(v->IsAiCard);
        EXPECT_EQ(v->cardImage->sprite(), Zanpo::Util::GameUtil::GetHwatooSprite(*v->CurCard));
    }
    EXPECT_EQ(f.board->floorUiSlots[0].GetCardCount(), 4);
    EXPECT_EQ(f.board->playerHandCardList[1].GetCardCount(), 1);
    EXPECT_GE(f.TimeOf("Sound: CardEvent_Bomb", start), 0.0);
    EXPECT_EQ(f.TimeOf("Sound: Card_Match", start), -1.0) << "a bomb plays no match sound";
    EXPECT_GE(f.TimeOf("Info text: BOMB", start), 0.0);
    EXPECT_TRUE(c.hitGlowImage->enabled());
    EXPECT_FALSE(a.hitGlowImage->enabled());
}

// The play's outcome reaches the flip through the board's firstCardIsMissed. A flip that follows a
// miss gives the tear effect when it misses as well, and no jjak mark when it matches.
TEST_F(BoardPlayTest, AFlipAfterAMissedPlayCriesWhenItMissesTooAndMarksNoJjakWhenItMatches) {
    f.missions.type = MissionType::PangPang;
    f.PutOnFloor(f.Card(1, PaeType::PEE, 2), 0);
    Hwatoo& played = f.PutInHand(0, f.Card(4, PaeType::PEE, 2));
    Play(0, CardEventType::NONE, 0, played);
    ASSERT_TRUE(f.board->firstCardIsMissed);
    double start = f.Now();
    const double seconds = Flip(f.Card(7, PaeType::PEE, 2), 0);
    // grow 0.04 (waited), 0.15, the 0.1 move starts, 0.05, dust, 0.05.
    EXPECT_NEAR(seconds, 0.29, kSlack);
    EXPECT_GE(f.TimeOf("Effect: Hwatoo_Smoke", start), 0.0);
    EXPECT_GE(f.TimeOf("Effect: Hwatoo_Tear", start), f.TimeOf("Effect: Hwatoo_Smoke", start));
    // Months 1 and 4 hold slots 0 and 1, so month 7 opens slot 2.
    EXPECT_EQ(f.board->floorUiSlots[2].cardNumber, 7);

    start = f.Now();
    // No card is played in between, so this flip also counts as following the missed play: it
    // glows as a match, but PangPang gets no mark for it.
    Flip(f.Card(1, PaeType::PEE, 3), 0);
    EXPECT_EQ(f.TimeOf("Info text: COONGJJAK", start), -1.0);
    const Hwatoo* flipped = f.board->floorUiSlots[0].cardHwatoos.back().Get();
    EXPECT_TRUE(flipped->hitGlowImage->enabled());
}

// Three flips after one matching play, and only the first may be marked. PangPang is on
// throughout, so a missing mark comes from the card or the event and not from the mission.
TEST_F(BoardPlayTest, AFlipThatMatchesAfterAMatchingPlayMarksJjakUnlessItIsABonusCardOrAPpuk) {
    f.missions.type = MissionType::PangPang;
    f.PutOnFloor(f.Card(1, PaeType::PEE, 2), 0);
    f.PutOnFloor(f.Card(2, PaeType::PEE, 2), 1);
    Hwatoo& played = f.PutInHand(0, f.Card(2, PaeType::PEE, 3));
    Play(0, CardEventType::NONE, 0, played);
    // Taken after the play, because the matching play puts up a COONGJJAK banner of its own that
    // must not be counted for the flip.
    double start = f.Now();
    Flip(f.Card(1, PaeType::PEE, 3), 0);
    EXPECT_GE(f.TimeOf("Info text: COONGJJAK", start), 0.0);
    EXPECT_NEAR(LastShownAt("COONGJJAK").x, f.flow.lastCardPos.x - 70.0f, 0.01);

    // A bonus card turned up lands on the played card's slot, which keeps its month.
    start = f.Now();
    // Month 13 has no partner on the centre, so the hand card passed here decides the slot. Slot 1
    // then holds the month 2 card, the played card and the bonus card, and must keep number 2 for
    // later matches.
    Flip(f.Card(13, PaeType::PEE, 0), 0, {}, TurnResultType::RESULT_OF_NORMAL_CARD, *played.CurCard);
    EXPECT_EQ(f.TimeOf("Info text: COONGJJAK", start), -1.0);
    EXPECT_EQ(f.board->floorUiSlots[1].GetCardCount(), 3);
    EXPECT_EQ(f.board->floorUiSlots[1].cardNumber, 2);

    start = f.Now();
    // Month 2 does match slot 1, so it is the PPUK in the event list that holds the mark back.
    Flip(f.Card(2, PaeType::TEE, 1), 0, {CardEventType::PPUK});
    EXPECT_EQ(f.TimeOf("Info text: COONGJJAK", start), -1.0);
}

// ProcessEvent is a plain call that starts sound and banner and returns the seconds to wait; it
// does not move the clock. DDADAK_FIRST shows the DDADAK banner, while PPUK_FIRST has its own.
TEST_F(BoardPlayTest, CardEventsPlayTheirSoundAndBannerAndTakeHalfASecond) {
    struct Case {
        CardEventType event;
        const char* sound;
        const char* banner;
    };
    const Case cases[] = {{CardEventType::KISS, "Sound: Text_Kiss", "Info text: KISS"},
                          {CardEventType::PPUK_FIRST, "Sound: Text_Ppuk", "Info text: PPUK_FIRST"},
                          {CardEventType::DDADAK_FIRST, "Sound: Text_Ddadak", "Info text: DDADAK"},
                          {CardEventType::CLEAN, "Sound: Text_Clear", "Info text: CLEAN"},
                          {CardEventType::SELF_EAT_PPUK, "Sound: Text_EatPpuk", "Info text: SELF_EAT_PPUK"}};
    for (const Case& c : cases) {
        const double start = f.Now();
        EXPECT_FLOAT_EQ(f.board->ProcessEvent(c.event, {600.0f, 500.0f}), 0.5f);
        EXPECT_GE(f.TimeOf(c.sound, start), 0.0) << c.sound;
        EXPECT_GE(f.TimeOf(c.banner, start), 0.0) << c.banner;
        // Moves the clock on by a frame, so the next case's start time lies after this case's
        // events.
        f.h.Step();
    }
    // The CLEAN case set this state, and the SELF_EAT_PPUK case after it leaves it as it is.
    EXPECT_EQ(f.board->cleanCharacterAnimator->GetCurrentAnimatorStateInfo().name, "Show");
}

// ---- after the flip ------------------------------------------------------------------------------------

TEST_F(BoardPlayTest, ATurnCapturesTwoCentreCardsAndTakesAPeeInItsOwnTime) {
    const ZanpoCard a = f.Card(3, PaeType::YEOL, 0);
    const ZanpoCard b = f.Card(3, PaeType::PEE, 2);
    f.PutOnFloor(a, 0);
    f.PutOnFloor(b, 0);
    f.PutOnFloor(f.Card(5, PaeType::PEE, 2), 1);
    Hwatoo& stolen = f.PutInPile(1, f.Card(9, PaeType::PEE, 3));
    // Set by hand so that the check below sees it cleared by the take-away.
    stolen.IsAiCard = true;
    // The routine expects a taken card to be out of the loser's pile already; it only moves the
    // view and adds it to the winner's.
    f.piles[1].Remove(stolen);
    const double start = f.Now();
    const double seconds =
        f.Run(f.board->MoveAfterFlipCard(0, {Runtime::Ref<Hwatoo>(&stolen)}, {a, b}, {}, {}, 0, false));
    // take-away 0.3, 0.3, two captures of 0.08, re-layout and 0.1.
    EXPECT_NEAR(seconds, 0.3 + 0.3 + 0.16 + 0.1, 5 * kSlack);
    EXPECT_NEAR(f.TimeOf("Sound: Card_TakeAway", start), start, kSlack);
    EXPECT_FALSE(stolen.IsAiCard) << "a card the user takes shows its face";
    EXPECT_EQ(f.piles[0].GetCardCount(PaeType::PEE), 2);
    EXPECT_EQ(f.piles[0].GetCardCount(PaeType::YEOL), 1);
    EXPECT_EQ(f.board->floorUiSlots[0].GetCardCount(), 0);
    f.StepSeconds(0.3);
    EXPECT_NEAR(Pos(*f.board->floorUiSlots[1].GetFirstCardOrNull()).x, Anchor(1).x, 0.01);
    const Runtime::Vector3 last = f.board->GetPlayerLastFloorPosition(0, PaeType::PEE);
    EXPECT_NEAR(Pos(*f.piles[0].GetCardAt(PaeType::PEE, 1)).x, last.x, 0.01);
}

// The third card of a slot lies 28 below the anchor. Capturing the second and third leaves the
// YEOL card alone, and a lone card belongs exactly on the anchor.
TEST_F(BoardPlayTest, ACardLeftAloneAfterACaptureGlidesBackToItsAnchor) {
    f.PutOnFloor(f.Card(3, PaeType::YEOL, 0), 0);
    const ZanpoCard b = f.Card(3, PaeType::PEE, 2);
    const ZanpoCard c = f.Card(3, PaeType::PEE, 3);
    f.PutOnFloor(b, 0);
    f.PutOnFloor(c, 0);
    EXPECT_NEAR(Pos(*f.board->floorUiSlots[0].cardHwatoos[2]).y - Anchor(0).y, -28.0f, 0.01);
    f.Run(f.board->MoveAfterFlipCard(0, {}, {b, c}, {}, {}, 0, false));
    // The routine does not wait for the end of the glide, so the position is read only after this
    // extra time.
    f.StepSeconds(0.25);
    const Hwatoo& left = *f.board->floorUiSlots[0].GetFirstCardOrNull();
    EXPECT_NEAR(Pos(left).x, Anchor(0).x, 0.01);
    EXPECT_NEAR(Pos(left).y, Anchor(0).y, 0.01);
}

// The cases run on one board and their order matters: 2 is too few, 3 with the bee card gives
// KWANG_3_BI, 4 gives KWANG_4, and a second 4 stays silent because the count has not grown.
TEST_F(BoardPlayTest, BrightsAreAnnouncedWhenTheirCountGrowsPastTheLastAnnounced) {
    struct Case {
        int kwangCount;
        bool bee;
        const char* banner;
    };
    const Case cases[] = {{2, false, nullptr},
                          {3, true, "Info text: KWANG_3_BI"},
                          {4, false, "Info text: KWANG_4"},
                          {4, false, nullptr}};
    for (const Case& c : cases) {
        const double start = f.Now();
        // RunAndLook fails when no banner shows, so the silent cases run the routine plainly and
        // check that the event list has none.
        if (c.banner == nullptr) {
            f.Run(f.board->MoveAfterFlipCard(1, {}, {}, {}, {}, c.kwangCount, c.bee));
            EXPECT_TRUE(f.EventsStartingWith("Info text: KWANG", start).empty()) << c.kwangCount;
            continue;
        }
        // "Info text: " is 11 characters long, so "Info text: KWANG_3_BI" leaves the pool's key
        // KWANG_3_BI.
        const std::string key = std::string(c.banner).substr(11);
        EXPECT_NEAR(RunAndLook(f.board->MoveAfterFlipCard(1, {}, {}, {}, {}, c.kwangCount, c.bee), key).y,
                    800.0f, 0.01);
        const auto shown = f.EventsStartingWith("Info text: KWANG", start);
        ASSERT_EQ(shown.size(), 1U);
        EXPECT_EQ(shown[0].text, c.banner);
        EXPECT_GE(f.TimeOf("Sound: Deck_Kwang", start), 0.0);
    }
}

// PlayDeckEvent takes the seat, the completed sets and the sets one card short. The board
// remembers what it has announced, so repeating a call adds no banner.
TEST_F(BoardPlayTest, ASetOneCardShortIsAlertedOnceAndItsCompletionShownOnce) {
    const double start = f.Now();
    const double seconds = f.Run(f.board->PlayDeckEvent(1, {}, {CardStatus::HONG_DAN}));
    // The 0.5 s is the duration of the plain banner from SetUp, so the routine takes 0.73 s here;
    // with another banner the time would change.
    EXPECT_NEAR(seconds, 0.5 + 0.23, 3 * kSlack) << "the alert's show time and 0.23 s";
    EXPECT_GE(f.TimeOf("Sound: Text_Alert", start), 0.0);
    f.Run(f.board->PlayDeckEvent(1, {}, {CardStatus::HONG_DAN}));
    EXPECT_EQ(f.Count("Info text: ALERT_DECK"), 1);

    // The opponent's alert stands 60 above its set's announcement point, the user's 20 below.
    const Runtime::Vector2 other =
        RunAndLook(f.board->PlayDeckEvent(1, {}, {CardStatus::CHO_DAN}), "ALERT_DECK");
    EXPECT_NEAR(other.y, f.board->GetCardStatusPos(CardStatus::CHO_DAN, 1).y + 60.0f, 0.01);
    const Runtime::Vector2 mine =
        RunAndLook(f.board->PlayDeckEvent(0, {}, {CardStatus::GODORI}), "ALERT_DECK");
    EXPECT_NEAR(mine.y, f.board->GetCardStatusPos(CardStatus::GODORI, 0).y - 20.0f, 0.01);

    const double done = f.Now();
    // HONG_DAN is in both lists, and the completed set wins: its banner shows and no alert does.
    // The next call repeats the completed set and adds nothing.
    f.Run(f.board->PlayDeckEvent(1, {CardStatus::HONG_DAN}, {CardStatus::HONG_DAN}));
    f.Run(f.board->PlayDeckEvent(1, {CardStatus::HONG_DAN}, {}));
    EXPECT_EQ(f.Count("Info text: HONG_DAN"), 1);
    EXPECT_GE(f.TimeOf("Sound: Deck_Dan", done), 0.0);
    // One alert each for HONG_DAN, CHO_DAN and GODORI; the repeated and the completed HONG_DAN
    // added none.
    EXPECT_EQ(f.Count("Info text: ALERT_DECK"), 3);
    // The user's set announcement stands 30 right and 120 above the start of its pile (not scaled).
    const Runtime::Vector3 yeol = f.board->PositionOf(0)->GetFloorTargetSlot(PaeType::YEOL);
    EXPECT_FLOAT_EQ(f.board->GetCardStatusPos(CardStatus::GODORI, 0).x, yeol.x + 30.0f);
    EXPECT_FLOAT_EQ(f.board->GetCardStatusPos(CardStatus::GODORI, 0).y, yeol.y + 120.0f);
}

// The bonus card and the taken card make two PEE in the opponent's pile. The hand loses the bonus
// card and gains the drawn one, so it still counts two.
TEST_F(BoardPlayTest, AnOpponentsBonusCardGoesFaceUpToItsPeeAndTheDrawnCardJoinsItsHand) {
    const ZanpoCard bonus = f.Card(13, PaeType::PEE, 1);
    Hwatoo& bonusView = f.PutInHand(1, bonus);
    f.PutInHand(1, f.Card(9, PaeType::PEE, 3));
    const ZanpoCard drawn = f.Card(0, PaeType::PEE, 2);
    Hwatoo& taken = f.PutInPile(0, f.Card(4, PaeType::PEE, 2));
    // As with a take-away after a flip, the card is out of its old pile before the routine gets
    // it.
    f.piles[0].Remove(taken);
    const double seconds =
        f.Run(f.board->MoveAfterUseBonusCard(1, {bonus}, {drawn}, {Runtime::Ref<Hwatoo>(&taken)}));
    EXPECT_NEAR(seconds, 0.2 + 0.3 + 0.3, 4 * kSlack);
    EXPECT_FALSE(bonusView.IsAiCard);
    EXPECT_EQ(bonusView.cardImage->sprite(), Zanpo::Util::GameUtil::GetHwatooSprite(bonus));
    ASSERT_EQ(f.piles[1].GetCardCount(PaeType::PEE), 2);
    const auto& hand = f.board->playerHandCardList[1];
    ASSERT_EQ(hand.GetCardCount(), 2);
    // Month 0 sorts before month 9, so the drawn card takes index 0 and the older card moves up.
    // The view's slot has to agree with that index, because a play looks the card up by slot.
    EXPECT_TRUE(hand.GetCard(0)->CurCard->IsSame(drawn)) << "the drawn card goes straight to its sorted slot";
    EXPECT_TRUE(hand.GetCard(0)->IsAiCard);
    EXPECT_EQ(hand.GetCard(0)->slot, 0);
}

// The card leaves the YEOL row, where one card remains, and makes the PEE row two cards long.
// GetPeeCount gives a value and not a number of cards, and that value must come out the same
// before and after.
TEST_F(BoardPlayTest, TheKookjinBecomesADoublePeeWithoutChangingThePeeValue) {
    Hwatoo& kookjin = f.PutInPile(0, f.Card(8, PaeType::YEOL, 0));
    f.PutInPile(0, f.Card(3, PaeType::YEOL, 0));
    f.PutInPile(0, f.Card(1, PaeType::PEE, 2));
    const int before = f.piles[0].GetPeeCount();
    const double seconds = f.Run(f.board->MoveKookjinToPee(0));
    EXPECT_NEAR(seconds, 0.8, kSlack);
    EXPECT_EQ(f.piles[0].GetCardCount(PaeType::YEOL), 1);
    EXPECT_EQ(f.piles[0].GetCardCount(PaeType::PEE), 2);
    // The move rewrites the type and status of the card the view holds, so later reads of this
    // view see a PEE worth two and no longer a YEOL.
    EXPECT_EQ(kookjin.CurCard->paeType, PaeType::PEE);
    EXPECT_EQ(kookjin.CurCard->status, CardStatus::TWO_PEE);
    EXPECT_EQ(f.piles[0].GetPeeCount(), before);
}

// The missing card comes first in the list, which shows that the routine goes on to the next
// capture instead of stopping: month 5 still reaches the pile.
TEST_F(BoardPlayTest, ACaptureOfACardNotOnTheCentreIsLoggedAndSkipped) {
    LogCapture log;
    f.PutOnFloor(f.Card(5, PaeType::PEE, 2), 0);
    f.Run(f.board->MoveAfterFlipCard(0, {}, {f.Card(3, PaeType::PEE, 2), f.Card(5, PaeType::PEE, 2)}, {}, {},
                                     0, false));
    EXPECT_EQ(log.Count("Cannot find the card 3, PEE, 2"), 1);
    EXPECT_EQ(f.piles[0].GetCardCount(PaeType::PEE), 1);
}

// The board's own pool holds the picture banners, and they read the show data the board (and the match
// driver, through the same pool) sends: the alert's set, the coong or jjak mark, the Go banner's count.
TEST(BoardBanners, TheBoardsPictureBannersShowWhatTheBoardSends) {
    BoardFixture f(CoarseFrames());
    f.board->Init();
    f.missions.type = MissionType::PangPang;
    // Started without waiting for its end, so that the alert, both marks and the Go banner are on
    // show together when the tree is dumped.
    f.board->StartRoutine(f.board->ShowAlertDeckText(CardStatus::HONG_DAN, 1));
    f.board->ShowCoongJjak(Zanpo::Ingame::Client::CoongType::Coong, {600.0f, 560.0f});
    f.board->ShowCoongJjak(Zanpo::Ingame::Client::CoongType::Jjak, {1320.0f, 560.0f});
    f.board->infoTextPool->ShowInfoText("Go",
                                        Zanpo::Ingame::Client::GoInfoTextShowData(3, false, {960, 575}));
    f.StepSeconds(0.3);
    std::string shown;
    std::istringstream dump(f.h.Dump("Canvas/Table/InfoTextRoot"));
    for (std::string line; std::getline(dump, line);) {
        // Keeps only the lines of active objects, so banners waiting unused in the pool do not get
        // into the golden.
        if (line.find(" active ") != std::string::npos) {
            shown += line + "\n";
        }
    }
    EXPECT_TRUE(ZanpoTest::MatchesGoldenText("tests/table/board/golden/table_picture_banners.txt", shown));
}

}  // namespace
