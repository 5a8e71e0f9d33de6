/*
 * Plays the two tutorials of the hub as routines that point at a control, explain it and wait for
 * the player. PlayTutorial activates the controller's object and starts its TutorialRoutine, which
 * places the arrows, shows one panel at a time and holds until TutorialIndex is raised from
 * outside; for the building tutorial, the hooks that BuildTutorials gives the building list do
 * this. At the end each routine clears IsPlayingTutorial, saves its seen flag in UserData and
 * deactivates its own object.
 */
#include "hub/scene/TutorialControllers.h"

#include "base/Log.h"
#include "engine/Ease.h"
#include "engine/Tween.h"
#include "foundation/save/GameDataManager2.h"
#include "hub/scene/VelkScreen.h"
#include "playerdata/UserData.h"

namespace Velk::Tutorial {

using DEZoveDaz::Data::GameDataManager2;
using DEZoveDaz::Util::Log;

namespace {

void PlaceArrow(Runtime::Transform* arrow, Runtime::Vector3 at, bool active) {
    if (arrow == nullptr)
        return;
    // A bob left from an earlier run would go on moving the arrow away from the new position, so
    // it is killed first.
    Runtime::Tweens::Kill(*arrow);
    arrow->SetLocalPosition(at);
    arrow->gameObject().SetActive(active);
}

// Bobs the arrow by `rise` on y and back, without end.
void Bob(Runtime::Transform* arrow, float rise) {
    if (arrow == nullptr)
        return;
    // The far end is reckoned from where the arrow stands now, so PlaceArrow has to run first:
    // from y 110 a rise of 20 swings it between 110 and 130. SetTarget ties the endless tween to
    // the transform, by which PlaceArrow and StopArrow kill it.
    Runtime::Tweens::LocalMoveY(*arrow, arrow->LocalPosition().y + rise, kArrowBobSeconds)
        .SetEase(Runtime::Ease::InOutQuad)
        .SetLoops(-1, Runtime::LoopType::Yoyo)
        .SetTarget(*arrow);
}

// Leaves the arrow visible and wherever the bob had taken it; the next PlaceArrow puts it back.
void StopArrow(Runtime::Transform* arrow) {
    if (arrow != nullptr)
        Runtime::Tweens::Kill(*arrow);
}

// Shows the one panel at `onlyIndex` and hides the others. An index without a panel hides them
// all: -1 is used for that, and index 1 does the same when no building list was given and only the
// first panel exists.
void SetSectionsActive(const std::vector<Runtime::Ref<Runtime::GameObject>>& sections, int onlyIndex) {
    for (int i = 0; i < static_cast<int>(sections.size()); ++i) {
        if (Runtime::GameObject* s = sections[static_cast<std::size_t>(i)].Get())
            s->SetActive(i == onlyIndex);
    }
}

// Sets the seen flag and saves with the cloud copy.
void MarkSeen(Data::SaveType<bool> Data::UserData::*flag, const char* who) {
    const auto user = GameDataManager2::GetData<Data::UserData>();
    // Without a record the tutorial still ends normally; only the flag stays unset.
    if (!user) {
        Log::Error(std::string(who) + ": no save record is held; the tutorial is not marked seen");
        return;
    }
    ((*user).*flag).val = true;
    GameDataManager2::SaveData<Data::UserData>(true);
}

}  // namespace

// ---- the building tutorial ----------------------------------------------------------------------------

void BuyBuildingTutorialController::PreInit() {
    gameObject().SetActive(false);
}

// The object is activated before the routine starts, because an inactive object stops its
// routines. A run still going is stopped first, so that two never share TutorialIndex and the
// arrows.
Runtime::RoutineHandle BuyBuildingTutorialController::PlayTutorial(VelkScreen& screen) {
    gameObject().SetActive(true);
    _screen = Runtime::Ref<VelkScreen>(&screen);
    StopRoutine(_routine);
    _routine = StartRoutine(TutorialRoutine());
    return _routine;
}

void BuyBuildingTutorialController::ShowSection(int index) {
    SetSectionsActive(tutorialSections, index);
}

void BuyBuildingTutorialController::StopArrows() {
    StopArrow(buyButtonArrowTrs.Get());
    StopArrow(buyBuildingArrowTrs.Get());
}

void BuyBuildingTutorialController::SetArrowsActive(bool active) {
    if (Runtime::Transform* a = buyButtonArrowTrs.Get())
        a->gameObject().SetActive(active);
    if (Runtime::Transform* a = buyBuildingArrowTrs.Get())
        a->gameObject().SetActive(active);
}

Runtime::Routine BuyBuildingTutorialController::TutorialRoutine() {
    // Reset before the first wait; a count left from an earlier run would let both waits pass at
    // once.
    TutorialIndex = 0;
    PlaceArrow(buyButtonArrowTrs.Get(), {0.0f, 110.0f, 0.0f}, true);
    PlaceArrow(buyBuildingArrowTrs.Get(), {-520.0f, -350.0f, 0.0f}, true);
    ShowSection(-1);
    IsPlayingTutorial = true;

    // Step 0: the building-list button.
    ShowSection(0);
    Bob(buyButtonArrowTrs.Get(), kArrowBob);
    co_await Runtime::WaitWhile([this] { return TutorialIndex <= 0; });

    // Step 1: the first building of the list; the list holds still on it.
    ShowSection(1);
    // The negative rise makes this arrow dip below its resting place and come back.
    Bob(buyBuildingArrowTrs.Get(), -kArrowBob);
    if (Runtime::RecyclingGridScrollView* grid = buildingList.Get())
        grid->SetEnabled(false);
    // An index of 1 ends the first wait but holds here; 2 lets the routine go on.
    co_await Runtime::WaitWhile([this] { return TutorialIndex < 2; });

    // Step 2: the camera flies to the new building; nothing reacts meanwhile.
    SetArrowsActive(false);
    if (VelkScreen* screen = _screen.Get())
        screen->AllDisableButtonsWithout({});
    co_await Runtime::WaitSeconds(1.2f);

    SetArrowsActive(false);
    ShowSection(-1);
    if (Runtime::RecyclingGridScrollView* grid = buildingList.Get())
        grid->SetEnabled(true);
    StopArrows();
    IsPlayingTutorial = false;
    // Reached only after the last step, so a run stopped earlier leaves the tutorial unseen.
    MarkSeen(&Data::UserData::isViewedBuildingTutorial, "BuyBuildingTutorialController");
    // Last: deactivating the object stops this routine at its next wait.
    gameObject().SetActive(false);
}

// ---- the start tutorial -------------------------------------------------------------------------------

void GameStartTutorialController::PreInit(VelkScreen& screen) {
    gameObject().SetActive(false);
    // PlayTutorial takes no screen here, so this has to run before it; without the reference the
    // steps still play, but the buttons are neither disabled nor enabled.
    _screen = Runtime::Ref<VelkScreen>(&screen);
}

Runtime::RoutineHandle GameStartTutorialController::PlayTutorial() {
    gameObject().SetActive(true);
    StopRoutine(_routine);
    _routine = StartRoutine(TutorialRoutine());
    return _routine;
}

Runtime::Routine GameStartTutorialController::TutorialRoutine() {
    TutorialIndex = 0;
    // The position is local to the holder, which BuildTutorials sets 130 left of the button's
    // centre and turns by 90 degrees. Local y therefore runs to the left: 200 puts the arrow 330
    // left of the centre, and the bob moves it sideways.
    PlaceArrow(playButtonArrowTrs.Get(), {0.0f, 200.0f, 0.0f}, true);
    SetSectionsActive(tutorialSections, -1);
    IsPlayingTutorial = true;

    SetSectionsActive(tutorialSections, 0);
    // Leaves the play button as the one exception until the step is taken; AllEnableButtons after
    // the wait is the counterpart.
    if (VelkScreen* screen = _screen.Get())
        screen->AllDisableButtonsWithout({"PlayButton"});
    Bob(playButtonArrowTrs.Get(), kArrowBob);
    co_await Runtime::WaitWhile([this] { return TutorialIndex <= 0; });

    SetSectionsActive(tutorialSections, -1);
    if (VelkScreen* screen = _screen.Get())
        screen->AllEnableButtons();
    StopArrow(playButtonArrowTrs.Get());
    if (Runtime::Transform* a = playButtonArrowTrs.Get())
        a->gameObject().SetActive(false);
    IsPlayingTutorial = false;
    MarkSeen(&Data::UserData::isViewedStartTutorial, "GameStartTutorialController");
    gameObject().SetActive(false);
}

}  // namespace Velk::Tutorial
