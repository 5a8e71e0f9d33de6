#include "hub/scene/TutorialBuilder.h"

#include <string>

#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/anim/Animator.h"
#include "foundation/ui/PopupLayout.h"
#include "hub/lists/UiPieces.h"
#include "hub/popupkit/PopupKit.h"
#include "hub/scene/TutorialControllers.h"
#include "hub/scene/TutorialPopup.h"
#include "hub/scene/VelkScreen.h"

namespace Velk {

using Runtime::GameObject;
using Runtime::Transform;
using Runtime::Vector2;
using Runtime::World;
using namespace PopupKit;

namespace {

constexpr Runtime::Color kSectionInk{1.0f, 0.97f, 0.88f, 1.0f};
constexpr const char* kArrowSprite = "Sprites/Velk/Hud/tutorial_arrow";

// Pointers and explanations never take a touch: a press goes through to the control under them.
void PassTouches(GameObject& root) {
    for (Runtime::Graphic* g : root.GetComponentsInChildren<Runtime::Graphic>(true))
        g->SetRaycastTarget(false);
}

// An arrow placed from `at` off the centre of `parent` (through a holder there, whatever the parent's
// pivot), pointing down, or turned by `degrees` counter-clockwise with its holder.
Transform& Arrow(GameObject& parent, const char* name, Vector2 at = {0, 0}, float degrees = 0.0f) {
    GameObject& holder = Box(parent, std::string(name) + "Holder", at, {0, 0});
    holder.transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
    GameObject& arrow = Picture(holder, name, {0, 0}, {96, 112}, kArrowSprite).gameObject();
    arrow.SetActive(false);
    return arrow.transform();
}

// An explanation panel: a dark plate with a gold rim holding one or two lines.
GameObject& Section(GameObject& parent, const std::string& name, Vector2 at, Vector2 size,
                    const std::string& text) {
    Runtime::Image& plate = Picture(parent, name, at, size, "Sprites/Velk/Hud/top_section_bg");
    GameObject& section = plate.gameObject();
    Label(section, "Text", {0, 0}, {size.x - 60, size.y - 30}, text, 40, kSectionInk);
    PassTouches(section);
    section.SetActive(false);
    return section;
}

// The introduction card's "Idle": its three icons breathe in turn (the sliced step frames keep their
// size: a sliced frame drawn at a fractional scale shows its seams).
constexpr const char* kCardAnimation = R"({
  "defaultState": "Idle",
  "states": [{"name": "Idle", "clip": "Idle"}],
  "clips": {
    "Idle": {"length": 2.4, "loop": true, "curves": [
      {"path": "StepIcon0", "property": "scale", "keys": [[0, 1], [0.4, 1.08, "InOutSine"], [0.8, 1, "InOutSine"]]},
      {"path": "StepIcon1", "property": "scale", "keys": [[0.8, 1], [1.2, 1.08, "InOutSine"], [1.6, 1, "InOutSine"]]},
      {"path": "StepIcon2", "property": "scale", "keys": [[1.6, 1], [2.0, 1.08, "InOutSine"], [2.4, 1, "InOutSine"]]}]}
  }
})";

