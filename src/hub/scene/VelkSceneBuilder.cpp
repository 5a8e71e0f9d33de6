/*
 * Builds the object tree of the hub in code and wires its parts together when "VelkScene" is
 * loaded. The heads-up display comes first, then the map that takes it as input, then the popups,
 * which get references or callbacks to both. Presses travel from the buttons into VelkScreen,
 * while popups reach the map and the currency bar through hooks, so they need not know each other.
 * The VelkScene component comes last and receives the roots and scalers that its Start hands to
 * the managers. Callbacks that need a scene object hold it as a Ref and test it before use.
 */
#include "hub/scene/VelkSceneBuilder.h"

#include <string>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/LoadingPopup.h"
#include "foundation/ui/PopupLayout.h"
#include "foundation/ui/PopupToast.h"
#include "hub/hud/BottomButtonAligner.h"
#include "hub/hud/EarnMoneyButton.h"
#include "hub/hud/HubHudScene.h"
#include "hub/hud/ProfileButton.h"
#include "hub/hud/TopMoneyBar.h"
#include "hub/lists/HubListsBuilder.h"
#include "hub/map/BuildingManager.h"
#include "hub/map/BuildingTouchController.h"
#include "hub/map/HubMapScene.h"
#include "hub/map/ZoomInZoomOut.h"
#include "hub/offers/OffersBuilder.h"
#include "hub/popupkit/PopupKit.h"
#include "hub/popups/CapsulePopups.h"
#include "hub/popups/HubRewardPopupsBuilder.h"
#include "hub/profile/ProfileBuilder.h"
#include "hub/scene/AskSyncDataPopup.h"
#include "hub/scene/TutorialBuilder.h"
#include "hub/scene/VelkScene.h"
#include "hub/scene/VelkScreen.h"
#include "hub/settings/SettingPopup.h"
#include "hub/settings/SettingSections.h"
#include "hub/settings/SettingsBuilder.h"
#include "hub/shop/ShopBuilder.h"
#include "hub/shop/ShopPopup.h"
#include "hub/shop/StartEventPopup.h"
#include "services/crosspromotion/CrossPromotionViews.h"
#include "services/crosspromotion/NewCrossPromotionManager.h"

