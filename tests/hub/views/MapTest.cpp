// The hub map as the hub screen builds and prepares it: the saved buildings, the fee tags and their tap,
// a purchase and the camera's flight, the camera's drags, pinches, wheel and bounds, the walking
// characters, the rent coins, and tables that lack entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "HubViewsFixture.h"
#include "TableTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "hub/economy/VelkGameUtil.h"
#include "hub/hud/EarnMoneyButton.h"
#include "hub/hud/ParticleAttractorLinear.h"
#include "hub/map/Building.h"
#include "hub/map/BuildingManager.h"
#include "hub/map/BuildingTouchController.h"
#include "hub/map/Characters.h"
#include "hub/map/MapCamera.h"
#include "hub/map/ZoomInZoomOut.h"
#include "hub/staticdata/VelkSetting.h"
#include "support/TempFolder.h"

namespace {

using HubViewsTest::Fixture;
using Runtime::Vector2;
namespace VelkGameUtil = Zanpo::Util::VelkGameUtil;

// Puts the camera at a point and zoom, at rest (a point inside the bounds, or it glides back in).
void Look(Fixture& f, float x, float y, float size) {
    f.map->camera.orthographicSize = size;
    f.map->camera.SetPosition({x, y, -10});
    // A glide still running from an earlier move would carry the camera off this point, so it is
    // ended once the new position is set.
    f.map->zoomInZoomOut.StopPosLerp();
    // Makes the new view count at once: the wheel test converts a screen point straight after this
    // call, with no frame in between.
    f.map->camera.Apply();
}

Vector2 CameraXY(const Fixture& f) {
    const Runtime::Vector3 p = f.map->camera.Position();
    return {p.x, p.y};
}

// Where a map point is on the screen.
Vector2 OnScreen(const Fixture& f, Vector2 world) {
    // Map points lie in the plane z = 0, so the camera's own depth of -10 plays no part in where
    // they are drawn.
    const Runtime::Vector3 s = f.map->camera.WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
}

// The index must name one of the ten plots, 0 to 9, since the result is dereferenced without a
// check.
Velk::Building& BuildingOf(const Fixture& f, int index) {
    return *f.map->buildingManager.BuildingAt(index);
}

Vector2 TagPoint(const Fixture& f, int index) {
    // Gives the tag's place as a map point, not in pixels; callers pass it through OnScreen before
    // pressing there.
    return f.map->camera.MapPointOf(BuildingOf(f, index)._feeTagObject->transform());
}

int CharacterCount(const Fixture& f) {
    return static_cast<int>(f.map->characterManager.Characters().size());
}

// The saved list mixes two good indices with one beyond the plots, one below zero and a repeat.
// Bad entries are logged and skipped but stay in the save, in their order, so showing the map
// never rewrites the player's record.
TEST(Map, SavedBuildingsShowAndBadIndicesAreLoggedWithNothingLost) {
    Fixture f;
    f.user->haveBuildingIndexList = {0, 2, 12, -1, 2};
    f.map->buildingManager.InitBuildings();
    for (int i = 0; i < 10; ++i) {
        const bool owned = i == 0 || i == 2;
        Velk::Building& b = BuildingOf(f, i);
        EXPECT_EQ(b.IsBought(), owned) << i;
        // Picture and sign exclude each other: an owned plot shows the building, a free one shows
        // its sign.
        EXPECT_EQ(b.transform().Find("BuildingSprite")->gameObject().activeSelf(), owned) << i;
        EXPECT_EQ(b.transform().Find("BuildingSign")->gameObject().activeSelf(), !owned) << i;
    }
    EXPECT_EQ(f.log.Count("BuildingManager: saved building index 12 has no building on the map", false), 1);
    EXPECT_EQ(f.log.Count("BuildingManager: saved building index -1 has no building on the map", false), 1);
    EXPECT_EQ(f.user->haveBuildingIndexList, (std::vector<int>{0, 2, 12, -1, 2}));
    // The monkey of building 0 and the rabbit of building 2, once each, however often the screen shows.
    EXPECT_EQ(CharacterCount(f), 2);
    f.map->buildingManager.InitBuildings();
    EXPECT_EQ(CharacterCount(f), 2);
    // An owned building shows in its final pose, then bounces now and then.
    f.h.Step();
    Runtime::Transform& picture = *BuildingOf(f, 0).buildingSpriteTrs;
    EXPECT_FLOAT_EQ(picture.LocalScale().x, 1.0f);
    float tallest = 1.0f;
    // The test does not know when a bounce comes, so it keeps the tallest scale seen over 384
    // frames and asks for more than 5% above the resting height.
    for (int frame = 0; frame < 64 * 6; ++frame) {
        f.h.Step();
        tallest = std::max(tallest, picture.LocalScale().y);
    }
    EXPECT_GT(tallest, 1.05f);
}

TEST(Map, FeeTagsShowExactlyWhileEnabledOverOwnedBuildingsAndBob) {
    Fixture f;
    f.user->haveBuildingIndexList = {1, 3};
    f.map->buildingManager.InitBuildings();
    Velk::BuildingManager& manager = f.map->buildingManager;
    ASSERT_TRUE(manager.IsTagEnable());
    // Switching on, off and on again shows that the tags come back, and that plots without a
    // building stay bare even while tags are enabled.
    for (const bool enable : {true, false, true}) {
        manager.SetIsTagEnable(enable);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(BuildingOf(f, i).IsFeeTagShown(), enable && (i == 1 || i == 3)) << i << enable;
        }
    }
    Runtime::Transform& tag = BuildingOf(f, 1)._feeTagObject->transform();
    // Read before any frame has moved the tag, so this is its resting height.
    const float home = tag.LocalPosition().y;
    float highest = home;
    for (int frame = 0; frame < 64; ++frame) {
        f.h.Step();
        highest = std::max(highest, tag.LocalPosition().y);
    }
    // The top of the bob can fall between two frames, so the highest sampled value may miss it
    // slightly; the tolerance covers that.
    EXPECT_NEAR(highest, home + 0.3f, 0.02f);
    manager.SetIsTagEnable(false);
    // The comparison is exact on purpose: a tag left part way up when hidden would have lost its
    // resting height for the next bob.
    EXPECT_EQ(tag.LocalPosition().y, home);
}

