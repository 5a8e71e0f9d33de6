// The hub as a player sees it, drawn by the engine at half the design size: the district with seven of
// its ten buildings owned, rent due (fee tags over the roofs, the rent bubble), characters on their walks,
// and the HUD over it.
#include <gtest/gtest.h>

#include <memory>

#include "HubViewsFixture.h"
#include "base/EngineRandom.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/OffscreenView.h"
#include "hub/hud/BottomButtonAligner.h"
#include "hub/hud/ProfileButton.h"
#include "hub/hud/TopMoneyBar.h"
#include "hub/map/BuildingManager.h"
#include "hub/map/MapCamera.h"
#include "hub/map/ZoomInZoomOut.h"
#include "records/ZanpoGlobalValue.h"
#include "support/GoldenImage.h"

namespace {

TEST(HubViewsPicture, TheDistrictWithBuildingsCharactersAndTheHud) {
    DEZoveDaz::Util::EngineRandom::Seed(7);
    Runtime::Sdl::ScopedFontMetrics fonts;
    std::unique_ptr<Runtime::Sdl::OffscreenView> view;
    HubViewsTest::Options o;
    o.screen = {960, 540};
    o.sizeOnlySprites = false;
    o.preInit = false;
    o.beforeBuild = [&](Runtime::World& w) { view = std::make_unique<Runtime::Sdl::OffscreenView>(w); };
    HubViewsTest::Fixture f(o);
    *f.user->gameMoney = Data::Money::FromInt64(123'450'000);
    f.user->diamond.val = 120;
    f.user->lightning.val = 17;
    f.user->userName.val = "화투왕";
    f.user->portraitIndex.val = 5;
    f.user->haveBuildingIndexList = {0, 1, 2, 3, 4, 5, 6};
    f.user->nextCanEarnMoneyTime = f.clock.Now().AddSeconds(-1);
    Zanpo::ZanpoGlobalValue::loginType = Zanpo::LoginType::Federation;
    f.PreInitAll();
    f.map->buildingManager.InitBuildings();
    f.hud->profileButton.UpdateProfileButton();
    f.hud->bottomButtonAligner.AlignButtons(true);
    f.map->camera.orthographicSize = 5.0f;
    f.map->camera.SetPosition({0.0f, 1.0f, -10.0f});
    f.map->zoomInZoomOut.StopPosLerp();
    f.h.StepSeconds(2.5);
    Zanpo::ZanpoGlobalValue::loginType = Zanpo::LoginType::Guest;
    EXPECT_TRUE(ZanpoTest::MatchesGoldenImage("tests/hub/views/golden/hub_district.png", view->Capture()));
}

}  // namespace
