/*
 * Builds the card table's scene in code and registers that builder under the scene's name. Widgets
 * are created first and the turn manager and match controller after them, so their fields can be
 * filled with objects that already exist. Under one parent the order of creation is also the
 * stacking order, so moving a block can change what covers what. Popups live on a second canvas
 * sorted above the screens, and the scene root component comes last, when all it refers to is
 * there.
 */
#include "match/scene/ZanpoSceneBuilder.h"

#include <string>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/ui/Layout.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/InfoTextPool.h"
#include "hub/popups/GiftPopupsBuilder.h"
#include "hub/popups/RewardPopupsBuilder.h"
#include "match/flow/AiDebugArea.h"
#include "match/flow/InGameController.h"
#include "match/flow/TurnManager.h"
#include "match/flow/ZanpoAutoPlayUi.h"
#include "match/missions/MissionController.h"
#include "match/popups/MatchPopupParts.h"
#include "match/popups/MatchPopupsBuilder.h"
#include "match/scene/InGameScreen.h"
#include "match/scene/TitleScreen.h"
#include "match/scene/ZanpoScene.h"
#include "table/board/HwatooBoard.h"
#include "table/board/TableBoardScene.h"
#include "table/hint/CardTimer.h"
#include "table/mission/MissionBoardController.h"
#include "table/panel/PlayerInfoSlot.h"
#include "table/scene/TableScene.h"

