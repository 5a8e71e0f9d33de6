// The decision popups and the answer slots they write: every way of answering writes one record per
// showing (first button, back key, time-out, a button and the back key in one frame), the go/stop texts
// and warning, the countdown on scaled time, the choice popup's delayed answer, the shake answer.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MatchPopupsTestSupport.h"
#include "base/EngineRandom.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "foundation/ui/PopupManager2.h"
#include "gostop/engine/AnswerSlots.h"
#include "support/LogCapture.h"

namespace {

using namespace Zanpo::UI::Popup;
using MatchPopupsTest::Face;
using MatchPopupsTest::PopupsScene;
using Zanpo::Ingame::Engine::PaeType;
namespace GameUtil = Zanpo::Util::GameUtil;

// The path to a popup in the scene. A button is found under this prefix, then the popup's name,
// "/Popup/" and the button's own name.
constexpr const char* kRoot = "PopupCanvas/PopupRoot/";

// Draws the highest value of every integer range and the lowest of every float range.
class HighIntRandom final : public DEZoveDaz::Util::RandomSource {
public:
    // For a choice between slots 0 and 1 this gives 1, the opposite of the first button, so a
    // random answer can be told from a pressed one.
    int Range(int, int maxExclusive) override { return maxExclusive - 1; }
    float Range(float minInclusive, float) override { return minInclusive; }
    float Value() override { return 0.0f; }
};

Data::Money Man(int man) {
    return Data::Money({1}, {man});
}
// The man part goes first because it belongs to unit 1: Eok(1, 2000) is one eok and 2000 man.
Data::Money Eok(int eok, int man = 0) {
    return Data::Money({1, 2}, {man, eok});
}

// A question as its caller asks it, and its slot read back as text ("" while empty).
struct Question {
    // The name serves the popup queue, the path to the button and the trace of a failure alike, so
    // it must match the scene exactly.
    const char* popup;
    const char* firstButton;
    std::string buttonAnswer;
    std::string defaultAnswer;
    float timeout;      // seconds from the show to the default answer
    // Zero means that the record is there as soon as the press has been handled. Only the choice
    // popup waits first, to let its outline be seen.
    float answerDelay;  // seconds from a press to the record
    std::function<void(PopupsScene&)> ask;
    // The empty text stands for "no answer yet", which lets the tests wait for an answer and check
    // its absence with one comparison.
    std::function<std::string()> slot;
    // The handlers are called without going through input, so they also reach a popup that is
    // already hidden and could not be tapped any more.
    std::function<void(PopupsScene&)> pressAll;  // every way of answering, called directly
};

std::vector<Question> Questions() {
    return {
        {"AskGoAndStopPopup", "GoButton", "go", "stop", 3.0f, 0.0f,
         [](PopupsScene& s) {
             // The slots are global and outlive a scene, so an answer from an earlier case would
             // be taken for a new one. It is cleared before the popup can write.
             GameUtil::CurGoAndStopData.Clear();
             // Must agree with the timeout of 3 s given above, from which the tests work out when
             // to expect the default answer.
             s.popups.askGoAndStop->waitingTime = 3.0f;
             ZIDer::Popup::PopupManager2::Instance()->ShowPopup("AskGoAndStopPopup", 0);
             s.popups.askGoAndStop->UpdateData(2, Man(1200), Eok(2), Eok(2));
         },
         [] {
             const auto& a = GameUtil::CurGoAndStopData.Get();
             // An answer that brings log lines reads as "go with lines", which matches no expected
             // text. The comparison thus also checks that the popup leaves the lines empty.
             return a ? std::string(a->isGo ? "go" : "stop") + (a->logArray.empty() ? "" : " with lines")
                      : "";
         },
         [](PopupsScene& s) {
             s.popups.askGoAndStop->OnPressedGo();
             s.popups.askGoAndStop->OnPressedStop();
             s.popups.askGoAndStop->OnPressedBackKey();
         }},
        {"AskKookjinPopup", "YesButton", "double pee", "animal", 10.0f, 0.0f,
         [](PopupsScene&) {
             GameUtil::CurKookjinData.Clear();
             ZIDer::Popup::PopupManager2::Instance()->ShowPopup("AskKookjinPopup", 0);
         },
         [] {
             const auto& a = GameUtil::CurKookjinData.Get();
             return a ? std::string(a->isUsingKookjin ? "double pee" : "animal") : "";
         },
         [](PopupsScene& s) {
             s.popups.askKookjin->OnPressedYes();
             s.popups.askKookjin->OnPressedNo();
             s.popups.askKookjin->OnPressedBackKey();
         }},
        {"AskShakingPopup", "YesButton", "card 2/1 slot 4 shake 1", "card 2/1 slot 4 shake 0", 10.0f, 0.0f,
         [](PopupsScene& s) {
             GameUtil::CurSelectedCard.Clear();
             ZIDer::Popup::PopupManager2::Instance()->ShowPopup("AskShakingPopup", 0);
             // The question has to be given the touched card and its slot, 4, because the answer
             // must hand both back along with the shake flag, whether it is yes or no.
             s.popups.askShaking->UpdateData(MatchPopupsTest::Card(2, PaeType::TEE, 1), 4,
                                             {Face(2, 0), Face(2, 1), Face(2, 2)});
         },
         [] {
             const auto& a = GameUtil::CurSelectedCard.Get();
             if (!a) {
                 return std::string();
             }
             const std::string card = a->zanpoCard ? std::to_string(a->zanpoCard->number) + "/" +
                                                         std::to_string(a->zanpoCard->position)
                                                   : "none";
             return "card " + card + " slot " + std::to_string(a->slot) + " shake " +
                    std::to_string(a->isShaking);
         },
         [](PopupsScene& s) {
             s.popups.askShaking->OnPressedYes();
             s.popups.askShaking->OnPressedNo();
             s.popups.askShaking->OnPressedBackKey();
         }},
        // The back key and the time-out choose at random: HighIntRandom makes it slot 1.
        {"ChoiceCardPopup", "CardButton0", "slot 0", "slot 1", 10.0f, 0.3f,
         [](PopupsScene& s) {
             // This slot is not cleared here, since the popup's UpdateData empties it itself.
             ZIDer::Popup::PopupManager2::Instance()->ShowPopup("ChoiceCardPopup", 0);
             s.popups.choiceCard->UpdateData(
                 ChoiceCardPopup::PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_DECK, Face(3, 0), Face(3, 2));
         },
         [] {
             const auto& a = GameUtil::CurChoiceCardData.Get();
             return a ? "slot " + std::to_string(a->slotIndex) : std::string();
         },
         [](PopupsScene& s) {
             s.popups.choiceCard->OnChoiceCard(0);
             s.popups.choiceCard->OnChoiceCard(1);
             s.popups.choiceCard->OnPressedBackKey();
         }},
    };
}

enum class Way { FirstButton, BackKey, TimeOut, ButtonAndBackKeyInOneFrame, BackKeyThenButton };

const char* Name(Way way) {
    switch (way) {
        case Way::FirstButton:
            return "first button";
        case Way::BackKey:
            return "back key";
        case Way::TimeOut:
            return "time-out";
        case Way::ButtonAndBackKeyInOneFrame:
            return "button and back key in one frame";
        case Way::BackKeyThenButton:
            return "back key, then the button";
    }
    // Reached only for a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new way is added without a name.
    return "?";
}

// Both events are queued without stepping, so they reach the popup in the next frame together with
// whatever else is queued. The tap goes to the centre of the button as it is laid out at this
// moment, so the popup must already be in place.
void QueueTap(PopupsScene& s, const std::string& path) {
    const Runtime::Vector2 at = s.h.Find(path)->rectTransform()->WorldRect().Center();
    s.w.Input().Queue({Runtime::InputEvent::Kind::PointerDown, Runtime::KeyCode::None, at});
    s.w.Input().Queue({Runtime::InputEvent::Kind::PointerUp, Runtime::KeyCode::None, at});
}
// Escape stands for the back key. Like the tap, it waits for the caller to step, which lets a test
// put both into one frame in a chosen order.
void QueueBackKey(PopupsScene& s) {
    s.w.Input().Queue({Runtime::InputEvent::Kind::KeyDown, Runtime::KeyCode::Escape, {}});
    s.w.Input().Queue({Runtime::InputEvent::Kind::KeyUp, Runtime::KeyCode::Escape, {}});
}

void ClearAllSlots() {
    GameUtil::CurGoAndStopData.Clear();
    GameUtil::CurKookjinData.Clear();
    GameUtil::CurSelectedCard.Clear();
    GameUtil::CurChoiceCardData.Clear();
}

TEST(DecisionPopups, EveryWayOfAnsweringWritesOneRecordPerShowing) {
    HighIntRandom random;
    DEZoveDaz::Util::ScopedRandomSource scoped(random);
    const Way ways[] = {Way::FirstButton, Way::BackKey, Way::TimeOut, Way::ButtonAndBackKeyInOneFrame,
                        Way::BackKeyThenButton};
    for (const Question& q : Questions()) {
        for (Way way : ways) {
            SCOPED_TRACE(std::string(q.popup) + ", " + Name(way));
            // A new scene for each pair of question and way keeps popups, timers and pending input
            // of one pair away from the next. The answer slots are global and are emptied
            // separately.
            PopupsScene s;
            q.ask(s);
            ASSERT_TRUE(s.h.StepUntil([&] { return s.Showing(q.popup); }, 120));
            const double shown = s.Now();
            const std::string button = std::string(kRoot) + q.popup + "/Popup/" + q.firstButton;
            std::string expected;
            switch (way) {
                case Way::FirstButton:
                    ASSERT_TRUE(s.h.Tap(button));
                    expected = q.buttonAnswer;
                    break;
                case Way::BackKey:
                    s.h.PressBackKey();
                    expected = q.defaultAnswer;
                    break;
                case Way::TimeOut:
                    // Stops 0.4 s before the time runs out, at 2.6 s for go/stop and 9.6 s for the
                    // others. The slot must still be empty then; the wait below picks up the
                    // answer.
                    s.h.StepSeconds(q.timeout - 0.4);
                    EXPECT_EQ(q.slot(), "") << "answered before its time";
                    expected = q.defaultAnswer;
                    break;
                case Way::ButtonAndBackKeyInOneFrame:
                    // The tap is queued first, so it is handled first and the back key in the same
                    // frame must not replace its answer.
                    QueueTap(s, button);
                    QueueBackKey(s);
                    s.h.Step();
                    expected = q.buttonAnswer;
                    break;
                case Way::BackKeyThenButton:
                    // A full frame lies between the two here, so the back key has given its answer
                    // before the button is tapped.
                    QueueBackKey(s);
                    s.h.Step();
                    QueueTap(s, button);
                    s.h.Step();
                    expected = q.defaultAnswer;
                    break;
            }
            // The time-out is left out because that branch has already checked for an empty slot
            // shortly before its time.
            if (q.answerDelay > 0 && way != Way::TimeOut) {
                EXPECT_EQ(q.slot(), "") << "the record is written only after the delay";
            }
            // At 64 frames a second this allows 12 s, enough for the longest time-out of 10 s and
            // the 0.3 s delay of the choice.
            ASSERT_TRUE(s.h.StepUntil([&] { return !q.slot().empty(); }, 64 * 12));
            EXPECT_EQ(q.slot(), expected);
            if (way == Way::TimeOut) {
                // The tolerance has to cover the choice popup, whose record arrives 0.3 s after
                // its time has run out.
                EXPECT_NEAR(s.Now() - shown, q.timeout, 0.35);
            }
            // Hidden once; later presses, the back key and the time-out write nothing more.
            EXPECT_TRUE(s.h.StepUntil([&] { return !s.Showing(q.popup); }, 60));
            // The slots are emptied first because a full one refuses a second answer. Only an
            // empty slot can show that a late press or timer still writes.
            ClearAllSlots();
            q.pressAll(s);
            s.h.PressBackKey();
            s.h.StepSeconds(q.timeout + 1.0);
            EXPECT_EQ(q.slot(), "");
            // A second press must not leave another hide request in the queue, where it could
            // close a later showing of the same popup.
            EXPECT_TRUE(ZIDer::Popup::PopupManager2::Instance()->PendingActions().empty());
        }
    }
}

// The match driver closes a question itself during auto-play (it hides the popup through the queue and
// answers in its place), then empties the slot for its next question. The hidden popup answers nothing
// any more: not its time-out, not a press in the frame of the hide; asked again at once, its next
// showing answers once, on a time-out of its own.
TEST(DecisionPopups, AQuestionHiddenByTheDriverNeverAnswersAfterTheHide) {
    HighIntRandom random;
    DEZoveDaz::Util::ScopedRandomSource scoped(random);
    enum class After { Nothing, PressesInTheSameFrame, AskedAgainAtOnce };
    const std::pair<After, const char*> afters[] = {{After::Nothing, "hidden"},
                                                    {After::PressesInTheSameFrame, "pressed as it is hidden"},
                                                    {After::AskedAgainAtOnce, "asked again at once"}};
    for (const Question& q : Questions()) {
        for (const auto& [after, what] : afters) {
            SCOPED_TRACE(std::string(q.popup) + ", " + what);
            PopupsScene s;
            auto* queue = ZIDer::Popup::PopupManager2::Instance();
            q.ask(s);
            ASSERT_TRUE(s.h.StepUntil([&] { return s.Showing(q.popup); }, 120));
            // Half the time, 1.5 s or 5 s, so a timer that survives the hide would still fire
            // within the waits below.
            s.h.StepSeconds(q.timeout / 2);  // the time-out is half run
            queue->HidePopup(q.popup, 0);
            if (after == After::PressesInTheSameFrame) {
                // Called before the next step, while the hide has been requested but its frames
                // have not yet run. A popup that refuses presses only once it is off the screen
                // would answer here.
                q.pressAll(s);
            }
            if (after != After::AskedAgainAtOnce) {
                ASSERT_TRUE(s.h.StepUntil([&] { return !s.Showing(q.popup); }, 60));
                EXPECT_EQ(q.slot(), "");
                // Longer than the whole time-out, though only half of it was left, so neither the
                // old timer nor a restarted one can fire unnoticed.
                s.h.StepSeconds(q.timeout + 1.0);
                EXPECT_EQ(q.slot(), "");
                EXPECT_TRUE(queue->PendingActions().empty());
                continue;
            }
            const double asked = s.Now();
            q.ask(s);
            // The popup still counts as showing from the first question. Its disappearance must be
            // seen first, or the next line would succeed at once on the old showing.
            ASSERT_TRUE(s.h.StepUntil([&] { return !s.Showing(q.popup); }, 60));
            ASSERT_TRUE(s.h.StepUntil([&] { return s.Showing(q.popup); }, 120));
            ASSERT_TRUE(s.h.StepUntil([&] { return !q.slot().empty(); }, 64 * 12));
            EXPECT_EQ(q.slot(), q.defaultAnswer);
            // Its own time-out: counted from the new question (go/stop) or from the new show.
            EXPECT_GE(s.Now() - asked, q.timeout - 0.05);
            // The extra second leaves room for the hide, the new opening and the delayed record of
            // the choice.
            EXPECT_LE(s.Now() - asked, q.timeout + 1.0);
            ASSERT_TRUE(s.h.StepUntil([&] { return !s.Showing(q.popup); }, 60));
            // Emptied so that a second answer from the old timer would find room in the slot and
            // be noticed.
            ClearAllSlots();
            s.h.StepSeconds(q.timeout + 1.0);
            EXPECT_EQ(q.slot(), "") << "answered twice";
        }
    }
}

// No random source is set here, so the choice popup may pick either slot. The test therefore asks
// only whether each round gets an answer, not which one.
TEST(DecisionPopups, AQuestionAskedAgainIsAnsweredAgain) {
    for (const Question& q : Questions()) {
        SCOPED_TRACE(q.popup);
        PopupsScene s;
        for (int round = 0; round < 2; ++round) {
            q.ask(s);
            ASSERT_TRUE(s.h.StepUntil([&] { return s.Showing(q.popup); }, 120));
            s.h.PressBackKey();
            // One second is enough, because the back key answers at once or, for the choice, after
            // 0.3 s. It is too short for a time-out to stand in for it.
            ASSERT_TRUE(s.h.StepUntil([&] { return !q.slot().empty(); }, 64));
            ASSERT_TRUE(s.h.StepUntil([&] { return !s.Showing(q.popup); }, 60));
            ClearAllSlots();
        }
    }
}

TEST(DecisionPopups, AnAnswerNeverReplacesOneAlreadyInTheSlot) {
    // The auto-play brain answered first: the popup's own answer is refused.
    PopupsScene s;
    GameUtil::CurKookjinData.Clear();
    ZIDer::Popup::PopupManager2::Instance()->ShowPopup("AskKookjinPopup", 0);
    ASSERT_TRUE(s.h.StepUntil([&] { return s.Showing("AskKookjinPopup"); }, 120));
    KookjinData brain;
    brain.isUsingKookjin = true;
    // The answer written here is the opposite of the one the back key gives. If the popup replaced
    // it, the flag would turn to false.
    ASSERT_TRUE(GameUtil::CurKookjinData.TryWrite(brain));
    s.h.PressBackKey();
    ASSERT_TRUE(GameUtil::CurKookjinData.Get().has_value());
    EXPECT_TRUE(GameUtil::CurKookjinData.Get()->isUsingKookjin);
}

TEST(DecisionPopups, GoStopTextsAndTheWarningThatFitsTheMoney) {
    struct Case {
        const char* what;
        Data::Money total, mine, loser;
        bool warning;
        float width;
        const char* text;
    };
    // The money is given as stake, the user's and the opponent's. Without a limit the text is
    // still filled in, only its object stays hidden: the opponent's money is named when the user
    // has more, the user's when the user has less. In the last row the stake of 35 eok is at the
    // cap, but the opponent's 10 eok cannot pay it, and the all-in text wins.
    const Case cases[] = {
        {"nothing limits the win", Man(1200), Eok(3), Eok(2), false, 540,
         "상대방이 이미 올인입니다.\n더 이상 머니 획득이 불가능해요!"},
        {"nothing limits the win, the opponent richer", Man(1200), Eok(2), Eok(3), false, 900,
         "이번 판에 획득 가능한 최대 금액은 <color=#D32929>2억냥</color>입니다.\n내 게임 머니 이상은 획득할 "
         "수 "
         "없어요!"},
        {"the stake is at the cap and the opponent can pay it", Eok(35), Eok(40), Eok(35), true, 800,
         "이번 판에는 더 이상 머니를 획득할 수 없어요.\n승리 시 획득할 수 있는 최대 금액은 "
         "<color=#D32929>35억냥</color> 입니다."},
        {"the user's money is below the opponent's and the stake", Eok(1, 2000), Man(8000), Eok(5), true, 900,
         "이번 판에 획득 가능한 최대 금액은 <color=#D32929>8000만냥</color>입니다.\n내 게임 머니 이상은 "
         "획득할 수 없어요!"},
        {"the opponent cannot pay the stake", Eok(1, 2000), Eok(3), Man(4000), true, 540,
         "상대방이 이미 올인입니다.\n더 이상 머니 획득이 불가능해요!"},
        {"at the cap but the opponent cannot pay it", Eok(35), Eok(50), Eok(10), true, 540,
         "상대방이 이미 올인입니다.\n더 이상 머니 획득이 불가능해요!"},
    };
    PopupsScene s;
    // One popup serves all the rows, so a width, scale or text left over from an earlier row shows
    // up as a failure in a later one.
    AskGoAndStopPopup& p = *s.popups.askGoAndStop;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p.UpdateData(4, c.total, c.mine, c.loser);
        EXPECT_EQ(p.goAskText->text(), "<color=#cc5200>4고</color> 하시겠습니까?");
        EXPECT_EQ(p.stopSignText->text(), "스톱시 + " + c.total.GetShortenMoney(true, false) + "!");
        EXPECT_EQ(p.goText->text(), "4고");
        EXPECT_EQ(p.stopWarningObject->activeSelf(), c.warning);
        EXPECT_FLOAT_EQ(p.stopWarningTrs->SizeDelta().x, c.width);
        EXPECT_EQ(p.stopWarningObjectText->text(), c.text);
        const float scale = p.stopWarningObjectText->transform().LocalScale().x;
        if (c.width == 900) {
            // Laid out on one line per row and scaled to 830 wide, within [0.5, 1.15].
            const float width = p.stopWarningObjectText->rectTransform()->GetRect().width;
            // A text 1000 wide is scaled by 830 / 1000 = 0.83. One 600 wide would need 1.38 and
            // stops at 1.15; one 1800 wide would need 0.46 and stops at 0.5.
            EXPECT_NEAR(scale, std::clamp(830.0f / width, 0.5f, 1.15f), 1e-4);
        } else {
            EXPECT_FLOAT_EQ(scale, 1.0f) << "the scale of an earlier long text is not kept";
        }
    }
    // Written out in full for the last row, because the check in the loop builds its expectation
    // with the same GetShortenMoney and would not notice a wrong text from it.
    EXPECT_EQ(p.stopSignText->text(), "스톱시 + 35억냥!");
}

