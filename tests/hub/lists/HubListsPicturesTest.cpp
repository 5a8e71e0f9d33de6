// The two lists drawn by the engine (software renderer, Nanum fonts) over a plain hub-green background,
// compared with golden PNGs at 960 x 540 (the 1920 x 1080 design at half size).
#include <gtest/gtest.h>

#include <memory>

#include "HubListsTestSupport.h"
#include "HubPopupTestSupport.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/OffscreenView.h"
#include "support/GoldenImage.h"

namespace {

using HubListsTest::HubListsScene;

struct Drawn {
    Runtime::Sdl::ScopedFontMetrics fonts;
    Runtime::Sdl::OffscreenView* view = nullptr;
    HubListsScene s{{960, 540}, HubPopupTest::DrawOverGreen(&view)};
};

TEST(HubListsPictures, TheBuildingListWithThreeOwnedAndTheFourthToBuy) {
    Drawn d;
    d.s.user->haveBuildingIndexList = {0, 1, 2};
    d.s.user->lightning.val = 17;
    ASSERT_TRUE(d.s.ShowAndWait("BuildingListPopup"));
    d.s.h.StepSeconds(0.5);
    EXPECT_TRUE(ZanpoTest::MatchesGoldenImage("tests/hub/lists/golden/building_list.png", d.view->Capture()));
}

TEST(HubListsPictures, TheStakeListAtTheFourthGrade) {
    Drawn d;
    *d.s.user->gameMoney = HubListsTest::Man(3000);
    ASSERT_TRUE(d.s.ShowAndWait("SelectMatchPopup"));
    d.s.h.StepSeconds(0.5);
    EXPECT_TRUE(ZanpoTest::MatchesGoldenImage("tests/hub/lists/golden/stake_list.png", d.view->Capture()));
}

}  // namespace