TEST(Map, APurchaseFliesTheCameraThereAndShowsTheBuildingOnce) {
    Fixture f;
    Velk::BuildingManager& manager = f.map->buildingManager;
    Velk::ZoomInZoomOut& zoom = f.map->zoomInZoomOut;
    const Velk::Sdb::BuildingInfo& info = VelkGameUtil::Setting()->buildingInfos[0];
    // Ten plots make 9 the last valid index, so 10 is the first one past the end. It must be
    // refused with a log entry and without starting a flight.
    manager.BuyBuilding(10);
    EXPECT_EQ(f.log.Count("Building Index is out of Range..!, index: 10"), 1);
    EXPECT_FALSE(zoom.IsForcedFlight());

    // The list is filled before BuyBuilding is called, and the rent bubble checked further down
    // depends on it, as the bubble stays hidden for a player who owns nothing.
    f.user->haveBuildingIndexList = {0};  // as the building list records the purchase
    manager.BuyBuilding(0);
    EXPECT_TRUE(BuildingOf(f, 0).IsBought());
    EXPECT_EQ(CharacterCount(f), 1);
    f.h.StepSeconds(0.5);
    // Half a second in, the camera has arrived and still holds at the closest zoom; the forced
    // flight is not over until it has zoomed back out.
    EXPECT_NEAR(CameraXY(f).x, info.buildingCamPos.x, 1e-3);
    EXPECT_NEAR(CameraXY(f).y, info.buildingCamPos.y, 1e-3);
    EXPECT_NEAR(f.map->camera.orthographicSize, zoom.zoomOutMin, 1e-3);
    EXPECT_EQ(f.Played("Building_Buy"), 1);
    EXPECT_TRUE(f.h.Find("Canvas/VelkScreen/EarnMoneyButton/RentBubble")->activeSelf());
    // The buildingCamPos lies inside the bounds at the closest zoom.
    const Runtime::Vector3 held = zoom.AdjustEndPos({info.buildingCamPos.x, info.buildingCamPos.y, -10});
    EXPECT_NEAR(held.x, info.buildingCamPos.x, 1e-3);

    // Touches wait until the camera has zoomed back.
    const Vector2 before = CameraXY(f);
    // A drag of 360 pixels would shift a free camera visibly, so an unchanged x shows that the
    // touch was ignored.
    f.Drag({960, 540}, {600, 540}, 10);
    EXPECT_EQ(CameraXY(f).x, before.x);
    // The wait has to succeed before going on, since a press during the flight would be ignored
    // and the drag below would prove nothing.
    ASSERT_TRUE(f.h.StepUntil([&] { return !zoom.IsForcedFlight(); }, 64 * 2));
    EXPECT_NEAR(f.map->camera.orthographicSize, zoom.zoomOutDefault, 1e-3);
    const Vector2 back = CameraXY(f);
    f.Press({960, 540});
    f.MoveTo({800, 540});
    // The camera catches up with a held finger over several frames. Pulling the map 160 pixels to
    // the left takes the camera to the right, hence the larger x.
    f.h.Step(30);
    f.Release({800, 540});
    EXPECT_GT(CameraXY(f).x, back.x + 0.5f);

    // Bought already: the camera flies, nothing else happens again.
    manager.BuyBuilding(0);
    EXPECT_TRUE(zoom.IsForcedFlight());
    f.h.Step();
    EXPECT_EQ(f.Played("Building_Buy"), 1);
    EXPECT_EQ(CharacterCount(f), 1);
}