TEST(DecisionPopups, TheGoStopCountdownRunsOnScaledTimeAndAnswersStopOnce) {
    PopupsScene s;
    AskGoAndStopPopup& p = *s.popups.askGoAndStop;
    // Set before the popup is shown, so that the countdown starts from 4 s. After one second the
    // slider stands at 3 / 4 = 0.75.
    p.waitingTime = 4.0f;
    ZIDer::Popup::PopupManager2::Instance()->ShowPopup("AskGoAndStopPopup", 0);
    p.UpdateData(1, Man(500), Eok(1), Eok(1));
    s.h.StepSeconds(1.0);
    EXPECT_NEAR(p.timeSlider->value(), 0.75f, 0.02f);
    // Four times faster: the three seconds left pass in 0.75 s of real time.
    s.w.Time().SetTimeScale(4.0f);
    // 0.70 s at four times the speed is 2.8 s, which makes 3.8 of the 4 s. The next 0.1 s adds 0.4
    // and passes the end, so the answer must fall between the two checks.
    s.h.StepSeconds(0.70);
    EXPECT_FALSE(GameUtil::CurGoAndStopData.Get().has_value());
    s.h.StepSeconds(0.1);
    ASSERT_TRUE(GameUtil::CurGoAndStopData.Get().has_value());
    EXPECT_FALSE(GameUtil::CurGoAndStopData.Get()->isGo);
    EXPECT_FLOAT_EQ(p.timeSlider->value(), 0.0f);
    // The time-out has to mark the question as answered just as a button does, which is what keeps
    // a later press from writing again.
    EXPECT_TRUE(p.IsSelected());
}