namespace Zanpo {

using Runtime::Button;
using Runtime::CanvasGroup;
using Runtime::Color;
using Runtime::GameObject;
using Runtime::Image;
using Runtime::Text;
using Runtime::Transform;
using Runtime::Vector2;
using Runtime::World;
namespace Parts = UI::Popup::Parts;

namespace {

constexpr const char* kAiDebugRowPrefab = "Prefabs/Match/AiDebugRow";

GameObject& Stretched(World& w, Transform& parent, const char* name) {
    GameObject& g = w.CreateUiObject(name, &parent);
    g.rectTransform()->StretchToParent();
    return g;
}

// A box placed by its centre in design coordinates (origin at the lower left of 1920 x 1080).
GameObject& Place(World& w, Transform& parent, const std::string& name, Vector2 at, Vector2 size) {
    // The zero anchor makes the position count from the parent's lower left corner instead of from
    // its centre.
    return Parts::Box(w, name, parent, size, at, {0.0f, 0.0f});
}

GameObject& Centred(World& w, Transform& parent, const std::string& name, Vector2 at, Vector2 size) {
    GameObject& g = Place(w, parent, name, at, size);
    // Sets the pivot to the middle, so the given position is the centre of the box.
    g.rectTransform()->SetPivot({0.5f, 0.5f});
    return g;
}

// A sliced button whose caption fits its height.
Button& SmallButton(World& w, const std::string& name, Transform& parent, Vector2 size, Vector2 at,
                    bool yellow, const std::string& caption, Text** captionOut = nullptr) {
    Text* text = nullptr;
    Button& button = Parts::MakeButton(w, name, parent, size, at, yellow, caption, &text);
    // Takes 30 off the height and uses 0.8 of the rest: a height of 90 gives size 48, 66 gives 28
    // after truncation and 60 gives 24. Heights must stay well above 30, where the size falls to
    // zero.
    text->SetFontSize(static_cast<int>((size.y - 30.0f) * 0.8f));
    if (captionOut != nullptr)
        *captionOut = text;
    return button;
}

// The screens use order 0 and the popups order 10. The scaler is left at its defaults here;
// ZanpoScene::Start sets its match value.
GameObject& MakeCanvas(World& w, const char* name, int sortingOrder) {
    GameObject& canvas = w.CreateUiObject(name);
    canvas.AddComponent<Runtime::Canvas>().SetSortingOrder(sortingOrder);
    canvas.AddComponent<Runtime::CanvasScaler>();
    return canvas;
}

// The developer test screen: the grade, the money and record, the level buttons and start.
UI::TitleScreen& BuildTitleScreen(World& w, Transform& screenRoot) {
    GameObject& g = Stretched(w, screenRoot, "TitleScreen");
    g.AddComponent<CanvasGroup>();
    Parts::AddImage(g, nullptr).SetColor({0.12f, 0.28f, 0.19f, 1.0f});
    auto& screen = g.AddComponent<UI::TitleScreen>();
    Transform& t = g.transform();
    Parts::Label(w, "Title", t, {1200, 90}, {0, 420}, "고스톱 테스트", 64, Parts::kCream);
    // The value labels start empty and are filled by UpdateUserInfo each time the screen is about
    // to show.
    screen.bettingNameText = &Parts::Label(w, "BettingName", t, {900, 60}, {0, 300}, "", 44, Parts::kCream);
    screen.bettingText = &Parts::Label(w, "Betting", t, {900, 60}, {0, 230}, "", 40, Parts::kCream);
    screen.userMoneyText = &Parts::Label(w, "UserMoney", t, {900, 60}, {0, 160}, "", 40, Parts::kCream);
    screen.userWinLoseText = &Parts::Label(w, "UserWinLose", t, {900, 60}, {0, 90}, "", 40, Parts::kCream);
    screen.aiDifficultyText = &Parts::Label(w, "AiDifficulty", t, {900, 60}, {0, 20}, "", 40, Parts::kCream);
    const char* levels[3] = {"Easy", "Normal", "Hard"};
    for (int i = 0; i < 3; ++i) {
        // The centres lie at x -300, 0 and 300, which leaves 60 between buttons 240 wide.
        Button& b = SmallButton(w, std::string(levels[i]) + "Button", t, {240, 90},
                                {-300.0f + 300.0f * i, -110.0f}, true, levels[i]);
        // The cast relies on the enum running Easy 0, Normal 1, Hard 2, the order of the captions
        // above; another order would bind a caption to the wrong level.
        Parts::Bind(b, screen, &UI::TitleScreen::OnPressedAiDifficulty, static_cast<Ingame::AIDifficulty>(i));
    }
    Parts::Bind(SmallButton(w, "AddMoneyButton", t, {300, 90}, {-330, -240}, true, "+5000만"), screen,
                &UI::TitleScreen::OnPressedAddMoneyButton);
    Parts::Bind(SmallButton(w, "ResetWinLoseButton", t, {300, 90}, {0, -240}, true, "전적 초기화"), screen,
                &UI::TitleScreen::OnPressedResetWinLose);
    Parts::Bind(SmallButton(w, "StartButton", t, {300, 90}, {330, -240}, false, "시작"), screen,
                &UI::TitleScreen::OnPressedStartButton);
    return screen;
}

}  // namespace

namespace {

void BuildScene(World& w) {
    // The tables the table's objects read while they are built; the scene root loads them again at its
    // start, as every scene root does.
    ZanpoScene::LoadTables();
    GameObject& rootObject = w.CreateObject("ZanpoScene");
    // Created early but idle: it passes no key on until ZanpoScene::Start calls Init through the
    // reference set at the end.
    ZanpoBackKeyManager& backKeys = rootObject.AddComponent<ZanpoBackKeyManager>();

    // ---- the screens ----
    GameObject& canvas = MakeCanvas(w, "Canvas", 0);
    GameObject& screenRoot = Stretched(w, canvas.transform(), "ScreenRoot");

    // The object names of the two screens match the strings TickInit gives to ChangeScreen; keep
    // them in step.
    GameObject& screenObject = Stretched(w, screenRoot.transform(), "InGameScreen");
    screenObject.AddComponent<CanvasGroup>();
    auto& screen = screenObject.AddComponent<UI::InGameScreen>();
    Transform& s = screenObject.transform();

    GameObject& table = Stretched(w, s, "Table");
    // Besides building the table this returns the board, the card timer and the player panels,
    // which the match flow is connected to further down.
    Ingame::Client::TableScene::Table built = Ingame::Client::TableScene::Build(table);
    Ingame::Client::HwatooBoard& board = built.board;
    Ingame::Client::CardTimer& timer = built.cardTimer;
    const std::vector<Runtime::Ref<Ingame::Client::PlayerInfoSlot>> panels = built.playerInfoSlots;

    // A marker without size at the deck's position; the turn manager is given its transform as the
    // centre of the board.
    GameObject& boardCentre = Centred(w, s, "BoardCenter", Ingame::Client::TableBoardScene::kDeckPos, {0, 0});

    // The area reaches from 470 to 730 in height. The debug area below ends at 455, so the two
    // stay 15 apart.
    GameObject& missionsObject = Centred(w, s, "MissionBoardRoot", {240, 600}, {440, 260});
    Ingame::MissionBoardController& missionBoards = Ingame::MissionBoardController::Build(missionsObject);
    auto& missions = missionsObject.AddComponent<Ingame::MissionController>();
    missions.missionBoardController = &missionBoards;

    // Exit button and stake per point, at the top left.
    GameObject& hud = Stretched(w, s, "Hud");
    Text* exitCaption = nullptr;
    Button& exitButton =
        SmallButton(w, "ExitButton", hud.transform(), {170, 66}, {-860, 500}, true, "나가기", &exitCaption);
    Parts::Bind(exitButton, screen, &UI::InGameScreen::OnPressedBackToVelk);
    // Anchored to the top left corner with the pivot at its left edge, so longer text grows to the
    // right. In the design size the exit button ends 185 from the left, which leaves a gap of 20.
    GameObject& stake = Parts::Box(w, "BettingText", hud.transform(), {150, 50}, {205, -40}, {0.0f, 1.0f});
    stake.rectTransform()->SetPivot({0.0f, 0.5f});
    Text& stakeText = Parts::AddText(stake, "", 34, Parts::kCream);
    stakeText.SetAlignment(Text::Alignment::MiddleLeft);
    auto& stakeFitter = stake.AddComponent<Runtime::ContentSizeFitter>();
    // Gives the label the width of its text, which InGameScreen::ShowWill measures to scale down a
    // long stake.
    stakeFitter.horizontalFit = Runtime::ContentSizeFitter::FitMode::PreferredSize;

    // Developer labels and buttons (shown only with the developer switch).
    GameObject& debug = Centred(w, s, "DebugArea", {240, 380}, {440, 150});
    CanvasGroup& debugGroup = debug.AddComponent<CanvasGroup>();
    // Hidden at first; the press handler added to this area later passes the same group to the
    // controller.
    debugGroup.SetAlpha(0.0f);
    Text& seedText = Parts::Label(w, "Seed", debug.transform(), {440, 40}, {0, 50}, "", 26, Parts::kCream);
    Text& levelText =
        Parts::Label(w, "AiLevel", debug.transform(), {440, 40}, {0, 10}, "", 26, Parts::kCream);
    Text& deckText = Parts::Label(w, "Deck", debug.transform(), {440, 40}, {0, -30}, "", 26, Parts::kCream);
    Button& add100Me = SmallButton(w, "Add100Me", debug.transform(), {150, 60}, {-110, -72}, true, "+100 나");
    Button& add100Ai = SmallButton(w, "Add100Ai", debug.transform(), {150, 60}, {110, -72}, true, "+100 봇");

    // The opponent's reasoning lines.
    GameObject& reasoning = Centred(w, s, "AiDebugArea", {1620, 745}, {300, 200});
    reasoning.AddComponent<CanvasGroup>();
    Parts::AddImage(reasoning, nullptr, true).SetColor({0.0f, 0.0f, 0.0f, 0.45f});
    auto& rowLayout = reasoning.AddComponent<Runtime::VerticalLayoutGroup>();
    rowLayout.childAlignment = Text::Alignment::LowerLeft;
    // Each reasoning line is cloned from this row, so its size, font and alignment are set once
    // here. Rows 18 high fit eleven times into the area's 200 when nothing separates them.
    auto rowPrefab = w.Resources().RegisterPrefab(kAiDebugRowPrefab, [](GameObject& row) {
        row.SetName("Row");
        row.rectTransform()->SetSizeDelta({300, 18});
        Parts::AddText(row, "", 14, Parts::kCream, false).SetAlignment(Text::Alignment::MiddleLeft);
    });
    auto& aiDebug = reasoning.AddComponent<Ingame::AiDebugArea>();
    aiDebug.rowTemplate = rowPrefab->Template().GetComponent<Text>();
    // The handler keeps a Ref and tests it on each press, so a press after the component is gone
    // does nothing.
    reasoning.AddComponent<Button>().onClick.AddListener([ref = Runtime::Ref<Ingame::AiDebugArea>(&aiDebug)] {
        if (Ingame::AiDebugArea* a = ref.Get())
            a->OnPressedAiDebugArea();
    });

    // The auto-play overlay and the input blocker of the away catch-up.
    GameObject& overlay = Stretched(w, s, "ZanpoAutoPlayUi");
    overlay.AddComponent<CanvasGroup>();
    // Covers the whole screen and is a button itself, so a press anywhere on it reaches
    // OnPressedAutoPlayUi.
    Parts::AddImage(overlay, nullptr, true).SetColor({0.0f, 0.0f, 0.0f, 0.25f});
    Parts::Label(w, "Caption", overlay.transform(), {900, 80}, {0, -120}, "자동 진행 중 · 화면을 누르면 해제",
                 40, Parts::kCream);
    auto& autoPlayUi = overlay.AddComponent<Ingame::ZanpoAutoPlayUi>();
    Parts::Bind(overlay.AddComponent<Button>(), autoPlayUi, &Ingame::ZanpoAutoPlayUi::OnPressedAutoPlayUi);
    // The board made its own auto-play button earlier, but its target exists only now, so it is
    // bound here. A board without the button is accepted.
    if (GameObject* autoButton = board.autoPlayButtonObj.Get()) {
        if (Button* b = autoButton->GetComponent<Button>())
            Parts::Bind(*b, autoPlayUi, &Ingame::ZanpoAutoPlayUi::OnPressedAutoPlayButton);
    }
    // Fully transparent and created after the auto-play overlay, so while active it lies over that
    // too and catches presses before they reach anything below.
    GameObject& blocker = Stretched(w, s, "DontTouch");
    Parts::AddImage(blocker, nullptr, true).SetColor({0.0f, 0.0f, 0.0f, 0.0f});

    // The match driver and controller.
    GameObject& flowObject = w.CreateObject("TurnManager", &s);
    auto& turnManager = flowObject.AddComponent<Ingame::TurnManager>();
    turnManager.boardCenterTrs = &boardCentre.transform();
    turnManager.cardTimer = &timer;
    turnManager.zanpoAutoPlayUi = &autoPlayUi;
    turnManager.dontTouchObj = &blocker;
    turnManager.aiDebugArea = &aiDebug;
    auto& controller = flowObject.AddComponent<Ingame::InGameController>();
    controller.turnManager = &turnManager;
    controller.hwatooBoard = &board;
    controller.missionController = &missions;
    controller.playerInfoSlotList = panels;
    controller.seedNumberText = &seedText;
    controller.aiDifficultyText = &levelText;
    controller.gameModeText = &deckText;
    controller.exitButtonText = exitCaption;
    controller.exitButtonBg = exitButton.gameObject().GetComponent<Image>();
    // The screen is given the same pool below, and it is the screen's PreInit that initialises it.
    controller.infoTextPool = board.infoTextPool;
    controller.addScore100Buttons = {&add100Me, &add100Ai};
    // The field names differ from the colours: the orange field takes the red sprite and the green
    // field the yellow one.
    controller.orangeBtnSprite = Parts::S(w, "Sprites/UI/button_red");
    controller.greenBtnSprite = Parts::S(w, "Sprites/UI/button_yellow");
    // The flag tells the sides apart: true is the user's button, false the opponent's.
    Parts::Bind(add100Me, controller, &Ingame::InGameController::OnPressed100Button, true);
    Parts::Bind(add100Ai, controller, &Ingame::InGameController::OnPressed100Button, false);
    // The call needs the group as well as the controller, so both are captured, and a press is
    // ignored if either is gone.
    debug.AddComponent<Button>().onClick.AddListener(
        [ref = Runtime::Ref<Ingame::InGameController>(&controller),
         group = Runtime::Ref<CanvasGroup>(&debugGroup)] {
            if (Ingame::InGameController* c = ref.Get()) {
                if (CanvasGroup* g = group.Get())
                    c->OnPressedDebugArea(*g);
            }
        });

    // The screen was created long before the controller, so its references can be filled only now.
    screen.inGameController = &controller;
    screen.infoTextPool = board.infoTextPool;
    screen.bettingText = &stakeText;
    screen.bettingTextFitter = &stakeFitter;

    // Built whatever the developer switch says; the switch only decides in TickInit which screen
    // opens first.
    BuildTitleScreen(w, screenRoot.transform());
    // Comes after ScreenRoot on the same canvas, so effects show over the screens but under the
    // popup canvas.
    GameObject& effectRoot = Stretched(w, canvas.transform(), "EffectRoot");

    // ---- the popups, above the screens ----
    GameObject& popupCanvas = MakeCanvas(w, "PopupCanvas", 10);
    GameObject& popupRoot = Stretched(w, popupCanvas.transform(), "PopupRoot");
    UI::Popup::MatchPopups popups = UI::Popup::BuildMatchPopups(w, popupRoot.transform());
    // The result popup needs the controller, which the popup builder is not given, so the link is
    // made here.
    if (UI::Popup::GameResultPopup* result = popups.gameResult.Get())
        result->inGameController = &controller;
    // The coin offer between two opponents, its claim and the reward it ends in (no currency bar here).
    Velk::Popup::BuildCoinEventPopup(w, popupRoot.transform());
    Velk::Popup::BuildCoinEventClaimPopup(w, popupRoot.transform());
    Velk::Popup::BuildRewardCoinPopup(w, popupRoot.transform());
    // Added after PopupRoot, so these effects show over the popups.
    GameObject& popupEffectRoot = Stretched(w, popupCanvas.transform(), "PopupEffectRoot");

    // Awake reads none of the fields below, but Start and TickInit do, so they must be filled
    // before Start runs.
    auto& scene = rootObject.AddComponent<ZanpoScene>();
    scene.screenRoot = &screenRoot.transform();
    scene.popupRoots = {popupRoot.rectTransform()};
    scene.effectRoot = &effectRoot.transform();
    scene.popupEffectRoot = &popupEffectRoot.transform();
    // Both scalers are listed because Start adjusts only the canvases it finds here.
    scene.canvasScalers = {canvas.GetComponent<Runtime::CanvasScaler>(),
                           popupCanvas.GetComponent<Runtime::CanvasScaler>()};
    scene.backKeyManager = &backKeys;
}

}  // namespace

void RegisterZanpoScene(World& world) {
    // Nothing is built yet; the scene registry runs the function when the scene is loaded. It
    // holds the world by reference, which is sound because the registry is reached through that
    // same world.
    world.Scenes().Register(SceneNames::ZanpoScene, [&world] { BuildScene(world); });
}

}  // namespace Zanpo