TEST(Map, ATapOnAFeeTagCollectsRent) {
    struct Case {
        const char* what;
        bool tagsOn;
        bool onTag;
        float wander;  // pixels the finger moves away from the press and holds there
        int holdFrames;
        int presses;
    };
    // clang-format off
    const Case cases[] = {
        {"a tap on the tag",                    true,  true,  0,   0,  1},
        {"a tap beside it on the map",          true,  false, 0,   0,  0},
        {"rent not due: no tag to tap",         false, true,  0,   0,  0},
        {"a drag away from the tag",            true,  true,  150, 2,  0},
        // A finger resting a few pixels off its press is still a tap, however long it rests.
        {"a tap that rests slightly off",       true,  true,  4,   90, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        Fixture f;
        f.user->haveBuildingIndexList = {0};
        f.map->buildingManager.InitBuildings();
        // Done after InitBuildings so that building 0 is owned but its tag hidden. The tag's
        // transform still gives a point, which lets the third case press where the tag would have
        // been.
        f.map->buildingManager.SetIsTagEnable(c.tagsOn);
        Look(f, -1.4f, 1.9f, 4.1f);
        f.h.Step();
        // At size 4.1 the screen shows 8.2 map units over 1080 pixels, about 132 pixels each, so
        // the point beside the tag lies 1.1 units or some 145 pixels below the centre of the view.
        const Vector2 at = c.onTag ? OnScreen(f, TagPoint(f, 0)) : OnScreen(f, {-1.4f, 0.8f});
        f.Press(at);
        if (c.wander > 0) {
            f.MoveTo({at.x + c.wander, at.y});
            f.h.Step(c.holdFrames);
            // The finger returns to the press point before lifting, so the release lands on the
            // tag in each case. What rules out the 150 pixel case is how far the finger strayed in
            // between, while 4 pixels held for 90 frames still count as a tap.
            f.MoveTo(at);
        }
        f.Release(at);
        EXPECT_EQ(f.rentPresses, c.presses) << c.what;
    }
}

TEST(Map, ADragBelongsToWhereItStarted) {
    struct Case {
        const char* what;
        std::string startOn;  // a HUD object, "" for the map, "tag" for a fee tag
        bool enabled;
        bool moves;
    };
    const Case cases[] = {
        {"on the map", "", true, true},
        {"on a fee tag", "tag", true, true},
        {"on a side button, then over the map", "Canvas/VelkScreen/SideButtons/ShopButton", true, false},
        {"on the map with the camera off", "", false, false},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.user->haveBuildingIndexList = {0};
        f.map->buildingManager.InitBuildings();
        Look(f, -1.4f, 1.9f, 4.1f);
        f.map->zoomInZoomOut.IsEnable = c.enabled;
        f.h.Step();
        // A HUD object keeps its place on the screen, but a tag belongs to the map, so its pixel
        // has to be worked out from the current camera.
        const Vector2 from = c.startOn.empty()    ? Vector2{960, 500}
                             : c.startOn == "tag" ? OnScreen(f, TagPoint(f, 0))
                                                  : f.ScreenCentre(c.startOn);
        // Remembers which map x lies under the finger at the press; a drag has to keep that point
        // under the finger wherever it goes.
        const float grabbed = f.map->camera.ScreenToWorldPoint({from.x, from.y, 0}).x;
        f.Press(from);
        f.MoveTo({from.x + 60, from.y + 30});
        // The cases share this end point, so underFinger can be read at one fixed pixel whatever
        // the start was.
        f.MoveTo({960, 400});
        // The finger is held still until the camera has caught up. Measuring sooner would find it
        // on its way, and lifting sooner would leave movement that the check for a glide could
        // mistake.
        f.h.Step(90);
        const float underFinger = f.map->camera.ScreenToWorldPoint({960, 400, 0}).x;
        f.Release({960, 400});
        const Vector2 stop = CameraXY(f);
        f.h.Step(10);
        EXPECT_EQ(CameraXY(f).x, stop.x) << c.what << ": no glide after the lift";
        if (c.moves) {
            // The map point first touched has come along under the finger.
            EXPECT_NEAR(underFinger, grabbed, 0.02f) << c.what;
        } else {
            // A drag that does not belong to the map must leave the camera at the x that Look gave
            // it.
            EXPECT_NEAR(CameraXY(f).x, -1.4f, 1e-4) << c.what;
        }
    }
}

TEST(Map, TheViewStaysInsideTheDistrictAndAWiderOneIsCentred) {
    {
        Fixture f;
        Velk::ZoomInZoomOut& zoom = f.map->zoomInZoomOut;
        // The orthographic size is half the height of the view, so on a 1920 by 1080 screen half
        // the width is the size times 16/9.
        const float halfWidth = zoom.zoomOutDefault * 16.0f / 9.0f;
        // Drag the map far to the left: the camera runs right until the view meets the bound.
        for (int i = 0; i < 4; ++i) {
            f.Press({1700, 540});
            f.MoveTo({200, 560});
            f.h.Step(60);
            f.Release({200, 560});
        }
        // The camera stops half a view short of the bound, which puts the right edge of the
        // picture exactly on it.
        EXPECT_NEAR(CameraXY(f).x, zoom.camMaxBound.x - halfWidth, 1e-3);
    }
    {
        HubViewsTest::Options wide;
        wide.screen = {2520, 1080};  // 21:9
        Fixture f(wide);
        Velk::ZoomInZoomOut& zoom = f.map->zoomInZoomOut;
        // Twenty notches are meant to run into the outer limit; the assertion after the loop makes
        // sure that they did.
        for (int i = 0; i < 20; ++i) {
            zoom.Wheel(-1, {400, 540});
        }
        ASSERT_NEAR(f.map->camera.orthographicSize, zoom.zoomOutMax, 1e-4);
        // Checks the premise of this part: at 21:9 and the widest zoom, half the view is wider
        // than the bound itself. No position can then keep both sides inside, which leaves only
        // the centre.
        ASSERT_GT(zoom.zoomOutMax * f.map->camera.Aspect(), zoom.camMaxBound.x);
        f.Drag({600, 540}, {2000, 540}, 8);
        f.h.Step(60);
        EXPECT_NEAR(CameraXY(f).x, 0.0f, 1e-3);  // centred on the district, not held against one side
        // The height still fits, so the usual limit goes on holding for y: centre plus half height
        // may not pass the bound.
        EXPECT_LE(std::fabs(CameraXY(f).y) + zoom.zoomOutMax, zoom.camMaxBound.y + 1e-3);
    }
}

TEST(Map, PinchAndWheelZoomWithinTheRangeAndLiftingAFingerMakesNoJump) {
    Fixture f;
    Velk::ZoomInZoomOut& zoom = f.map->zoomInZoomOut;
    Velk::MapCamera& camera = f.map->camera;
    using Kind = Runtime::InputEvent::Kind;
    f.Finger(Kind::PointerDown, 1, {800, 540});
    f.h.Step();
    f.Finger(Kind::PointerDown, 2, {1120, 540});
    f.h.Step();
    for (int i = 1; i <= 8; ++i) {
        // Both fingers move before the frame is stepped, so the pinch sees them together. Each
        // goes 5 pixels outwards per round, which over eight rounds widens the gap from 320 to 400
        // pixels, the 80 in the expected size.
        f.Finger(Kind::PointerMove, 1, {800.0f - 5.0f * i, 540});
        f.Finger(Kind::PointerMove, 2, {1120.0f + 5.0f * i, 540});
        f.h.Step();
    }
    EXPECT_NEAR(camera.orthographicSize, zoom.zoomOutDefault - 80 * zoom.zoomSpeed, 1e-3);
    const Vector2 before = CameraXY(f);
    f.Finger(Kind::PointerUp, 2, {1160, 540});
    // The finger that stays down has travelled 40 pixels since its press. If the drag took up
    // again from the old point, the camera would jump or glide during these frames.
    f.h.Step(30);
    EXPECT_NEAR(CameraXY(f).x, before.x, 1e-3);
    EXPECT_NEAR(CameraXY(f).y, before.y, 1e-3);
    f.Finger(Kind::PointerUp, 1, {760, 540});
    f.h.Step();

    // Spread far: held at the closest zoom. The wheel zooms about the pointer, within the range.
    f.Finger(Kind::PointerDown, 1, {900, 540});
    f.Finger(Kind::PointerDown, 2, {1000, 540});
    f.h.Step();
    // The gap goes from 100 to 1700 pixels within a single frame, far more than the range allows,
    // so the size has to be held exactly at zoomOutMin.
    f.Finger(Kind::PointerMove, 1, {100, 540});
    f.Finger(Kind::PointerMove, 2, {1800, 540});
    f.h.Step();
    EXPECT_FLOAT_EQ(camera.orthographicSize, zoom.zoomOutMin);
    f.Finger(Kind::PointerUp, 1, {100, 540});
    f.Finger(Kind::PointerUp, 2, {1800, 540});
    f.h.Step();
    Look(f, 0.0f, 0.0f, 4.1f);
    // The pointer is off the centre on purpose, 340 pixels to the right: a point at the centre
    // would stay in place under a plain zoom too, and would not show that the wheel zooms about
    // the pointer.
    const Vector2 at{1300, 700};
    const float worldX = camera.ScreenToWorldPoint({at.x, at.y, 0}).x;
    // The event is built in a lambda called on the spot because its scroll amount is set after
    // construction. One notch of +1 zooms in, taking one wheelZoomStep off the size.
    f.h.world().Input().Queue([&] {
        Runtime::InputEvent e(Kind::Scroll, Runtime::KeyCode::None, at);
        e.delta = {0, 1};
        return e;
    }());
    f.h.Step();
    EXPECT_NEAR(camera.orthographicSize, 4.1f - zoom.wheelZoomStep, 1e-4);
    EXPECT_NEAR(camera.ScreenToWorldPoint({at.x, at.y, 0}).x, worldX, 1e-3);
}

TEST(Map, CharactersOfABuildingWalkBackAndForthBetweenTheirPoints) {
    Fixture f;
    f.user->haveBuildingIndexList = {6};  // the market brings two
    f.map->buildingManager.InitBuildings();
    std::vector<Velk::Character::CharacterBase*> walkers = f.map->characterManager.Characters();
    ASSERT_EQ(walkers.size(), 2u);
    struct Seen {
        // The limits start far outside the map and the wrong way round, so the first frame seen
        // replaces both.
        float minX = 1e9f, maxX = -1e9f;
        bool left = false, right = false;
        float y = 0;
        bool sameY = true;
    };
    std::vector<Seen> seen(walkers.size());
    for (std::size_t i = 0; i < walkers.size(); ++i) {
        // The starting height is taken before any step, so the exact comparison with it catches
        // even a drift of the smallest kind.
        seen[i].y = walkers[i]->transform().LocalPosition().y;
    }
    // 2,560 frames leave room for the walkers to reach both ends, with any pauses on the way. The
    // sign of the x scale tells which way a walker faces.
    for (int frame = 0; frame < 64 * 40; ++frame) {
        f.h.Step();
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            const Runtime::Vector3 p = walkers[i]->transform().LocalPosition();
            seen[i].minX = std::min(seen[i].minX, p.x);
            seen[i].maxX = std::max(seen[i].maxX, p.x);
            seen[i].left = seen[i].left || walkers[i]->transform().LocalScale().x < 0;
            seen[i].right = seen[i].right || walkers[i]->transform().LocalScale().x > 0;
            seen[i].sameY = seen[i].sameY && p.y == seen[i].y;
        }
    }
    for (std::size_t i = 0; i < walkers.size(); ++i) {
        const Velk::Character::CharacterBase& w = *walkers[i];
        // A walk may lead to the left or to the right, so either spawnPos or moveEndPos can be the
        // smaller end.
        EXPECT_NEAR(seen[i].minX, std::min(w.spawnPos.x, w.moveEndPos.x), 1e-3) << w.gameObject().name();
        EXPECT_NEAR(seen[i].maxX, std::max(w.spawnPos.x, w.moveEndPos.x), 1e-3) << w.gameObject().name();
        EXPECT_TRUE(seen[i].left && seen[i].right) << w.gameObject().name();
        EXPECT_TRUE(seen[i].sameY);
        EXPECT_EQ(w.IdleAnimNames().size(), 2u);
    }
}

