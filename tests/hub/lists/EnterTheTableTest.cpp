// From the stake list to the card table through the real scene "ZanpoScene", headless on the virtual clock.
#include <gtest/gtest.h>

#include <string>

#include "HubListsTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Time.h"
#include "match/flow/InGameController.h"
#include "match/popups/InterstitialGate.h"
#include "match/scene/ZanpoSceneBuilder.h"
#include "records/ZanpoGlobalValue.h"

namespace {

using HubListsTest::HubListsScene;

std::string TextOf(Runtime::World& w, const std::string& objectName) {
    for (Runtime::Text* t : w.FindObjectsOfType<Runtime::Text>()) {
        if (t->gameObject().name() == objectName)
            return t->text();
    }
    return "(none)";
}

TEST(EnterTheTable, TheChosenGradeIsTheTablesStake) {
    HubListsScene s;
    Zanpo::RegisterZanpoScene(s.w);
    Zanpo::UI::Popup::InterstitialGate::SetGate([](bool) {});
    *s.user->gameMoney = HubListsTest::Man(3000);  // 고수: 초수, 중수 and 고수 are open
    ASSERT_TRUE(s.ShowAndWait("SelectMatchPopup"));
    auto& adapter = *s.popups.selectMatch->matchCellGridAdapter;
    ASSERT_TRUE(s.TapCell(*adapter.grid, 2));  // 중수, 2만 a point
    const double pressed = Runtime::Time::UnscaledTimeSinceStart();
    const float minimum = adapter.MinimumWait();
    ASSERT_TRUE(s.h.StepUntil([&] { return s.w.Scenes().ActiveSceneName() == "ZanpoScene"; }, 200));
    EXPECT_GE(Runtime::Time::UnscaledTimeSinceStart() - pressed, minimum);
    ASSERT_TRUE(s.h.StepUntil(
        [&] {
            return s.w.FindObjectOfType<Zanpo::Ingame::InGameController>() != nullptr &&
                   s.w.FindObjectOfType<Zanpo::Ingame::InGameController>()->IsPlaying;
        },
        300));
    EXPECT_EQ(Zanpo::ZanpoGlobalValue::curBettingInfo->gradeName, "중수");
    EXPECT_EQ(TextOf(s.w, "BettingText"), "점 2만냥");
    // The visit saved the grade it plays as the last stake (the table's tables were loaded again).
    EXPECT_EQ(s.user->lastBettingIndex.val, 2);
    Zanpo::UI::Popup::InterstitialGate::SetGate({});
}

}  // namespace