namespace Velk {

using Runtime::Button;
using Runtime::CanvasGroup;
using Runtime::Color;
using Runtime::GameObject;
using Runtime::Text;
using Runtime::Transform;
using Runtime::World;

namespace {

using PopupKit::MakeCanvas;

// Above the popups and the currency bar's canvas.
constexpr int kPromotionCanvasSortingOrder = UI::HubHudScene::kTopBarCanvasSortingOrder + 100;
using PopupKit::Stretched;

// A dark toast at the lower middle with one line of white text.
Popup::PopupToast& BuildToast(World& w, Transform& parent, const char* name) {
    GameObject& g = w.CreateUiObject(name, &parent);
    auto* rect = g.rectTransform();
    // Anchors and pivot all sit at the bottom centre, so the position is the gap below the toast:
    // it covers heights 220 to 370 above the parent's lower edge and 500 units to either side of
    // the middle.
    rect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect->SetPivot({0.5f, 0.0f});
    rect->SetSizeDelta({1000.0f, 150.0f});
    rect->SetAnchoredPosition({0.0f, 220.0f});
    g.AddComponent<Runtime::Image>().SetColor({0.1f, 0.08f, 0.08f, 0.85f});
    GameObject& label = Stretched(w, g.transform(), "Text");
    Text& text = label.AddComponent<Text>();
    text.SetFontSize(40);
    text.SetColor(Color::White());
    text.SetAlignment(Text::Alignment::MiddleCenter);
    auto& toast = g.AddComponent<Popup::PopupToast>();
    toast.mustShowSec = 0.5f;
    toast.showingSec = 2.0f;
    toast.toastText = &text;
    const Runtime::Ref<Popup::PopupToast> ref(&toast);
    // The whole toast is the button, so a press anywhere on it reaches OnPressedToast.
    g.AddComponent<Button>().onClick.AddListener([ref] {
        if (Popup::PopupToast* t = ref.Get())
            t->OnPressedToast();
    });
    return toast;
}

// "LoadingPopup": shown by the ads' start action while a full-screen ad plays.
void BuildLoadingPopup(World& w, Transform& popupRoot) {
    DEZoveDaz::UI::PopupLayoutOptions small;
    // Only the panel's size and sprite are set; the remaining layout options keep their defaults.
    small.panelSize = {760, 220};
    small.panelSprite = w.Resources().Load<Runtime::Sprite>("Sprites/UI/popup_panel");
    auto& loading = DEZoveDaz::UI::BuildPopup<Popup::LoadingPopup>(w, popupRoot, small);
    GameObject& label = Stretched(w, DEZoveDaz::UI::PanelOf(loading), "Text");
    Text& text = label.AddComponent<Text>();
    text.SetText("잠시만 기다려 주세요...");
    text.SetFontSize(48);
    text.SetColor({0.17f, 0.11f, 0.09f, 1.0f});
    text.SetAlignment(Text::Alignment::MiddleCenter);
}

// Connects a button to a parameterless method of a screen. The method pointer is copied into the
// listener and the screen is held as a Ref, so a press after the screen has gone does nothing.
template <class S, class F>
void BindScreen(Button& button, S& screen, F fn) {
    const Runtime::Ref<S> ref(&screen);
    button.onClick.AddListener([ref, fn] {
        if (S* s = ref.Get())
            (s->*fn)();
    });
}

// The steps depend on each other: tables are loaded before any builder runs, the map needs `hud`,
// the tutorials need the building list, and the shop needs the capsule section made with the
// reward popups. Move a block only after checking what it reads from the earlier ones.
void BuildScene(World& w) {
    VelkScene::RegisterTableTypes();
    DEZoveDaz::NewSdb::SdbManager::InitSdbManager({"Sdb/Velk", "Sdb/Common"});
    GameObject& rootObject = w.CreateObject("VelkScene");
    // Added now but idle: it handles keys only after VelkScene::Start calls Init on it through
    // `backKeyManager`.
    auto& backKeys = rootObject.AddComponent<VelkBackKeyManager>();

    // ---- the screen and its heads-up display ----
    GameObject& canvas = MakeCanvas(w, "Canvas", 1);
    GameObject& screenRoot = Stretched(w, canvas.transform(), "ScreenRoot");
    GameObject& screenObject = Stretched(w, screenRoot.transform(), "VelkScreen");
    screenObject.AddComponent<CanvasGroup>();
    auto& screen = screenObject.AddComponent<VelkScreen>();
    UI::HubHud hud = UI::HubHudScene::Build(screenObject);

    // ---- the district under it ----
    GameObject& bgCanvas = MakeCanvas(w, "BgCanvas", 0);
    // Sorting order 0 puts the map under the screen's canvas, which has 1; the popups follow with
    // 10.
    GameObject& mapObject = Stretched(w, bgCanvas.transform(), "Map");
    HubMap map = HubMapScene::Build(mapObject, hud);

    // VelkScreen doesn't look its partners up; it works with the references set here, so a new
    // field of this kind has to be filled in this block.
    screen.zoomInZoomOut = &map.zoomInZoomOut;
    screen.buildingManager = &map.buildingManager;
    screen.buildingTouchController = &map.buildingTouchController;
    screen.moneyBar = &hud.topMoneyBar;
    screen.earnMoneyButton = &hud.earnMoneyButton;
    screen.profileButton = &hud.profileButton;
    screen.bottomButtonAligner = &hud.bottomButtonAligner;
    screen.removeAdsButtonObj = &hud.removeAdsButtonObj;
    screen.devSettingButton = &hud.Button("DevSettingButton").gameObject();
    screen.reCheckEventButton = &hud.Button("ReCheckEventButton").gameObject();
    // This toast belongs to the screen and is separate from "PopupToast", which is built on the
    // popup canvas further down and goes to VelkScene.
    screen.maxLoseMoneyToast = &BuildToast(w, screenObject.transform(), "MaxLoseMoneyToast");
    {
        const Runtime::Ref<VelkScreen> ref(&screen);
        // The earn-money button and the profile button offer a single `onPressed` callback instead
        // of a Button's listener list, so BindScreen can't be used for them.
        hud.earnMoneyButton.onPressed = [ref] {
            if (VelkScreen* s = ref.Get())
                s->OnPressedEarnMoneyButton();
        };
    }
    // The buttons are found by name and the handlers share one signature, so the compiler won't
    // notice a swapped pair. Take care with "DevSettingButton", which leads to
    // OnPressedGameSettingButton, and "SettingButton", which leads to OnPressedSettingButton.
    BindScreen(hud.Button("PlayButton"), screen, &VelkScreen::OnPressedZanpoGameButton);
    BindScreen(hud.Button("BuildingListButton"), screen, &VelkScreen::OnPressedShowBuildingListPopupButton);
    BindScreen(hud.Button("FreeCapsuleButton"), screen, &VelkScreen::OnPressedGetFreeGacha);
    BindScreen(hud.Button("CoinGiftButton"), screen, &VelkScreen::OnPressedCoinGiftButton);
    BindScreen(hud.Button("ReCheckEventButton"), screen, &VelkScreen::OnPressedReCheckEventButton);
    BindScreen(hud.Button("AddLightningButton"), screen, &VelkScreen::OnPressedAddLightningButton);
    BindScreen(hud.Button("DevSettingButton"), screen, &VelkScreen::OnPressedGameSettingButton);
    BindScreen(hud.Button("ShopButton"), screen, &VelkScreen::OnPressedShopButton);
    BindScreen(hud.Button("SettingButton"), screen, &VelkScreen::OnPressedSettingButton);
    BindScreen(hud.Button("RemoveAdsButton"), screen, &VelkScreen::OnPressedRemoveAds);
    BindScreen(hud.Button("InsuranceButton"), screen, &VelkScreen::OnPressedInsuranceButton);
    BindScreen(hud.Button("InviteButton"), screen, &VelkScreen::OnPressedInviteEventButton);
    {
        const Runtime::Ref<VelkScreen> ref(&screen);
        hud.profileButton.onPressed = [ref] {
            if (VelkScreen* s = ref.Get())
                s->OnPressedProfileButton();
        };
        // Gold opens the shop at the capsules and Diamond at the gems; any other money type falls
        // through to the items. A new type therefore lands in the items section until it gets its
        // own case.
        hud.topMoneyBar.onPressedSection = [](UI::MoneyType type) {
            Popup::ShopPopup::ShowOn(type == UI::MoneyType::Gold      ? Popup::ShopSectionType::CapsuleGacha
                                     : type == UI::MoneyType::Diamond ? Popup::ShopSectionType::Gems
                                                                      : Popup::ShopSectionType::Items);
        };
    }

    // ---- the popups ----
    GameObject& popupCanvas = MakeCanvas(w, "PopupCanvas", 10);
    GameObject& popupRoot = Stretched(w, popupCanvas.transform(), "PopupRoot");
    Popup::HubListPopups lists = Popup::BuildHubListPopups(w, popupRoot.transform());
    if (Popup::BuildingListPopup* buildingList = lists.buildingList.Get()) {
        // The list reports a purchase and a lightning change through these hooks; the building
        // manager and the currency bar do the work.
        auto& hooks = buildingList->buildingScrollView->hooks;
        const Runtime::Ref<BuildingManager> buildings(&map.buildingManager);
        hooks.buyBuilding = [buildings](int index) {
            if (BuildingManager* b = buildings.Get())
                b->BuyBuilding(index);
        };
        const Runtime::Ref<UI::TopMoneyBar> bar(&hud.topMoneyBar);
        hooks.updateLightning = [bar](int lightning, bool isPunch) {
            if (UI::TopMoneyBar* b = bar.Get())
                b->UpdateLightning(lightning, isPunch);
        };
    }
    if (Popup::SelectMatchPopup* selectMatch = lists.selectMatch.Get()) {
        const Runtime::Ref<UI::TopMoneyBar> bar(&hud.topMoneyBar);
        // OnChangedPopup gives the bar its match layout while "SelectMatchPopup" is on top; this
        // puts the normal layout back as soon as the scene change starts.
        selectMatch->matchCellGridAdapter->onSceneChangeStart = [bar] {
            if (UI::TopMoneyBar* b = bar.Get())
                b->UpdateBarType(UI::MoneyBarType::NormalBar);
        };
    }
    // The building list is passed as a plain pointer and is null if the list popup was not built.
    BuildTutorials(w, screen, hud, lists.buildingList.Get(), popupRoot.transform());
    Popup::HubRewardPopups rewards = Popup::BuildHubRewardPopups(w, popupRoot.transform());
    rewards.SetMoneyBar(&hud.topMoneyBar);
    rewards.SetEarnMoneyScreen(screen);
    // The free-capsule press is forwarded to the same section object that the shop later hosts, so
    // both entrances share one state.
    screen.onPressedGetFreeGacha = [section = rewards.gachaSection] {
        if (auto* g = section.Get())
            g->OnPressedFreeCapsule();
    };
    // The shop hosts the capsule section in its capsule tab.
    Popup::ShopBuildOptions shopOptions;
    const Runtime::Ref<Popup::CapsuleGachaSection> gacha = rewards.gachaSection;
    // Nothing new is built here: the section made with the reward popups is moved under the shop's
    // root, which is why the World argument has no name. Null tells the caller that there is no
    // section to host.
    shopOptions.buildCapsuleSection = [gacha](World&, Transform& sectionRoot) -> Popup::SectionInterface* {
        Popup::CapsuleGachaSection* section = gacha.Get();
        if (section == nullptr)
            return nullptr;
        // With false the section doesn't keep its world position; it takes its place relative to
        // the new parent and is then stretched over it.
        section->transform().SetParent(&sectionRoot, false);
        if (auto* rect = section->gameObject().rectTransform())
            rect->StretchToParent();
        section->gameObject().SetActive(true);
        return section;
    };
    Popup::ShopPopups shop = Popup::BuildShopPopups(w, popupRoot.transform(), shopOptions);
    shop.shop->moneyBar = &hud.topMoneyBar;
    shop.startEvent->moneyBar = &hud.topMoneyBar;
    if (Popup::CapsuleGachaSection* section = gacha.Get()) {
        // Needs no capture, because ShowOn is static and is called only when the player presses.
        section->openGemShop = [] { Popup::ShopPopup::ShowOn(Popup::ShopSectionType::Gems); };
    }
    Popup::HubOfferPopups offers = Popup::BuildHubOfferPopups(w, popupRoot.transform());
    {
        const Runtime::Ref<GameObject> removeAdsButton(&hud.removeAdsButtonObj);
        // The button belongs to the heads-up display, not to the popup, so the popup has to report
        // the removal for the button to disappear at once.
        offers.removeAds->onAdsRemoved = [removeAdsButton] {
            if (GameObject* b = removeAdsButton.Get())
                b->SetActive(false);
        };
    }
    Popup::HubProfilePopups profile = Popup::BuildHubProfilePopups(w, popupRoot.transform());
    profile.profileEdit->profileButton = &hud.profileButton;
    Popup::HubSettingsPopups settings = Popup::BuildHubSettingsPopups(w, popupRoot.transform());
    settings.gameSetting->topMoneyBar = &hud.topMoneyBar;
    // The data section is optional within the settings popup, unlike the popup itself, which is
    // used without a test.
    if (Popup::DataSection* data = settings.setting->gameDataSection.Get())
        data->profileButton = &hud.profileButton;
    Popup::BuildAskSyncDataPopup(w, popupRoot.transform());
    // The ad actions set in VelkScene::Start show and hide this popup by its name, "LoadingPopup",
    // so it must exist under the popup root.
    BuildLoadingPopup(w, popupRoot.transform());
    // The promotion of the maker's other apps, over everything.
    GameObject& promotionCanvas = MakeCanvas(w, "CrossPromotionCanvas", kPromotionCanvasSortingOrder);
    GameObject& promotionRoot = Stretched(w, promotionCanvas.transform(), "CrossPromotionRoot");
    // The manager is a singleton that outlives this function; VelkBackKeyManager reads the two
    // views from it to decide who gets the back key.
    auto* promotion = NewCrossPromotion::NewCrossPromotionManager::Instance();
    promotion->crossIntersitial = &NewCrossPromotion::BuildCrossIntersitial(w, promotionRoot.transform());
    promotion->crossVideo = &NewCrossPromotion::BuildCrossVideo(w, promotionRoot.transform());
    // Two effect roots are needed, one on the screen's canvas and one on the popup canvas, so that
    // effects can play at either level; EffectManager receives both in Start.
    GameObject& effectRoot = Stretched(w, canvas.transform(), "EffectRoot");
    GameObject& popupEffectRoot = Stretched(w, popupCanvas.transform(), "PopupEffectRoot");
    Popup::PopupToast& toast = BuildToast(w, popupCanvas.transform(), "PopupToast");

    // Start reads these fields to set up the managers, so they are all filled here, right after
    // the component is added.
    auto& scene = rootObject.AddComponent<VelkScene>();
    scene.screenRoot = &screenRoot.transform();
    scene.popupRoots = {popupRoot.rectTransform()};
    scene.effectRoot = &effectRoot.transform();
    scene.popupOnEffectRoots = &popupEffectRoot.transform();
    scene.bgCanvasScaler = bgCanvas.GetComponent<Runtime::CanvasScaler>();
    scene.topMoneyBar = &hud.topMoneyBar;
    // The background's scaler is left out of this list because Start sets its match value
    // separately through `bgCanvasScaler`.
    scene.canvasScalers = {canvas.GetComponent<Runtime::CanvasScaler>(),
                           popupCanvas.GetComponent<Runtime::CanvasScaler>()};
    scene.buttonAligner = &hud.bottomButtonAligner;
    scene.backKeyManager = &backKeys;
    scene.toast = &toast;
}

}  // namespace

// Only stores the builder under the scene's name; the tree is made when the scene is loaded. The
// world is captured by reference and must outlive the registration.
void RegisterVelkScene(World& world) {
    world.Scenes().Register("VelkScene", [&world] { BuildScene(world); });
}

}  // namespace Velk