TEST(Map, RentCoinsFlyFromEveryOwnedBuildingWithOneChime) {
    Fixture f;
    f.user->haveBuildingIndexList = {0, 2, 5};
    f.map->buildingManager.InitBuildings();
    f.map->buildingManager.AllPlayParticle();
    for (int i = 0; i < 10; ++i) {
        const bool owned = i == 0 || i == 2 || i == 5;
        EXPECT_EQ(BuildingOf(f, i).coinParticle->IsAttracting(), owned) << i;
    }
    f.h.StepSeconds(1.3);
    // Three buildings send coins at once, yet the sound is counted for the whole collection: one
    // chime, not three.
    EXPECT_EQ(f.Played("Coin_Get"), 1);
    ASSERT_TRUE(f.h.StepUntil([&] { return !BuildingOf(f, 0).coinParticle->IsAttracting(); }, 64 * 3));

    // Every coin that ends is told once.
    Zanpo::Util::ParticleAttractorLinear& coins = *BuildingOf(f, 0).coinParticle;
    int ended = 0;
    // Starts building 0's coins again after their first run has ended, this time with a callback
    // that counts the coins as they finish.
    coins.Init_WorldToOverlay({0, 0}, f.map->camera, f.hud->coinIcon, 0, 0.7f, [&] { ++ended; });
    f.h.Step(2);
    // The count is taken after two frames, while the coins are still in flight; later it would
    // miss those that have already ended and could not be compared with the callbacks.
    const int born = coins.System()->particleCount();
    ASSERT_GT(born, 0);
    ASSERT_TRUE(f.h.StepUntil([&] { return !coins.IsAttracting(); }, 64 * 3));
    EXPECT_EQ(ended, born);
}

