/*
 * Assembles the hub map's object tree in code and returns references to its controllers. Build
 * lays down a ray surface, a view that holds the ground, the two building rows and the walkers,
 * then the camera, the zoom control and the building manager, and it fills the manager with one
 * building per plot before adding the touch controller. The order in which the view's children are
 * made sets what is drawn over what. The HUD has to exist first, because its coin layer, coin icon
 * and rent button are wired in here. No part has its PreInit called here; that is left to the
 * caller.
 */
#include "hub/map/HubMapScene.h"

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "hub/economy/VelkGameUtil.h"
#include "hub/hud/EarnMoneyButton.h"
#include "hub/hud/HubHudScene.h"
#include "hub/hud/ParticleAttractorLinear.h"
#include "hub/hud/ViewKit.h"
#include "hub/map/Building.h"
#include "hub/map/BuildingManager.h"
#include "hub/map/BuildingTouchController.h"
#include "hub/map/Characters.h"
#include "hub/map/MapCamera.h"
#include "hub/map/ZoomInZoomOut.h"
#include "hub/staticdata/VelkSetting.h"

namespace Velk::HubMapScene {

namespace {

using Runtime::GameObject;
using Runtime::Vector2;
using ViewKit::AddImage;
using ViewKit::Place;

constexpr float kUnit = 100.0f;  // picture pixels a world unit
constexpr Vector2 kCentre{0.5f, 0.5f};

Vector2 Units(float widthPixels, float heightPixels) {
    return {widthPixels / kUnit, heightPixels / kUnit};
}

// Fills all four components with the one value, so the curve reads the same number whichever
// component it takes.
Runtime::AnimationKey Key(double time, float value, Runtime::Ease ease = Runtime::Ease::Linear) {
    Runtime::AnimationKey key;
    key.time = time;
    key.value = {value, value, value, value};
    key.ease = ease;
    return key;
}

// "Empty" holds still; "Show" grows the picture out of the ground and ends by starting the idle bounce.
std::shared_ptr<Runtime::AnimatorController> BuildingController() {
    auto show = std::make_shared<Runtime::AnimationClip>("Show");
    Runtime::AnimationCurve scale;
    // The path names children that MakeBuilding creates, so a rename there must be repeated here.
    // It drives Picture and not BuildingSprite, because BuildingSprite's own scale carries the
    // size from the settings table and the animation would overwrite it.
    scale.path = "BuildingSprite/Picture";
    scale.property = Runtime::AnimatedProperty::Scale;
    scale.components = 1;
    // Overshoots to 1.12 of full size at 0.35 s, then settles at 1 by 0.5 s.
    scale.keys = {Key(0.0, 0.0f), Key(0.35, 1.12f, Runtime::Ease::OutQuad),
                  Key(0.5, 1.0f, Runtime::Ease::InOutQuad)};
    show->AddCurve(scale);
    // Sits at the time of the last key, so the bounce starts from the settled size; move the two
    // together.
    show->AddEvent(0.5, "PlayIdleAnimation");
    auto controller = std::make_shared<Runtime::AnimatorController>();
    // This clip has no curves and no events, so the state animates nothing.
    controller->AddState("Empty", std::make_shared<Runtime::AnimationClip>("Empty"));
    controller->AddState("Show", show);
    return controller;
}

// Sparkles that burst out of a new building (in the map, so they stay on it while the camera flies).
void BuySparkles(GameObject& object) {
    auto& ps = object.AddComponent<Runtime::ParticleSystem>();
    ps.main.loop = false;
    ps.main.duration = 0.2f;
    // The system neither loops nor starts by itself, so a burst has to be asked for with a call to
    // play it.
    ps.main.playOnAwake = false;
    ps.main.startLifetime = {0.5f, 0.8f};
    ps.main.startSpeed = {1.5f, 3.2f};
    ps.main.startSize = {0.25f, 0.45f};
    ps.main.startRotation = {0.0f, 90.0f};
    ps.main.maxParticles = 40;
    ps.emission.rateOverTime = 0.0f;
    // With a zero rate over time this burst is the sole source of particles. It makes 16 to 20, so
    // two bursts in quick succession still fit in the maximum of 40.
    ps.emission.bursts = {{0.0f, {16.0f, 20.0f}}};
    ps.shape.shape = Runtime::ParticleShape::Circle;
    ps.shape.radius = 0.6f;
    ps.sizeOverLifetime.enabled = true;
    // Sparkles swell to full size at 30 percent of their life, then shrink to nothing, so they do
    // not pop out of sight.
    ps.sizeOverLifetime.size.keys = {{0.0f, 0.6f}, {0.3f, 1.0f}, {1.0f, 0.0f}};
    ps.renderer.sprite = ViewKit::Sprite("Sprites/Velk/Map/buy_sparkle");
    object.AddComponent<Runtime::ParticleSystemRenderer>();
}

// Coins or sparkles raining from the top of the screen on a purchase.
Runtime::ParticleSystem& Shower(GameObject& layer, std::string name, std::string_view sprite, int count) {
    // Anchored to the middle of the layer's top edge and raised 40 units above it, so the
    // particles enter from outside the picture.
    GameObject& object = Place(layer, std::move(name), {0.5f, 1.0f}, {0.0f, 40.0f}, {0.0f, 0.0f});
    auto& ps = object.AddComponent<Runtime::ParticleSystem>();
    ps.main.loop = false;
    ps.main.duration = 0.5f;
    ps.main.playOnAwake = false;
    ps.main.startLifetime = {1.4f, 1.9f};
    // The layer belongs to the HUD, so speeds, sizes and gravity are in its units and not in the
    // map's; that is why they are so much larger than those in BuySparkles.
    ps.main.startSpeed = {0.0f, 120.0f};
    ps.main.startSize = {34.0f, 54.0f};
    ps.main.startRotation = {-45.0f, 45.0f};
    ps.main.gravity = 900.0f;
    ps.main.maxParticles = 2 * count;
    ps.emission.rateOverTime = 0.0f;
    // Two waves, the second a quarter of a second later and about half the size: a count of 24
    // gives 24 to 30 particles, then 12 to 16.
    ps.emission.bursts = {{0.0f, {static_cast<float>(count), static_cast<float>(count + 6)}},
                          {0.25f, {static_cast<float>(count / 2), static_cast<float>(count / 2 + 4)}}};
    ps.shape.shape = Runtime::ParticleShape::Box;
    ps.shape.boxSize = {1800.0f, 10.0f};
    ps.renderer.sprite = ViewKit::Sprite(sprite);
    object.AddComponent<Runtime::ParticleSystemRenderer>();
    return ps;
}

// Makes one plot with its foot at the object's origin, so the offsets below are measured from
// where the building stands. A null info is allowed: the scale is then 1, the shadow gets a
// default place and the picture's name is made from the index. The index must lie within kPlots,
// as the array access does not check it; the loop in Build keeps to that.
Building& MakeBuilding(GameObject& row, int index, const Velk::Sdb::BuildingInfo* info, GameObject& coinLayer,
                       Runtime::Transform& coinIcon) {
    char name[32];
    std::snprintf(name, sizeof name, "Building_%02d", index);
    const Vector2 foot = kPlots[static_cast<std::size_t>(index)];
    GameObject& object = Place(row, name, kCentre, foot, {0.0f, 0.0f});
    // A zero or negative scale in the table counts as 1, so an unfilled entry still shows a
    // building.
    const float scale = info != nullptr && info->buildingScale > 0.0f ? info->buildingScale : 1.0f;

    // The empty plot: bare earth (its middle on the foot) and the sign.
    GameObject& sign = Place(object, "BuildingSign", kCentre, {0, 0}, {0, 0});
    // The last argument is the pivot as a fraction of the picture: 64 of its 140 pixels up is the
    // point laid on the foot.
    GameObject& plot = Place(sign, "Plot", kCentre, {0, 0}, Units(300, 140), {0.5f, 64.0f / 140.0f});
    AddImage(plot, "Sprites/Velk/Map/plot_empty");
    GameObject& board = Place(sign, "Sign", kCentre, {0.2f, 0.1f}, Units(120, 130), {0.5f, 0.05f});
    AddImage(board, "Sprites/Velk/Map/plot_sign");

    // The owned building: its shadow, then the picture standing on its foot (38 pixels above its bottom).
    GameObject& sprite = Place(object, "BuildingSprite", kCentre, {0, 0}, {0, 0});
    // Scales shadow and picture as a group. Parts outside this group, such as the fee tag and the
    // sparkles, multiply their own offsets by scale to keep up with the roof.
    sprite.transform().SetLocalScale({scale, scale, 1.0f});
    const Vector2 shadowOffset =
        info != nullptr ? Vector2{info->shadowLocalPos.x, info->shadowLocalPos.y} : Vector2{0.0f, -118.0f};
    const Vector2 shadowScale =
        info != nullptr ? Vector2{info->shadowScale.x, info->shadowScale.y} : Vector2{1, 1};
    // The table's offset is in picture pixels, and 122 is added to its y. The default of -118
    // therefore puts the shadow 4 pixels, or 0.04 units, above the foot.
    GameObject& shadow =
        Place(sprite, "Shadow", kCentre, Units(shadowOffset.x, 122.0f + shadowOffset.y), Units(300, 80));
    shadow.transform().SetLocalScale({shadowScale.x, shadowScale.y, 1.0f});
    AddImage(shadow, "Sprites/Velk/Map/building_shadow");
    GameObject& picture = Place(sprite, "Picture", kCentre, {0, 0}, Units(320, 320), {0.5f, 38.0f / 320.0f});
    char spriteName[64];
    // The index is padded to two digits, so index 3 asks for building_03. It is used when the
    // table names no sprite.
    std::snprintf(spriteName, sizeof spriteName, "Sprites/Velk/Buildings/building_%02d", index);
    AddImage(picture, info != nullptr && !info->buildingSprite.empty()
                          ? std::string_view(info->buildingSprite)
                          : std::string_view(spriteName));

    GameObject& effect = Place(object, "BuyEffectPos", kCentre, {0.0f, 1.3f * scale}, {0, 0});
    BuySparkles(effect);

    // The rent tag on the roof, a ray target marked as a fee tag; the coins start where it stands.
    const Vector2 tagAt{0.0f, 2.75f * scale};
    GameObject& tag = Place(object, "FeeTag", kCentre, tagAt, Units(96, 100));
    AddImage(tag, "Sprites/Velk/Map/fee_tag", false, true);
    tag.AddComponent<Velk::FeeButtonTag>();
    tag.SetActive(false);
    // A sibling of the tag and not its child, so switching the tag off leaves this start point
    // active.
    GameObject& coinPos = Place(object, "CoinPos", kCentre, tagAt, {0, 0});

    // Skipping nine characters drops "Building_", so Building_03 gets RentCoins_03. The coins live
    // in the HUD's layer because they fly to the icon there.
    GameObject& coins = Place(coinLayer, std::string("RentCoins_") + (name + 9), kCentre, {0, 0}, {0, 0});
    ViewKit::AddCoinBurst(coins, 8);
    auto& attractor = coins.AddComponent<Zanpo::Util::ParticleAttractorLinear>();
    attractor.target = &coinIcon;

    // The animator goes on the plot's root, since the clip's path starts from there.
    object.AddComponent<Runtime::Animator>().SetController(BuildingController());
    auto& building = object.AddComponent<Building>();
    building._feeTagObject = &tag;
    building.coinParticle = &attractor;
    building.coinStartTrs = &coinPos.transform();
    building.buildingSpriteTrs = &picture.transform();
    return building;
}

}  // namespace

// The result holds plain references into the objects made here, so it must not be used once the
// map's tree is destroyed. A missing settings table does not stop the build.
HubMap Build(Runtime::GameObject& mapRoot, const Velk::UI::HubHud& hud) {
    Runtime::World& world = mapRoot.world();
    const Velk::Sdb::VelkSetting* setting = Zanpo::Util::VelkGameUtil::Setting();

    // Behind everything: the surface that takes the wheel and counts as the map.
    GameObject& surface = ViewKit::Stretch(mapRoot, "MapSurface");
    Runtime::Image& surfaceImage = surface.AddComponent<Runtime::Image>();
    // Invisible but still a ray target: without it, a wheel turn over bare map would find nothing
    // to hit.
    surfaceImage.SetColor({0, 0, 0, 0});
    surfaceImage.SetRaycastTarget(true);
    auto& mapSurface = surface.AddComponent<MapSurface>();

    GameObject& view = Place(mapRoot, "MapView", kCentre, {0, 0}, {0, 0});
    GameObject& ground = Place(view, "Ground", kCentre, {0, 0}, Units(2400, 1400));
    AddImage(ground, "Sprites/Velk/Map/map_ground");
    // Drawing order: the far row, the characters (on the road and over the far roofs), the near row.
    GameObject& backRow = Place(view, "BackRow", kCentre, {0, 0}, {0, 0});
    GameObject& walkers = Place(view, "Characters", kCentre, {0, 0}, {0, 0});
    auto& characters = walkers.AddComponent<Velk::Character::CharacterManager>();
    GameObject& frontRow = Place(view, "FrontRow", kCentre, {0, 0}, {0, 0});

    // The camera hangs beside the view and not inside it, because the view is what gets moved and
    // scaled.
    GameObject& cameraObject = world.CreateObject("MapCamera", &mapRoot.transform());
    auto& camera = cameraObject.AddComponent<MapCamera>();
    camera.view = view.rectTransform();
    auto& zoom = cameraObject.AddComponent<ZoomInZoomOut>();
    zoom.camera = &camera;
    const Runtime::Ref<ZoomInZoomOut> zoomRef(&zoom);
    // The handler holds a Ref and looks it up at each turn, so a wheel event that comes after the
    // zoom control is gone does nothing.
    mapSurface.onWheel = [zoomRef](float notches, Runtime::Vector2 at) {
        if (ZoomInZoomOut* z = zoomRef.Get()) {
            z->Wheel(notches, at);
        }
    };

    GameObject& managerObject = world.CreateUiObject("BuildingManager", &mapRoot.transform());
    auto& manager = managerObject.AddComponent<BuildingManager>();
    manager.camZoomInOut = &zoom;
    manager.characterManager = &characters;
    manager.coinIconTrs = &hud.coinIcon;
    manager.earnMoneyButton = &hud.earnMoneyButton;
    for (int i = 0; i < static_cast<int>(kPlots.size()); ++i) {
        // A missing table, or one shorter than kPlots, gives null here, and MakeBuilding then uses
        // its defaults.
        const Velk::Sdb::BuildingInfo* info =
            setting != nullptr && i < static_cast<int>(setting->buildingInfos.size())
                ? &setting->buildingInfos[static_cast<std::size_t>(i)]
                : nullptr;
        // Plots at y 1.7 go behind the walkers and those at y -2.3 in front of them.
        GameObject& row = kPlots[static_cast<std::size_t>(i)].y > 0.0f ? backRow : frontRow;
        // Appended in index order, so a building's place in the list matches its plot's place in
        // kPlots.
        manager.buildingList.emplace_back(&MakeBuilding(row, i, info, hud.coinLayer, hud.coinIcon));
    }
    manager.buyBuildingParticles = {
        &Shower(hud.coinLayer, "BuyCoinShower", "Sprites/Velk/Map/coin", 24),
        &Shower(hud.coinLayer, "BuySparkleShower", "Sprites/Velk/Map/buy_sparkle", 16)};

    GameObject& touchObject = world.CreateUiObject("BuildingTouchController", &mapRoot.transform());
    auto& touch = touchObject.AddComponent<BuildingTouchController>();
    touch.mapCamera = &camera;
    // Lays the view out at once instead of waiting for the first late update; the zoom control's
    // PreInit sets the starting position later and applies again.
    camera.Apply();
    return HubMap{manager, zoom, camera, touch, characters, view};
}

}  // namespace Velk::HubMapScene