TEST(DecisionPopups, TheChoiceIsWrittenOnlyAfterTheOutlineHasShownForAMoment) {
    PopupsScene s;
    ChoiceCardPopup& p = *s.popups.choiceCard;
    GameUtil::CurChoiceCardData.TryWrite(ChoiceCardData(1));  // a stale answer: UpdateData empties the slot
    ZIDer::Popup::PopupManager2::Instance()->ShowPopup("ChoiceCardPopup", 0);
    p.UpdateData(ChoiceCardPopup::PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_PLAYER, Face(6, 1),
                 Face(6, 3));
    EXPECT_FALSE(GameUtil::CurChoiceCardData.Get().has_value());
    EXPECT_EQ(p.slots[0]->sprite(), Face(6, 1));
    EXPECT_EQ(p.slots[1]->sprite(), Face(6, 3));
    ASSERT_TRUE(s.h.StepUntil([&] { return s.Showing("ChoiceCardPopup"); }, 120));
    // Neither card may look chosen before the press, including when the popup has been used
    // before.
    EXPECT_FALSE(p.slotOutLines[0]->enabled());
    EXPECT_FALSE(p.slotOutLines[1]->enabled());
    ASSERT_TRUE(s.h.Tap(std::string(kRoot) + "ChoiceCardPopup/Popup/CardButton1"));
    EXPECT_TRUE(p.slotOutLines[1]->enabled());
    EXPECT_FALSE(p.slotOutLines[0]->enabled());
    const double tapped = s.Now();
    ASSERT_TRUE(s.h.StepUntil([&] { return GameUtil::CurChoiceCardData.Get().has_value(); }, 64));
    // The record is due 0.3 s after the tap. One and a half frames of tolerance absorb the
    // rounding to whole frames.
    EXPECT_NEAR(s.Now() - tapped, 0.3, 1.5 / 64);
    EXPECT_EQ(GameUtil::CurChoiceCardData.Get()->slotIndex, 1);
}