// The shipped tables with the buildings cut to three (and the spawns that name them).
std::string ShortTables(const ZanpoTest::TempFolder& temp) {
    namespace fs = std::filesystem;
    const fs::path assets = TableTest::AssetRoot();
    // Also creates the Sdb folder that the recursive copy below needs as the parent of Sdb/Velk.
    fs::create_directories(temp / "Sdb/Common");
    fs::copy(assets / "Sdb/Velk", temp / "Sdb/Velk", fs::copy_options::recursive);
    for (const auto& entry : fs::directory_iterator(assets / "Sdb/Common")) {
        // The settings table is left out here because the shortened one is written in its place at
        // the end.
        if (entry.path().filename() != "VelkSetting.json") {
            fs::copy(entry.path(), temp / "Sdb/Common" / entry.path().filename());
        }
    }
    std::ifstream in(assets / "Sdb/Common/VelkSetting.json");
    nlohmann::ordered_json setting = nlohmann::ordered_json::parse(in);
    // Cutting from the end keeps indices 0 to 2 pointing at the same buildings as in the shipped
    // table.
    setting["buildingInfos"].erase(setting["buildingInfos"].begin() + 3, setting["buildingInfos"].end());
    nlohmann::ordered_json spawns = nlohmann::ordered_json::array();
    for (const auto& spawn : setting["characterSpawnArr"]) {
        // Spawns tied to building 3 or higher would refer to entries that have just been removed,
        // so they go too.
        if (spawn["buildingIndex"].get<int>() < 3) {
            spawns.push_back(spawn);
        }
    }
    setting["characterSpawnArr"] = spawns;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before a fixture reads it.
    std::ofstream(temp / "Sdb/Common/VelkSetting.json") << setting.dump(2);
    return temp.Path().string();
}