void BuildTutorialPopup(World& w, Transform& popupRoot) {
    auto& popup = PanelPopup<Popup::TutorialPopup>(w, popupRoot, {1300, 800}, "어서 오세요!");
    GameObject& panel = PanelObject(popup);

    GameObject& card = Box(panel, "NormalCard", {0, 10}, {1180, 600});
    card.AddComponent<Runtime::CanvasGroup>();
    auto& normal = card.AddComponent<Popup::NormalCard>();
    normal.cardAnimator = &card.AddComponent<Runtime::Animator>();
    if (auto controller = Popup::UiPieces::Controller("tutorial card", kCardAnimation))
        normal.cardAnimator->SetController(controller);
    popup.normalCard = &normal;
    const struct {
        const char* icon;
        const char* text;
    } steps[] = {{"Sprites/Velk/Hud/icon_lightning", "번개로\n건물을 지어요"},
                 {"Sprites/Velk/Hud/earn_button", "건물에서\n임대료를 받아요"},
                 {"Sprites/Velk/Hud/icon_gold", "고스톱을 쳐서\n번개와 냥을 벌어요"}};
    for (int i = 0; i < 3; ++i) {
        const float x = -390.0f + 390.0f * static_cast<float>(i);
        Picture(card, "StepBg" + std::to_string(i), {x, 60}, {350, 380}, "Sprites/Velk/Cells/shop_cell");
        Picture(card, "StepIcon" + std::to_string(i), {x, 130}, {150, 150}, steps[i].icon);
        Label(card, "StepText" + std::to_string(i), {x, -50}, {330, 130}, steps[i].text, 38);
    }
    Label(card, "Desc", {0, -220}, {1100, 90}, "먼저 첫 건물을 지어볼까요?", 44);

    // Prepared with the popup and given no content.
    GameObject& second = Box(panel, "SecondCard", {0, 10}, {1180, 600});
    second.AddComponent<Runtime::CanvasGroup>();
    popup.secondCard = &second.AddComponent<DEZoveDaz::UI::CanvasRootObject>();

    BoundButton(panel, "TutorialCloseButton", {0, -330}, {360, 104}, kGreenButton, "확인", popup,
                &Popup::TutorialPopup::OnPressedTutorialCloseButton);
}

}  // namespace

void BuildTutorials(World& w, VelkScreen& screen, const UI::HubHud& hud,
                    Popup::BuildingListPopup* buildingList, Transform& popupRoot) {
    GameObject& screenObject = screen.gameObject();

    // The building tutorial: its first panel over the button row, its arrows over the building-list
    // button and over the first cell of the building list, its second panel at the list's top.
    GameObject& buildingObject = Stretched(w, screenObject.transform(), "BuyBuildingTutorial");
    auto& building = buildingObject.AddComponent<Tutorial::BuyBuildingTutorialController>();
    GameObject& buildingButton = hud.Button("BuildingListButton").gameObject();
    building.buyButtonArrowTrs = &Arrow(buildingButton, "TutorialArrow");
    building.tutorialSections.emplace_back(
        &Section(buildingObject, "Section0", {-420, -150}, {900, 170},
                 "번개로 첫 건물을 지을 수 있어요.\n건물 버튼을 눌러 보세요!"));
    if (buildingList != nullptr) {
        GameObject& listPanel = DEZoveDaz::UI::PanelOf(*buildingList).gameObject();
        // Over the list's description line; the arrow points down at the first building's roof (the list
        // starts at the first building while none is owned).
        building.tutorialSections.emplace_back(
            &Section(listPanel, "TutorialSection1", {0, 322}, {1010, 96}, "첫 건물을 눌러 지어 보세요!"));
        GameObject& anchor = Box(listPanel, "TutorialArrowAnchor", {-170, 466}, {0, 0});
        building.buyBuildingArrowTrs = &Arrow(anchor, "TutorialCellArrow");
        if (Popup::BuildingListGridAdapter* adapter = buildingList->buildingScrollView.Get()) {
            building.buildingList = adapter->grid;
            const Runtime::Ref<Tutorial::BuyBuildingTutorialController> ref(&building);
            adapter->hooks.isTutorialPlaying = [ref] {
                const auto* b = ref.Get();
                return b != nullptr && b->IsPlayingTutorial;
            };
            adapter->hooks.nextTutorialStep = [ref] {
                if (auto* b = ref.Get())
                    ++b->TutorialIndex;
            };
        }
    }
    screen.buildingTutorial = &building;

    // The start tutorial: its panel left of the play button, its arrow at the button's left pointing at it
    // (the rent button stands over the play button).
    GameObject& startObject = Stretched(w, screenObject.transform(), "GameStartTutorial");
    auto& start = startObject.AddComponent<Tutorial::GameStartTutorialController>();
    start.playButtonArrowTrs =
        &Arrow(hud.Button("PlayButton").gameObject(), "TutorialArrow", {-130, 0}, 90.0f);
    start.tutorialSections.emplace_back(&Section(startObject, "Section0", {150, -260}, {760, 170},
                                                 "이제 고스톱을 쳐 볼까요?\n게임 시작을 눌러 보세요!"));
    screen.startTutorial = &start;

    BuildTutorialPopup(w, popupRoot);
}

}  // namespace Velk
