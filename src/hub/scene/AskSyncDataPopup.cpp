/*
 * Puts the question of adopting the cloud save to the player and passes the reply to
 * CloudServiceManager, which holds the state of the question; the popup keeps none of its own.
 * Both buttons end in Answer, which hands over the reply, hides the popup and may load the
 * start-up scene. UpdateData makes the question pending again, and this has to happen before a new
 * showing, because Answer ignores presses while the question counts as complete.
 */
#include "hub/scene/AskSyncDataPopup.h"

#include "engine/SceneManager.h"
#include "foundation/ui/PopupManager2.h"
#include "hub/popupkit/PopupKit.h"
#include "services/cloud/CloudServiceManager.h"

namespace Velk::Popup {

using ZIDer::Popup::PopupManager2;
using namespace Velk::PopupKit;

namespace {
constexpr const char* kStartUpScene = "SplashScene";
}

bool AskSyncDataPopup::IsComplete() {
    return ZIDer::Cloud::CloudServiceManager::Instance().IsRestoreQuestionComplete();
}

void AskSyncDataPopup::UpdateData() {
    ZIDer::Cloud::CloudServiceManager::Instance().RestoreQuestionShown();
}

void AskSyncDataPopup::ShowWill() {
    PopupBase::ShowWill();
    if (Runtime::Text* text = descText.Get())
        text->SetText("구글 플레이에 저장된 이전 게임 데이터가 있습니다.\n사용하시겠습니까?");
}

void AskSyncDataPopup::OnPressedYes() {
    Answer(true);
}

void AskSyncDataPopup::OnPressedNo() {
    Answer(false);
}

void AskSyncDataPopup::OnPressedBackKey() {
    if (world().Scenes().ActiveSceneName() != kStartUpScene)
        PopupManager2::Instance()->HidePopup(kName, 0.0f);
}

void AskSyncDataPopup::Answer(bool yes) {
    // A second press after the answer finds the question complete and does nothing, so one showing
    // cannot answer twice or load the scene twice.
    if (IsComplete())
        return;
    // The restart below depends on this result and not on `yes`: a yes that adopts no record
    // leaves the running scene alone.
    const bool adopted = ZIDer::Cloud::CloudServiceManager::Instance().AnswerRestoreQuestion(yes);
    PopupManager2::Instance()->HidePopup(kName, 0.0f);
    // Away from the start-up scene an adopted record starts the program again there; at start-up the
    // hand-over goes on to the hub with it.
    if (adopted && world().Scenes().ActiveSceneName() != kStartUpScene)
        world().Scenes().Load(kStartUpScene);
}

AskSyncDataPopup& BuildAskSyncDataPopup(Runtime::World& w, Runtime::Transform& popupRoot) {
    auto& popup = PanelPopup<AskSyncDataPopup>(w, popupRoot, {1100, 620}, "클라우드 저장");
    Runtime::GameObject& panel = PanelObject(popup);
    // Built empty; ShowWill fills in the question at each show.
    popup.descText = &Label(panel, "DescText", {0, 90}, {960, 200}, "", 40);
    BoundButton(panel, "NoButton", {-230, -170}, {400, 120}, kBrownButton, "아니요", popup,
                &AskSyncDataPopup::OnPressedNo);
    BoundButton(panel, "YesButton", {230, -170}, {400, 120}, kGreenButton, "불러오기", popup,
                &AskSyncDataPopup::OnPressedYes);
    return popup;
}

}  // namespace Velk::Popup