TEST(Map, TablesThatLackEntriesAreLoggedAndLoseNothing) {
    {
        // Declared ahead of the fixture and therefore destroyed after it, so the folder is there
        // for as long as the fixture uses its tables.
        ZanpoTest::TempFolder temp;
        HubViewsTest::Options o;
        o.sdbRoot = ShortTables(temp);
        Fixture f(o);
        // Confirms that the shortened table was really loaded; with the shipped one the checks
        // below would fail for a misleading reason.
        ASSERT_EQ(VelkGameUtil::Setting()->buildingInfos.size(), 3u);
        EXPECT_EQ(f.log.Count("BuildingManager: the settings table has 3 buildings for 10 plots", false), 1);
        // Plots 3 and 4 exist on the map but have no entry in the table. They are handled like
        // indices off the map: logged, not shown, and kept in the save.
        f.user->haveBuildingIndexList = {0, 1, 2, 3, 4};
        f.map->buildingManager.InitBuildings();
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(BuildingOf(f, i).IsBought(), i < 3) << i;
        }
        EXPECT_EQ(f.log.Count("saved building index 3 has no building on the map", false), 1);
        EXPECT_EQ(f.log.Count("saved building index 4 has no building on the map", false), 1);
        EXPECT_EQ(f.user->haveBuildingIndexList, (std::vector<int>{0, 1, 2, 3, 4}));
        // Index 5 is within the ten plots, unlike the 10 of the purchase test, so it is the
        // missing table entry that stops the purchase and gives its own log message.
        f.map->buildingManager.BuyBuilding(5);
        EXPECT_EQ(f.log.Count("BuildingManager: building 5 is not in the settings table", false), 1);
        EXPECT_FALSE(BuildingOf(f, 5).IsBought());
    }
    {
        HubViewsTest::Options o;
        // The settings still load from Sdb/Common, so building 0 can be shown; only its walker is
        // lost, and the log names the template and the building.
        o.sdbFolders = {"Sdb/Common"};  // no hub resources: no character templates
        Fixture f(o);
        EXPECT_EQ(f.log.Count("CharacterManager: the hub resources (\"Sdb/Velk\") are not loaded", false), 1);
        f.user->haveBuildingIndexList = {0};
        f.map->buildingManager.InitBuildings();
        EXPECT_TRUE(BuildingOf(f, 0).IsBought());
        EXPECT_EQ(CharacterCount(f), 0);
        EXPECT_EQ(f.log.Count("CharacterManager: no template for 'Monkey' (building 0); not spawned", false),
                  1);
    }
}

}  // namespace