TEST(DecisionPopups, AChoiceOnItsWayIsDroppedWhenTheNextQuestionComes) {
    PopupsScene s;
    ChoiceCardPopup& p = *s.popups.choiceCard;
    ZIDer::Popup::PopupManager2::Instance()->ShowPopup("ChoiceCardPopup", 0);
    p.UpdateData(ChoiceCardPopup::PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_PLAYER, Face(6, 1),
                 Face(6, 3));
    ASSERT_TRUE(s.h.StepUntil([&] { return s.Showing("ChoiceCardPopup"); }, 120));
    // The answer is now chosen but waits out its delay, so nothing is in the slot when the next
    // question arrives.
    p.OnChoiceCard(0);
    // The driver closed the popup itself (auto-play) and asks the next choice within the 0.3 s.
    p.UpdateData(ChoiceCardPopup::PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_DECK, Face(8, 2), Face(8, 3));
    // Longer than the delay of 0.3 s, so the dropped answer would have reached the slot by now and
    // been taken for an answer to the new question.
    s.h.StepSeconds(0.5);
    EXPECT_FALSE(GameUtil::CurChoiceCardData.Get().has_value());
    // The new question must accept a press again, so the mark that a choice was made has to be
    // cleared together with the pending one.
    p.OnChoiceCard(1);
    s.h.StepSeconds(0.5);
    ASSERT_TRUE(GameUtil::CurChoiceCardData.Get().has_value());
    EXPECT_EQ(GameUtil::CurChoiceCardData.Get()->slotIndex, 1);
}

