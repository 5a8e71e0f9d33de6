/*
 * Builds the hub's HUD in code: the profile, the side buttons, the rent and play buttons and the
 * currency bar. Build makes the objects through the small helpers before it, adds the view
 * components and points their references at the parts just made, so a part has to exist before it
 * is wired. Each pressable object goes through MakeButton into one map keyed by object name, which
 * moves into the returned HubHud and is what HubHud::Button searches. The animation clips and the
 * components that play them are tied together by names, so both sides have to change together.
 */
#include "hub/hud/HubHudScene.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "base/Log.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/ui/Layout.h"
#include "hub/hud/BottomButtonAligner.h"
#include "hub/hud/ButtonHelpers.h"
#include "hub/hud/EarnMoneyButton.h"
#include "hub/hud/ParticleAttractorLinear.h"
#include "hub/hud/ProfileButton.h"
#include "hub/hud/TopMoneyBar.h"
#include "hub/hud/TopMoneySection.h"
#include "hub/hud/ViewKit.h"

namespace Velk::UI {

// Finds a button by its object name, such as "ShopButton". A name that is unknown or mapped to
// null throws here, so callers get a usable reference or an exception that names the button.
Runtime::Button& HubHud::Button(std::string_view name) const {
    const auto it = buttons.find(name);
    if (it == buttons.end() || it->second == nullptr) {
        throw std::out_of_range("the hub's HUD has no button \"" + std::string(name) + "\"");
    }
    return *it->second;
}

namespace HubHudScene {

namespace {

using Runtime::GameObject;
using Runtime::Vector2;
using ViewKit::AddImage;
using ViewKit::AddText;
using ViewKit::Hex;
using ViewKit::Place;

constexpr Vector2 kBottomLeft{0.0f, 0.0f};
constexpr Vector2 kBottomRight{1.0f, 0.0f};
constexpr Vector2 kTopLeft{0.0f, 1.0f};
constexpr Vector2 kTopRight{1.0f, 1.0f};
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kLeft{0.0f, 0.5f};
constexpr Vector2 kRight{1.0f, 0.5f};

// With the row's spacing of 208 this leaves a gap of 48 between neighbours.
constexpr float kSideButtonSize = 160.0f;
constexpr float kRowY = 88.0f;
const Runtime::Color kInk = Hex(0x2b1b17);
const Runtime::Color kDarkRed = Hex(0x63150a);

Runtime::Button& MakeButton(GameObject& object,
                            std::map<std::string, Runtime::Button*, std::less<>>& buttons) {
    Runtime::Button& button = object.AddComponent<Runtime::Button>();
    object.AddComponent<ButtonSound>();
    // The object name is the key, so button names have to be unique: a second button with the same
    // name would replace the first one's entry. The map holds plain pointers and does not keep the
    // buttons alive.
    buttons[object.name()] = &button;
    return button;
}

// A round side button with its icon and a caption on its lower rim.
GameObject& SideButton(GameObject& parent, std::string name, std::string_view icon, Vector2 anchor,
                       Vector2 position, std::string caption,
                       std::map<std::string, Runtime::Button*, std::less<>>* buttons) {
    GameObject& object = Place(parent, std::move(name), anchor, position, {kSideButtonSize, kSideButtonSize});
    AddImage(object, "Sprites/Velk/Hud/side_button", false, true);
    GameObject& iconObject = Place(object, "Icon", kCentre, {0.0f, 16.0f}, {86.0f, 86.0f});
    AddImage(iconObject, icon);
    GameObject& label = Place(object, "Caption", {0.5f, 0.0f}, {0.0f, 34.0f}, {150.0f, 30.0f});
    AddText(label, std::move(caption), 22, kInk);
    // A null map makes a picture that cannot be pressed: the grey capsule placeholder gets neither
    // a Button component nor an entry in the map.
    if (buttons != nullptr) {
        MakeButton(object, *buttons);
    }
    return object;
}

// Builds one curve from (time, value) pairs. Each value is copied to all four channels, which
// suits on/off, alpha and an even scale; a curve whose axes differ needs another helper. The one
// ease is set on every key.
Runtime::AnimationCurve Curve(std::string path, Runtime::AnimatedProperty property, int components,
                              std::initializer_list<std::pair<double, float>> keys,
                              Runtime::Ease ease = Runtime::Ease::Linear) {
    Runtime::AnimationCurve curve;
    curve.path = std::move(path);
    curve.property = property;
    curve.components = components;
    for (const auto& [time, value] : keys) {
        Runtime::AnimationKey key;
        key.time = time;
        key.value = {value, value, value, value};
        key.ease = ease;
        curve.keys.push_back(key);
    }
    return curve;
}

// "On": the notice dot shows and pulses; "Off": it is hidden.
std::shared_ptr<Runtime::AnimatorController> NoticeController() {
    auto on = std::make_shared<Runtime::AnimationClip>("On");
    on->SetLooping(true);
    // The path is the name of the dot's object below the animator's object, so renaming one means
    // renaming the other.
    on->AddCurve(Curve("NotiIcon", Runtime::AnimatedProperty::Active, 1, {{0.0, 1.0f}}));
    // The pulse ends on the scale it starts from, 1, so the loop has no visible jump.
    on->AddCurve(Curve("NotiIcon", Runtime::AnimatedProperty::Scale, 1,
                       {{0.0, 1.0f}, {0.4, 1.25f}, {0.8, 1.0f}}, Runtime::Ease::InOutQuad));
    auto off = std::make_shared<Runtime::AnimationClip>("Off");
    off->AddCurve(Curve("NotiIcon", Runtime::AnimatedProperty::Active, 1, {{0.0, 0.0f}}));
    auto controller = std::make_shared<Runtime::AnimatorController>();
    // BottomButtonAligner plays these states by name.
    controller->AddState("Off", off).AddState("On", on);
    return controller;
}

// The doubled-rent effect's resting state: invisible.
std::shared_ptr<Runtime::AnimatorController> X2EffectController() {
    auto reset = std::make_shared<Runtime::AnimationClip>("Reset");
    // The empty path stands for the animator's own object, X2Effect, whose canvas group holds the
    // alpha. EarnMoneyButton plays "Reset" by name whenever that alpha is above 0.
    reset->AddCurve(Curve("", Runtime::AnimatedProperty::Alpha, 1, {{0.0, 0.0f}}));
    reset->AddCurve(Curve("", Runtime::AnimatedProperty::Scale, 1, {{0.0, 1.0f}}));
    auto controller = std::make_shared<Runtime::AnimatorController>();
    controller->AddState("Reset", reset);
    return controller;
}

// Builds one currency section, adds its button to the bar's list and returns the section for the
// caller to store in the matching field of the bar. The order of the calls is therefore the order
// of moneyBarButtons: gold, diamond, lightning. x is measured from the right edge, so it is
// negative.
TopMoneySection& Section(GameObject& barObject, std::string name, std::string_view icon, float x,
                         MoneyType type, TopMoneyBar& owner,
                         std::map<std::string, Runtime::Button*, std::less<>>& buttons) {
    GameObject& object = Place(barObject, std::move(name), kTopRight, {x, -62.0f}, {360.0f, 84.0f});
    AddImage(object, "Sprites/Velk/Hud/top_section_bg", true, true);
    GameObject& iconObject = Place(object, "Icon", kLeft, {14.0f, 0.0f}, {96.0f, 96.0f});
    AddImage(iconObject, icon);
    GameObject& textObject = Place(object, "Text", kCentre, {6.0f, 0.0f}, {230.0f, 60.0f});
    AddText(textObject, "0", 40);
    // The text's width follows the amount shown; the section gets the fitter below.
    auto& fitter = textObject.AddComponent<Runtime::ContentSizeFitter>();
    fitter.horizontalFit = Runtime::ContentSizeFitter::FitMode::PreferredSize;
    GameObject& plus = Place(object, "PlusBadge", kRight, {-30.0f, 0.0f}, {48.0f, 48.0f});
    AddImage(plus, "Sprites/Velk/Hud/plus_badge");
    auto& section = object.AddComponent<TopMoneySection>();
    section.fitter = &fitter;
    Runtime::Button& button = MakeButton(object, buttons);
    // The listener holds a checked reference instead of the plain one, so a press after the bar is
    // gone does nothing. The currency type is copied into it.
    const Runtime::Ref<TopMoneyBar> bar(&owner);
    button.onClick.AddListener([bar, type] {
        if (TopMoneyBar* b = bar.Get()) {
            b->OnPressedTopBarSection(static_cast<int>(type));
        }
    });
    owner.moneyBarButtons.emplace_back(&button);
    return section;
}

}  // namespace

// Creates the whole HUD and returns references into it, which are good for as long as the created
// objects live. It is meant for one call per screen: each call adds a full new set of objects,
// including a separate canvas made through the world instead of under the screen.
HubHud Build(Runtime::GameObject& screen, int topBarCanvasSortingOrder) {
    Runtime::World& world = screen.world();
    std::map<std::string, Runtime::Button*, std::less<>> buttons;

    // The profile in the top left corner; the portrait under its ring.
    GameObject& profileObject =
        Place(screen, "ProfileButton", kTopLeft, {20.0f, -16.0f}, {440.0f, 130.0f}, {0, 1});
    AddImage(profileObject, "Sprites/Velk/Hud/profile_panel", true, true);
    GameObject& portrait = Place(profileObject, "Portrait", kLeft, {75.0f, 0.0f}, {100.0f, 100.0f});
    Runtime::Image& portraitImage = AddImage(portrait, "Sprites/Velk/Portraits/portrait_00");
    // Made after the portrait so that it draws on top of it; being 20 larger, it leaves a rim of
    // 10 all round.
    GameObject& ring = Place(profileObject, "PortraitFrame", kLeft, {75.0f, 0.0f}, {120.0f, 120.0f});
    AddImage(ring, "Sprites/Velk/Hud/profile_frame");
    GameObject& grade = Place(profileObject, "GradeText", kLeft, {150.0f, 24.0f}, {260.0f, 44.0f}, {0, 0.5f});
    Runtime::Text& gradeText = AddText(grade, "", 30, Hex(0xb0302a), Runtime::Text::Alignment::MiddleLeft);
    GameObject& nick =
        Place(profileObject, "NicknameText", kLeft, {150.0f, -24.0f}, {260.0f, 48.0f}, {0, 0.5f});
    Runtime::Text& nickText = AddText(nick, "", 34, kInk, Runtime::Text::Alignment::MiddleLeft);
    // The pivot at the left edge makes the fitted name grow to the right, so its start stays in
    // line with the grade text above.
    auto& nickFitter = nick.AddComponent<Runtime::ContentSizeFitter>();
    nickFitter.horizontalFit = Runtime::ContentSizeFitter::FitMode::PreferredSize;
    auto& profile = profileObject.AddComponent<ProfileButton>();
    profile.portraitIcon = &portraitImage;
    profile.gradeText = &gradeText;
    profile.nicknameText = &nickText;
    profile.userNameFitter = &nickFitter;
    MakeButton(profileObject, buttons);

    GameObject& insurance = SideButton(screen, "InsuranceButton", "Sprites/Velk/Hud/icon_insurance", kTopLeft,
                                       {110.0f, -250.0f}, "보험", &buttons);
    // The developer buttons, shown by the screen only with the developer switch.
    const char* devButtons[][2] = {{"DevSettingButton", "개발"},
                                   {"ReCheckEventButton", "다시 확인"},
                                   {"AddLightningButton", "번개 +1000"}};
    // The buttons stand at x 560, 730 and 900; a step of 170 leaves 10 between them.
    for (int i = 0; i < 3; ++i) {
        GameObject& dev = Place(screen, devButtons[i][0], kTopLeft,
                                {560.0f + static_cast<float>(i) * 170.0f, -60.0f}, {160.0f, 64.0f});
        AddImage(dev, "Sprites/Velk/Buttons/button_brown", true, true);
        GameObject& label = ViewKit::Stretch(dev, "Text");
        AddText(label, devButtons[i][1], 24);
        MakeButton(dev, buttons);
        // Hidden from the start, but already in the map, so the screen can look them up and show
        // them.
        dev.SetActive(false);
    }

    // The side buttons: the row along the bottom and the column above its left end.
    GameObject& sideButtons = ViewKit::Stretch(screen, "SideButtons");
    // Stands on the same spot as the first button of the row. AlignButtons shows one of the two
    // and hides the other.
    GameObject& unloadCapsule =
        SideButton(sideButtons, "FreeCapsuleUnloadButton", "Sprites/Velk/Hud/icon_free_capsule_off",
                   kBottomLeft, {BottomButtonAligner::kFirstButtonX, kRowY}, "무료 캡슐", nullptr);
    // The order matters in three places: the aligner takes element 0 as the free-capsule button,
    // element 1 gets the building notice below, and the last element is handed out on its own in
    // the returned HubHud. A new button belongs between "BuildingListButton" and
    // "RemoveAdsButton", or those uses have to change too.
    const struct {
        const char* name;
        const char* icon;
        const char* caption;
    } row[] = {{"FreeCapsuleButton", "Sprites/Velk/Hud/icon_free_capsule", "무료 캡슐"},
               {"BuildingListButton", "Sprites/Velk/Hud/icon_building", "건물"},
               {"ShopButton", "Sprites/Velk/Hud/icon_shop", "상점"},
               {"SettingButton", "Sprites/Velk/Hud/icon_settings", "설정"},
               {"RemoveAdsButton", "Sprites/Velk/Hud/icon_remove_ads", "광고 제거"}};
    std::vector<GameObject*> rowObjects;
    for (std::size_t i = 0; i < std::size(row); ++i) {
        // The same formula as in AlignButtons, so the first alignment does not shift the row: 140,
        // 348, 556, 764 and 972.
        const float x =
            BottomButtonAligner::kFirstButtonX + static_cast<float>(i) * BottomButtonAligner::kButtonSpacing;
        rowObjects.push_back(&SideButton(sideButtons, row[i].name, row[i].icon, kBottomLeft, {x, kRowY},
                                         row[i].caption, &buttons));
    }
    GameObject& buildingButton = *rowObjects[1];
    GameObject& noti = Place(buildingButton, "NotiIcon", kTopRight, {-28.0f, -28.0f}, {40.0f, 40.0f});
    AddImage(noti, "Sprites/Velk/Hud/noti_dot");
    noti.SetActive(false);
    // The animator sits on the button and not on the dot, because its clips switch the dot itself
    // off and an animator on an inactive object could not switch it on again.
    auto& notiAnimator = buildingButton.AddComponent<Runtime::Animator>();
    notiAnimator.SetController(NoticeController());
    // Off after its own Start; the free-capsule offer turns it on through the reference returned
    // in HubHud.
    auto& capsuleAnimation = rowObjects[0]->AddComponent<ButtonScaleUpDownAnimation>();
    capsuleAnimation.minScale = 0.9f;
    capsuleAnimation.scaleTime = 0.5f;
    // Shares its place with the referral button, whose kInviteY is also 275. AlignButtons lifts
    // that one to 470 while this one shows, which leaves 35 between the two, so a change of this
    // height has to be matched in the aligner's constants.
    GameObject& coinGift =
        SideButton(sideButtons, "CoinGiftButton", "Sprites/Velk/Hud/icon_coin_gift", kBottomLeft,
                   {BottomButtonAligner::kFirstButtonX, 275.0f}, "무료 충전", &buttons);
    GameObject& invite = SideButton(sideButtons, "InviteButton", "Sprites/Velk/Hud/icon_invite", kBottomLeft,
                                    {BottomButtonAligner::kFirstButtonX, BottomButtonAligner::kInviteY},
                                    "친구 초대", &buttons);
    auto& aligner = sideButtons.AddComponent<BottomButtonAligner>();
    // Keeps the order of the table above, on which the aligner relies for both places and roles.
    for (GameObject* object : rowObjects) {
        aligner.bottomButtonTransforms.emplace_back(object->rectTransform());
    }
    aligner.coinGiftObject = &coinGift;
    aligner.unloadFreeCapsuleButton = &unloadCapsule;
    aligner.inviteButton = &invite;
    // This button hangs under the screen itself, not under SideButtons, so the aligner reaches it
    // through this reference alone.
    aligner.insuranceButton = &insurance;
    aligner.buildingButtonAnimator = &notiAnimator;

    // The rent button over the play button, its bubble above it.
    GameObject& earnObject =
        Place(screen, "EarnMoneyButton", kBottomRight, {-210.0f, 330.0f}, {200.0f, 200.0f});
    AddImage(earnObject, "Sprites/Velk/Hud/earn_button", false, true);
    GameObject& ready = Place(earnObject, "EarnReady", kCentre, {0.0f, -64.0f}, {150.0f, 60.0f});
    Runtime::Image& readyImage = AddImage(ready, "Sprites/Velk/Hud/earn_ready");
    // Lies almost exactly over the "collect" mark; EarnMoneyButton's Update enables one and
    // disables the other.
    GameObject& timeLeft = Place(earnObject, "TimeLeftText", kCentre, {0.0f, -62.0f}, {170.0f, 44.0f});
    Runtime::Text& timeLeftText = AddText(timeLeft, "", 34, kDarkRed);
    GameObject& bubble = Place(earnObject, "RentBubble", kCentre, {0.0f, 150.0f}, {250.0f, 90.0f});
    AddImage(bubble, "Sprites/Velk/Hud/rent_bubble", true);
    GameObject& bubbleText = Place(bubble, "EarnMoneyText", kCentre, {0.0f, 8.0f}, {220.0f, 50.0f});
    Runtime::Text& earnText = AddText(bubbleText, "", 34, kDarkRed);
    GameObject& x2 = Place(earnObject, "X2Effect", kCentre, {0.0f, 0.0f}, {200.0f, 200.0f});
    auto& x2Group = x2.AddComponent<Runtime::CanvasGroup>();
    x2Group.SetAlpha(0.0f);
    // The effect covers the whole 200 x 200 button, so without this it could catch the presses
    // meant for the button under it.
    x2Group.SetBlocksRaycasts(false);
    GameObject& x2Label = Place(x2, "Text", kCentre, {0.0f, 100.0f}, {120.0f, 60.0f});
    AddText(x2Label, "x2", 48, Hex(0xeab83a));
    auto& x2Animator = x2.AddComponent<Runtime::Animator>();
    x2Animator.SetController(X2EffectController());
    auto& earn = earnObject.AddComponent<EarnMoneyButton>();
    earn.earnMoneyTextImage = &readyImage;
    earn.timeLeftText = &timeLeftText;
    earn.bubbleObject = &bubble;
    earn.earnMoneyText = &earnText;
    earn.x2EffectAnimator = &x2Animator;
    earn.x2EffectGroup = &x2Group;
    // EarnMoneyButton's PreInit looks for a Button on its own object, so it may run only after
    // this.
    MakeButton(earnObject, buttons);
    // Hidden until EarnMoneyButton finds rent due and above zero.
    bubble.SetActive(false);

    GameObject& play = Place(screen, "PlayButton", kBottomRight, {-30.0f, 30.0f}, {420.0f, 160.0f}, {1, 0});
    AddImage(play, "Sprites/Velk/Hud/play_button", true, true);
    GameObject& playLabel = ViewKit::Stretch(play, "Text");
    AddText(playLabel, "게임 시작", 64);
    MakeButton(play, buttons);

    // The currency bar: under the screen's canvas, or under the canvas over the popups.
    GameObject& barRoot0 = ViewKit::Stretch(screen, "TopBarRoot");
    GameObject& barCanvas = world.CreateUiObject("TopBarCanvas");
    barCanvas.AddComponent<Runtime::Canvas>().SetSortingOrder(topBarCanvasSortingOrder);
    auto& barScaler = barCanvas.AddComponent<Runtime::CanvasScaler>();
    // A second root with the same name and stretch, left empty here, in the canvas whose sorting
    // order the caller chooses.
    ViewKit::Stretch(barCanvas, "TopBarRoot");
    GameObject& barObject = ViewKit::Stretch(barRoot0, "TopBar");
    // Made before its sections, since each of them needs the bar for its click and its button
    // list.
    auto& bar = barObject.AddComponent<TopMoneyBar>();
    TopMoneySection& gold = Section(barObject, "GoldSection", "Sprites/Velk/Hud/icon_gold", -970.0f,
                                    MoneyType::Gold, bar, buttons);
    bar.goldSection = &gold;
    bar.diamondSection = &Section(barObject, "DiamondSection", "Sprites/Velk/Hud/icon_gem", -560.0f,
                                  MoneyType::Diamond, bar, buttons);
    bar.lightningSection = &Section(barObject, "LightningSection", "Sprites/Velk/Hud/icon_lightning", -190.0f,
                                    MoneyType::Lightning, bar, buttons);
    // Section gives each section a child named "Icon", so the lookup finds one; renaming it there
    // would leave a null pointer to dereference here.
    Runtime::Transform& coinIcon = *gold.transform().Find("Icon");
    // An object without size that just marks the middle of the bar's area.
    GameObject& centre = Place(barObject, "CoinCenter", kCentre, {0.0f, 0.0f}, {0.0f, 0.0f});
    bar.centerTrs = &centre.transform();
    GameObject& barCoins = Place(barObject, "CoinParticle", kCentre, {0.0f, 0.0f}, {0.0f, 0.0f});
    ViewKit::AddCoinBurst(barCoins, 12);
    auto& barAttractor = barCoins.AddComponent<Zanpo::Util::ParticleAttractorLinear>();
    // The coins of the burst head for the gold icon.
    barAttractor.target = &coinIcon;
    bar.coinParticle = &barAttractor;
    Runtime::CanvasScaler* screenScaler = screen.GetComponentInParent<Runtime::CanvasScaler>();
    if (screenScaler == nullptr) {
        // The build goes on without a scaler, and the first entry of canvasScalers is then empty.
        DEZoveDaz::Util::Log::Error("HubHudScene: the hub screen's object is not under a canvas scaler");
    }
    // The screen's scaler first, then that of the separate canvas.
    bar.canvasScalers = {screenScaler, &barScaler};

    // Made last of the screen's children, so it draws over the other HUD parts there.
    GameObject& coinLayer = ViewKit::Stretch(screen, "CoinLayer");
    // The values are given by position, so they have to follow the order HubHud expects. The map
    // is moved out here, after the last button was added to it.
    return HubHud{bar,
                  earn,
                  aligner,
                  profile,
                  capsuleAnimation,
                  coinIcon,
                  coinLayer,
                  *rowObjects.back(),
                  std::move(buttons)};
}

}  // namespace HubHudScene

}  // namespace Velk::UI