TEST(DecisionPopups, TheShakeQuestionWithoutATouchedCardPlaysNothing) {
    // Shown without its data, its time-out would have played no card from slot -1, a bomb turn.
    PopupsScene s;
    ZanpoTest::LogCapture log;
    ASSERT_TRUE(s.ShowAndWait("AskShakingPopup"));
    // Nobody presses anything, so the popup closes by its own time-out of 10 s, within the 12 s
    // allowed here.
    ASSERT_TRUE(s.h.StepUntil([&] { return !s.Showing("AskShakingPopup"); }, 64 * 12));
    EXPECT_TRUE(GameUtil::CurSelectedCard.IsEmpty());
    // Exactly one line: the time-out reports the missing card once and still closes the popup.
    EXPECT_EQ(log.Count("AskShakingPopup: answered with no touched card; nothing is played"), 1);
}

TEST(DecisionPopups, ShowingSoundsAndTheShakeCards) {
    PopupsScene s;
    ZanpoTest::LogCapture log;
    // Two sprites for three images: the first two are filled in order and the third is switched
    // off, so no picture from an earlier question can remain in it.
    s.popups.askShaking->UpdateData(MatchPopupsTest::Card(10, PaeType::PEE, 2), 7,
                                    {Face(10, 1), Face(10, 2)});
    EXPECT_EQ(log.Count("AskShakingPopup: 2 card sprites for 3 card images; the rest stay empty"), 1);
    EXPECT_EQ(s.popups.askShaking->cardSlots[1]->sprite(), Face(10, 2));
    EXPECT_FALSE(s.popups.askShaking->cardSlots[2]->enabled());
    // Each popup is hidden before the next one is shown, so the sounds are recorded in the order
    // of this list and one per showing.
    for (const char* name : {"AskShakingPopup", "AskKookjinPopup", "ChoiceCardPopup", "AskGoAndStopPopup"}) {
        ASSERT_TRUE(s.ShowAndWait(name));
        ZIDer::Popup::PopupManager2::Instance()->HidePopup(name, 0);
        ASSERT_TRUE(s.h.StepUntil([&] { return !s.Showing(name); }, 60));
    }
    EXPECT_EQ(s.PlayedSounds(), (std::vector<std::string>{"Noti_Ask_Shaking", "Noti_Ask_Popup",
                                                          "Noti_Ask_Popup", "Noti_Ask_Popup"}));
}

}  // namespace
